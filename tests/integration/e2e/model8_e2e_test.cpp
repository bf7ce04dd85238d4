// Model 8 end to end: its demo scenario against the real Dashview, board, navigation window,
// bus and X server. TRIP.ini beside the program starts with the upper view half ('0'): the
// strips are 800 x 66 at the top; a real touch on the lower half of the full display moves
// them to the foot (y 414) and saves '1', a touch on the upper half brings them back and
// saves '0'. The screens at chosen moments (the unit's local-time clock masked), the window's
// place for each kind, the broadcasts on the bus and the hide notices to Pilo.
#include <gtest/gtest.h>

#include "e2e/demo_run.h"

namespace dashview::e2e {
namespace {

const Placement kUpperStrip = Shown(0, 0, 800, 66);
const Placement kLowerStrip = Shown(0, 414, 800, 66);

// The full display's clock (the digits at (340..461, 66..84) on slot 69 at (330, 60)) and the
// power-off strip's clock text, which show the wall clock.
const Rect kFullClock{320, 55, 480, 100};
const Rect kUpperStripClock{330, 5, 470, 60};

// TRIP.ini: hide mode 1, display kind 33, view half '0' (upper), option 0.
const std::string kUpperHalfSettings{'\x01', '\x21', '0', '\x00'};

TEST(EndToEndModel8, TheDemoScenarioShowsEveryScreenInTheHalfTheDriverChose) {
    DemoRun run(8, kUpperHalfSettings);
    ASSERT_TRUE(run.Start());

    run.ExpectMoments({
        // Ready: the climate change pops the climate strip.
        {"climate driver 22.0 passenger 22.0 fan 3 flow 2 outside 18 auto",
         "model8_first_climate_strip", kUpperStrip},
        {"radio fm 95.1 preset 4", "model8_radio_strip", kUpperStrip},
        {"volume 20", "model8_volume_strip", kUpperStrip},
        {"play 1:15", "model8_file_title_strip", kUpperStrip},
        {"text mode 117 \"별 헤는 밤\"", "model8_korean_title_strip", kUpperStrip},
        {"text mode 162 utf16 \"음성 안내\"", "model8_source12_strip", kUpperStrip},
        {"status 37", "model8_call_strip", kUpperStrip},
        {"climate driver HIGH passenger 18.5 fan 6 flow 5 outside -3 auto ac",
         "model8_climate_strip", kUpperStrip},
        {"menu page 0 item 0 select 3", "model8_sound_menu", kFull, {kFullClock}},
        {"menu page 0 item 1 select 4 values 10,14,6,10,10", "model8_balance", kFull, {kFullClock}},
        {"menu page 1 item 0 select 1", "model8_bluetooth_menu", kFull, {kFullClock}},
        {"status 33", "model8_full_message", kFull, {kFullClock}},
    });
    if (HasFatalFailure()) return;

    // The lower half touched: the strip at the foot, '1' saved.
    ASSERT_TRUE(run.Touch(400, 360));
    EXPECT_EQ(run.WaitForPlacement(kLowerStrip), kLowerStrip);
    run.ExpectScreen("model8_lower_strip");
    // The hide mode saved is the full display's (4) at the moment of the touch; the strip
    // sets its own (1) whenever it shows.
    EXPECT_EQ(run.Settings(), std::string({'\x04', '\x21', '1', '\x00'}));

    ASSERT_TRUE(run.WaitForRecord("flags 0x00 0x00 0x00"));
    EXPECT_EQ(run.WaitForPlacement(kFull), kFull);
    // The upper half touched: the strip at the top again, '0' saved.
    ASSERT_TRUE(run.Touch(400, 120));
    EXPECT_EQ(run.WaitForPlacement(kUpperStrip), kUpperStrip);
    EXPECT_EQ(run.Settings(), std::string({'\x04', '\x21', '0', '\x00'}));

    ASSERT_TRUE(run.WaitForRecord("flags 0x00 0x01 0x00"));
    EXPECT_EQ(run.WaitForPlacement(kFull), kFull);
    ASSERT_TRUE(run.WaitForRecord("flags 0x00 0x00 0x00"));
    EXPECT_EQ(run.WaitForPlacement(Hidden()), Hidden());
    ASSERT_TRUE(run.WaitForRecord("source off"));
    EXPECT_EQ(run.WaitForPlacement(kUpperStrip), kUpperStrip);
    run.ExpectScreen("model8_power_off_strip", {kUpperStripClock});
    ASSERT_TRUE(run.Finish());
    run.ExpectScreensChecked();

    // Nine strips shown and hidden by their timer; the hard keys; every menu record brings
    // the full display up again; the strip of each touch, hidden by its timer; the power
    // indicator's changes (full display, full display, hidden); the power-off strip.
    std::vector<Broadcast> want = StripsShownAndHidden(9);
    for (const Broadcast& b :
         {Named("TRIP_HR_VOLUP"), Named("TRIP_HR_SEEKDOWN"), Named("TRIP_HR_START"),
          Named("WM_TRIP_SPKONOFF", 0), Named("WM_TRIP_SPKONOFF", 1), Named("TRIP_HR_END"),
          Popup(1, 1), Popup(1, 1), Popup(1, 1), Popup(1, 1), Popup(0, 1), Popup(0, 0), Popup(1, 1),
          Popup(0, 1), Popup(0, 0), Popup(1, 1), Popup(1, 0), Popup(0, 1), Popup(0, 0)})
        want.push_back(b);
    EXPECT_EQ(run.Broadcasts(), want) << run.Logs();
    // Every hide is told to Pilo: nine strips, the two touched strips, the power indicator's
    // hide and the power-off strip.
    EXPECT_EQ(run.HideNotices(), 13u) << run.Logs();
    // Model 8 sends no key frames: its touches toggle the view.
    EXPECT_TRUE(run.KeysReceived().empty());
}

}  // namespace
}  // namespace dashview::e2e
