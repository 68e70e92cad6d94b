#pragma once
// The settings dialog's pictures as bitmaps from the program's resources (app/uSetFrmPictures.h
// names them and gives their sizes). The caller owns each bitmap returned.
#include <windows.h>

#include "app/uSetFrmPictures.h"

// One of the dialog's pictures as committed (24-bit, at its own size); null when it is missing.
HBITMAP DialogBitmap(const SetFrmPictures::TPicture& picture);
// The same picture at the size it is shown (w x h device pixels), each pixel the average of those it
// covers, so a thin line keeps its shape when the picture is shrunk.
HBITMAP DialogBitmap(const SetFrmPictures::TPicture& picture, int w, int h);
// 16 x 16: the reminder list's button picture number index (0 to 5), null for another index.
HBITMAP ListButtonBitmap(int index);
