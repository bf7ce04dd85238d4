// The screen selection of models 4, 6 and 8 driven by records through the decoder and the
// dispatcher: the display kind, where the window went, the "WM_TRIP_POPUP" broadcasts, the
// hide notice and the dirty bits left. One table of record sequences per model; the expected
// values follow the selection rules step by step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/draw_current_display.h"
#include "display/models/model_profile.h"
#include "platform/program_files.h"
#include "support/case_names.h"
#include "unit/screens/popup_fixture.h"

namespace dashview {
namespace {

using testing::Bytes;
using testing::Heard;

// What happens between the checks: a record from the board, the show request of another
// program ("WM_SH_TRIPSHOW" 1), its enable or disable of the popups ("WM_SH_TRIPDISPLAY"),
// or time.
struct Step {
    enum class Kind { Record, ShowRequest, DisplayRequest, Elapse } kind;
    uint8_t type = 0;
    Bytes payload;
    uint32_t ms = 0;
};
Step Record(uint8_t type, Bytes payload) {
    return {Step::Kind::Record, type, std::move(payload), 0};
}
Step ShowRequest() {
    return {Step::Kind::ShowRequest, 0, {}, 0};
}
Step DisplayRequest(uint32_t wParam) {
    return {Step::Kind::DisplayRequest, 0, {}, wParam};
}
Step Elapse(uint32_t ms) {
    return {Step::Kind::Elapse, 0, {}, ms};
}

// Records used below. Climate: A/C on, 22.5 on both sides, air flow 1, fan 3, outside 15.
const Bytes kClimate = {0x08, 0x02, 0x25, 0x02, 0x25, 1, 3, 0, 0, 0x15};
const Bytes kClimateWarmer = {0x08, 0x02, 0x35, 0x02, 0x25, 1, 3, 0, 0, 0x15};
const Bytes kZeros = Bytes(10, 0);
const Step kVolume = Record(0xA3, {0x05});
const Step kMenu = Record(0xA7, {0x01, 0x00});
const Step kPowerKey = Record(0xAB, {0x03});
const Step kIndicatorOn = Record(0xA2, {0x00, 0x01, 0x00});
const Step kIndicatorOff = Record(0xA2, {0x00, 0x00, 0x00});

struct SelectCase {
    const char* name;
    // Their effects are not checked, and what they left in changedFlags is taken as drawn.
    std::vector<Step> setup;
    std::vector<Step> steps;
    // What must follow the steps.
    DisplayKind kind;
    std::vector<std::string> placements;
    std::vector<Heard> popups;
    Flag popupShown;
    int notices;
    uint32_t changedFlags;
    uint32_t deferredFlags;
    uint8_t viewHalf = '1';  // as TRIP.ini gives it
};

const char* const kStrip71 = "window 0,0 800x71 shown";
const char* const kFull = "window 0,0 800x480 shown";
const char* const kHidden = "window hidden";
const Heard kStripShown{"WM_TRIP_POPUP", 0, 1};
const Heard kStripHidden{"WM_TRIP_POPUP", 0, 0};
const Heard kFullShown{"WM_TRIP_POPUP", 1, 1};
const Heard kFullHidden{"WM_TRIP_POPUP", 1, 0};

// Models 4 and 6 share these rows (model 4 first, its own rows after).
const std::vector<SelectCase> kModel4Cases = {
    {"volume while hidden",
     {},
     {kVolume},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x8},
    {"volume while the full display is held up",
     {ShowRequest()},
     {kVolume},
     DisplayKind::Full,
     {},
     {},
     1,
     0,
     0,
     0x8},
    {"the held-up full display comes up",
     {},
     {ShowRequest()},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0},
    {"unchanged climate record",
     {Record(0xAA, kClimate)},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {},
     {},
     1,
     0,
     0,
     0x400},
    {"changed climate record",
     {},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x400},
    {"changed climate record over the climate strip",
     {Record(0xAA, kClimate)},
     {Record(0xAA, kClimateWarmer)},
     DisplayKind::Third,
     {kStrip71},
     {},
     1,
     0,
     0,
     0x400},
    {"changed climate record over the strip",
     {kVolume},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {kStrip71},
     {},
     1,
     0,
     0,
     0x400},
    // With AUTO only the set temperatures count: unchanged, so the strip does not pop.
    {"auto with the same temperatures",
     {},
     {Record(0xAA, {0x40, 0, 0, 0, 0, 2, 0, 0, 0, 0})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x400,
     0x400},
    {"menu record", {}, {kMenu}, DisplayKind::Full, {kFull}, {kFullShown}, 1, 0, 0, 0x80},
    {"menu record over the strip",
     {kVolume},
     {kMenu},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0x80},
    {"menu record over the climate strip",
     {Record(0xAA, kClimate)},
     {kMenu},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0x480},
    // The climate strip is up: the fall of the indicator brings the full display with the
    // pending bits (a strip trigger is held back while the climate strip shows).
    {"fall of the power indicator",
     {kIndicatorOn, Record(0xAA, kClimate)},
     {kIndicatorOff},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0x404},
    {"fall of the power indicator hides the full display",
     {kIndicatorOn, kMenu},
     {kIndicatorOff},
     DisplayKind::Full,
     {kHidden},
     {kFullHidden},
     0,
     1,
     0,
     0x4},
    {"rise of the power indicator changes nothing held",
     {kMenu},
     {kIndicatorOn},
     DisplayKind::Full,
     {},
     {},
     1,
     0,
     0,
     0x4},
    {"the power key is not this model's", {}, {kPowerKey}, DisplayKind::None, {}, {}, 0, 0, 0, 0},
    {"the strip hides at the fourth tick",
     {},
     {kVolume, Elapse(4000)},
     DisplayKind::Second,
     {kStrip71, kHidden},
     {kStripShown, kStripHidden},
     0,
     1,
     0,
     0x8},
    {"no popup while the display is disabled",
     {DisplayRequest(0)},
     {kVolume},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x8,
     0x8},
    {"navigation control brings the strip",
     {},
     {Record(0xAD, {0x05})},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x2000},
    {"navigation control ends the disabling",
     {DisplayRequest(0)},
     {Record(0xAD, {0x01})},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x2000},
    {"source 8 brings the strip",
     {},
     {Record(0xA5, {8, 0, 1})},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x20},
    {"source 11 does not",
     {},
     {Record(0xA5, {11, 0, 1})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x20,
     0x20},
    {"changed status bits bring the strip",
     {},
     {Record(0xA2, {0x00, 0x00, 0x10})},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x4},
    {"status bit 7 of byte 0 alone does not",
     {},
     {Record(0xA2, {0x80, 0x00, 0x00})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x4,
     0x4},
};

const std::vector<SelectCase> kModel6Cases = {
    {"volume while hidden",
     {},
     {kVolume},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x8},
    {"menu record", {}, {kMenu}, DisplayKind::Full, {kFull}, {kFullShown}, 1, 0, 0, 0x80},
    {"power key twice",
     {},
     {kPowerKey, kPowerKey},
     DisplayKind::Full,
     {kFull, kHidden},
     {kFullShown, kFullHidden},
     0,
     1,
     0,
     0},
    {"power key over the strip",
     {kVolume},
     {kPowerKey},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0},
    {"source 11 brings the strip",
     {},
     {Record(0xA5, {11, 0, 1})},
     DisplayKind::Second,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x20},
    {"source 12 does not",
     {},
     {Record(0xA5, {12, 0, 1})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x20,
     0x20},
    {"fall of the power indicator",
     {kIndicatorOn, Record(0xAA, kClimate)},
     {kIndicatorOff},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0x404},
    {"unchanged climate record",
     {Record(0xAA, kClimate)},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {},
     {},
     1,
     0,
     0,
     0x400},
    {"changed climate record",
     {},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {kStrip71},
     {kStripShown},
     1,
     0,
     0,
     0x400},
};

// Model 8: one placement at the end, the 66-pixel strip in the half that viewHalf names.
const char* const kStrip66Lower = "window 0,414 800x66 shown";
const char* const kStrip66Upper = "window 0,0 800x66 shown";
const std::vector<SelectCase> kModel8Cases = {
    {"volume with view half 1",
     {},
     {kVolume},
     DisplayKind::Second,
     {kStrip66Lower},
     {kStripShown},
     1,
     0,
     0,
     0x8,
     '1'},
    {"volume with view half 0",
     {},
     {kVolume},
     DisplayKind::Second,
     {kStrip66Upper},
     {kStripShown},
     1,
     0,
     0,
     0x8,
     '0'},
    {"changed climate record",
     {},
     {Record(0xAA, kClimate)},
     DisplayKind::Third,
     {kStrip66Lower},
     {kStripShown},
     1,
     0,
     0,
     0x400},
    // AUTO newly set counts as a change even with the same temperatures.
    {"auto newly set",
     {},
     {Record(0xAA, {0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
     DisplayKind::Third,
     {kStrip66Lower},
     {kStripShown},
     1,
     0,
     0,
     0x400},
    {"auto kept with the same temperatures",
     {Record(0xAA, {0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
     {Record(0xAA, {0x40, 0, 0, 0, 0, 3, 0, 0, 0, 0})},
     DisplayKind::Third,
     {},
     {},
     1,
     0,
     0,
     0x400},
    // Without AUTO a difference counts only while bits 0x93 of byte 0 stay as they were.
    {"mode bits changed",
     {},
     {Record(0xAA, {0x01, 0x02, 0x25, 0, 0, 0, 0, 0, 0, 0})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x400,
     0x400},
    {"other bits changed",
     {},
     {Record(0xAA, {0x04, 0x02, 0x25, 0, 0, 0, 0, 0, 0, 0})},
     DisplayKind::Third,
     {kStrip66Lower},
     {kStripShown},
     1,
     0,
     0,
     0x400},
    {"menu record", {}, {kMenu}, DisplayKind::Full, {kFull}, {kFullShown}, 1, 0, 0, 0x80},
    {"climate change under the full display",
     {kMenu},
     {Record(0xAA, kClimate)},
     DisplayKind::Full,
     {},
     {},
     1,
     0,
     0,
     0x400},
    {"volume under the full display", {kMenu}, {kVolume}, DisplayKind::Full, {}, {}, 1, 0, 0, 0x8},
    {"navigation control does not bring the strip",
     {},
     {Record(0xAD, {0x05})},
     DisplayKind::None,
     {},
     {},
     0,
     0,
     0x2000,
     0x2000},
    {"source 12 brings the strip",
     {},
     {Record(0xA5, {12, 0, 1})},
     DisplayKind::Second,
     {kStrip66Lower},
     {kStripShown},
     1,
     0,
     0,
     0x20},
    // Any change of the indicator toggles: the strip becomes the full display.
    {"rise of the power indicator over the strip",
     {kVolume},
     {kIndicatorOn},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0x4},
    // The fall hides the full display; the hide sends the hide notice, as every hide does.
    {"fall of the power indicator hides the full display",
     {kIndicatorOn},
     {kIndicatorOff},
     DisplayKind::Second,
     {kHidden},
     {kFullHidden},
     0,
     1,
     0,
     0x4},
    {"the held-up full display comes up",
     {},
     {ShowRequest()},
     DisplayKind::Full,
     {kFull},
     {kFullShown},
     1,
     0,
     0,
     0},
    {"the strip hides at the fourth tick",
     {},
     {kVolume, Elapse(4000)},
     DisplayKind::Second,
     {kStrip66Lower, kHidden},
     {kStripShown, kStripHidden},
     0,
     1,
     0,
     0x8},
};

class SelectScreen : public testing::PopupFixture {
  protected:
    void Run(const Step& step) {
        switch (step.kind) {
            case Step::Kind::Record:
                Send(step.type, step.payload);
                break;
            case Step::Kind::ShowRequest:
                window_->SendMessage(state_.messages.tripShow, 1, 0);
                PumpMessages();
                break;
            case Step::Kind::DisplayRequest:
                window_->SendMessage(state_.messages.tripDisplay, step.ms, 0);
                PumpMessages();
                break;
            case Step::Kind::Elapse:
                Elapse(step.ms);
                break;
        }
    }
    void Check(uint8_t model, const SelectCase& c) {
        state_.hideMode = 1;  // TRIP.ini's default
        state_.viewHalf = c.viewHalf;
        Start(model);
        for (const Step& step : c.setup) Run(step);
        state_.changedFlags = 0;
        ClearLogs();
        for (const Step& step : c.steps) Run(step);
        EXPECT_EQ(state_.displayKind, c.kind);
        EXPECT_EQ(Placements(), c.placements);
        EXPECT_EQ(Popups(), c.popups);
        EXPECT_EQ(state_.popupShown, c.popupShown);
        EXPECT_EQ(window_->IsVisible(), c.popupShown == 1) << "popupShown follows the window";
        EXPECT_EQ(notices_, c.notices);
        EXPECT_EQ(state_.changedFlags, c.changedFlags) << std::hex << state_.changedFlags;
        EXPECT_EQ(state_.deferredFlags, c.deferredFlags) << std::hex << state_.deferredFlags;
    }
};

class SelectModel4 : public SelectScreen, public ::testing::WithParamInterface<SelectCase> {};
class SelectModel6 : public SelectScreen, public ::testing::WithParamInterface<SelectCase> {};
class SelectModel8 : public SelectScreen, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectModel4, Sequence) {
    Check(4, GetParam());
}
TEST_P(SelectModel6, Sequence) {
    Check(6, GetParam());
}
TEST_P(SelectModel8, Sequence) {
    Check(8, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Records, SelectModel4, ::testing::ValuesIn(kModel4Cases),
                         testing::CaseName());
INSTANTIATE_TEST_SUITE_P(Records, SelectModel6, ::testing::ValuesIn(kModel6Cases),
                         testing::CaseName());
INSTANTIATE_TEST_SUITE_P(Records, SelectModel8, ::testing::ValuesIn(kModel8Cases),
                         testing::CaseName());

class Dispatch : public testing::PopupFixture {};

TEST_F(Dispatch, ModelFiveLoadsNothingThenModelSixLoadsItsLibrary) {
    Identify(5);
    Send(0xA3, {0x05});
    EXPECT_EQ(state_.libraryLoaded, 0);
    EXPECT_TRUE(Placements().empty());
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(debug_.Lines().empty()) << debug_.Text();

    Identify(6);
    EXPECT_EQ(state_.libraryLoaded, 1);
    std::u16string program = ModulePath();
    std::string dir = Utf16ToUtf8(program.substr(0, program.rfind(u'/') + 1));
    EXPECT_EQ(debug_.Lines(), std::vector<std::string>{dir + "dll_kite.dll Loading success.\n\n"});
}

// The strip pops up (the screen selection runs), but nothing is drawn until changedFlags
// reaches 0x426; from that pass on the climate strip draws.
TEST_F(Dispatch, NothingIsDrawnBefore0x426) {
    Identify(4);
    ClearLogs();
    Send(0xAA, kClimate);     // 0x400
    Send(0xA1, Bytes(3, 0));  // 0x402
    Send(0xA2, Bytes(3, 0));  // 0x406
    EXPECT_EQ(state_.displayReady, 0);
    EXPECT_EQ(Placements(), std::vector<std::string>{kStrip71});
    EXPECT_TRUE(Draws().empty());

    Send(0xA5, {1, 0, 0});  // 0x426
    EXPECT_EQ(state_.displayReady, 1);
    EXPECT_EQ(state_.displayKind, DisplayKind::Third);
    EXPECT_FALSE(Draws().empty());
    EXPECT_EQ(state_.changedFlags & 0x400u, 0u) << "the climate strip has drawn its record";
}

// The fourth tick of timer 101 after the strip was last shown hides it, not earlier.
TEST_F(Dispatch, TheStripHidesAtTheFourthTickAfterItWasLastShown) {
    state_.hideMode = 1;
    Start(4);
    Send(0xA3, {0x05});
    Elapse(2000);
    Send(0xA3, {0x06});  // shown again: the ticks start again
    Elapse(3900);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_EQ(Popups(), std::vector<Heard>{kStripShown});
    Elapse(100);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(Popups(), (std::vector<Heard>{kStripShown, kStripHidden}));
    EXPECT_EQ(notices_, 1);
}

// The book-keeping of a change of kind, seen before changedFlags has reached 0x426: the
// screen selection of models 4 and 6 runs, the renderers draw nothing yet, so the bits are
// the selection's own. changedFlags is kept below 0x426 between the steps.
class KindChange : public testing::PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        state_.hideMode = 1;
    }
    // The full display up by the menu record, then gone by the fall of the power indicator.
    void FullDisplayShownAndGone() {
        Send(0xA7, {0x01, 0x00});
        ASSERT_EQ(state_.displayKind, DisplayKind::Full);
        Send(0xA2, {0x00, 0x01, 0x00});
        Send(0xA2, {0x00, 0x00, 0x00});
        ASSERT_EQ(state_.popupShown, 0);
        ASSERT_EQ(state_.displayReady, 0);
        state_.changedFlags = 0;
    }
};

// 32 -> 33: the strip gets the pending bits back, the text marked again, its background.
TEST_F(KindChange, StripAfterTheFullDisplay) {
    Identify(4);
    FullDisplayShownAndGone();
    state_.deferredFlags = 0x2;  // a clock record waits
    state_.frameDrawn2 = 1;
    state_.textMode = 'B';  // the text record feeds the media text
    Send(0xA3, {0x05});
    EXPECT_EQ(state_.displayKind, DisplayKind::Second);
    EXPECT_EQ(state_.frameDrawn2, 0);
    EXPECT_EQ(state_.changedFlags, 0x8u | 0x2u | 0x40u) << std::hex << state_.changedFlags;
}

// 32 -> 34: the climate strip's background and the climate bit.
TEST_F(KindChange, ClimateStripAfterTheFullDisplay) {
    Identify(4);
    FullDisplayShownAndGone();
    state_.frameDrawn2 = 1;
    Send(0xAA, kClimate);
    EXPECT_EQ(state_.displayKind, DisplayKind::Third);
    EXPECT_EQ(state_.frameDrawn2, 0);
    EXPECT_EQ(state_.changedFlags, 0x400u);
}

// 34 -> 33: after the climate strip the strip gets the pending bits back, without the
// source's bit while a status message holds the text.
TEST_F(KindChange, StripAfterTheClimateStrip) {
    Identify(6);
    for (Flag stringInfoMode : {0, 1}) {
        SCOPED_TRACE(stringInfoMode);
        state_.changedFlags = 0;
        Send(0xAA, stringInfoMode == 0 ? kClimate : kClimateWarmer);
        ASSERT_EQ(state_.displayKind, DisplayKind::Third);
        Elapse(4000);
        ASSERT_EQ(state_.popupShown, 0);
        state_.changedFlags = 0;
        state_.frameDrawn2 = 1;
        state_.stringInfoMode = stringInfoMode;
        Send(0xA5, {11, 0, 1});
        EXPECT_EQ(state_.displayKind, DisplayKind::Second);
        EXPECT_EQ(state_.frameDrawn2, 0);
        // The climate bit comes back from the deferred set.
        EXPECT_EQ(state_.changedFlags, stringInfoMode == 1 ? 0x400u : 0x420u)
            << std::hex << state_.changedFlags;
    }
}

// 33 -> 32 and 34 -> 32: the full display's background and the pending bits back (the menu
// record names its own text, so the text's bit is the menu's).
TEST_F(KindChange, FullDisplayAfterEitherStrip) {
    Identify(4);
    for (const Bytes& record : {Bytes{0x05}, kClimate}) {
        const uint8_t type = record.size() == 1 ? 0xA3 : 0xAA;
        SCOPED_TRACE(type);
        FullDisplayShownAndGone();
        Send(type, record);
        ASSERT_EQ(state_.displayKind, type == 0xA3 ? DisplayKind::Second : DisplayKind::Third);
        state_.changedFlags = 0;
        state_.deferredFlags = 0x2;
        state_.frameDrawn = 1;
        Send(0xA7, {0x02, 0x00});
        EXPECT_EQ(state_.displayKind, DisplayKind::Full);
        EXPECT_EQ(state_.frameDrawn, 0);
        EXPECT_EQ(state_.changedFlags, 0x80u | 0x2u) << std::hex << state_.changedFlags;
    }
}

// Model 4's keypad follows the power indicator: its 22 buttons enabled while it is on, their
// state bits 0x40 (disabled) while it is off; other models leave the states alone.
TEST_F(Dispatch, TheKeypadFollowsThePowerIndicator) {
    Start(4);
    const auto states = [this] {
        return std::vector<uint8_t>(std::begin(state_.keypadButtonStates),
                                    std::end(state_.keypadButtonStates));
    };
    EXPECT_EQ(states(), std::vector<uint8_t>(22, 0x40)) << "off at the start";
    Send(0xA2, {0x00, 0x01, 0x00});
    EXPECT_EQ(states(), std::vector<uint8_t>(22, 0x00));
    state_.keypadButtonStates[3] = 0x1F;  // bits outside the state bits stay
    Send(0xA2, {0x00, 0x00, 0x00});
    EXPECT_EQ(states()[3], 0x5F);
    EXPECT_EQ(states()[0], 0x40);
}

TEST_F(Dispatch, OtherModelsHaveNoKeypadStates) {
    Start(6);
    Send(0xA2, {0x00, 0x00, 0x00});
    EXPECT_EQ(std::vector<uint8_t>(std::begin(state_.keypadButtonStates),
                                   std::end(state_.keypadButtonStates)),
              std::vector<uint8_t>(22, 0x00));
}

// A text record while a status message holds the text: announced, but the window is not
// placed and the hide timer not started.
TEST_F(Dispatch, TextUnderAStatusMessageIsNotPlaced) {
    Start(4);
    state_.stringInfoMode = 1;
    Send(0xA6, {0x01, 0x71, 0, 0, 0, 0, 0});
    EXPECT_EQ(state_.displayKind, DisplayKind::Second);
    EXPECT_EQ(Popups(), std::vector<Heard>{kStripShown});
    EXPECT_TRUE(Placements().empty());
    EXPECT_EQ(state_.popupShown, 0);
}

}  // namespace
}  // namespace dashview
