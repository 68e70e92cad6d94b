#pragma once
// The settings dialog's pictures, from the program's resources (app/uSetFrmPictures.h names them).
#include <QPixmap>
#include <vector>

#include "app/uSetFrmPictures.h"

namespace setdlg {

// One of the dialog's pictures; a transparent one without the colour of its bottom-left pixel.
QPixmap DialogPicture(const SetFrmPictures::TPicture& picture);
// Six 16 x 16 pictures: blue plus, grey plus, blue minus, grey minus, blue floppy disk, grey floppy disk.
std::vector<QPixmap> ListButtonPictures();

}  // namespace setdlg
