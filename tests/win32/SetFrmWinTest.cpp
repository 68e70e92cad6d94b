// The Windows settings dialog against the settings table: every setting's control is a child window of
// its conversion's kind, and every key goes from the file through its window back into the file
// unchanged.
// The core's headers before windows.h, where the platform's box names (plat::MB_OK, ...) are macros.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/uSetFrm.h"
#include "app/uSetFrmLayout.h"
#include "platform/Locale.h"
#include "settings/uControlObj.h"
#include "support/ScriptedBoxes.h"
#include "support/SetFrmFixtures.h"
#include "support/SettingsTableFiles.h"
// Now windows.h, and the common controls that build on it.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include "settings/uStrings.h"
#include "win32/uSetFrmWin.h"
#include "win32/uSetPicturesWin.h"
#include "win32/uWinControls.h"

namespace {

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// A bitmap's size and bits, to tell one picture from another.
std::vector<unsigned char> BitsOf(HBITMAP bitmap, SIZE& size) {
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return {};
    size = {info.bmWidth, info.bmHeight};
    std::vector<unsigned char> bits(static_cast<size_t>(info.bmWidthBytes) *
                                    static_cast<size_t>(info.bmHeight));
    ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

}  // namespace

TEST(SetFrmWin, EverySettingHasItsWindowAndRoundTrips) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
    for (int variant = 0; variant < settingsfiles::Variants; ++variant) {
        const setfrmfixtures::TRoundTrip trip(variant);
        ScriptedBoxes boxes;
        TSetFrm form;
        TSetFrmWin frm(form, nullptr);
        trip.Open(form, frm);
        for (const TSetting& row : SettingsTable()) {
            if (!row.Control) continue;
            const HWND hwnd = frm.Window(*row.Control);
            ASSERT_NE(hwnd, nullptr) << row.Key;
            const std::string cls = ClassOf(hwnd);
            if (row.Text == TSettingText::Flag)
                EXPECT_STRCASEEQ(cls.c_str(), "Button") << row.Key;
            else if (row.Text == TSettingText::TimeOfDay)
                EXPECT_STRCASEEQ(cls.c_str(), DATETIMEPICK_CLASSA) << row.Key;
            else
                EXPECT_STRCASEEQ(cls.c_str(), "Edit") << row.Key;
        }
        form.img3Click();
        EXPECT_TRUE(form.Saved) << variant;
        EXPECT_TRUE(boxes.shown.empty()) << variant;
        EXPECT_EQ(trip.Dir.ReadIni(), trip.File) << variant;
    }
}

