/*
 * Loads each dialog picture from the program's resources by its file name, dropping the colour of
 * its bottom-left pixel when the entry is marked transparent. ListButtonPictures keeps the table's
 * order, so positions in the list match ImageList indices.
 */
#include "qt/uSetPictures.h"

#include <QImage>
#include <QString>

#include "app/uSetFrmPictures.h"
#include "qt/shell/uResources.h"
#include "qt/uControls.h"

namespace setdlg {

QPixmap DialogPicture(const SetFrmPictures::TPicture& picture) {
    const QImage image = ResourcePicture(QString::fromLatin1(picture.File));
    return picture.Transparent ? TransparentPixmap(image) : QPixmap::fromImage(image);
}

std::vector<QPixmap> ListButtonPictures() {
    std::vector<QPixmap> pictures;
    for (const SetFrmPictures::TPicture& picture : SetFrmPictures::ListButtons)
        pictures.push_back(DialogPicture(picture));
    return pictures;
}

}  // namespace setdlg
