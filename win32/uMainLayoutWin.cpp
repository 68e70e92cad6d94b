/*
 * Turns the main window's layout table into elements and places them. BuildMainLayout creates one
 * element per row, in the table's order. It finds each row's parent by name among the rows already
 * built, so a parent's row must come before its children's rows. PlaceMainLayout later moves the
 * same elements and relies on each element's index matching its row's index. MainLayoutIndex maps
 * a row name to that index.
 */
#include "win32/uMainLayoutWin.h"

#include <map>
#include <string>

#include "app/uMainFrmLayout.h"
#include "settings/uStrings.h"
#include "win32/uResourceIds.h"

namespace {
constexpr BYTE kGb2312 = 134;

// A colour marked as a system colour takes the given system colour's current value; any other
// value is used as a COLORREF.
COLORREF LayoutColor(TColor color, int systemColor) {
    return MainFrmLayout::IsSystemColor(color) ? ::GetSysColor(systemColor) : color;
}

// The pictures of the layout, by file name, as the program's resources hold them.
int PictureId(const std::string& picture) {
    if (picture == "settings.png") return IDB_SETTINGS;
    if (picture == "minimise.png") return IDB_MINIMISE;
    if (picture == "close.png") return IDB_CLOSE;
    // Any other name gives 0.
    return 0;
}

std::unique_ptr<TElement> BuildControl(const MainFrmLayout::TControl& row, TElement* parent) {
    using MainFrmLayout::TKind;
    const MainFrmLayout::TFontLook& look = row.Font;
    switch (row.Kind) {
        case TKind::Panel:
            return std::make_unique<TPanel>(parent, LayoutColor(row.Color, COLOR_BTNFACE));
        case TKind::Image: {
            auto image = std::make_unique<TImage>(parent);
            if (row.Button) image->Cursor = MAKEINTRESOURCEA(32649);  // hand
            if (row.Picture) image->SetPicture(LoadResourceBitmap(PictureId(row.Picture)));
            return image;
        }
        case TKind::Label:
        case TKind::WrapLabel: {
            // The face name is converted to GBK, and the character set is GB2312 when the row asks
            // for it, otherwise ANSI.
            const TFontSpec font{Texts::Gbk(look.Face),
                                 look.Gb2312 ? kGb2312 : static_cast<BYTE>(ANSI_CHARSET), look.Pixels,
                                 look.Bold, LayoutColor(look.Color, COLOR_WINDOWTEXT)};
            auto label = std::make_unique<TLabel>(parent, font);
            // A wrapping label keeps the size it is given instead of sizing itself to its text.
            if (row.Kind == TKind::WrapLabel) {
                label->AutoSize = false;
                label->WordWrap = true;
            }
            return label;
        }
        // A browser row becomes a plain element that only keeps the place of the banner's window.
        case TKind::Browser:
            break;
    }
    return std::make_unique<TElement>(parent);
}
}  // namespace

std::vector<std::unique_ptr<TElement>> BuildMainLayout(TElement& root) {
    std::vector<std::unique_ptr<TElement>> elements;
    std::map<std::string, TElement*> built;
    for (const MainFrmLayout::TControl& row : MainFrmLayout::Controls()) {
        // at() throws when the parent's name has not been built yet, so a parent's row must
        // precede its children's. Rows with no parent hang on the root.
        TElement* parent = row.Parent ? built.at(row.Parent) : &root;
        std::unique_ptr<TElement> element = BuildControl(row, parent);
        element->SetBounds(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width, row.Bounds.Height);
        built[row.Name] = element.get();
        elements.push_back(std::move(element));
    }
    return elements;
}

void PlaceMainLayout(const std::vector<std::unique_ptr<TElement>>& elements, int width, int height) {
    const std::vector<TRect> places = MainFrmLayout::Place(width, height);
    const std::vector<MainFrmLayout::TControl>& rows = MainFrmLayout::Controls();
    for (size_t i = 0; i < rows.size() && i < elements.size(); ++i) {
        const TRect& r = places[i];
        TElement& element = *elements[i];
        // Plain labels are only moved and keep the size their text gave them; every other row
        // takes the whole placed rectangle.
        if (rows[i].Kind == MainFrmLayout::TKind::Label) {
            element.SetBounds(r.Left, r.Top, element.Width(), element.Height());
        } else {
            element.SetBounds(r.Left, r.Top, r.Width, r.Height);
        }
    }
}

size_t MainLayoutIndex(const char* name) {
    return LayoutTable::IndexOf(MainFrmLayout::Controls(), name, "the main window's layout");
}
