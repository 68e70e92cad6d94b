#pragma once
// The vocabulary both windows' layout tables share: how a label's text looks and the colours that
// follow the system's scheme rather than a stored value.
#include "app/uViewTypes.h"

namespace LayoutLook {

// Colours that follow the system's scheme rather than a stored value.
constexpr TColor SystemButtonFace = 0x8000000F;
constexpr TColor SystemWindowText = 0x80000008;
constexpr bool IsSystemColor(TColor color) {
    return (color & 0x80000000U) != 0;
}

struct TFontLook {
    const char* Face = nullptr;  // UTF-8; none: the parent's font
    int Pixels = 12;             // character height in design pixels
    bool Bold = false;
    bool Gb2312 = false;  // asks for the GB2312 character set (else the ANSI one)
    TColor Color = SystemWindowText;
};

}  // namespace LayoutLook
