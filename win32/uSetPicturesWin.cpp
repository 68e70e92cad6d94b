/*
 * Turns the settings dialog's named pictures into GDI bitmaps. The first DialogBitmap finds the
 * picture's position in SetFrmPictures::All by file name and loads the resource at that offset.
 * The sized overload stretches that bitmap into a new 24-bit section and frees the loaded one.
 * ListButtonBitmap checks its index and hands one of ListButtons to the first overload.
 */
#include "win32/uSetPicturesWin.h"

#include <string_view>

#include "win32/uResourceIds.h"
#include "win32/uWinControls.h"

// The pictures come from the program's resources (win32/pictures.rc), the same pixels as the Linux
// program's; the image elements showing them leave out the colour of their bottom-left pixel.

HBITMAP DialogBitmap(const SetFrmPictures::TPicture& picture) {
    // Resource ids must be consecutive and in All's order, so picture i is IDB_SETHIGHLIGHT + i;
    // for example, the third picture (i = 2) loads IDB_SETHIGHLIGHT + 2.
    static_assert(IDB_SETLIST5 - IDB_SETHIGHLIGHT + 1 == SetFrmPictures::All.size(),
                  "one resource for each of the dialog's pictures, in their order");
    for (size_t i = 0; i < SetFrmPictures::All.size(); ++i)
        if (std::string_view(SetFrmPictures::All[i].File) == picture.File)
            return LoadResourceBitmap(IDB_SETHIGHLIGHT + static_cast<int>(i));
    return nullptr;
}

HBITMAP DialogBitmap(const SetFrmPictures::TPicture& picture, int w, int h) {
    HBITMAP committed = DialogBitmap(picture);
    // A missing picture, or a width or height of zero or less, returns the loaded bitmap at its
    // own size.
    if (!committed || w <= 0 || h <= 0) return committed;
    BITMAP info{};
    ::GetObjectA(committed, sizeof info, &info);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = w;
    format.bmiHeader.biHeight = h;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // If the section cannot be created, null is returned, and the loaded bitmap is still deleted
    // below.
    HBITMAP shown = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (shown) {
        HDC from = ::CreateCompatibleDC(nullptr);
        HDC to = ::CreateCompatibleDC(nullptr);
        HGDIOBJ oldFrom = ::SelectObject(from, committed);
        HGDIOBJ oldTo = ::SelectObject(to, shown);
        ::SetStretchBltMode(to, HALFTONE);
        ::SetBrushOrgEx(to, 0, 0, nullptr);
        ::StretchBlt(to, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        ::SelectObject(to, oldTo);
        ::SelectObject(from, oldFrom);
        ::DeleteDC(to);
        ::DeleteDC(from);
    }
    ::DeleteObject(committed);
    return shown;
}

HBITMAP ListButtonBitmap(int index) {
    if (index < 0 || index >= static_cast<int>(SetFrmPictures::ListButtons.size())) return nullptr;
    return DialogBitmap(SetFrmPictures::ListButtons[static_cast<size_t>(index)]);
}
