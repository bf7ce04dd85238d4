#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/event.h"

namespace dashview {
namespace {

class ManualClock : public ::testing::Test {
  protected:
    void SetUp() override { Clock::Get().SetManual(1000); }
    void TearDown() override { Clock::Get().SetReal(); }
};

TEST_F(ManualClock, TimeMovesOnlyWhenAdvanced) {
    EXPECT_EQ(Clock::Get().TickCount(), 1000u);
    Clock::Get().Advance(250);
    EXPECT_EQ(Clock::Get().TickCount(), 1250u);
}

TEST_F(ManualClock, WaitTimesOutWhenTheDeadlinePasses) {
    Event event(true);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.Wait(500) ? 1 : 0; });
    ASSERT_TRUE(Clock::Get().AwaitWaiters(1));
    Clock::Get().Advance(499);
    ASSERT_TRUE(Clock::Get().AwaitWaiters(1)) << "short of the deadline it must still wait";
    EXPECT_EQ(result.load(), -1);
    Clock::Get().Advance(1);
    waiter.join();
    EXPECT_EQ(result.load(), 0);
}

TEST_F(ManualClock, SetWakesAWaiterBeforeItsTimeout) {
    Event event(false);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.Wait(kInfinite) ? 1 : 0; });
    event.Set();
    waiter.join();
    EXPECT_EQ(result.load(), 1);
    EXPECT_FALSE(event.Wait(0)) << "an auto-reset event is reset by the wait that took it";
}

TEST_F(ManualClock, ManualResetStaysSet) {
    Event event(true);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(10));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST_F(ManualClock, LocalTimeOfDayIsSetAndMovesWithAdvance) {
    Clock::Get().SetManualTimeOfDay(23, 59, 58);
    TimeOfDay t = Clock::Get().LocalTimeOfDay();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    Clock::Get().Advance(2500);  // over midnight
    t = Clock::Get().LocalTimeOfDay();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    Clock::Get().SetManualTimeOfDay(0, 7);
    t = Clock::Get().LocalTimeOfDay();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 7);
}

TEST_F(ManualClock, AdvanceHookSeesTheNewTick) {
    uint32_t seen = 0;
    Clock::Get().SetAdvanceHook([&](uint32_t tick) { seen = tick; });
    Clock::Get().Advance(20);
    Clock::Get().SetAdvanceHook(nullptr);
    EXPECT_EQ(seen, 1020u);
}

TEST(ScaledClock, ConvertsPeriodsToRealTime) {
    Clock::Get().SetScaled(0.05);
    EXPECT_EQ(Clock::Get().ToReal(1000), std::chrono::milliseconds(50));
    Clock::Get().SetReal();
    EXPECT_EQ(Clock::Get().ToReal(1000), std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace dashview
