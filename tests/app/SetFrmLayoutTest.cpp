// The settings dialog's layout table: a parent comes before its children, names are unique, glued
// controls stack along their parent's edges with a hidden one taking no room, and fonts follow the
// parents, and every control the behaviour or a setting reaches has its row, of the setting's kind.
#include <gtest/gtest.h>

#include <string>

#include "LayoutTableChecks.h"
#include "app/uSetFrm.h"
#include "app/uSetFrmLayout.h"
#include "settings/uControlObj.h"

namespace {

using SetFrmLayout::Controls;
using SetFrmLayout::Find;
using SetFrmLayout::PlaceOf;

TEST(SetFrmLayout, ParentsComeFirstAndNamesAreUnique) {
    ExpectParentsFirstAndNamesUnique(Controls());
    EXPECT_EQ(Find("nothing"), nullptr);
    EXPECT_THROW(SetFrmLayout::IndexOf("nothing"), std::out_of_range);
    EXPECT_EQ(SetFrmLayout::Place().size(), Controls().size());
}

// Where the table's glued controls end up in the 703 x 341 dialog.
TEST(SetFrmLayout, GluedControlsStackAndAHiddenOneTakesNoRoom) {
    const struct {
        const char* Name;
        TRect Placed;
    } cases[] = {
        // The title strip across the top, the close picture's panel at its right end.
        {"pnl3", {0, 0, 703, 22}},
        {"pnl_TOP_R2", {676, 0, 27, 22}},
        {"pnl_TOP_CLIENT", {0, 0, 676, 22}},
        {"img1", {0, 0, 676, 22}},
        // The column below it on the left, the page area filling the rest.
        {"pnl1", {0, 22, 137, 319}},
        {"pnl2", {137, 22, 566, 319}},
        // The entries from the column's top: the hidden middle one takes no room, so the system
        // entry follows the reminders' one directly.
        {"pnl_leftbtn_xhbx", {0, 0, 137, 41}},
        {"pnl_leftbtn_xtsz", {0, 41, 137, 41}},
        // Each highlight picture fills its entry, shown or not.
        {"img_leftbtn_XHBX", {0, 0, 137, 41}},
        {"img_leftbtn_DSBX", {0, 0, 137, 41}},
        {"img_leftbtn_XTSZ", {0, 0, 137, 41}},
        // The bars around the page control, which takes what they leave; its pages are inset.
        {"Panel1", {0, 0, 566, 3}},
        {"pnl_bottom", {0, 316, 566, 3}},
        {"pnl4", {563, 3, 3, 313}},
        {"pgc1", {0, 3, 563, 313}},
        {"tsdsbx", {4, 5, 555, 303}},
        // The reminder list's page: the list on the left of the framed panel, inside its border.
        {"RzPanel1", {0, 0, 555, 303}},
        {"RzCheckList1", {2, 2, 157, 257}},
        {"RzPanel3", {159, 2, 380, 257}},
        // Controls that are not glued stay where designed.
        {"lbl_11", {35, 14, 60, 14}},
        {"RzPanel2", {8, 38, 541, 261}},
        {"edt_BJTP", {80, 46, 443, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceOf(c.Name), c.Placed) << c.Name;
}

TEST(SetFrmLayout, FontsFollowTheParents) {
    const struct {
        const char* Name;
        int Pixels;
        bool Bold;
        TColor Color;
    } cases[] = {
        {"lbl_3", 12, true, SetFrmLayout::SystemWindowText},   // its own
        {"lbl_12", 14, true, SetFrmLayout::SystemWindowText},  // its entry's
        {"Label6", 12, false, 0},                              // the page area's, black
        {"rbOnTime", 14, false, 0},                            // the list details' panel
        {"pnl1", 12, false, SetFrmLayout::SystemWindowText},   // the dialog's
    };
    for (const auto& c : cases) {
        const SetFrmLayout::TFontLook font = SetFrmLayout::FontOf(*Find(c.Name));
        EXPECT_STREQ(font.Face, "宋体") << c.Name;
        EXPECT_EQ(font.Pixels, c.Pixels) << c.Name;
        EXPECT_EQ(font.Bold, c.Bold) << c.Name;
        EXPECT_EQ(font.Color, c.Color) << c.Name;
    }
}

TEST(SetFrmLayout, PagesAndTabOrder) {
    EXPECT_STREQ(SetFrmLayout::PageOf(*Find("edt_flashlonger")), "tsxhbx");
    EXPECT_STREQ(SetFrmLayout::PageOf(*Find("RzCheckBox7")), "tsdsbx");
    EXPECT_STREQ(SetFrmLayout::PageOf(*Find("edt_BJTP")), "tsxtsz");
    EXPECT_EQ(SetFrmLayout::PageOf(*Find("lbl_3")), nullptr);
    EXPECT_TRUE(SetFrmLayout::HiddenFor(*Find("lbl_12")));
    EXPECT_FALSE(SetFrmLayout::HiddenFor(*Find("lbl_1")));
    // Every place in the tab order is taken once.
    const std::vector<const SetFrmLayout::TControl*> order = SetFrmLayout::TabOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], nullptr) << i;
        EXPECT_EQ(order[i]->Tab, static_cast<int>(i));
    }
    // The reminder list's details in their own order, after the other pages.
    const char* const details[] = {"RzEdit1",        "cxTimeEdit1",    "RzButtonEdit1", "RzCheckBox1",
                                   "RzCheckBox2",    "RzCheckBox3",    "RzCheckBox4",   "RzCheckBox5",
                                   "RzCheckBox6",    "RzCheckBox7",    "rbOnTime",      "rbLoopTime",
                                   "RzNumericEdit1", "RzRadioButton3", "RzRadioButton4"};
    ASSERT_EQ(order.size(), 18 + std::size(details));
    for (size_t i = 0; i < std::size(details); ++i) EXPECT_STREQ(order[18 + i]->Name, details[i]);
}

// Adding a setting takes its row in the settings table and its control's row here: a control id without
// a row, or a setting whose control is of another kind than its text, would leave a frontend without
// the control or with one it cannot fill.
TEST(SetFrmLayout, EveryControlIdHasItsRowAndEverySettingAControlOfItsKind) {
    using SetFrmLayout::TKind;
    for (int i = 0; i < SetControlCount; ++i) {
        const auto id = static_cast<TSetControl>(i);
        const SetFrmLayout::TControl* row = Find(SetControlName(id));
        ASSERT_NE(row, nullptr) << SetControlName(id);
        EXPECT_EQ(SetFrmLayout::ControlOf(row->Name), id) << row->Name;
    }
    for (const TSetting& setting : SettingsTable()) {
        if (!setting.Control) continue;
        const SetFrmLayout::TControl* row = Find(SetControlName(*setting.Control));
        ASSERT_NE(row, nullptr) << setting.Key;
        switch (setting.Text) {
            case TSettingText::Flag:
                EXPECT_EQ(row->Kind, TKind::Check) << setting.Key;
                break;
            case TSettingText::Minutes:
                EXPECT_EQ(row->Kind, TKind::Number) << setting.Key;
                break;
            case TSettingText::TimeOfDay:
                EXPECT_EQ(row->Kind, TKind::Time) << setting.Key;
                break;
            default:
                EXPECT_TRUE(row->Kind == TKind::Edit || row->Kind == TKind::ButtonEdit) << setting.Key;
                break;
        }
        EXPECT_NE(row->Tab, SetFrmLayout::NoTab) << setting.Key << ": the keyboard must reach it";
    }
}

}  // namespace
