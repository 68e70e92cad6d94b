#include "qt/uSetPictures.h"

#include <QImage>
#include <QString>

#include "app/uSetFrmPictures.h"
#include "qt/shell/uResources.h"
#include "qt/uControls.h"

namespace setdlg {

namespace {

// One of the dialog's pictures from the program's resources; a transparent one without its key colour.
QPixmap Load(const SetFrmPictures::TPicture& picture) {
    const QImage image = ResourcePicture(QString::fromLatin1(picture.File));
    return picture.Transparent ? TransparentPixmap(image) : QPixmap::fromImage(image);
}

}  // namespace

QPixmap HighlightBarPicture() {
    return Load(SetFrmPictures::HighlightBar);
}

QPixmap ClosePicture() {
    return Load(SetFrmPictures::Close);
}

QPixmap BrowsePicture() {
    return Load(SetFrmPictures::Browse);
}

std::vector<QPixmap> ListButtonPictures() {
    std::vector<QPixmap> pictures;
    for (const SetFrmPictures::TPicture& picture : SetFrmPictures::ListButtons)
        pictures.push_back(Load(picture));
    return pictures;
}

}  // namespace setdlg
