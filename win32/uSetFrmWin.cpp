/*
 * Shows TSetFrm's settings dialog as an owned, borderless, top-most Win32 window. The dialog's
 * layout rows split in two. Panels, pictures, group frames, labels and pages become drawn elements
 * in CreateElements, and input rows become child windows in CreateChildren. Each child window is
 * registered by row name, and also by its TSetControl when the row maps to one. The ISetView
 * methods read and write those windows as GBK text, switch pages by hiding elements and windows
 * together, and pass mouse, button and edit events on to TSetFrm. ShowModal runs its own message
 * loop, with the owner disabled, until CloseModal clears modal_.
 */
#include "win32/uSetFrmWin.h"

#include <windows.h>
// windows.h first: the common controls and dialogs build on it.
#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/uAppErrors.h"
#include "app/uSetFrm.h"
#include "app/uSetFrmLayout.h"
#include "app/uSetFrmLook.h"
#include "settings/uStrings.h"
#include "win32/uE2EDump.h"
#include "win32/uResourceIds.h"
#include "win32/uSetPicturesWin.h"
#include "win32/uWinApp.h"
#include "win32/uWinText.h"

namespace {

constexpr COLORREF kPageColor = SetFrmLook::PageColor;
// The WM_COMMAND handler recognises this button by its stored handle, not by this id.
constexpr int kBjtpButtonId = 200;
constexpr int kBrowseWidth = 20;  // the browse button at a path box's right end
// A child window's id is this plus its control's enum value; rows without a control get id 0.
constexpr int kFirstControlId = 100;
constexpr BYTE kGb2312 = 134;

std::wstring Utf8Wide(const char* utf8) {
    return WinText::WideFromUtf8(utf8);
}

// UTF-16 from a child window as GBK, the way the model holds text.
AnsiString Narrow(const std::wstring& wide) {
    // An empty string is returned at once, without calling the conversion.
    if (wide.empty()) return AnsiString();
    // The first call only measures: with no buffer it returns the GBK byte count, and the second
    // call fills a string of exactly that size. For example, two Chinese characters give n = 4.
    const int n = ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                        nullptr, nullptr);
    AnsiString gbk(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), gbk.data(), n, nullptr,
                          nullptr);
    return gbk;
}

std::wstring WindowText(HWND hwnd) {
    // The buffer gets one extra place for the NUL that GetWindowTextW writes. It is then cut to
    // the count actually copied, or to empty when the call fails.
    const int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// A colour marked as a system colour takes the given system colour's current value; any other
// value is used as a COLORREF.
COLORREF LayoutColor(TColor color, int systemColor) {
    return SetFrmLayout::IsSystemColor(color) ? ::GetSysColor(systemColor) : color;
}

BYTE CharSet(const SetFrmLayout::TFontLook& look) {
    return look.Gb2312 ? kGb2312 : static_cast<BYTE>(ANSI_CHARSET);
}

// A negative lfHeight asks for the character height rather than the cell height, in scaled screen
// pixels. The face name is copied with at most LF_FACESIZE - 1 characters, so the zeroed structure
// keeps a terminating NUL.
HFONT CreateDialogFont(const SetFrmLayout::TFontLook& look) {
    LOGFONTW lf{};
    lf.lfHeight = -WinApp::Scale(look.Pixels);
    lf.lfWeight = look.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = CharSet(look);
    const std::wstring face = Utf8Wide(look.Face);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&lf);
}

// A group box drawn as an element: an etched frame with its caption on the page's colour.
class TGroupFrame : public TElement {
public:
    TGroupFrame(TElement* parent, HFONT font, const char* utf8Caption)
        : TElement(parent), font_(font), caption_(Utf8Wide(utf8Caption)) {}

