#pragma once
// The settings dialog's pictures as bitmaps from the program's resources (app/uSetFrmPictures.h
// names them and gives their sizes). The caller owns each bitmap returned.
#include <windows.h>

// 159 x 38: the glossy green bar laid over a navigation entry under the pointer.
HBITMAP HighlightBarBitmap();
// The close button's glossy red square with its white power symbol, shrunk from 220 x 220 to w x h.
HBITMAP PowerBitmap(int w, int h);
// 20 x 20: a page with a pencil (the browse button).
HBITMAP BrowseBitmap();
// 16 x 16: the reminder list's button picture number index (0 to 5), null for another index.
HBITMAP ListButtonBitmap(int index);
