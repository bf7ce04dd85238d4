#include <gtest/gtest.h>

#include "shell/touch_rules.h"

namespace dashview {
namespace {

TEST(TouchRules, ServiceAreaIncludesItsEdges) {
    EXPECT_TRUE(InServiceArea(296, 1));
    EXPECT_TRUE(InServiceArea(494, 44));
    EXPECT_FALSE(InServiceArea(295, 10));
    EXPECT_FALSE(InServiceArea(495, 10));
    EXPECT_FALSE(InServiceArea(400, 0));
    EXPECT_FALSE(InServiceArea(400, 45));
}

TEST(TouchRules, Model8CloseAreaIncludesItsEdges) {
    EXPECT_TRUE(InModel8CloseArea(751, 1));
    EXPECT_TRUE(InModel8CloseArea(799, 39));
    EXPECT_FALSE(InModel8CloseArea(750, 20));
    EXPECT_FALSE(InModel8CloseArea(780, 40));
    EXPECT_FALSE(InModel8CloseArea(780, 0));
}

TEST(TouchRules, CloseRectanglesExcludeTheirEdges) {
    const int32_t closeRect4[4] = {740, 10, 790, 60};
    EXPECT_TRUE(InsideExclusive(closeRect4, 741, 11));
    EXPECT_TRUE(InsideExclusive(closeRect4, 789, 59));
    EXPECT_FALSE(InsideExclusive(closeRect4, 740, 30));
    EXPECT_FALSE(InsideExclusive(closeRect4, 790, 30));
    EXPECT_FALSE(InsideExclusive(closeRect4, 760, 10));
    EXPECT_FALSE(InsideExclusive(closeRect4, 760, 60));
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
    Model8View lower = ToggleModel8View(kFullDisplay, '0', 241);
    EXPECT_EQ(lower.displayKind, kSecondDisplay);
    EXPECT_EQ(lower.viewHalf, '1');
    EXPECT_TRUE(lower.clearFrameDrawn2);
    EXPECT_FALSE(lower.clearFrameDrawn);

    Model8View upper = ToggleModel8View(kFullDisplay, '1', 240);
    EXPECT_EQ(upper.viewHalf, '0');

    for (uint8_t kind : {kSecondDisplay, kThirdDisplay, uint8_t{0}}) {
        Model8View back = ToggleModel8View(kind, '0', 400);
        EXPECT_EQ(back.displayKind, kFullDisplay);
        EXPECT_EQ(back.viewHalf, '0') << "the half stays as it was";
        EXPECT_TRUE(back.clearFrameDrawn);
        EXPECT_FALSE(back.clearFrameDrawn2);
    }
}

}  // namespace
}  // namespace dashview
