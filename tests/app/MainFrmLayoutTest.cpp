// The main window's layout table: a parent comes before its children, names are unique, and the
// strips, content and banner follow the window's edges as designed when it is resized.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "LayoutTableChecks.h"
#include "app/uMainForm.h"
#include "app/uMainFormLook.h"
#include "app/uMainFrmLayout.h"

namespace {

using MainFrmLayout::Controls;
using MainFrmLayout::Find;
using MainFrmLayout::Place;

TEST(MainFrmLayout, ParentsComeFirstAndNamesAreUnique) {
    ExpectParentsFirstAndNamesUnique(Controls());
    EXPECT_EQ(Find("nothing"), nullptr);
    ASSERT_NE(Find("lbl_1"), nullptr);
    EXPECT_EQ(Find("lbl_1")->Kind, MainFrmLayout::TKind::WrapLabel);
    EXPECT_EQ(&Controls()[LayoutTable::IndexOf(Controls(), "lbl_1", "the main window")], Find("lbl_1"));
    EXPECT_THROW(LayoutTable::IndexOf(Controls(), "nothing", "the main window"), std::out_of_range);
}

// Stand-ins for a frontend's widgets: one type per kind, as a toolkit has.
struct TFakeWidget {
    virtual ~TFakeWidget() = default;
};
struct TFakePanel : TFakeWidget {};
struct TFakeImage : TFakeWidget {};
struct TFakeLabel : TFakeWidget {};
struct TFakeBrowser : TFakeWidget {};

struct TFakeForm {
#define CHIMEWICK_MEMBER(kind, name)                                                                        \
    MainFrmLayout::TMemberOf<MainFrmLayout::TKind::kind, TFakePanel, TFakeImage, TFakeLabel, TFakeBrowser>* \
        name = nullptr;
    CHIMEWICK_MAIN_FRM_MEMBERS(CHIMEWICK_MEMBER)
#undef CHIMEWICK_MEMBER
};

std::unique_ptr<TFakeWidget> FakeOfKind(MainFrmLayout::TKind kind) {
    switch (kind) {
        case MainFrmLayout::TKind::Panel:
            return std::make_unique<TFakePanel>();
        case MainFrmLayout::TKind::Image:
            return std::make_unique<TFakeImage>();
        case MainFrmLayout::TKind::Label:
        case MainFrmLayout::TKind::WrapLabel:
            return std::make_unique<TFakeLabel>();
        case MainFrmLayout::TKind::Browser:
            return std::make_unique<TFakeBrowser>();
    }
    return nullptr;
}

TEST(MainFrmLayout, EveryNamedMemberIsBoundToItsOwnRowsControl) {
    // Every member a frontend keeps names a row of the kind it is declared for.
#define CHIMEWICK_CHECK(kind, name)                         \
    ASSERT_NE(Find(#name), nullptr) << #name " has no row"; \
    EXPECT_EQ(Find(#name)->Kind, MainFrmLayout::TKind::kind) << #name;
    CHIMEWICK_MAIN_FRM_MEMBERS(CHIMEWICK_CHECK)
#undef CHIMEWICK_CHECK

    // Each member points at the control built for its own row, not a neighbour's.
    std::map<std::string, std::unique_ptr<TFakeWidget>> built;
    for (const MainFrmLayout::TControl& row : Controls()) built[row.Name] = FakeOfKind(row.Kind);
    TFakeForm form;
    MainFrmLayout::BindMembers(form, [&built](const char* name) { return built.at(name).get(); });
#define CHIMEWICK_CHECK(kind, name) \
    EXPECT_EQ(static_cast<TFakeWidget*>(form.name), built.at(#name).get()) << #name;
    CHIMEWICK_MAIN_FRM_MEMBERS(CHIMEWICK_CHECK)
#undef CHIMEWICK_CHECK

    // A control of another kind than its member is a fault, not a null member found later.
    built["img1"] = std::make_unique<TFakeLabel>();
    EXPECT_THROW(
        MainFrmLayout::BindMembers(form, [&built](const char* name) { return built.at(name).get(); }),
        std::logic_error);
}

TEST(MainFrmLayout, DesignSizeGivesTheDesignRectangles) {
    const std::vector<TRect> placed = Place(TMainFrm::DesignWidth, TMainFrm::DesignHeight);
    ASSERT_EQ(placed.size(), Controls().size());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i], Controls()[i].Bounds) << Controls()[i].Name;
}

TEST(MainFrmLayout, ControlsFollowTheEdges) {
    constexpr int kTitle = MainFormLook::TitleHeight;
    constexpr int kBanner = MainFormLook::BannerHeight;
    struct Case {
        int w, h;
        const char* name;
        TRect want;
    } cases[] = {
        {600, 400, "pnl_TOP", {0, 0, 600, kTitle}},
        {600, 400, "pnl_TOP_R3", {591, 0, 9, kTitle}},
        {600, 400, "pnl_TOP_R2", {567, 0, 24, kTitle}},
        {600, 400, "pnl_TOP_R1", {541, 0, 26, kTitle}},
        {600, 400, "pnl_TOP_CLIENT", {0, 0, 541, kTitle}},
        {600, 400, "img1", {0, 0, 541, kTitle}},
        {600, 400, "img_set", {516, 0, 22, 22}},
        {600, 400, "img3", {0, 0, 25, 22}},
        {600, 400, "Panel1", {0, kTitle, 600, 400 - kTitle - kBanner}},
        {600, 400, "img_BJTP", {0, 0, 600, 400 - kTitle - kBanner}},
        {600, 400, "lbl_1", {8, 88, 580, 400 - kTitle - kBanner - 96}},
        {600, 400, "lbl_2", {8, 1, 196, 56}},
        {600, 400, "Panel2", {0, 400 - kBanner, 600, kBanner}},
        {600, 400, "WebBrowser", {-16, -16, 586, 139}},
        // Smaller than the strips: nothing gets a negative size.
        {40, 100, "pnl_TOP_CLIENT", {0, 0, 0, kTitle}},
        {40, 100, "img_set", {-25, 0, 22, 22}},
        {40, 100, "Panel1", {0, kTitle, 40, 0}},
        {40, 100, "lbl_1", {8, 88, 20, 0}},
        {40, 100, "Panel2", {0, 100 - kBanner, 40, kBanner}},
    };
    for (const Case& c : cases) {
        const std::vector<TRect> placed = Place(c.w, c.h);
        const MainFrmLayout::TControl* row = Find(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        const TRect got = placed[static_cast<size_t>(row - Controls().data())];
        EXPECT_EQ(got, c.want) << c.name << " at " << c.w << " x " << c.h << ": " << got.Left << ","
                               << got.Top << " " << got.Width << "x" << got.Height;
    }
}

}  // namespace
