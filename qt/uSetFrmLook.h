#pragma once
// Faces and caption text shared by the settings dialog's source files.
#include <QFont>
#include <QString>

#include "app/uLayoutLook.h"
#include "qt/shell/uQtText.h"
#include "qt/uSetControls.h"
#include "settings/uStrings.h"

namespace setdlg {

// A fixed caption, written in the source as UTF-8.
inline QString Q(const char* utf8) {
    return ToQ(Texts::Gbk(utf8));
}

// The font a layout row names.
inline QFont Face(const LayoutLook::TFontLook& look) {
    QFont font(Q(look.Face));
    font.setPixelSize(look.Pixels);
    font.setBold(look.Bold);
    return font;
}

}  // namespace setdlg