namespace {

// A child window's text as UTF-8.
std::string Utf8Text(HWND hwnd) {
    wchar_t wide[256] = {};
    const int n = ::GetWindowTextW(hwnd, wide, 256);
    char utf8[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8, sizeof utf8 - 1, nullptr, nullptr);
    return utf8;
}

// The place the table gives a row, relative to the dialog's client area (its parents' places added).
RECT DialogRect(const SetFrmLayout::TControl& row) {
    TRect r = SetFrmLayout::PlaceOf(row.Name);
    for (const SetFrmLayout::TControl* p = row.Parent ? SetFrmLayout::Find(row.Parent) : nullptr; p;
         p = p->Parent ? SetFrmLayout::Find(p->Parent) : nullptr) {
        const TRect parent = SetFrmLayout::PlaceOf(p->Name);
        r.Left += parent.Left;
        r.Top += parent.Top;
    }
    return RECT{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
}

bool IsWindowKind(SetFrmLayout::TKind kind) {
    using SetFrmLayout::TKind;
    return kind != TKind::Panel && kind != TKind::ListPanel && kind != TKind::Pages && kind != TKind::Page &&
           kind != TKind::Image && kind != TKind::Group && kind != TKind::Label;
}

}  // namespace

// Every row of the layout table is built: a drawn row as an element under its parent's element at the
// table's place, of its kind (a panel with its fill, a label with its caption and the row's font); any
// other row as a child window of its kind at the table's place (the dialog's scale is 1 here), with
// its caption or default text, shown with its page only. The child windows follow each other in the
// table's tab order, the rows without a place in it after them.
TEST(SetFrmWin, EveryBoxOfTheLayoutTableWhereTheTablePlacesIt) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    TSetFrm form;
    TSetFrmWin frm(form, nullptr);
    using SetFrmLayout::TKind;
    frm.ShowPage(TSetPage::tsxtsz);
    for (const SetFrmLayout::TControl& row : SetFrmLayout::Controls()) {
        const RECT want = DialogRect(row);
        if (!IsWindowKind(row.Kind)) {
            EXPECT_EQ(frm.Window(row.Name), nullptr) << row.Name;
            const TElement* element = frm.Element(row.Name);
            ASSERT_NE(element, nullptr) << row.Name;
            EXPECT_EQ(element->Parent(), row.Parent ? frm.Element(row.Parent) : &frm.Root()) << row.Name;
            const RECT at = element->FormRect();
            EXPECT_EQ(at.left, want.left) << row.Name;
            EXPECT_EQ(at.top, want.top) << row.Name;
            if (row.Kind != TKind::Page) {
                EXPECT_EQ(element->Visible(), !row.Hidden) << row.Name;
            }
            EXPECT_EQ(element->Cursor != nullptr, row.Button) << row.Name;
            if (row.Kind == TKind::Label) {
                const auto* label = dynamic_cast<const TLabel*>(element);
                ASSERT_NE(label, nullptr) << row.Name;
                EXPECT_EQ(label->Caption(), Texts::Gbk(row.Text)) << row.Name;
                const SetFrmLayout::TFontLook look = SetFrmLayout::FontOf(row);
                EXPECT_EQ(label->Font().PixelHeight, look.Pixels) << row.Name;
                EXPECT_EQ(label->Font().Bold, look.Bold) << row.Name;
                EXPECT_EQ(label->Font().Face, Texts::Gbk(look.Face)) << row.Name;
                if (!SetFrmLayout::IsSystemColor(look.Color)) {
                    EXPECT_EQ(label->Font().Color, look.Color) << row.Name;
                }
                continue;
            }
            EXPECT_EQ(at.right, want.right) << row.Name;
            EXPECT_EQ(at.bottom, want.bottom) << row.Name;
            if (row.Kind == TKind::Panel || row.Kind == TKind::ListPanel) {
                const auto* panel = dynamic_cast<const TPanel*>(element);
                ASSERT_NE(panel, nullptr) << row.Name;
                if (!SetFrmLayout::IsSystemColor(row.Color)) {
                    EXPECT_EQ(panel->Color(), row.Color) << row.Name;
                }
            } else if (row.Kind == TKind::Image) {
                const auto* image = dynamic_cast<const TImage*>(element);
                ASSERT_NE(image, nullptr) << row.Name;
                // The hidden animation group's browse picture is not drawn in this program.
                if (!SetFrmLayout::HiddenFor(row)) {
                    EXPECT_EQ(image->HasPicture(), row.Picture != nullptr) << row.Name;
                }
            }
            continue;
        }

        const HWND hwnd = frm.Window(row.Name);
        ASSERT_NE(hwnd, nullptr) << row.Name;
        EXPECT_EQ(frm.Element(row.Name), nullptr) << row.Name;
        const std::string cls = ClassOf(hwnd);
        const LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
        switch (row.Kind) {
            case TKind::Check:
                EXPECT_STRCASEEQ(cls.c_str(), "Button") << row.Name;
                EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX) << row.Name;
                EXPECT_EQ(::SendMessageW(hwnd, BM_GETCHECK, 0, 0), BST_UNCHECKED) << row.Name;
                break;
            case TKind::Radio:
                EXPECT_STRCASEEQ(cls.c_str(), "Button") << row.Name;
                EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << row.Name;
                EXPECT_EQ(::SendMessageW(hwnd, BM_GETCHECK, 0, 0), row.Checked ? BST_CHECKED : BST_UNCHECKED)
                    << row.Name;
                break;
            case TKind::BitButton: {
                EXPECT_STRCASEEQ(cls.c_str(), "Button") << row.Name;
                EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << row.Name;
                // It shows its own list picture, 16 x 16.
                SIZE shown{};
                SIZE expected{};
                const auto shownBits = BitsOf(
                    reinterpret_cast<HBITMAP>(::SendMessageW(hwnd, BM_GETIMAGE, IMAGE_BITMAP, 0)), shown);
                HBITMAP own = ListButtonBitmap(row.Image);
                const auto expectedBits = BitsOf(own, expected);
                ::DeleteObject(own);
                EXPECT_EQ(shown.cx, 16) << row.Name;
                EXPECT_EQ(shown.cy, 16) << row.Name;
                EXPECT_FALSE(shownBits.empty()) << row.Name;
                EXPECT_EQ(shownBits, expectedBits) << row.Name;
                break;
            }
            case TKind::Time:
                EXPECT_STRCASEEQ(cls.c_str(), DATETIMEPICK_CLASSA) << row.Name;
                break;
            case TKind::CheckList: {
                EXPECT_STRCASEEQ(cls.c_str(), WC_LISTVIEWA) << row.Name;
                EXPECT_TRUE(ListView_GetExtendedListViewStyle(hwnd) & LVS_EX_CHECKBOXES) << row.Name;
                ASSERT_EQ(ListView_GetItemCount(hwnd), static_cast<int>(row.Items.size())) << row.Name;
                for (int i = 0; i < ListView_GetItemCount(hwnd); ++i) {
                    wchar_t text[64] = {};
                    LVITEMW item{};
                    item.pszText = text;
                    item.cchTextMax = 64;
                    ::SendMessageW(hwnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                                   reinterpret_cast<LPARAM>(&item));
                    char utf8[256] = {};
                    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
                    EXPECT_STREQ(utf8, row.Items[static_cast<size_t>(i)]) << row.Name;
                    EXPECT_FALSE(ListView_GetCheckState(hwnd, i)) << row.Name;
                }
                break;
            }
            default:
                EXPECT_STRCASEEQ(cls.c_str(), "Edit") << row.Name;
                break;
        }
        // Shown with its page only (the system page is in front), never when it lies in a hidden group.
        const bool onFront = SetFrmLayout::PageOf(row) == std::string_view("tsxtsz");
        EXPECT_EQ((style & WS_VISIBLE) != 0, onFront && !SetFrmLayout::HiddenFor(row)) << row.Name;

        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(HWND_DESKTOP, frm.Handle(), reinterpret_cast<POINT*>(&r), 2);
        LONG right = want.right;
        if (row.Kind == TKind::ButtonEdit) {
            // The browse button follows the box and ends where the row's rectangle does.
            const HWND button = ::GetWindow(hwnd, GW_HWNDNEXT);
            RECT b{};
            ::GetWindowRect(button, &b);
            ::MapWindowPoints(HWND_DESKTOP, frm.Handle(), reinterpret_cast<POINT*>(&b), 2);
            EXPECT_EQ(b.right, want.right) << row.Name;
            EXPECT_EQ(b.left, r.right) << row.Name;
            right = r.right;
        }
        EXPECT_EQ(r.left, want.left) << row.Name;
        EXPECT_EQ(r.top, want.top) << row.Name;
        EXPECT_EQ(r.right, right) << row.Name;
        EXPECT_EQ(r.bottom, want.bottom) << row.Name;