    // The caption's height decides where the frame's top edge runs: half a text height down,
    // through the middle of the caption. A strip 2 pixels wider than the text on each side is then
    // filled with the page colour to cover the edge behind the caption. The text is drawn on that
    // strip, and the previous font is put back at the end.
    void Paint(HDC dc, const RECT& rect) const override {
        HGDIOBJ old = ::SelectObject(dc, font_);
        SIZE text{0, 0};
        ::GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
        RECT frame = rect;
        frame.top += text.cy / 2;
        ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        // The caption starts 8 design pixels in from the frame's left edge, scaled to the screen.
        const int left = rect.left + WinApp::Scale(8);
        RECT behind{left - 2, rect.top, left + text.cx + 2, rect.top + text.cy};
        ::SetDCBrushColor(dc, kPageColor);
        ::FillRect(dc, &behind, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::TextOutW(dc, left, rect.top, caption_.c_str(), static_cast<int>(caption_.size()));
        ::SelectObject(dc, old);
    }

private:
    // The font belongs to the dialog's font cache; the frame never deletes it.
    HFONT font_;  // the dialog's
    std::wstring caption_;
};

// A page's enum value is its index into pages_ and pageWindows_, which hold three pages, 0 to 2.
int PageIndex(TSetPage page) {
    return static_cast<int>(page);
}

// The index of the page a row lies on, -1 for none.
int PageIndex(const SetFrmLayout::TControl& row) {
    const char* page = SetFrmLayout::PageOf(row);
    if (!page) return -1;
    const std::string_view name(page);
    if (name == "tsxhbx") return PageIndex(TSetPage::tsxhbx);
    if (name == "tsdsbx") return PageIndex(TSetPage::tsdsbx);
    // Any page name other than the first two counts as the third page.
    return PageIndex(TSetPage::tsxtsz);
}

// Whether a row is a child window of its own (else an element the form draws).
bool IsWindowKind(SetFrmLayout::TKind kind) {
    using SetFrmLayout::TKind;
    switch (kind) {
        case TKind::Panel:
        case TKind::ListPanel:
        case TKind::Pages:
        case TKind::Page:
        case TKind::Image:
        case TKind::Group:
        case TKind::Label:
            return false;
        default:
            return true;
    }
}

// Counts decimal digits: 0 to 9 give 1, 10 gives 2, 255 gives 3, and negative values give 1.
int Digits(int value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

TSetFrmWin::TSetFrmWin(TSetFrm& dialog, HWND owner) : dialog_(dialog), owner_(owner) {
    // The page brush must exist before any child window asks for its colours through WM_CTLCOLOR
    // messages.
    pageBrush_ = ::CreateSolidBrush(kPageColor);
    // No border and no caption; on top of other windows. Owned by the main window: no taskbar button
    // of its own, and it stays above its owner. The title names it in the task list.
    const auto icon = static_cast<HICON>(::LoadImageA(WinApp::Instance(), MAKEINTRESOURCEA(IDI_MAINICON),
                                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    Create(ClassName, WS_EX_TOPMOST, WS_POPUP | WS_CLIPCHILDREN, Texts::Gbk(SetFrmLayout::Title),
           TSetFrm::DesignWidth, TSetFrm::DesignHeight, icon, owner);
    // The call is qualified because this class's own SetColor takes a control and hides the
    // form's.
    TWinForm::SetColor(kPageColor);
    // Elements are built before the child windows because AddChild looks up each row's parent
    // element and its form rectangle. ShowPage then shows only the current page.
    CreateElements();
    CreateChildren();
    ShowPage(page_);
}

TSetFrmWin::~TSetFrmWin() {
    // If the dialog is destroyed while still modal, the owner is enabled again, as the end of
    // ShowModal would do.
    if (modal_ && owner_) ::EnableWindow(owner_, TRUE);
    if (Handle()) ::DestroyWindow(Handle());  // the child windows go with it, before the font
    children_.clear();
    // Children first: each element unhooks itself from its parent.
    while (!elements_.empty()) elements_.pop_back();
    // Fonts, the page brush and the button pictures are deleted only after the windows that used
    // them are gone.
    for (auto& [look, font] : fonts_) ::DeleteObject(font);
    if (pageBrush_) ::DeleteObject(pageBrush_);
    for (HBITMAP picture : buttonPictures_) ::DeleteObject(picture);
}

// ---- layout ----------------------------------------------------------------------------------------

HFONT TSetFrmWin::Font(const SetFrmLayout::TFontLook& look) {
    // Fonts are cached by face, size, weight and character set, so rows with the same look share
    // one HFONT. Colour is not part of the key, since a font does not carry one.
    const TFontKey key{look.Face, look.Pixels, look.Bold, look.Gb2312};
    const auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    return fonts_[key] = CreateDialogFont(look);
}

void TSetFrmWin::CreateElements() {
    using SetFrmLayout::TKind;
    const std::vector<SetFrmLayout::TControl>& rows = SetFrmLayout::Controls();
    // Place gives each row's rectangle at the same index as the row.
    const std::vector<TRect>& placed = SetFrmLayout::Place();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SetFrmLayout::TControl& row = rows[i];
        // Input rows are left to CreateChildren, which makes them child windows.
        if (IsWindowKind(row.Kind)) continue;
        // A parent must be built earlier in the table, because at() throws otherwise. Rows without
        // a parent hang on the root.
        TElement* parent = row.Parent ? built_.at(row.Parent) : &Root();
        const TRect& r = placed[i];
        const SetFrmLayout::TFontLook look = SetFrmLayout::FontOf(row);
        std::unique_ptr<TElement> element;
        switch (row.Kind) {
            case TKind::Panel:
            case TKind::ListPanel:
                element = std::make_unique<TPanel>(parent, LayoutColor(row.Color, COLOR_BTNFACE));
                break;
            case TKind::Image: {
                auto image = std::make_unique<TImage>(parent);
                if (row.Picture)
                    image->SetPicture(
                        DialogBitmap(*row.Picture, WinApp::Scale(r.Width), WinApp::Scale(r.Height)));
                element = std::move(image);
                break;
            }
            case TKind::Group:
                element = std::make_unique<TGroupFrame>(parent, Font(look), row.Text);
                break;
            case TKind::Label: {
                auto label = std::make_unique<TLabel>(
                    parent, TFontSpec{Texts::Gbk(look.Face), CharSet(look), look.Pixels, look.Bold,
                                      LayoutColor(look.Color, COLOR_WINDOWTEXT)});
                // The label gets its position with a zero size, and setting the caption then sizes
                // it to its text. That is why the common SetBounds below skips labels.
                label->SetBounds(r.Left, r.Top, 0, 0);
                label->SetCaption(Texts::Gbk(row.Text));  // sized to its text
                element = std::move(label);
                break;
            }
            default:  // the page control and its pages draw nothing of their own
                element = std::make_unique<TElement>(parent);
                break;
        }
        if (row.Kind != TKind::Label) element->SetBounds(r.Left, r.Top, r.Width, r.Height);
        if (row.Hidden) element->SetVisible(false);
        if (row.Button) element->Cursor = MAKEINTRESOURCEA(32649);  // the hand
        // Rows that map to a TSetControl can also be reached by that control, which SetVisible and
        // SetColor rely on.
        if (const std::optional<TSetControl> control = SetFrmLayout::ControlOf(row.Name))
            drawn_[*control] = element.get();
        built_[row.Name] = element.get();
        elements_.push_back(std::move(element));
    }
    // Every page element starts hidden, and the constructor's ShowPage then shows the current one.
    // The names are indexed by the page's enum value, so their order must match TSetPage.
    for (TSetPage page : {TSetPage::tsxhbx, TSetPage::tsdsbx, TSetPage::tsxtsz}) {
        static const char* const names[] = {"tsxhbx", "tsdsbx", "tsxtsz"};
        pages_[PageIndex(page)] = built_.at(names[PageIndex(page)]);
        pages_[PageIndex(page)]->SetVisible(false);
    }

    // What the mouse does on the title strip and the navigation column.
    built_.at("pnl3")->OnMouseMove = [this](int, int) { dialog_.pnl3MouseMove(); };
    built_.at("img3")->OnClick = [this] { dialog_.img3Click(); };
    TElement& img1 = *built_.at("img1");
    img1.OnMouseDown = [this, &img1](TMouseButton button, int x, int y) {
        dialog_.img1MouseDown(WinApp::Unscale(x), WinApp::Unscale(y), button,
                              {0, 0, img1.Width(), img1.Height()});
    };
    img1.OnMouseMove = [this](int x, int y) {
        dialog_.img1MouseMove(WinApp::Unscale(x), WinApp::Unscale(y));
    };
    img1.OnMouseUp = [this](TMouseButton, int, int) { dialog_.img1MouseUp(); };
    // The caption lies above the drag area and takes the mouse itself: pressing on it drags nothing.
    built_.at("lbl_3")->OnMouseDown = [](TMouseButton, int, int) {};
    built_.at("pnl1")->OnMouseMove = [this](int, int) { dialog_.pnl1MouseMove(); };
    // One entry per navigation button: hovering over its panel calls Move, and clicking its
    // picture or its label calls Click.
    struct TEntry {
        const char* Panel;
        const char* Image;
        const char* Label;
        void (TSetFrm::*Move)();
        void (TSetFrm::*Click)();
    };
    const TEntry entries[] = {
        {"pnl_leftbtn_xhbx", "img_leftbtn_XHBX", "lbl_11", &TSetFrm::pnl_leftbtn_xhbxMouseMove,
         &TSetFrm::img_leftbtn_XHBXClick},
        {"pnl_leftbtn_dsbx", "img_leftbtn_DSBX", "lbl_12", &TSetFrm::pnl_leftbtn_dsbxMouseMove,
         &TSetFrm::img_leftbtn_DSBXClick},
        {"pnl_leftbtn_xtsz", "img_leftbtn_XTSZ", "lbl_1", &TSetFrm::pnl_leftbtn_xtszMouseMove,
         &TSetFrm::img_leftbtn_XTSZClick},
    };
    for (const TEntry& entry : entries) {
        // The member pointers are copied into the lambdas, because the entries array ends with
        // this function.
        const auto move = entry.Move;
        const auto click = entry.Click;
        built_.at(entry.Panel)->OnMouseMove = [this, move](int, int) { (dialog_.*move)(); };
        built_.at(entry.Image)->OnClick = [this, click] { (dialog_.*click)(); };
        built_.at(entry.Label)->OnClick = [this, click] { (dialog_.*click)(); };
    }
}

// Places a child window in the dialog's client area. The row's top and height come from the
// layout, x and w from the caller, and everything is offset by the parent element's form rectangle
// in 96-dpi pixels. Both edges are scaled separately and then subtracted, so windows that meet in
// design pixels also meet on screen. For example, x 10 and w 15 inside a parent at 100 span the
// design edges 110 to 125.
HWND TSetFrmWin::AddChild(const SetFrmLayout::TControl& row, const wchar_t* cls, DWORD style, int x, int w,
                          const char* utf8Text, int id) {
    const TElement& parent = *built_.at(row.Parent);
    const TRect r = SetFrmLayout::PlaceOf(row.Name);
    const RECT origin = parent.FormRect();
    const int left = WinApp::Scale(origin.left + x);
    const int top = WinApp::Scale(origin.top + r.Top);
    HWND hwnd = ::CreateWindowExW(
        0, cls, Utf8Wide(utf8Text).c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, left, top,
        WinApp::Scale(origin.left + x + w) - left, WinApp::Scale(origin.top + r.Top + r.Height) - top,
        Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), WinApp::Instance(), nullptr);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(SetFrmLayout::FontOf(row))), FALSE);
    // Windows on a page are collected so that ShowPage can show and hide them with it. Rows that
    // HiddenFor marks are left out, so ShowPage never shows them.
    const int page = PageIndex(row);
    if (page >= 0 && !SetFrmLayout::HiddenFor(row)) pageWindows_[page].push_back(hwnd);
    return hwnd;
}

