// Model 4 end to end: its demo scenario against the real Dashview, board, navigation window,
// bus and X server. The screens at chosen moments, the window's place for each kind, the
// broadcasts on the bus, the hide notices to Pilo, and the keypad of the full display pressed
// with real pointer events: button 3 sends the key frame 0x52, lifting the finger on it 0x40;
// a press on the close area hides the full display and sends no key.
#include <gtest/gtest.h>

#include "e2e/demo_run.h"

namespace dashview::e2e {
namespace {

// Keypad button 3: hit rectangle (305, 273) 95 x 69; the close area: x 741..789, y 11..59.
constexpr int kButton3X = 352, kButton3Y = 307;
constexpr int kCloseX = 765, kCloseY = 35;

TEST(EndToEndModel4, TheDemoScenarioShowsEveryScreenAndTheKeypadReachesTheBoard) {
    DemoRun run(4);
    ASSERT_TRUE(run.Start());

    run.ExpectMoments({
        {"climate driver 21.0 passenger LOW fan 2 flow 4 outside 12 ac", "model4_climate_strip",
         kStrip},
        {"radio fm 89.1 preset 1", "model4_radio_strip", kStrip},
        {"radio am 1130 preset 6", "model4_am_strip", kStrip},
        {"status 3", "model4_disc_message_strip", kStrip},
        {"text mode 6 header 0 0 0 \"Sunday Drive\"", "model4_title_strip", kStrip},
        {"text mode 21 kind 0xF1 header 0 3 0 9 utf16be \"봄날의 드라이브\"",
         "model4_korean_title_strip", kStrip},
        {"text mode 86 kind 129 \"홍길동\"", "model4_call_strip", kStrip},
        {"menu page 5 item 0 select 1", "model4_sound_menu", kFull},
        {"menu page 5 item 1 select 2 values 10,13,7", "model4_tone", kFull},
        {"menu page 5 item 2 select 1 values 10,13,7,6,14", "model4_balance", kFull},
        {"menu page 4 item 0 select 2", "model4_bluetooth_menu", kFull},
        {"radio fm 91.9 preset 2", "model4_full_radio", kFull},
    });
    if (HasFatalFailure()) return;

    // Keypad button 3, held (its pressed picture shows), then lifted on it.
    ASSERT_TRUE(run.Press(kButton3X, kButton3Y));
    run.ExpectScreen("model4_button3_pressed");
    ASSERT_TRUE(run.Release(kButton3X, kButton3Y));
    run.ExpectScreen("model4_button3_released");

    // The close area, while the full display shows the volume.
    ASSERT_TRUE(run.WaitForRecord("volume 9"));
    ASSERT_TRUE(run.Touch(kCloseX, kCloseY));
    EXPECT_EQ(run.WaitForPlacement(Hidden()), Hidden());

    ASSERT_TRUE(run.WaitForRecord("source off"));
    EXPECT_EQ(run.WaitForPlacement(kStrip), kStrip);
    run.ExpectScreen("model4_power_off_strip");
    ASSERT_TRUE(run.WaitForRecord("flags 0x00 0x00 0x00"));
    EXPECT_EQ(run.WaitForPlacement(kFull), kFull);
    run.ExpectScreen("model4_power_off_full");
    ASSERT_TRUE(run.Finish());
    run.ExpectScreensChecked();

    // The board got button 3 and its release, nothing for the close area.
    EXPECT_EQ(run.KeysReceived(),
              (std::vector<std::string>{"key 0x52 (button 3, id 1004)", "key 0x40 (release)"}))
        << run.Logs();

    // Nine strips, each shown and hidden by its timer (the caller's name comes while the call
    // message is up and neither shows nor restarts it); the hard keys; the full display with
    // the menu, hidden by the close touch; the power-off strip; the power indicator's fall
    // brings up the full display (while the power-off screen is set the status change pops
    // no strip).
    std::vector<Broadcast> want = StripsShownAndHidden(9);
    for (const Broadcast& b :
         {Named("TRIP_HR_VOLDOWN"), Named("TRIP_HR_SEEKUP"), Named("TRIP_HR_MUTE"), Popup(1, 1),
          Popup(1, 0), Popup(0, 1), Popup(0, 0), Popup(1, 1)})
        want.push_back(b);
    EXPECT_EQ(run.Broadcasts(), want) << run.Logs();
    // Every hide is told to Pilo: the nine strips, the close touch and the power-off strip.
    EXPECT_EQ(run.HideNotices(), 11u) << run.Logs();
}

}  // namespace
}  // namespace dashview::e2e
