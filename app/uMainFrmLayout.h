#pragma once
// The main window's layout as data, the same for every frontend: one row per control in creation
// order (a parent before its children, earlier siblings beneath later ones), each with its kind, its
// parent, its rectangle at the design size (442 x 259, 96-dpi pixels, relative to the parent), the
// edges it follows when the window is resized, and its fill, font or picture. Each frontend walks the
// rows and builds one widget per kind; Place() gives every control's rectangle for a window size.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/uLayoutLook.h"
#include "app/uLayoutTable.h"
#include "app/uViewTypes.h"

namespace MainFrmLayout {

enum class TKind {
    Panel,      // a flat panel filled with Color
    Image,      // a stretched picture leaving out its key colour; Picture names its file, if any
    Label,      // a one-line label sized to its text: only its origin is placed
    WrapLabel,  // a label that breaks its text at its width and shows Lines whole lines
    Browser,    // the banner page's view
};

// The parent's edges a control keeps its distance to. Left and right together stretch it with its
// parent's width, right alone moves it; the same for top and bottom.
enum TAnchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
constexpr unsigned AnchorTopLeft = AnchorLeft | AnchorTop;

using LayoutLook::IsSystemColor;
using LayoutLook::SystemButtonFace;
using LayoutLook::SystemWindowText;
using LayoutLook::TFontLook;

struct TControl {
    const char* Name;
    TKind Kind;
    const char* Parent;  // null: the window itself
    TRect Bounds;        // at the design size, relative to the parent
    unsigned Anchors = AnchorTopLeft;
    TColor Color = SystemButtonFace;  // a panel's fill
    TFontLook Font{};                 // a label's font
    const char* Picture = nullptr;    // an image's picture file in the resources
    bool Button = false;              // clicked: shows the pointing hand
    int Lines = 0;                    // a wrapping label's whole lines
};

// The controls a frontend keeps a named member for, as X(kind, name): the row's name and kind. Each
// frontend declares its members from this one list, typed for the kind, and binds each to the control
// it built for the row of that name; a row without an entry is built and placed all the same.
#define CHIMEWICK_MAIN_FRM_MEMBERS(X) \
    X(Panel, pnl_TOP)                 \
    X(Panel, pnl_TOP_CLIENT)          \
    X(Image, img1)                    \
    X(Label, lbl_3)                   \
    X(Image, img_set)                 \
    X(Panel, pnl_TOP_R1)              \
    X(Image, img2)                    \
    X(Panel, pnl_TOP_R2)              \
    X(Image, img3)                    \
    X(Panel, pnl_TOP_R3)              \
    X(Image, img4)                    \
    X(Panel, Panel1)                  \
    X(Image, img_BJTP)                \
    X(WrapLabel, lbl_1)               \
    X(Label, lbl_2)                   \
    X(Label, lbl_BBSJ)                \
    X(Panel, Panel2)                  \
    X(Browser, WebBrowser)

// The type of a frontend's member for a row of the given kind, from the frontend's own types.
template <TKind Kind, class TPanel, class TImage, class TLabel, class TBrowser>
using TMemberOf =
    std::conditional_t<Kind == TKind::Panel, TPanel,
                       std::conditional_t<Kind == TKind::Image, TImage,
                                          std::conditional_t<Kind == TKind::Browser, TBrowser, TLabel>>>;

// Points each of a frontend's named members at the control it built for the row of that name, which
// built(name) gives; raises std::logic_error when that control is not of the member's type.
template <class TForm, class TBuilt>
void BindMembers(TForm& form, const TBuilt& built) {
    const auto bind = [&built]<typename T>(T*& member, const char* name) {
        member = dynamic_cast<T*>(built(name));
        if (!member) throw std::logic_error(std::string("the main window's ") + name + " is of another kind");
    };
#define CHIMEWICK_BIND(kind, name) bind(form.name, #name);
    CHIMEWICK_MAIN_FRM_MEMBERS(CHIMEWICK_BIND)
#undef CHIMEWICK_BIND
}

// The window's own font, for what has none of its own.
constexpr TFontLook WindowFont{"宋体", 12, false};

// The pop-up menu pm_set: the captions (UTF-8) of its two commands, a separator between them.
constexpr const char* SetCommandCaption = "设置(&S)";
constexpr const char* ExitCommandCaption = "退出(&E)";

const std::vector<TControl>& Controls();
// The row of the named control; null when there is none.
inline const TControl* Find(std::string_view name) {
    return LayoutTable::Find(Controls(), name);
}
// Every control's rectangle, in the order of Controls(), for a window of the given size.
std::vector<TRect> Place(int width, int height);

}  // namespace MainFrmLayout
