#include <gtest/gtest.h>

#include "display/touch/touch_areas.h"
#include "shell/touch_rules.h"

namespace dashview {
namespace {

// Points on and beside every edge of each area: the service area and the model-8 close area
// include their edges, the close rectangles of models 4 and 6 exclude theirs.
struct AreaCase {
    const char* name;
    const TouchRect& area;
    int x, y;
    bool inside;
};
const AreaCase kAreaCases[] = {
    {"service left top", kServiceArea, 296, 1, true},
    {"service right bottom", kServiceArea, 494, 44, true},
    {"service left of", kServiceArea, 295, 10, false},
    {"service right of", kServiceArea, 495, 10, false},
    {"service above", kServiceArea, 400, 0, false},
    {"service below", kServiceArea, 400, 45, false},
    {"close8 left top", kCloseArea8, 751, 1, true},
    {"close8 right bottom", kCloseArea8, 799, 39, true},
    {"close8 left of", kCloseArea8, 750, 20, false},
    {"close8 below", kCloseArea8, 780, 40, false},
    {"close8 above", kCloseArea8, 780, 0, false},
    {"close4 inner left top", kCloseArea4, 741, 11, true},
    {"close4 inner right bottom", kCloseArea4, 789, 59, true},
    {"close4 left edge", kCloseArea4, 740, 30, false},
    {"close4 right edge", kCloseArea4, 790, 30, false},
    {"close4 top edge", kCloseArea4, 760, 10, false},
    {"close4 bottom edge", kCloseArea4, 760, 60, false},
    {"close6 inner left top", kCloseArea6, 741, 261, true},
    {"close6 inner right bottom", kCloseArea6, 789, 314, true},
    {"close6 left edge", kCloseArea6, 740, 300, false},
    {"close6 right edge", kCloseArea6, 790, 300, false},
    {"close6 top edge", kCloseArea6, 760, 260, false},
    {"close6 bottom edge", kCloseArea6, 760, 315, false},
};

TEST(TouchRules, AreasAndTheirEdges) {
    for (const AreaCase& c : kAreaCases) EXPECT_EQ(Contains(c.area, c.x, c.y), c.inside) << c.name;
}

TEST(TouchRules, FilterDropsTouchesCloserThan200ms) {
    TouchFilter filter;
    EXPECT_FALSE(filter.Accept(150)) << "the first 200 ms after start count from 0";
    EXPECT_TRUE(filter.Accept(1000));
    EXPECT_FALSE(filter.Accept(1150));
    EXPECT_FALSE(filter.Accept(1199)) << "a dropped touch does not move the mark";
    EXPECT_TRUE(filter.Accept(1200));
    EXPECT_TRUE(filter.Accept(1400));
}

TEST(TouchRules, FilterSurvivesTheTickCountWrapping) {
    TouchFilter filter;
    EXPECT_TRUE(filter.Accept(0xFFFFFFA0u));
    EXPECT_FALSE(filter.Accept(0x00000010u));  // 112 ms later
    EXPECT_TRUE(filter.Accept(0x00000100u));   // 352 ms later
}

TEST(TouchRules, EveryThirdTapShowsTheVersion) {
    ServiceTapCounter taps;
    const bool expected[] = {false, false, true, false, false, true, false};
    for (bool third : expected) EXPECT_EQ(taps.Tap(), third);
    EXPECT_EQ(taps.Count(), 1);
}

TEST(TouchRules, Model8ToggleChoosesTheHalfFromY) {
    Model8View lower = ToggleModel8View(DisplayKind::Full, '0', 241);
    EXPECT_EQ(lower.displayKind, DisplayKind::Second);
    EXPECT_EQ(lower.viewHalf, '1');
    EXPECT_TRUE(lower.clearFrameDrawn2);
    EXPECT_FALSE(lower.clearFrameDrawn);

    Model8View upper = ToggleModel8View(DisplayKind::Full, '1', 240);
    EXPECT_EQ(upper.viewHalf, '0');

    for (DisplayKind kind : {DisplayKind::Second, DisplayKind::Third, DisplayKind::None}) {
        Model8View back = ToggleModel8View(kind, '0', 400);
        EXPECT_EQ(back.displayKind, DisplayKind::Full);
        EXPECT_EQ(back.viewHalf, '0') << "the half stays as it was";
        EXPECT_TRUE(back.clearFrameDrawn);
        EXPECT_FALSE(back.clearFrameDrawn2);
    }
}

}  // namespace
}  // namespace dashview
