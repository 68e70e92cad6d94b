/*
 * Builds the settings dialog's layout table once, as rows in creation order: the title strip, the
 * navigation column, the page area, then the pages' controls, with the reminder list's page
 * spliced between the reminders' page and the system page. Place() computes every row's rectangle
 * once by docking: each parent's glued children take space from its edges in Top, Bottom, Left,
 * Right and Client passes, parents before children. FontOf, PageOf and HiddenFor walk up the
 * Parent chain through Find, and TabOrder indexes rows by their Tab number.
 */
#include "app/uSetFrmLayout.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/uSetFrm.h"
#include "app/uSetFrmLook.h"

namespace SetFrmLayout {
namespace {

// A captioned group box; hidden marks the group itself, and through HiddenFor every control inside
// it, as not shown.
TControl Group(const char* name, const char* parent, TRect bounds, const char* caption, bool hidden = false) {
    TControl c{name, TKind::Group, parent, bounds, caption};
    c.Hidden = hidden;
    return c;
}

TControl Label(const char* name, const char* parent, int left, int top, const char* caption, int width = 0,
               int height = 0) {
    return TControl{name, TKind::Label, parent, {left, top, width, height}, caption};
}

// tab is the control's index in TabOrder(); centered is kept as the row's Centered flag.
TControl Check(const char* name, const char* parent, TRect bounds, const char* caption, int tab,
               bool centered) {
    TControl c{name, TKind::Check, parent, bounds, caption, tab};
    c.Centered = centered;
    return c;
}

// One row for any text box kind (Number, Edit, Time, ButtonEdit); text is its initial content and
// tab its index in TabOrder().
TControl Box(const char* name, TKind kind, const char* parent, TRect bounds, const char* text, int tab) {
    return TControl{name, kind, parent, bounds, text, tab};
}

// The period box: whole minutes in the range the behaviour accepts.
TControl Period(TControl c) {
    // The range comes from TSetFrm, so this box and PeriodValue's check in the dialog's behaviour
    // use the same bounds.
    c.Min = TSetFrm::PeriodMin;
    c.Max = TSetFrm::PeriodMax;
    return c;
}

// The hidden animation group's plain boxes (no flat frame of the dialog's own).
TControl Plain(TControl c, bool rightAligned = false) {
    c.Framed = false;
    c.RightAligned = rightAligned;
    return c;
}

constexpr TFontLook kCaption{"宋体", 12, true};           // the title strip's caption
constexpr TFontLook kEntry{"宋体", 14, true};             // the navigation entries
// Colour 0 lacks the 0x80000000 bit, so IsSystemColor treats it as a fixed colour rather than the
// scheme's window text.
constexpr TFontLook kPages{"宋体", 12, false, false, 0};  // the page area: black
constexpr TFontLook kList{"宋体", 14, false, false, 0};   // the reminder list and its details: black
constexpr TColor kNav = SetFrmLook::NavColor;
constexpr TColor kStrip = SetFrmLook::TitleStripColor;
constexpr TColor kPage = SetFrmLook::PageColor;

// align picks the docking pass MakePlace puts the panel in; that pass overwrites the bounds except
// the size it keeps, e.g. a Top panel keeps only its height.
TControl Panel(const char* name, const char* parent, TRect bounds, TAlign align, TColor color) {
    TControl c{name, TKind::Panel, parent, bounds};
    c.Align = align;
    c.Color = color;
    return c;
}

TControl Image(const char* name, const char* parent, TRect bounds, TAlign align,
               const SetFrmPictures::TPicture* picture, bool button, bool hidden = false) {
    TControl c{name, TKind::Image, parent, bounds};
    c.Align = align;
    c.Picture = picture;
    c.Button = button;
    c.Hidden = hidden;
    return c;
}

// The title strip: the close picture at the right end, the drag area with the caption on the rest.
std::vector<TControl> TitleStrip() {
    const int w = TSetFrm::DesignWidth;
    TControl caption = Label("lbl_3", "pnl_TOP_CLIENT", 15, 7, "参数设置", 52, 12);
    // With a face of its own, FontOf stops here instead of walking up through pnl_TOP_CLIENT and
    // its parents.
    caption.Font = kCaption;
    // Inside pnl_TOP, the Right pass gives pnl_TOP_R2 its 27 pixels before the Client pass hands
    // pnl_TOP_CLIENT the remaining width, whatever order the rows are listed in.
    return {
        Panel("pnl3", nullptr, {0, 0, w, 22}, TAlign::Top, kStrip),
        Panel("pnl_TOP", "pnl3", {0, 0, w, 22}, TAlign::Top, SystemButtonFace),
        Panel("pnl_TOP_R2", "pnl_TOP", {w - 27, 0, 27, 22}, TAlign::Right, kStrip),
        Image("img3", "pnl_TOP_R2", {0, 0, 25, 22}, TAlign::None, &SetFrmPictures::Close, true),
        Panel("pnl_TOP_CLIENT", "pnl_TOP", {0, 0, w - 27, 22}, TAlign::Client, kStrip),
        Image("img1", "pnl_TOP_CLIENT", {0, 0, w - 27, 22}, TAlign::Client, nullptr, false),
        caption,  // after img1: it lies above the drag area
    };
}

// The navigation column: three entries stacked from its top, the middle one never shown. In each entry
// the highlight picture (hidden until the pointer is over the entry) lies beneath the caption and
// fills the entry.
void Navigation(std::vector<TControl>& rows) {
    // The dialog's height less the 22-pixel strip; the Left pass sets the same height from the
    // space the Top-docked strip leaves.
    const int h = TSetFrm::DesignHeight - 22;
    rows.push_back(Panel("pnl1", nullptr, {0, 22, 137, h}, TAlign::Left, kNav));
    struct TEntry {
        const char* Panel;
        const char* Image;
        const char* Label;
        const char* Caption;
        bool Hidden;
    };
    const TEntry entries[] = {
        {"pnl_leftbtn_xhbx", "img_leftbtn_XHBX", "lbl_11", "提醒设置", false},
        {"pnl_leftbtn_dsbx", "img_leftbtn_DSBX", "lbl_12", "定时报醒", true},
        {"pnl_leftbtn_xtsz", "img_leftbtn_XTSZ", "lbl_1", "系统设置", false},
    };
    // Each entry is 41 high, so the design tops are 0, 41 and 82; the Top pass recomputes them,
    // and because the hidden middle entry takes no room, the third entry moves up to 41.
    int top = 0;
    for (const TEntry& e : entries) {
        TControl entry = Panel(e.Panel, "pnl1", {0, top, 137, 41}, TAlign::Top, kNav);
        entry.Font = kEntry;
        entry.Hidden = e.Hidden;
        rows.push_back(entry);
        // These bounds only record the design; the Client pass stretches the picture over the
        // whole entry.
        rows.push_back(Image(e.Image, e.Panel, {114, 8, 80, 23}, TAlign::Client,
                             &SetFrmPictures::HighlightBar, true, true));
        TControl caption = Label(e.Label, e.Panel, 35, 14, e.Caption, 60, 14);
        caption.Button = true;
        rows.push_back(caption);
        top += 41;
    }
}

// The page area: green bars above, right of and below the page control, whose pages lie 4 pixels in
// from its sides and 5 from its top and bottom.
void PageArea(std::vector<TControl>& rows) {
    const int h = TSetFrm::DesignHeight - 22;
    // Docked Client: after pnl3 takes the top 22 pixels and pnl1 the left 137, it receives
    // everything that remains.
    TControl area = Panel("pnl2", nullptr, {137, 22, 566, h}, TAlign::Client, kPage);
    area.Font = kPages;
    rows.push_back(area);
    rows.push_back(Panel("Panel1", "pnl2", {0, 0, 566, 3}, TAlign::Top, kNav));
    // The Top and Bottom bars are taken first, so this Right bar spans only the h - 6 pixels
    // between them.
    rows.push_back(Panel("pnl4", "pnl2", {563, 3, 3, h - 6}, TAlign::Right, kNav));
    rows.push_back(Panel("pnl_bottom", "pnl2", {0, h - 3, 566, 3}, TAlign::Bottom, kNav));
    TControl pages{"pgc1", TKind::Pages, "pnl2", {0, 3, 563, h - 6}};
    pages.Align = TAlign::Client;
    rows.push_back(pages);
    // Pages have no docking and keep their design rectangles, 4 in from the sides and 5 from top
    // and bottom: 563 - 8 = 555 wide and (h - 6) - 10 = h - 16 high.
    for (const char* page : {"tsxhbx", "tsdsbx", "tsxtsz"})
        rows.push_back(TControl{page, TKind::Page, "pgc1", {4, 5, 555, h - 16}});
}

TControl ListPanel(const char* name, const char* parent, TRect bounds, TAlign align, TBorder border) {
    TControl c{name, TKind::ListPanel, parent, bounds};
    c.Align = align;
    c.Color = kPage;
    c.Border = border;
    return c;
}

// The reminder list's page: laid out, without behaviour. Its tab order runs through the details.
void ListPage(std::vector<TControl>& rows) {
    constexpr int t = 18;  // its first place in the dialog's tab order, after the other two pages' boxes
    rows.push_back(ListPanel("RzPanel1", "tsdsbx", {0, 0, 555, 303}, TAlign::Client, TBorder::None));
    TControl insert{"RzBitBtn1", TKind::BitButton, "RzPanel1", {8, 0, 33, 33}, "Insert Record"};
    insert.Image = 0;
    insert.DisabledImage = 3;
    insert.Color = kPage;
    TControl remove{"RzBitBtn2", TKind::BitButton, "RzPanel1", {48, 0, 33, 33}, "Delete Record"};
    remove.Image = 2;
    remove.DisabledImage = 5;
    remove.Color = kPage;
    rows.push_back(insert);
    rows.push_back(remove);
    TControl frame = ListPanel("RzPanel2", "RzPanel1", {8, 38, 541, 261}, TAlign::None, TBorder::FlatRounded);
    // Inset 2 shrinks the space MakePlace lays the frame's children out in by 2 on every side,
    // which is why the list and the details start at 2,2.
    frame.Inset = 2;
    rows.push_back(frame);
    // Docked Left in the 537 x 257 inner space; RzPanel3, docked Client, gets the rest: 541 - 4 -
    // 157 = 380 wide.
    TControl list{"RzCheckList1", TKind::CheckList, "RzPanel2", {2, 2, 157, 257}};
    list.Align = TAlign::Left;
    list.Color = kPage;
    list.Font = kList;
    list.Items = {"asd", "asdf"};
    rows.push_back(list);
    TControl details =
        ListPanel("RzPanel3", "RzPanel2", {159, 2, 380, 257}, TAlign::Client, TBorder::FlatLeft);
    details.Font = kList;
    rows.push_back(details);
    constexpr const char* p = "RzPanel3";
    // Every radio lies in the details panel; RzRadioButton4 is the only one starting checked.
    const auto radio = [](const char* name, TRect bounds, const char* caption, int tab, bool checked) {
        TControl c{name, TKind::Radio, p, bounds, caption, tab};
        c.Checked = checked;
        return c;
    };
    // Built ahead so its Max can be set, then pushed after rbLoopTime.
    TControl number = Box("RzNumericEdit1", TKind::Number, p, {269, 10, 66, 22}, "0", t + 12);
    number.Max = INT32_MAX;
    rows.push_back(radio("rbOnTime", {8, 13, 89, 14}, "定点时间：", t + 10, false));
    rows.push_back(Box("cxTimeEdit1", TKind::Time, p, {91, 10, 66, 22}, "00:00", t + 1));
    rows.push_back(radio("rbLoopTime", {184, 12, 90, 17}, "循环分钟：", t + 11, false));
    rows.push_back(number);
    rows.push_back(radio("RzRadioButton4", {8, 45, 89, 14}, "提醒内容：", t + 14, true));
    rows.push_back(Box("RzEdit1", TKind::Edit, p, {91, 41, 268, 22}, "", t + 0));
    rows.push_back(radio("RzRadioButton3", {8, 77, 89, 14}, "执行程序：", t + 13, false));
    rows.push_back(Box("RzButtonEdit1", TKind::ButtonEdit, p, {91, 73, 268, 22}, "", t + 2));
    struct TDay {
        const char* Name;
        const char* Caption;
        int Left;
        int Top;
    };
    const TDay days[] = {
        {"RzCheckBox1", "星期一", 8, 104},   {"RzCheckBox2", "星期二", 84, 104},
        {"RzCheckBox3", "星期三", 156, 104}, {"RzCheckBox4", "星期四", 220, 104},
        {"RzCheckBox5", "星期五", 8, 131},   {"RzCheckBox6", "星期六", 84, 131},
        {"RzCheckBox7", "星期日", 156, 131},
    };
    // Tab places relative to t: the edit t + 0, the time t + 1, the button edit t + 2, the seven
    // days t + 3 to t + 9 in listed order, then the radios and the number box from t + 10 to t +
    // 14.
    int tab = t + 3;
    for (const TDay& d : days)
        rows.push_back(Check(d.Name, p, {d.Left, d.Top, 61, 17}, d.Caption, tab++, false));
}

std::vector<TControl> MakeControls() {
    constexpr const char* g2 = "GroupBox2";
    constexpr const char* g1 = "GroupBox1";
    constexpr const char* when = "定点时间：";
    constexpr const char* what = "提醒内容：";
    TControl browse =
        Image("img_XHBX_Flash", g1, {333, 76, 20, 20}, TAlign::None, &SetFrmPictures::Browse, true);
    std::vector<TControl> rows = TitleStrip();
    Navigation(rows);
    PageArea(rows);
    // Tab places here run 0 to 17: the hidden animation group's boxes 0 to 3, the fixed times 4 to
    // 6, the checks 7 to 10, the texts 11 to 14, the period 15 and the system page 16 and 17; the
    // list page continues from 18.
    const std::vector<TControl> pages = {
        // Page tsxhbx: the reminders. The tab order runs through the fixed times first.
        Group(g2, "tsxhbx", {8, 8, 539, 257}, "提醒设置"),
        Check("chk_startxhbx", g2, {16, 18, 67, 20}, "循环提醒", 7, true),
        Label("lbl_xhbxzq", g2, 92, 22, "循环周期："),
        Period(Box("edt_XHBX_XHZQ", TKind::Number, g2, {151, 18, 81, 20}, "0", 15)),
        Label("lbl_2", g2, 240, 22, "分钟"),
        Label("lbl_13", g2, 33, 49, what),
        Box("edt_XHBX_TXNR", TKind::Edit, g2, {92, 45, 415, 20}, "主人，工作半天了，可以出去溜达下了", 11),
        Check("cbDsbj", g2, {16, 81, 67, 16}, "定时提醒", 9, true),
        Label("Label6", g2, 92, 83, when),
        Box("edt_OnTime", TKind::Time, g2, {151, 79, 81, 20}, "00:00", 4),
        Label("Label9", g2, 33, 109, what),
        Box("edtOnTimeTXNR", TKind::Edit, g2, {92, 105, 415, 20}, "副本已重置，开始新的征程", 12),
        Check("cbDsbj2", g2, {16, 141, 73, 16}, "定时提醒", 10, true),
        Label("Label7", g2, 92, 143, when),
        Box("edt_OnTime2", TKind::Time, g2, {151, 139, 81, 20}, "00:00", 5),
        Label("Label10", g2, 33, 168, what),
        Box("edtOnTimeTXNR2", TKind::Edit, g2, {92, 164, 415, 20}, "", 13),
        Check("cbDsbj3", g2, {16, 201, 73, 16}, "定时提醒", 8, true),
        Label("Label8", g2, 92, 203, when),
        Box("edt_OnTime3", TKind::Time, g2, {151, 199, 81, 20}, "00:00", 6),
        Label("Label11", g2, 33, 228, what),
        Box("edtOnTimeTXNR3", TKind::Edit, g2, {92, 224, 415, 20}, "", 14),
        // The animation group lies below the page's bottom edge and stays hidden; it comes first in
        // the tab order.
        Group(g1, "tsxhbx", {8, 312, 401, 65}, "动画播放", true),
        Plain(Check("chk_XHFlash", g1, {21, 18, 124, 17}, "启用循环报醒动画", 0, false)),
        Label("Label4", g1, 21, 49, "动画时长："),
        Plain(Box("edt_flashlonger", TKind::Edit, g1, {86, 45, 81, 20}, "20", 3), true),
        Label("Label5", g1, 174, 49, "秒 (范围 0-45 秒)"),
        Label("Label1", g1, 21, 80, "自选动画："),
        Plain(Box("edt_XHBX_Flash", TKind::Edit, g1, {86, 77, 247, 20}, "", 1)),
        browse,
        Label("Label2", g1, 21, 113, "动画文字："),
        Plain(Box("edt_XHBX_FlashWord", TKind::Edit, g1, {86, 109, 243, 20}, "到 点 啦！！", 2), true),
        // Page tsxtsz: start at login, and the background picture's path.
        Check("chk_KJQD", "tsxtsz", {18, 16, 115, 17}, "开机启动", 16, false),
        Label("lbl_4", "tsxtsz", 18, 50, "界面背景："),
        Box("edt_BJTP", TKind::ButtonEdit, "tsxtsz", {80, 46, 443, 20}, "", 17),
    };
    // The reminders' page first, the reminder list's page, then the system page.
    const auto system = std::find_if(
        pages.begin(), pages.end(), [](const TControl& c) { return std::string_view(c.Parent) == "tsxtsz"; });
    // system points at the first system-page row, chk_KJQD, so the reminders' page goes in first;
    // with no such row it would be end(), and every row would go in here.
    rows.insert(rows.end(), pages.begin(), system);
    ListPage(rows);
    rows.insert(rows.end(), system, pages.end());
    return rows;
}

}  // namespace

// Built on first call and never changed, so row pointers from Find and TabOrder and indexes into
// Place() stay valid.
const std::vector<TControl>& Controls() {
    static const std::vector<TControl> rows = MakeControls();
    return rows;
}

namespace {

// Lays out the glued children of each parent in the order they were glued: the top ones first, then
// the bottom, left and right ones, and a filling one takes what is left; a hidden child takes no room
// but is placed where it would go.
std::vector<TRect> MakePlace() {
    const std::vector<TControl>& rows = Controls();
    std::vector<TRect> placed;
    placed.reserve(rows.size());
    // Every row starts at its design rectangle; rows without docking keep it, relative to their
    // parent.
    for (const TControl& c : rows) placed.push_back(c.Bounds);
    // Parents come before their children, so each parent has its final size when its children are
    // placed.
    const auto layOut = [&](const char* parent, TRect space) {
        // Top rows dock before Bottom, Left and Right, so side-docked rows span only the height
        // the top and bottom ones leave, and Client rows get the remainder.
        for (const TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const TControl& c = rows[i];
                if (c.Align != pass) continue;
                // Matches rows to this parent: either both top-level (null parent) or both under
                // the same parent name.
                if ((c.Parent == nullptr) != (parent == nullptr)) continue;
                if (parent && std::string_view(c.Parent) != parent) continue;
                TRect& r = placed[i];
                switch (pass) {
                    case TAlign::Top:
                        // Spans the remaining width at its design height; e.g. pnl3 in {0, 0, w,
                        // H} becomes {0, 0, w, 22} and the space then starts at top 22.
                        r = {space.Left, space.Top, space.Width, r.Height};
                        // A hidden row is placed but leaves the space untouched, so the next Top
                        // row gets the same top.
                        if (c.Hidden) break;
                        space.Top += r.Height;
                        space.Height -= r.Height;
                        break;
                    case TAlign::Bottom:
                        r = {space.Left, space.Top + space.Height - r.Height, space.Width, r.Height};
                        if (!c.Hidden) space.Height -= r.Height;
                        break;
                    case TAlign::Left:
                        r = {space.Left, space.Top, r.Width, space.Height};
                        if (c.Hidden) break;
                        space.Left += r.Width;
                        space.Width -= r.Width;
                        break;
                    case TAlign::Right:
                        r = {space.Left + space.Width - r.Width, space.Top, r.Width, space.Height};
                        if (!c.Hidden) space.Width -= r.Width;
                        break;
                    // Client takes all of the remaining space and leaves it unchanged.
                    default:
                        r = space;
                        break;
                }
                // An overfull parent yields zero-sized rectangles rather than negative ones.
                r.Width = std::max(0, r.Width);
                r.Height = std::max(0, r.Height);
            }
        }
    };
    layOut(nullptr, {0, 0, TSetFrm::DesignWidth, TSetFrm::DesignHeight});
    // A parent precedes its children, so placed[i] is final before its children are laid out in
    // it; the space is relative to the parent and shrunk by its Inset on every side.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int inset = rows[i].Inset;
        const TRect& r = placed[i];
        layOut(rows[i].Name, {inset, inset, r.Width - 2 * inset, r.Height - 2 * inset});
    }
    return placed;
}

}  // namespace