        if (row.Kind == TKind::Time) {
            SYSTEMTIME st{};
            ::SendMessageW(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
            char shown[8];
            std::snprintf(shown, sizeof shown, "%02u:%02u", static_cast<unsigned>(st.wHour),
                          static_cast<unsigned>(st.wMinute));
            EXPECT_STREQ(shown, row.Text) << row.Name;
        } else if (row.Kind != TKind::CheckList) {
            EXPECT_EQ(Utf8Text(hwnd), row.Text) << row.Name;
        }
    }

    // The child windows in tab order, then the rows without a place in it.
    std::vector<const SetFrmLayout::TControl*> order = SetFrmLayout::TabOrder();
    for (const SetFrmLayout::TControl& row : SetFrmLayout::Controls())
        if (IsWindowKind(row.Kind) && row.Tab == SetFrmLayout::NoTab) order.push_back(&row);
    HWND previous = nullptr;
    for (const SetFrmLayout::TControl* row : order) {
        const HWND hwnd = frm.Window(row->Name);
        if (previous) {
            EXPECT_EQ(::GetWindow(previous, GW_HWNDNEXT), hwnd) << row->Name;
        }
        previous = row->Kind == TKind::ButtonEdit ? ::GetWindow(hwnd, GW_HWNDNEXT) : hwnd;
    }
    EXPECT_EQ(previous ? ::GetWindow(previous, GW_HWNDNEXT) : nullptr, nullptr);
}
