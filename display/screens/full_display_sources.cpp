// The full display's clock, audio source, play time, disc changer, status icons, title text,
// radio, volume and navigation-control handlers.
#include "display/screens/full_display_parts.h"
#include "display/screens/media_text.h"
#include "display/screens/radio_frequency.h"
#include "platform/clock.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr uint32_t kNavigationMessageMs = 4000;

// The media sources with a play time and a media mode icon.
bool IsTimedMedia(uint8_t source) {
    return source == 1 || source == 5 || source == 6;
}

void DrawAll(ScreenContext& screen, const SlotAt* slots, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (IsSlot(slots[i])) Draw(screen, slots[i]);
}
void LabelIf(ScreenContext& screen, const TextBox& box, const char16_t* text) {
    if (IsBox(box) && text != nullptr) Label(screen, box, text);
}
SlotAt At(uint8_t row, uint16_t column, int16_t x, int16_t y) {
    return SlotAt{row, column, x, y};
}

// The column of the first rule whose bit is set in the saved status bytes, else otherwise.
template <size_t N>
uint16_t FirstMatch(const BitColumn (&rules)[N], const uint8_t* lastA2, uint16_t otherwise) {
    for (const BitColumn& rule : rules)
        if (rule.mask != 0 && rule.byte < 3 && (lastA2[rule.byte] & rule.mask) != 0)
            return rule.column;
    return otherwise;
}

// Model 8's clock: local time as strip digits, or the record while the clock is being set.
void DrawDigitClock(ScreenContext& screen, uint8_t settingGroup) {
    const TripState& state = screen.state;
    const FullClock& clock = screen.profile.full.clock;
    const int digits[4] = {state.clockHour / 10, state.clockHour % 10, state.clockMinute / 10,
                           state.clockMinute % 10};
    Draw(screen, clock.panel);
    if (settingGroup != 0) {
        char16_t text[8];
        const ColorRef pink = clock.settingColour;
        TextBox hour = clock.settingHour;
        TextBox minute = clock.settingMinute;
        if (settingGroup == 1) hour.colour = pink;
        if (settingGroup == 2) minute.colour = pink;
        FormatWide(text, 8, u"%d%d", digits[0], digits[1]);
        Label(screen, hour, text);
        Label(screen, clock.settingColon, u":");
        FormatWide(text, 8, u"%d%d", digits[2], digits[3]);
        Label(screen, minute, text);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        SlotPartAt part = clock.digit;
        part.x = clock.digitX[i];
        part.y = clock.digitY;
        part.srcX = static_cast<int16_t>(part.width * digits[i]);
        DrawPart(screen, part, part.width);
    }
    Draw(screen, clock.colon);
}

}  // namespace

void DrawLargeClock(ScreenContext& screen) {
    const TripState& state = screen.state;
    const FullClock& clock = screen.profile.full.clock;
    if (state.clockValid == 0 || clock.style == ClockStyle::None) return;
    char16_t text[16];
    if (clock.largeByDigits)
        FormatWide(text, 16, u"%d%d:%d%d", state.clockHour / 10, state.clockHour % 10,
                   state.clockMinute / 10, state.clockMinute % 10);
    else
        FormatWide(text, 16, u"%2d:%02d", static_cast<int>(state.clockHour),
                   static_cast<int>(state.clockMinute));
    Label(screen, clock.large, text);
}

