#pragma once
// The settings dialog's pictures: the file each is kept in and its size. resources/make-pictures.sh
// draws them as 24-bit PNG files, which the Linux program carries in its Qt resources; the Windows
// program embeds the same pixels as 24-bit bitmaps (the same name ending in .bmp).
#include <array>

namespace SetFrmPictures {

struct TPicture {
    const char* File;
    int Width;
    int Height;
    // Drawn without the colour of its bottom-left pixel (the colour of the panel it lies on, so an
    // edge blended into that colour still looks right).
    bool Transparent;
};

// A glossy green bar laid over a navigation entry under the pointer, stretched over the entry.
inline constexpr TPicture HighlightBar{"sethighlight.png", 159, 38, true};
// A glossy red square with a white power symbol: the close button, stretched to 25 x 22.
inline constexpr TPicture Close{"setclose.png", 220, 220, true};
// A page with a pencil: the browse button beside the animation file's box.
inline constexpr TPicture Browse{"setbrowse.png", 20, 20, false};
// The reminder list's buttons, in order: a blue plus, a grey plus, a blue minus, a grey minus, a blue
// floppy disk, a grey floppy disk (the grey ones for a disabled button).
inline constexpr std::array<TPicture, 6> ListButtons{{{"setlist-0.png", 16, 16, false},
                                                      {"setlist-1.png", 16, 16, false},
                                                      {"setlist-2.png", 16, 16, false},
                                                      {"setlist-3.png", 16, 16, false},
                                                      {"setlist-4.png", 16, 16, false},
                                                      {"setlist-5.png", 16, 16, false}}};

// Every picture of the dialog.
inline constexpr std::array<TPicture, 9> All{{HighlightBar, Close, Browse, ListButtons[0], ListButtons[1],
                                              ListButtons[2], ListButtons[3], ListButtons[4],
                                              ListButtons[5]}};

}  // namespace SetFrmPictures
