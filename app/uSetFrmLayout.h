#pragma once
// The settings dialog's layout as data, the same for every frontend: one row per control in creation
// order (a parent before its children, earlier siblings beneath later ones), each with its kind, its
// parent (another row, or null for the dialog itself), its rectangle at the design size (96-dpi
// pixels, relative to the parent), the parent's edge it is glued to, its caption or default text
// (UTF-8), font, fill, picture and its place in the dialog's tab order. The dialog has a fixed size, so
// Place() gives every control's final rectangle once; the frontends build one widget per kind at that
// rectangle.
#include <optional>
#include <string_view>
#include <vector>

#include "app/uLayoutLook.h"
#include "app/uLayoutTable.h"
#include "app/uSetFrmPictures.h"
#include "app/uViewTypes.h"
#include "settings/uSetControl.h"

namespace SetFrmLayout {

enum class TKind {
    Panel,       // a flat panel filled with Color
    ListPanel,   // a panel of the reminder-list page filled with Color, with its Border
    Pages,       // a page control without tabs: shows one of its Page rows, only code switches them
    Page,        // one page of a page control
    Image,       // a picture stretched over the control; Picture names it (none: nothing drawn)
    Group,       // a framed group box with its caption
    Label,       // a one-line label at its origin, sized to its text (a width and height given: the
                 // room designed for it, which a toolkit may hold it to)
    Check,       // a check box with its caption
    Radio,       // a radio button with its caption; Checked: the selected one
    Edit,        // a one-line text box with its default text
    Number,      // a box for whole numbers from Min to Max, right-aligned, with its default value
    Time,        // a time-of-day editor showing "HH:MM"
    ButtonEdit,  // a text box with a browse button at its right end, inside the rectangle
    BitButton,   // a square button showing a list button picture (Image, DisabledImage); Text is its hint
    CheckList,   // a list of Items, each with a check box, unticked
};

// The parent's edge a control is glued to: it takes the parent's whole width (top, bottom) or height
// (left, right) of what earlier glued siblings left, and Client takes all that is left. Hidden controls
// take no room.
enum class TAlign { None, Top, Bottom, Left, Right, Client };

// The frame of a reminder-list panel.
enum class TBorder { None, FlatRounded, FlatLeft };

using LayoutLook::IsSystemColor;
using LayoutLook::SystemButtonFace;
using LayoutLook::SystemWindowText;
using LayoutLook::TFontLook;

constexpr int NoTab = -1;

struct TControl {
    const char* Name;
    TKind Kind;
    const char* Parent;               // null: the dialog
    TRect Bounds;                     // as designed; Place() gives the final one
    const char* Text = "";            // caption or default text
    int Tab = NoTab;                  // place in the dialog's tab order, from 0
    TAlign Align = TAlign::None;      // the parent's edge it is glued to
    bool Hidden = false;              // never shown (its controls are still filled and saved)
    bool Framed = true;               // a check box or text box with the dialog's own flat frame
    bool Centered = false;            // a check box whose caption is centred on the box's height
    bool RightAligned = false;        // a text box whose text keeps to its right edge
    bool Button = false;              // clicked: shows the pointing hand
    bool Checked = false;             // a radio button: the selected one
    TColor Color = SystemButtonFace;  // a panel's fill
    TFontLook Font{};                 // its own font (no face: the parent's); FontOf gives the one used
    const SetFrmPictures::TPicture* Picture = nullptr;  // an image's picture
    TBorder Border = TBorder::None;                     // a reminder-list panel's frame
    int Inset = 0;           // a panel's border: glued children keep this far from its edges
    int Image = -1;          // a bit button's picture in the list button pictures
    int DisabledImage = -1;  // ... and the one it shows while disabled
    int Min = 0;             // a number box's range
    int Max = 0;
    std::vector<const char*> Items{};  // a check list's items
};

// The dialog's title: not drawn (the dialog has no frame), it names the window in the task list.
constexpr const char* Title = "设置";

// The dialog's own font: every control without a font of its own or of a parent uses it.
constexpr TFontLook DialogFont{"宋体", 12, false, false, SystemWindowText};

const std::vector<TControl>& Controls();
// The row of the named control; null when there is none.
inline const TControl* Find(std::string_view name) {
    return LayoutTable::Find(Controls(), name);
}
// The position of the named control in Controls().
inline size_t IndexOf(std::string_view name) {
    return LayoutTable::IndexOf(Controls(), name, "the settings dialog's layout");
}
// Every control's final rectangle relative to its parent, in the order of Controls(): glued controls
// stacked along their parent's edges (a hidden one takes no room), the others where designed.
const std::vector<TRect>& Place();
// The final rectangle of the named control.
TRect PlaceOf(std::string_view name);
// The font a control's text is drawn in: its own, else its nearest parent's, else the dialog's.
TFontLook FontOf(const TControl& control);
// The controls that take the keyboard, in tab order.
std::vector<const TControl*> TabOrder();
// The behaviour's id of a row's control, when the behaviour reaches it.
std::optional<TSetControl> ControlOf(std::string_view name);
// The page a row lies on: its nearest parent of kind Page; null for none.
const char* PageOf(const TControl& control);
// Whether a row or one of its parents is never shown.
bool HiddenFor(const TControl& control);

}  // namespace SetFrmLayout
