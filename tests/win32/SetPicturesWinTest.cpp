// The settings dialog's pictures as the Windows program loads them from its resources: each at its size
// in 24-bit colour, with the pixels of the committed bitmap of its name (the Linux program's picture);
// the close picture shrunk to the title strip keeps its key colour in the corner and its symbol.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/uSetFrmLook.h"
#include "app/uSetFrmPictures.h"
// windows.h after the core's headers.
#include <windows.h>

#include "win32/uSetPicturesWin.h"

namespace {

struct TPixels {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    std::vector<unsigned char> Bgr;  // top row first, 3 bytes a pixel, no padding

    COLORREF At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
        return RGB(Bgr[i + 2], Bgr[i + 1], Bgr[i]);
    }
};

// Takes the bitmap (and deletes it).
TPixels Read(HBITMAP bitmap) {
    TPixels pixels;
    if (!bitmap) return pixels;
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    pixels.Width = info.bmWidth;
    pixels.Height = info.bmHeight;
    pixels.BitsPerPixel = info.bmBitsPixel;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(info.bmWidth) * 3 + 3) & ~size_t{3};
    std::vector<unsigned char> rows(stride * static_cast<size_t>(info.bmHeight));
    HDC dc = ::GetDC(nullptr);
    const int got =
        ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), rows.data(), &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(bitmap);
    if (got != info.bmHeight) return TPixels{};
    for (int y = 0; y < info.bmHeight; ++y) {
        const unsigned char* row = rows.data() + stride * static_cast<size_t>(y);
        pixels.Bgr.insert(pixels.Bgr.end(), row, row + static_cast<size_t>(info.bmWidth) * 3);
    }
    return pixels;
}

// The committed bitmap of a picture (its file name ending in .bmp instead of .png).
TPixels CommittedBitmap(const SetFrmPictures::TPicture& picture) {
    std::string name = picture.File;
    name.replace(name.rfind(".png"), 4, ".bmp");
    const std::string path = std::string(CHIMEWICK_WIN32_PICTURES) + "/" + name;
    return Read(static_cast<HBITMAP>(
        ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

struct TLoaded {
    const char* Loader;
    TPixels Pixels;
    SetFrmPictures::TPicture Picture;
};

std::vector<TLoaded> EveryLoadedPicture() {
    std::vector<TLoaded> loaded = {
        {"DialogBitmap at its own size", Read(DialogBitmap(SetFrmPictures::Close, 220, 220)),
         SetFrmPictures::Close},
    };
    for (const SetFrmPictures::TPicture& picture : SetFrmPictures::All)
        loaded.push_back({"DialogBitmap", Read(DialogBitmap(picture)), picture});
    for (int i = 0; i < static_cast<int>(SetFrmPictures::ListButtons.size()); ++i) {
        loaded.push_back({"ListButtonBitmap", Read(ListButtonBitmap(i)),
                          SetFrmPictures::ListButtons[static_cast<size_t>(i)]});
    }
    return loaded;
}

TEST(SetPicturesWin, EachPictureIsItsCommittedBitmapAtItsSizeIn24BitColour) {
    for (const TLoaded& loaded : EveryLoadedPicture()) {
        SCOPED_TRACE(std::string(loaded.Loader) + " " + loaded.Picture.File);
        EXPECT_EQ(loaded.Pixels.Width, loaded.Picture.Width);
        EXPECT_EQ(loaded.Pixels.Height, loaded.Picture.Height);
        EXPECT_EQ(loaded.Pixels.BitsPerPixel, 24);
        const TPixels committed = CommittedBitmap(loaded.Picture);
        ASSERT_FALSE(committed.Bgr.empty());
        EXPECT_EQ(committed.BitsPerPixel, 24);
        EXPECT_TRUE(loaded.Pixels.Bgr == committed.Bgr);
    }
}

TEST(SetPicturesWin, ListPicturesOutsideTheSixAreNone) {
    for (int index : {-1, 6}) {
        const HBITMAP bitmap = ListButtonBitmap(index);
        EXPECT_EQ(bitmap, nullptr) << index;
        if (bitmap) ::DeleteObject(bitmap);
    }
}

// The title strip's close button: the picture shrunk to the size it is shown keeps the strip's colour
// in its bottom-left pixel (the colour the image leaves out) and shows both the red square and the
// white symbol.
TEST(SetPicturesWin, TheClosePictureShrunkKeepsItsKeyColourAndItsSymbol) {
    for (const auto& [w, h] : {std::pair{25, 22}, std::pair{38, 33}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const TPixels shown = Read(DialogBitmap(SetFrmPictures::Close, w, h));
        ASSERT_EQ(shown.Width, w);
        ASSERT_EQ(shown.Height, h);
        EXPECT_EQ(shown.At(0, h - 1), static_cast<COLORREF>(SetFrmLook::TitleStripColor));
        // Inside the square (its middle half each way) some pixels are the symbol's white, most the red.
        int white = 0;
        int red = 0;
        for (int y = h / 4; y < h * 3 / 4; ++y) {
            for (int x = w / 4; x < w * 3 / 4; ++x) {
                const COLORREF c = shown.At(x, y);
                if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200) ++white;
                if (GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100) ++red;
            }
        }
        const int middle = (h * 3 / 4 - h / 4) * (w * 3 / 4 - w / 4);
        EXPECT_GE(white, middle / 10);
        EXPECT_GE(red, middle / 3);
    }
}

}  // namespace
