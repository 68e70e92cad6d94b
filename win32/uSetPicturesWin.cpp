#include "win32/uSetPicturesWin.h"

#include "win32/uResourceIds.h"
#include "win32/uWinControls.h"

// The pictures come from the program's resources (win32/pictures.rc), the same pixels as the Linux
// program's; the image elements showing them leave out the colour of their bottom-left pixel.

// The highlight bar of a navigation entry, 159 x 38; its key colour is the navigation column's.
HBITMAP HighlightBarBitmap() {
    return LoadResourceBitmap(IDB_SETHIGHLIGHT);
}

// The close picture shrunk from 220 x 220 to the size it is shown (width x height device pixels),
// averaging the pixels it covers so the thin symbol keeps its shape; its key colour, the title
// strip's, stays in the corners.
HBITMAP PowerBitmap(int w, int h) {
    HBITMAP picture = LoadResourceBitmap(IDB_SETCLOSE);
    if (!picture || w <= 0 || h <= 0) return picture;
    BITMAP info{};
    ::GetObjectA(picture, sizeof info, &info);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = w;
    format.bmiHeader.biHeight = h;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP shown = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (shown) {
        HDC from = ::CreateCompatibleDC(nullptr);
        HDC to = ::CreateCompatibleDC(nullptr);
        HGDIOBJ oldFrom = ::SelectObject(from, picture);
        HGDIOBJ oldTo = ::SelectObject(to, shown);
        ::SetStretchBltMode(to, HALFTONE);
        ::SetBrushOrgEx(to, 0, 0, nullptr);
        ::StretchBlt(to, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        ::SelectObject(to, oldTo);
        ::SelectObject(from, oldFrom);
        ::DeleteDC(to);
        ::DeleteDC(from);
    }
    ::DeleteObject(picture);
    return shown;
}

// The browse button's picture, 20 x 20: a page with a pencil on the page's colour.
HBITMAP BrowseBitmap() {
    return LoadResourceBitmap(IDB_SETBROWSE);
}

// One of the reminder list's six button pictures, 16 x 16 (index 0 to 5: a blue plus, a grey plus, a
// blue minus, a grey minus, a blue floppy disk, a grey floppy disk); null for another index.
HBITMAP ListButtonBitmap(int index) {
    static_assert(IDB_SETLIST5 - IDB_SETLIST0 == 5, "the list pictures are numbered in order");
    if (index < 0 || index > 5) return nullptr;
    return LoadResourceBitmap(IDB_SETLIST0 + index);
}