void TSetFrmWin::CreateChildren() {
    using SetFrmLayout::TKind;
    const DWORD tab = WS_TABSTOP;
    const DWORD check = BS_AUTOCHECKBOX | BS_VCENTER | tab;
    const DWORD edit = WS_BORDER | ES_AUTOHSCROLL | tab;
    const DWORD time = DTS_TIMEFORMAT | tab;  // hours and minutes, with up-down arrows
    // The rows that take the keyboard in tab order (the hidden animation group first: it is never
    // shown, but its boxes are filled and read like the others), then the others in the table's order.
    std::vector<const SetFrmLayout::TControl*> order = SetFrmLayout::TabOrder();
    // Rows with no tab place follow the tab-order rows, in the table's order.
    for (const SetFrmLayout::TControl& row : SetFrmLayout::Controls())
        if (IsWindowKind(row.Kind) && row.Tab == SetFrmLayout::NoTab) order.push_back(&row);
    // The first radio button of each parent gets WS_GROUP, so that arrow keys and automatic
    // checking stay within that parent's buttons.
    std::set<std::string_view> radioGroups;  // parents whose first radio button starts a group
    for (const SetFrmLayout::TControl* row : order) {
        const std::optional<TSetControl> control = SetFrmLayout::ControlOf(row->Name);
        // Rows that map to no control get id 0 and no entry in children_.
        const int id = control ? kFirstControlId + static_cast<int>(*control) : 0;
        const TRect r = SetFrmLayout::PlaceOf(row->Name);
        int w = r.Width;
        TSetFrmWin::TKind kind = TSetFrmWin::TKind::Edit;
        HWND hwnd = nullptr;
        switch (row->Kind) {
            case TKind::Check:
                kind = TSetFrmWin::TKind::Check;
                hwnd = AddChild(*row, L"BUTTON", check, r.Left, w, row->Text, id);
                break;
            case TKind::Radio: {
                kind = TSetFrmWin::TKind::Check;
                // insert(...).second is true only the first time a parent is seen.
                const DWORD group = radioGroups.insert(row->Parent).second ? WS_GROUP : 0;
                hwnd = AddChild(*row, L"BUTTON", BS_AUTORADIOBUTTON | BS_VCENTER | group | tab, r.Left, w,
                                row->Text, id);
                ::SendMessageW(hwnd, BM_SETCHECK, row->Checked ? BST_CHECKED : BST_UNCHECKED, 0);
                break;
            }
            // EM_LIMITTEXT caps the length at Digits(row->Max), not the value: a Max of 120 allows
            // 3 digits, so 999 can still be typed.
            case TKind::Number:
                // Whole numbers only, right-aligned, no more digits than the largest has.
                hwnd = AddChild(*row, L"EDIT", edit | ES_NUMBER | ES_RIGHT, r.Left, w, row->Text, id);
                ::SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(Digits(row->Max)), 0);
                break;
            case TKind::Time:
                kind = TSetFrmWin::TKind::Time;
                // The picker is created with no text. Its format is then set to 24-hour HH:mm, and
                // the row's text becomes its time.
                hwnd = AddChild(*row, DATETIMEPICK_CLASSW, time, r.Left, w, "", id);
                ::SendMessageW(hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm"));
                SetTime(hwnd, row->Text);
                break;
            case TKind::ButtonEdit: {
                // The browse button takes the right end of the box's rectangle.
                w -= kBrowseWidth;
                hwnd = AddChild(*row, L"EDIT", edit, r.Left, w, row->Text, id);
                // Only the background picture's box keeps its button handle. Other browse buttons
                // get id 0, and WM_COMMAND ignores their clicks.
                const bool bjtp = control == TSetControl::edt_BJTP;
                const HWND button = AddChild(*row, L"BUTTON", BS_PUSHBUTTON | BS_FLAT | tab, r.Left + w,
                                             kBrowseWidth, "…", bjtp ? kBjtpButtonId : 0);
                if (bjtp) edt_BJTP_button_ = button;
                break;
            }
            case TKind::BitButton:
                // A picture button: it shows its list button picture; its caption is its name, not drawn.
                hwnd =
                    AddChild(*row, L"BUTTON", BS_PUSHBUTTON | BS_BITMAP | BS_FLAT, r.Left, w, row->Text, id);
                // The picture is kept so that it can be deleted with the dialog. If no picture
                // loads, the button is left without one.
                if (HBITMAP picture = ListButtonBitmap(row->Image)) {
                    buttonPictures_.push_back(picture);
                    ::SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
                }
                break;
            case TKind::CheckList: {
                // A single-column report list with check boxes and no header. The column is the
                // list's width less a vertical scroll bar's, so the items fit without horizontal
                // scrolling.
                hwnd = AddChild(*row, WC_LISTVIEWW, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, r.Left,
                                w, "", id);
                ::SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
                ListView_SetBkColor(hwnd, LayoutColor(row->Color, COLOR_WINDOW));
                ListView_SetTextBkColor(hwnd, LayoutColor(row->Color, COLOR_WINDOW));
                LVCOLUMNW column{};
                column.mask = LVCF_WIDTH;
                column.cx = WinApp::Scale(w) - ::GetSystemMetrics(SM_CXVSCROLL);
                ::SendMessageW(hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
                int index = 0;
                // Items are inserted in order at 0, 1, 2 and so on. Each one's text stays alive in
                // its wstring while the message is sent.
                for (const char* item : row->Items) {
                    std::wstring text = Utf8Wide(item);
                    LVITEMW line{};
                    line.mask = LVIF_TEXT;
                    line.iItem = index++;
                    line.pszText = text.data();
                    ::SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&line));
                }
                break;
            }
            default:
                hwnd = AddChild(*row, L"EDIT", edit, r.Left, w, row->Text, id);
                break;
        }
        // Every row can be found by name in windows_; for a ButtonEdit that name gives the edit,
        // not its button. Rows with a control are also stored in children_ with their kind, page
        // and hidden mark.
        windows_[row->Name] = hwnd;
        if (control) children_[*control] = TChild{hwnd, kind, PageIndex(*row), SetFrmLayout::HiddenFor(*row)};
    }

    // Typed characters pass the behaviour's key filter first.
    HWND flashLonger = Window(TSetControl::edt_flashlonger);
    ::SetWindowLongPtrW(flashLonger, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The edit's window procedure is replaced, and the old one is saved for FlashLongerProc to
    // call on. GWLP_USERDATA is set before the swap so that the first message to the new procedure
    // already finds this object.
    flashLongerProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(flashLonger, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FlashLongerProc)));
}

