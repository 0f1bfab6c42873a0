// window_place_test.cpp: window places from and into the settings, and fitting them to the screen.
#include "engine/app/window_place.h"

#include <gtest/gtest.h>

#include <climits>

namespace zolv {
namespace {

// Checks how a window place is read from and stored in the settings, and how ClampPlace brings one
// onto a screen area. A place lists left, top, width and height, while the settings hold height,
// width, top and left from the given position on.
TEST(WindowPlaceTest, SettingsKeepHeightWidthTopLeft)
{
    Settings settings;
    EXPECT_EQ(PlaceFromSettings(settings, SettingPos::ConvHeight), (WindowPlace{0, 0, 540, 400}));
    // Four different numbers, so that two swapped fields would show.
    StorePlace(settings, SettingPos::ViewerHeight, WindowPlace{.left = 7, .top = 8, .width = 9, .height = 10});
    EXPECT_EQ(settings.Get(SettingPos::ViewerHeight), 10);
    EXPECT_EQ(settings.Get(SettingPos::ViewerWidth), 9);
    EXPECT_EQ(settings.Get(SettingPos::ViewerTop), 8);
    EXPECT_EQ(settings.Get(SettingPos::ViewerLeft), 7);
    EXPECT_EQ(PlaceFromSettings(settings, SettingPos::ViewerHeight), (WindowPlace{7, 8, 9, 10}));
    EXPECT_EQ(settings.Get(SettingPos::CompassLeft), 0) << "the next values are untouched";
}

struct ClampCase {
    // Also forms the end of the test's name, so it may hold only letters, digits and underscores
    // and must differ between cases.
    const char* name;
    WindowPlace place;
    WindowPlace expected;
};

// The screen's available area: 1280 x 984 beginning at (0, 40), below a panel.
constexpr WindowPlace kScreen{0, 40, 1280, 984};
// Replaces a width or height that is zero or negative, each on its own; the place in it isn't
// used.
constexpr WindowPlace kDefaultSize{0, 0, 640, 480};

class ClampPlaceTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampPlaceTest, GivesAWholeWindowOnTheScreen)
{
    EXPECT_EQ(ClampPlace(GetParam().place, kScreen, kDefaultSize), GetParam().expected);
}

// The area ends at 1280 across and 1024 down, so a 640 wide window starts at 640 at most and a 200
// high one at 824. Size comes before place: 2560 x 1400 is cut to 1280 x 984, which fits only at
// (0, 40). With the INT_MAX and INT_MIN cases, a plain int sum of place and size would overflow.
INSTANTIATE_TEST_SUITE_P(
    Places, ClampPlaceTest,
    ::testing::Values(ClampCase{"Inside", {100, 100, 640, 480}, {100, 100, 640, 480}},
                      ClampCase{"SecondScreenToTheRight", {2000, 300, 640, 480}, {640, 300, 640, 480}},
                      ClampCase{"AboveAndLeft", {-500, -20, 640, 480}, {0, 40, 640, 480}},
                      ClampCase{"HangingOverTheBottom", {10, 900, 300, 200}, {10, 824, 300, 200}},
                      ClampCase{"LargerScreen", {0, 0, 2560, 1400}, {0, 40, 1280, 984}},
                      ClampCase{"ZeroSize", {50, 60, 0, 0}, {50, 60, 640, 480}},
                      ClampCase{"NegativeSize", {50, 60, -300, -1}, {50, 60, 640, 480}},
                      ClampCase{"ExtremeValues", {INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {0, 40, 1280, 480}},
                      ClampCase{"ExtremeNegativePlace", {INT_MIN, INT_MAX, 200, 100}, {0, 924, 200, 100}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST(WindowPlaceTest, WithoutAKnownScreenOnlyTheSizeIsMended)
{
    // The zero width becomes 640, the height of 300 stays, and the place is kept however far off
    // it is.
    EXPECT_EQ(ClampPlace({-5000, 9000, 0, 300}, {}, kDefaultSize), (WindowPlace{-5000, 9000, 640, 300}));
}

TEST(WindowPlaceTest, AnAreaOffsetToASecondScreenIsRespected)
{
    const WindowPlace second{1920, 0, 1280, 1024};
    EXPECT_EQ(ClampPlace({0, 0, 640, 480}, second, kDefaultSize), (WindowPlace{1920, 0, 640, 480}));
    // The area ends at 3200 and 1024, so the corner may reach 3200 - 640 = 2560 and 1024 - 480 =
    // 544.
    EXPECT_EQ(ClampPlace({3100, 900, 640, 480}, second, kDefaultSize), (WindowPlace{2560, 544, 640, 480}));
}

} // namespace
} // namespace zolv
