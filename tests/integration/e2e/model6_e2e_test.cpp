// Model 6 end to end: its demo scenario against the real Dashview, board, navigation window,
// bus and X server. The screens at chosen moments, the window's place for each kind, the
// broadcasts on the bus, the hide notices to Pilo, and a real touch on the close area.
#include <gtest/gtest.h>

#include "e2e/demo_run.h"

namespace dashview::e2e {
namespace {

TEST(EndToEndModel6, TheDemoScenarioShowsEveryScreenInItsPlaceAndTellsTheOtherPrograms) {
    DemoRun run(6);
    ASSERT_TRUE(run.Start());

    run.ExpectMoments({
        {"climate driver 22.5 passenger 23.0 fan 3 flow 2 outside -5 auto ac",
         "model6_climate_strip", kStrip},
        {"radio fm 107.9 preset 2", "model6_radio_strip", kStrip},
        {"volume 15", "model6_volume_strip", kStrip},
        {"radio am 1130 preset 6", "model6_am_strip", kStrip},
        {"play 0:07", "model6_disc_title_strip", kStrip},
        {"text mode 114 \"한강 드라이브\"", "model6_korean_title_strip", kStrip},
        {"status 37", "model6_call_strip", kStrip},
        {"menu page 0 item 0 select 2", "model6_sound_menu", kFull},
        {"menu page 0 item 1 select 3 values 5,10,16", "model6_tone", kFull},
        {"menu page 0 item 1 select 5 values 5,10,16,7,13", "model6_balance", kFull},
        {"menu page 1 item 0 select 2", "model6_bluetooth_menu", kFull},
        {"climate driver 21.0 passenger 24.5 fan 2 flow 1 outside 12 ac", "model6_full_radio",
         kFull},
        {"key 3", nullptr, Hidden()},  // the power key hides the full display
        {"key 3", "model6_full_after_power_key", kFull},
        {"nav start", "model6_navigation_control", kFull},
        {"key 3", nullptr, Hidden()},
        {"source off", "model6_power_off_strip", kStrip},
        {"flags 0x00 0x00 0x00", "model6_power_off_full", kFull},
    });
    if (HasFatalFailure()) return;

    // A real touch on the close area of the full display hides it.
    ASSERT_TRUE(run.Touch(765, 287));
    EXPECT_EQ(run.WaitForPlacement(Hidden()), Hidden());
    ASSERT_TRUE(run.Finish());
    run.ExpectScreensChecked();

    // Twelve strips, each shown and hidden by its timer; the hard keys (7 opens the
    // speaker-off period, 8 ends it); the full display with the menu; the power key twice
    // (hide, show) and once more (hide); the power-off strip; the power indicator's fall (its
    // edge brings up the full display; while the power-off screen is set the status change
    // pops no strip); the close touch.
    std::vector<Broadcast> want = StripsShownAndHidden(12);
    for (const Broadcast& b :
         {Named("TRIP_HR_VOLUP"), Named("TRIP_HR_VOLDOWN"), Named("TRIP_HR_SEEKUP"),
          Named("TRIP_HR_SEEKDOWN"), Named("TRIP_HR_MUTE"), Named("TRIP_HR_START"),
          Named("WM_TRIP_SPKONOFF", 0), Named("WM_TRIP_SPKONOFF", 1), Named("TRIP_HR_END"),
          Popup(1, 1), Popup(1, 0), Popup(1, 1), Popup(1, 0), Popup(0, 1), Popup(0, 0), Popup(1, 1),
          Popup(1, 0)})
        want.push_back(b);
    EXPECT_EQ(run.Broadcasts(), want) << run.Logs();
    // Every hide is told to Pilo: the twelve strips, the power key twice, the power-off strip
    // and the close touch.
    EXPECT_EQ(run.HideNotices(), 16u) << run.Logs();
    // Model 6 has no keypad: the board receives no key frame.
    EXPECT_TRUE(run.KeysReceived().empty());
}

}  // namespace
}  // namespace dashview::e2e
