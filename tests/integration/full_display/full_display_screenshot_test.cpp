// Reference screenshots of the full display: a busy screen (source, title, status icons,
// climate, volume, clock) and one settings menu page per model. The references are the
// placeholder pictures of the model libraries; DASHVIEW_UPDATE_REFERENCES=1 rewrites them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/screens/full_display.h"
#include "platform/clock.h"
#include "support/reference_screenshot.h"
#include "support/screen_fixture.h"

namespace dashview {
namespace {

using testing::ScreenFixture;

struct Screenshot : ScreenFixture {
    explicit Screenshot(int model) : ScreenFixture(model) {
        state.displayReady = 1;
        state.displayKind = DisplayKind::Full;
        state.frameDrawn = 0;
        Clock::Get().SetManual();
        Clock::Get().SetManualTimeOfDay(10, 42);
    }
    ~Screenshot() { Clock::Get().SetReal(); }
    void Pass() {
        ScreenContext screen = Context();
        drawFullDisplay(screen);
    }
    std::string Reference(const char* what) const {
        return "tests/integration/full_display/references/full" + std::to_string(model) + "_" +
               what + ".png";
    }
};

class FullDisplayScreenshot : public ::testing::TestWithParam<int> {};

TEST_P(FullDisplayScreenshot, BusyScreen) {
    Screenshot s(GetParam());
    s.SetRow(kRecordClock, {0x10, 0x42});
    s.SetRow(kRecordAudioSource, {1, 0, 4});
    s.state.textMode = kTextModeTextRecord;
    s.SetRow(kRecordStatusBits, {0x3E, 0x40, 0x00});
    // The title record: model 4's layout (byte 4 = 6, a track title) or the string mode 113.
    const uint8_t mode = GetParam() == 4 ? 6 : 113;
    s.SetText({0x00, mode, 0,   0,  0, 9,   'Y', 'e', 's', 't', 'e', 'r',
               'd',  'a',  'y', 64, 7, 'B', 'e', 'a', 't', 'l', 'e', 's'});
    s.state.changedFlags |= kDirtyText;
    s.SetRow(kRecordDiscChanger, {0, 2, 0x0F});
    s.SetRow(kRecordPlayTime, {0x02, 0x31});
    s.SetRow(kRecordClimate, {0x00, 0x02, 0x25, 0x02, 0x40, 2, 4, 0, 1, 0x18});
    s.SetRow(kRecordVolume, {0x17});
    s.Pass();
    testing::ExpectMatchesReference(s.state.backBitmap, s.Reference("busy"));
    s.ExpectScreens();
}

TEST_P(FullDisplayScreenshot, ToneMenuPage) {
    Screenshot s(GetParam());
    const uint8_t tonePage = GetParam() == 4 ? 0x51 : 0x01;
    s.SetRow(kRecordAudioMenu, {tonePage, 2, 4, 10, 16, 10, 10, 0});
    s.Pass();
    testing::ExpectMatchesReference(s.state.backBitmap, s.Reference("tone"));
    s.ExpectScreens();
}

// The Bluetooth device list with five phones, the second selected, markers on the second and
// third (models 6, 8): every entry legible on the list's picture, numbers and markers apart.
TEST_P(FullDisplayScreenshot, DeviceListPage) {
    Screenshot s(GetParam());
    std::vector<uint8_t> record;
    if (GetParam() == 4) {
        record = {138, 28, 5, 0, 0};  // five entries of 16 bytes
    } else {
        record = {0x00, 84, 0, 0, 80};  // string mode 84: 80 bytes of entries
    }
    for (int e = 1; e <= 5; ++e) {
        std::string name = "Phone" + std::to_string(e);
        name.resize(8, ' ');
        for (char ch : name) {
            record.push_back(static_cast<uint8_t>(ch));
            record.push_back(0);
        }
    }
    s.SetText(record);
    s.state.changedFlags |= kDirtyText;  // the list is kept from the text record
    s.Pass();
    if (GetParam() == 4)
        s.SetRow(kRecordAudioMenu, {0x42, 2, 0, 0, 0, 0, 0, 0x00});
    else
        s.SetRow(kRecordAudioMenu, {0x12, 2, 0, 0, 0, 0, 0, 0x23});
    s.Pass();
    testing::ExpectMatchesReference(s.state.backBitmap, s.Reference("device_list"));
    s.ExpectScreens();
}

INSTANTIATE_TEST_SUITE_P(Models, FullDisplayScreenshot, ::testing::Values(4, 6, 8),
                         [](const auto& info) { return "model" + std::to_string(info.param); });

}  // namespace
}  // namespace dashview