// Returns null for a name that has no window.
HWND TSetFrmWin::Window(std::string_view name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second;
}

// Returns null for a name that has no drawn element.
const TElement* TSetFrmWin::Element(std::string_view name) const {
    const auto it = built_.find(name);
    return it == built_.end() ? nullptr : it->second;
}

// ---- ISetView --------------------------------------------------------------------------------------

HWND TSetFrmWin::Window(TSetControl control) const {
    // Returns null for a control that has no child window.
    const auto it = children_.find(control);
    return it == children_.end() ? nullptr : it->second.Handle;
}

// An unknown control gives empty text. A time picker reads back as two-digit hours and minutes, so
// 7:05 gives "07:05". Any other window's text is converted to GBK.
AnsiString TSetFrmWin::Text(TSetControl control) const {
    const auto it = children_.find(control);
    if (it == children_.end()) return AnsiString();
    const TChild& child = it->second;
    if (child.Kind == TKind::Time) {
        SYSTEMTIME st{};
        ::SendMessageW(child.Handle, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        // Eight bytes hold the five characters and the NUL. The modulo keeps each part to two
        // digits.
        char text[8];
        std::snprintf(text, sizeof text, "%02u:%02u", static_cast<unsigned>(st.wHour % 24),
                      static_cast<unsigned>(st.wMinute % 60));
        return text;
    }
    return Narrow(WindowText(child.Handle));
}

// A time picker takes the text as a time, and an unknown control is ignored.
void TSetFrmWin::SetText(TSetControl control, const AnsiString& text) {
    const auto it = children_.find(control);
    if (it == children_.end()) return;
    const TChild& child = it->second;
    if (child.Kind == TKind::Time) {
        SetTime(child.Handle, text);
        return;
    }
    // Only a new text counts as a change (the edit would report one for the same text too).
    if (Text(control) == text) return;
    ::SetWindowTextW(child.Handle, WinText::Wide(text).c_str());
}

// Reads up to two digits on each side of the colon; text that does not parse leaves the picker
// unchanged. Values out of range wrap, so "25:70" shows 01:10.
void TSetFrmWin::SetTime(HWND picker, const AnsiString& text) {
    unsigned hour = 0;
    unsigned minute = 0;
    if (std::sscanf(text.c_str(), "%2u:%2u", &hour, &minute) != 2) return;
    SYSTEMTIME st{};
    ::GetLocalTime(&st);  // a day the picker accepts; only the time of day is shown
    st.wHour = static_cast<WORD>(hour % 24);
    st.wMinute = static_cast<WORD>(minute % 60);
    st.wSecond = 0;
    st.wMilliseconds = 0;
    ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// Returns false for an unknown control, and for any state other than checked, such as
// indeterminate.
bool TSetFrmWin::Checked(TSetControl control) const {
    const HWND hwnd = Window(control);
    return hwnd && ::SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TSetFrmWin::SetChecked(TSetControl control, bool checked) {
    if (const HWND hwnd = Window(control))
        ::SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // What the dialog found in the registry, for the end-to-end view.
    if (control == TSetControl::chk_KJQD) E2EDump::Set("chk_KJQD", checked ? "1" : "0");
}

// Only drawn elements can be hidden or shown here. Child windows are not in drawn_, so the call
// does nothing for them.
void TSetFrmWin::SetVisible(TSetControl control, bool visible) {
    const auto it = drawn_.find(control);
    if (it != drawn_.end()) it->second->SetVisible(visible);
}

// Only drawn panels change colour; other elements and unknown controls are left as they are.
void TSetFrmWin::SetColor(TSetControl control, TColor color) {
    const auto it = drawn_.find(control);
    if (it == drawn_.end()) return;
    if (auto* panel = dynamic_cast<TPanel*>(it->second)) panel->SetColor(color);
}

// Shows one page element and its child windows and hides the other two pages. SW_SHOWNA shows
// windows without activating them. The page's name is written to the dump.
void TSetFrmWin::ShowPage(TSetPage page) {
    page_ = page;
    const int shown = PageIndex(page);
    for (int i = 0; i < 3; ++i) {
        pages_[i]->SetVisible(i == shown);
        for (HWND hwnd : pageWindows_[i]) ::ShowWindow(hwnd, i == shown ? SW_SHOWNA : SW_HIDE);
    }
    static const char* const names[] = {"tsxhbx", "tsdsbx", "tsxtsz"};
    E2EDump::Set("setpage", names[shown]);
}

bool TSetFrmWin::ChooseFile(const TFileChoice& choice, AnsiString& path) {
    // "description|pattern|..." as the dialog wants it: each part ending in NUL, the list in two.
    AnsiString filter = choice.Filter.empty()
                            ? Texts::Gbk(
                                  "所有图片 (*.bmp;*.dib;*.ico;*.emf;*.wmf)|*.bmp;*.dib;*.ico;*.emf;*.wmf|"
                                  "位图 (*.bmp;*.dib)|*.bmp;*.dib|图标 (*.ico)|*.ico|"
                                  "增强型图元文件 (*.emf)|*.emf|图元文件 (*.wmf)|*.wmf")
                            : choice.Filter;
    // Each '|' becomes a NUL, and two more NULs end the list, so "A|*.a" becomes "A\0*.a\0\0"
    // followed by the string's own terminator.
    for (char& c : filter)
        if (c == '|') c = '\0';
    filter.append(2, '\0');
    // The path the user chooses must fit in this buffer. Starting it empty means the dialog opens
    // with no file name.
    char file[4096] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = choice.Title.empty() ? nullptr : choice.Title.c_str();
    // OFN_NOCHANGEDIR keeps the process's current directory unchanged after browsing.
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling or failing returns false and leaves path as it was.
    if (!::GetOpenFileNameA(&ofn)) return false;
    path = file;
    return true;
}

void TSetFrmWin::ShowModal() {
    // Like a modal dialog: the owner takes no input meanwhile, but its timers and messages go on.
    modal_ = true;
    // The owner is disabled only if it was enabled, and it is re-enabled at the end only in that
    // case.
    const bool ownerEnabled = owner_ && ::IsWindowEnabled(owner_);
    if (ownerEnabled) ::EnableWindow(owner_, FALSE);
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(Handle());
    // Focus goes to the first tab stop, if there is one.
    if (HWND first = ::GetNextDlgTabItem(Handle(), nullptr, FALSE)) ::SetFocus(first);
    MSG msg;
    while (modal_) {
        // GetMessage returns 0 for WM_QUIT and -1 on an error.
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The quit message was taken out of the queue here, so it is posted again for the main
            // loop to end as well. An error just leaves this loop.
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop
            break;
        }
        // IsDialogMessage handles Tab, the arrow keys and mnemonics among the child windows.
        if (!::IsDialogMessageW(Handle(), &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    modal_ = false;
    // The owner first, so that the system hands it the activation when the dialog goes.
    if (ownerEnabled) ::EnableWindow(owner_, TRUE);
    ::ShowWindow(Handle(), SW_HIDE);
}

// Clearing modal_ alone would not end a loop that is waiting in GetMessage. The posted WM_NULL
// makes GetMessage return so that the loop checks the flag.
void TSetFrmWin::CloseModal() {
    modal_ = false;
    ::PostMessageW(Handle(), WM_NULL, 0, 0);  // wakes the modal loop
}

// ---- messages --------------------------------------------------------------------------------------

LRESULT CALLBACK TSetFrmWin::FlashLongerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The object comes from the edit's USERDATA, set in CreateChildren.
    auto* self = reinterpret_cast<TSetFrmWin*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_CHAR && self) {
        // The filter sees the character as the model would: its first GBK byte.
        const wchar_t wide = static_cast<wchar_t>(wParam);
        // The character is converted to GBK, and only its first byte goes to the filter, which may
        // change it: 0 swallows the character and any other value replaces it. A Chinese
        // character, for example, reaches the filter as its GBK lead byte.
        const AnsiString bytes = Narrow(std::wstring(1, wide));
        char key = bytes.empty() ? '\0' : bytes[0];
        const char typed = key;
        // An exception from the filter is shown as an error, and the character is dropped.
        try {
            self->dialog_.edt_XHBX_XHZQ1KeyPress(key);
        } catch (...) {
            ShowErrorMessage(CurrentExceptionMessage());
            return 0;
        }
        if (key == 0) return 0;  // swallowed
        // A replaced key is passed on as its byte's value from 0 to 255, so a byte above 127 is
        // not sign-extended.
        if (key != typed) wParam = static_cast<unsigned char>(key);
    }
    // Without the object, the message goes to the default window procedure.
    return ::CallWindowProcW(self ? self->flashLongerProc_ : ::DefWindowProcW, hwnd, msg, wParam, lParam);
}

// Static and button children paint on the page colour: their background and text colours are set,
// and the dialog's own page brush is returned.
LRESULT TSetFrmWin::ColorChild(HDC dc) {
    ::SetBkColor(dc, kPageColor);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(pageBrush_);
}

LRESULT TSetFrmWin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: {
            const HWND from = reinterpret_cast<HWND>(lParam);
            // Commands without a control handle, such as menu commands, are dropped.
            if (!from) return 0;
            // Edit changes are reported only for the flash-length box.
            if (HIWORD(wParam) == EN_CHANGE && from == Window(TSetControl::edt_flashlonger)) {
                dialog_.edt_flashlongerChange();
                return 0;
            }
            if (HIWORD(wParam) == BN_CLICKED && from == edt_BJTP_button_) {
                dialog_.edt_BJTPButtonClick();
                return 0;
            }
            return 0;  // Enter and Escape from the dialog navigation: the dialog has no default button
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // Only static and button children get the page colour; edits keep their own.
            return ColorChild(reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            // The close picture is the one way out: it saves first.
            return 0;
        default:
            break;
    }
    // Every other message goes to the base form's handling.
    return TWinForm::WndProc(msg, wParam, lParam);
}