void DrawClock(ScreenContext& screen, bool recordChanged) {
    TripState& state = screen.state;
    const FullClock& clock = screen.profile.full.clock;
    if (clock.style == ClockStyle::None) return;
    uint8_t settingGroup = 0;
    if (recordChanged) {
        const uint8_t hour = PayloadOf(state, kRecordClock, 0);
        const uint8_t minute = PayloadOf(state, kRecordClock, 1);
        settingGroup =
            clock.style == ClockStyle::DigitStrip ? PayloadOf(state, kRecordClock, 2) : 0;
        if (settingGroup > 2) settingGroup = 0;
        if (clock.style == ClockStyle::DigitStrip && settingGroup == 0) {
            const TimeOfDay now = Clock::Get().LocalTimeOfDay();
            state.clockHour = static_cast<uint8_t>(now.hour);
            state.clockMinute = static_cast<uint8_t>(now.minute);
        } else {
            state.clockHour = static_cast<uint8_t>(ClockHourFromByte(hour));
            state.clockMinute = static_cast<uint8_t>(FromBcd(minute));
        }
        state.clockValid = 1;
    }
    if (state.clockValid == 0) return;
    if (state.sourceOverlay != 0) {
        DrawAll(screen, clock.overlay, 3);
        DrawLargeClock(screen);
        return;
    }
    if (clock.style == ClockStyle::DigitStrip) {
        DrawDigitClock(screen, settingGroup);
        return;
    }
    char16_t text[8];
    Draw(screen, clock.panel);
    FormatWide(text, 8, u"%2d", static_cast<int>(state.clockHour));
    Label(screen, clock.hour, text);
    FormatWide(text, 8, u"%02d", static_cast<int>(state.clockMinute));
    Label(screen, clock.minute, text);
}

PassStep DrawAudioSource(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullSources& sources = screen.profile.full.sources;
    state.trackNumber = static_cast<uint16_t>(PayloadOf(state, kRecordAudioSource, 1) << 8 |
                                              PayloadOf(state, kRecordAudioSource, 2));
    state.stringInfoMode = 0;
    state.audioSource = PayloadOf(state, kRecordAudioSource, 0);
    state.audioSourceSet = 1;
    const FullSourceRow* row = nullptr;
    for (size_t i = 0; i < sources.count; ++i)
        if (sources.rows[i].source == state.audioSource) row = &sources.rows[i];
    if (row == nullptr) return PassStep::Continue;
    if ((row->effects & kSourcePowerOff) != 0) state.sourceOverlay = 1;
    if ((row->effects & kSourceSetsStringInfoMode) != 0) state.stringInfoMode = 1;
    DrawAll(screen, row->slots, std::size(row->slots));
    LabelIf(screen, row->box, row->text);
    if ((row->effects & kSourcePowerOff) != 0) DrawLargeClock(screen);
    if ((row->effects & kSourceTitle) != 0) {
        drawMediaText(screen, kMediaSourceTitle);
        DrawMediaModeIcon(screen, sources.titleIcon.x, sources.titleIcon.y);
    }
    return (row->effects & kSourceEndsPass) != 0 ? PassStep::EndPass : PassStep::Continue;
}

void DrawPlayTime(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullPlayTime& play = screen.profile.full.playTime;
    const uint8_t minutes = PayloadOf(state, kRecordPlayTime, 0);
    const uint8_t seconds = PayloadOf(state, kRecordPlayTime, 1);
    if (play.keepsPlayTime) {
        state.playMinutes = minutes;
        state.playSeconds = seconds;
    }
    if (state.textMode != kTextModeTextRecord || !IsTimedMedia(state.audioSource)) return;
    Draw(screen, play.slot);
    char16_t text[16];
    FormatWide(text, 16, u"%02d:%02d", FromBcd(minutes), FromBcd(seconds));
    Label(screen, play.box, text);
}

void DrawDiscChanger(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullDiscChanger& discs = screen.profile.full.discs;
    state.currentDisc = PayloadOf(state, kRecordDiscChanger, 1);
    const uint8_t mask = PayloadOf(state, kRecordDiscChanger, 2);
    Draw(screen, discs.frame);
    for (int j = 0; j < 6; ++j) {
        const uint16_t column = (mask >> j & 1) != 0 ? discs.loaded[j] : discs.empty[j];
        if (column != 0) Draw(screen, At(discs.row, column, discs.x[j], discs.y));
    }
    const int k = state.currentDisc;
    if (k >= 1 && k <= 6)
        Draw(screen, At(discs.row, discs.current[k - 1], discs.x[k - 1], discs.y));
    state.discDrawn = 1;
}

void DrawMediaModeIcon(ScreenContext& screen, int16_t x, int16_t y) {
    const FullStatusIcons& status = screen.profile.full.status;
    const uint16_t column = FirstMatch(status.mediaMode, screen.state.lastA2, status.mediaDefault);
    Draw(screen, At(status.row, column, x, y));
}