const std::vector<TRect>& Place() {
    // Computed once at the fixed design size; nothing here scales it to another window size.
    static const std::vector<TRect> placed = MakePlace();
    return placed;
}

TRect PlaceOf(std::string_view name) {
    return Place()[IndexOf(name)];
}

TFontLook FontOf(const TControl& control) {
    // Returns the first Face found walking up from the control; e.g. lbl_4, its page tsxtsz and
    // pgc1 have none, so pnl2's kPages is used.
    for (const TControl* c = &control; c; c = c->Parent ? Find(c->Parent) : nullptr)
        if (c->Font.Face) return c->Font;
    return DialogFont;
}

std::vector<const TControl*> TabOrder() {
    // Each row's Tab is its index in the result; gaps stay null, and a later row with the same Tab
    // replaces an earlier one.
    std::vector<const TControl*> order;
    for (const TControl& c : Controls()) {
        if (c.Tab == NoTab) continue;
        if (order.size() <= static_cast<size_t>(c.Tab)) order.resize(static_cast<size_t>(c.Tab) + 1);
        order[static_cast<size_t>(c.Tab)] = &c;
    }
    return order;
}

std::optional<TSetControl> ControlOf(std::string_view name) {
    // Linear search over every TSetControl value from 0 to SetControlCount - 1, comparing names;
    // an unmatched name gives nullopt.
    for (int i = 0; i < SetControlCount; ++i) {
        const auto control = static_cast<TSetControl>(i);
        if (name == SetControlName(control)) return control;
    }
    return std::nullopt;
}

const char* PageOf(const TControl& control) {
    // Climbs parents until one is a Page row and returns that page's name, e.g. tsxtsz for
    // edt_BJTP; a page itself and rows outside the page control give null.
    for (const TControl* c = &control; c && c->Parent; c = Find(c->Parent)) {
        const TControl* parent = Find(c->Parent);
        if (parent && parent->Kind == TKind::Page) return parent->Name;
    }
    return nullptr;
}

bool HiddenFor(const TControl& control) {
    // True when the control or any ancestor is Hidden, so every control in GroupBox1 and in the
    // middle navigation entry counts as hidden.
    for (const TControl* c = &control; c; c = c->Parent ? Find(c->Parent) : nullptr)
        if (c->Hidden) return true;
    return false;
}

}  // namespace SetFrmLayout