namespace {

void DrawRadioMode(ScreenContext& screen) {
    const FullStatusIcons& status = screen.profile.full.status;
    const uint16_t column = FirstMatch(status.radioMode, screen.state.lastA2, status.radioDefault);
    Draw(screen, At(status.row, column, status.modeX, status.modeY));
}

void DrawStereo(ScreenContext& screen) {
    const FullStatusIcons& status = screen.profile.full.status;
    const bool stereo = (screen.state.lastA2[0] & 0x80) != 0;
    Draw(screen, At(status.row, stereo ? status.stereoOn : status.stereoOff, status.stereoX,
                    status.stereoY));
}

}  // namespace

void DrawStatusIcons(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullStatusIcons& status = screen.profile.full.status;
    for (size_t n = 0; n < 3; ++n) state.lastA2[n] = PayloadOf(state, kRecordStatusBits, n);
    state.statusDrawn = 1;
    if (state.textMode == kTextModeRadio) {
        if (IsFmSource(state.audioSource)) DrawStereo(screen);
        if (IsFmSource(state.audioSource) || state.audioSource == kSourceAm) DrawRadioMode(screen);
    }
    if (state.textMode == kTextModeTextRecord)
        DrawMediaModeIcon(screen, status.modeX, status.modeY);
    for (const OnOffSlot& flag : status.flags) {
        if (flag.mask == 0) continue;
        const bool on = (state.lastA2[0] & flag.mask) != 0;
        Draw(screen, At(status.row, on ? flag.on : flag.off, flag.x, flag.y));
    }
}

PassStep DrawTitleText(ScreenContext& screen) {
    TripState& state = screen.state;
    if (!state.stringInfo) return PassStep::EndPass;
    drawMediaText(screen, kMediaTitleFull);
    if (state.statusDrawn == 1 && state.textMode == kTextModeTextRecord &&
        IsTimedMedia(state.audioSource)) {
        const FullStatusIcons& status = screen.profile.full.status;
        DrawMediaModeIcon(screen, status.modeX, status.modeY);
    }
    return PassStep::Continue;
}

void DrawRadio(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullRadio& radio = screen.profile.full.radio;
    Draw(screen, radio.panel);
    char16_t text[16] = {};
    if (IsFmSource(state.audioSource))
        Draw(screen, radio.fm);
    else if (state.audioSource == kSourceAm)
        Draw(screen, radio.am);
    FormatRadioFrequency(state, text, std::size(text));
    const int preset = PayloadOf(state, kRecordRadio, 1) & 0x0F;
    const uint16_t column = preset >= 1 && preset <= 6
                                ? static_cast<uint16_t>(radio.presetBefore + preset)
                                : radio.presetNone;
    Draw(screen, At(radio.row, column, radio.presetX, radio.presetY));
    Label(screen, radio.frequency, text);
    if (state.statusDrawn != 1) return;
    if (IsFmSource(state.audioSource)) DrawStereo(screen);
    DrawRadioMode(screen);
}

void DrawVolume(ScreenContext& screen) {
    const FullVolume& volume = screen.profile.full.volume;
    const int value = FromBcd(PayloadOf(screen.state, kRecordVolume, 0));
    if (value == 0 && IsSlot(volume.zero)) {
        Draw(screen, volume.zero);
        return;
    }
    DrawAll(screen, volume.slots, 2);
    char16_t text[32];
    if (value == 0 && volume.minText != nullptr)
        FormatWide(text, 32, u"%s", volume.minText);
    else if (value == volume.maxValue && volume.maxText != nullptr)
        FormatWide(text, 32, u"%s", volume.maxText);
    else
        FormatWide(text, 32, volume.format, value);
    Label(screen, volume.box, text);
}

void DrawNavigation(ScreenContext& screen) {
    TripState& state = screen.state;
    const FullNavigation& navigation = screen.profile.full.navigation;
    Draw(screen, navigation.panel);
    const uint8_t value = PayloadOf(state, kRecordNavigation, 0);
    if (value != kNavigationEnd && value != kNavigationStart) return;
    state.displayEnabled = 0;
    screen.window.StartTimer(kNavMessageTimer, kNavigationMessageMs);
    Label(screen, navigation.box,
          value == kNavigationEnd ? u"네비 제어모드 종료" : u"네비 제어모드 시작");
}

}  // namespace dashview
