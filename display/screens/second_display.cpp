#include "display/screens/second_display.h"

#include "display/model_library.h"
#include "display/screens/media_text.h"
#include "display/screens/radio_frequency.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {

namespace {

constexpr size_t kTextCapacity = 64;

uint8_t Bcd(uint8_t byte) {
    return static_cast<uint8_t>(FromBcd(byte));
}

// One call of the strip: the state, the model's layout and the back buffer.
class StripPass {
  public:
    StripPass(ScreenContext& screen, StripMediaText mediaText)
        : screen_(screen),
          state_(screen.state),
          layout_(screen.profile.strip),
          mediaText_(mediaText) {}

    void Frame() {
        if (state_.frameDrawn2 == 0) {
            state_.frameDrawn2 = 1;
            Slot(layout_.background);
        }
    }

    // False: the call ends here (presented all the same).
    bool Run(StripBlock block) {
        switch (block) {
            case StripBlock::Clock:
                return ClockBlock();
            case StripBlock::Source:
                SourceBlock();
                return true;
            case StripBlock::PlayTime:
                PlayTimeBlock();
                return true;
            case StripBlock::Status:
                StatusBlock();
                return true;
            case StripBlock::Text:
                return TextBlock();
            case StripBlock::Radio:
                RadioBlock();
                return true;
            case StripBlock::Volume:
                VolumeBlock();
                return true;
            case StripBlock::SourceIcon:
                return SourceIconBlock();
            case StripBlock::StatusMessage:
                StatusMessageBlock();
                return true;
            case StripBlock::Navigation:
                NavigationBlock();
                return true;
            case StripBlock::DiscChanger:
                DiscChangerBlock();
                return true;
        }
        return true;
    }

  private:
    // Takes the record's bit: true when it was set (and is now clear).
    bool Take(uint32_t bit) {
        if ((state_.changedFlags & bit) == 0) return false;
        state_.changedFlags &= ~bit;
        return true;
    }
    uint8_t Byte(uint8_t type, size_t n) const { return PayloadOf(state_, type, n); }

    void Slot(const SlotAt& slot) { Draw(screen_, slot); }
    // A slot of the strip's row whose position is computed.
    void Slot(uint16_t column, int x, int y) {
        Draw(screen_, SlotAt{kStripRow, column, static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    void Slots(std::span<const SlotAt> slots) {
        for (const SlotAt& slot : slots) Slot(slot);
    }
    void Label(const TextBox& box, const char16_t* text) { dashview::Label(screen_, box, text); }
    void MediaText(uint8_t mode) { mediaText_(screen_, mode); }

    // The power-off screen: its pictures, then the clock (or the model's fixed text).
    void PowerOffScreen() {
        Slots(layout_.powerOff.slots);
        if (layout_.powerOff.fixedText != nullptr) {
            Label(layout_.powerOff.label, layout_.powerOff.fixedText);
            return;
        }
        char16_t text[kTextCapacity];
        if (layout_.clock == ClockSource::LocalTime12h)
            FormatWide(text, kTextCapacity, u"%d%d:%d%d", state_.clockHour, state_.clockDigits[0],
                       state_.clockMinute, state_.clockDigits[1]);
        else
            FormatWide(text, kTextCapacity, u"%2d:%02d", state_.clockHour, state_.clockMinute);
        Label(layout_.powerOff.label, text);
    }

    bool ClockBlock() {
        if (layout_.clock == ClockSource::None || !Take(kDirtyClock)) return true;
        if (layout_.clock == ClockSource::Record) {
            const uint8_t hour = Byte(kRecordClock, 0);
            state_.clockMinute = Bcd(Byte(kRecordClock, 1));
            state_.clockHour = static_cast<uint8_t>(ClockHourFromByte(hour));
        } else {
            const TimeOfDay now = Clock::Get().LocalTimeOfDay();
            const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
            state_.clockHour = static_cast<uint8_t>(hour12 / 10);
            state_.clockDigits[0] = static_cast<uint8_t>(hour12 % 10);
            state_.clockMinute = static_cast<uint8_t>(now.minute / 10);
            state_.clockDigits[1] = static_cast<uint8_t>(now.minute % 10);
        }
        state_.clockValid = 1;
        if (state_.sourceOverlay != 1) return true;
        PowerOffScreen();
        return !layout_.powerOff.endsCall;
    }

    void SourceBlock() {
        if (!Take(kDirtyAudioSource)) return;
        state_.audioSource = Byte(kRecordAudioSource, 0);
        state_.trackNumber =
            static_cast<uint16_t>(Byte(kRecordAudioSource, 1) << 8 | Byte(kRecordAudioSource, 2));
        state_.audioSourceSet = 1;
        state_.stringInfoMode = 0;
    }

    void PlayTime() {
        const PlayTimeLayout& p = layout_.playTime;
        const bool withDisc = state_.discDrawn != 0;
        char16_t text[kTextCapacity];
        FormatWide(text, kTextCapacity, u"%02d:%02d", state_.playMinutes, state_.playSeconds);
        Slot(withDisc ? p.slotWithDisc : p.slotWithoutDisc);
        Label(withDisc ? p.labelWithDisc : p.labelWithoutDisc, text);
    }

    void PlayTimeBlock() {
        if (!Take(kDirtyPlayTime)) return;
        state_.playMinutes = Bcd(Byte(kRecordPlayTime, 0));
        state_.playSeconds = Bcd(Byte(kRecordPlayTime, 1));
        const PlayTimeLayout& p = layout_.playTime;
        const uint8_t source = state_.audioSource;
        if ((state_.textMode == kTextModeTextRecord && InSet(p.sources, source)) ||
            InSet(p.anyModeSources, source))
            PlayTime();
    }

    // Text mode 'C': the stereo icon (FM sources) and the reception icon.
    void RadioIcons(bool receptionForAnySource) {
        const RadioStatusIcons& r = layout_.radioIcons;
        const uint8_t source = state_.audioSource;
        const uint8_t* a2 = state_.lastA2;
        if (InSet(r.stereoSources, source)) Slot((a2[0] & 0x80) != 0 ? r.stereoOn : r.stereoOff);
        if (receptionForAnySource || InSet(r.receptionSources, source))
            Slot((a2[0] & 0x40) != 0   ? r.receptionA
                 : (a2[1] & 0x02) != 0 ? r.receptionB
                                       : r.receptionNone);
    }

    // Text mode 'B': the first test that holds decides.
    void StatusIcon() {
        for (const StatusIconTest& test : layout_.statusIcons.tests) {
            if ((state_.lastA2[test.byte] & test.mask) == 0) continue;
            SlotAt slot = test.slot;
            if (test.source6Column != 0 && state_.audioSource == 6)
                slot.column = test.source6Column;
            Slot(slot);
            return;
        }
        Slot(layout_.statusIcons.otherwise);
    }

    void StatusBlock() {
        if (!Take(kDirtyStatusBits)) return;
        for (size_t i = 0; i < 3; ++i) state_.lastA2[i] = Byte(kRecordStatusBits, i);
        state_.statusDrawn = 1;
        if (state_.textMode == kTextModeRadio)
            RadioIcons(false);
        else if (state_.textMode == kTextModeTextRecord)
            StatusIcon();
    }

    bool TextBlock() {
        if (!Take(kDirtyText)) return true;
        if (!state_.stringInfo) return false;
        MediaText('!');
        if (state_.statusDrawn != 0 && state_.textMode == kTextModeTextRecord) {
            // The text block may have covered the icon (and, on model 8, the play time).
            StatusIcon();
            if (InSet(layout_.text.playTimeSources, state_.audioSource)) PlayTime();
        }
        Slot(layout_.text.trailing);
        return true;
    }

    void Digit(const RadioDigits& d, int digit, int x) {
        SlotPartAt part = d.zero;
        part.x = static_cast<int16_t>(x);
        part.srcX = static_cast<int16_t>(d.zero.srcX + d.zero.width * digit);
        DrawPart(screen_, part, part.width);
    }

    void RadioBlock() {
        if (!Take(kDirtyRadio)) return;
        const RadioLayout& r = layout_.radio;
        Slots(r.backgrounds);
        const uint8_t preset = Byte(kRecordRadio, 1) & 0x0F;
        const RadioFrequencyDigits f = ReadRadioFrequency(state_);
        const uint8_t source = state_.audioSource;
        const bool fm = IsFmSource(source);
        const bool am = source == kSourceAm;
        char16_t text[kTextCapacity] = {};
        if (r.digits == nullptr) {
            if (fm) Slot(r.bandFm);
            if (am) Slot(r.bandAm);
            FormatRadioFrequency(state_, text, kTextCapacity);
        } else {
            const RadioDigits& d = *r.digits;
            if (f.thousands != 0) Digit(d, f.thousands, d.x1);  // no leading 0
            Digit(d, f.hundreds, d.x2);
            Digit(d, f.tens, d.x3);
            if (fm) {
                Slot(d.point);
                Digit(d, f.units, d.x4WithPoint);
                Slot(r.bandFm);
            } else if (am) {
                Digit(d, f.units, d.x4Whole);
                Slot(r.bandAm);
            }
        }
        Slot(r.afterFrequency);
        Slot(r.presets[preset >= 1 && preset <= 6 ? preset : 0]);
        // Another source has no frequency text: its label is left out.
        if (r.digits == nullptr && text[0] != 0) Label(r.label, text);
        if (state_.statusDrawn != 0) RadioIcons(r.receptionIconAnySource);
    }

    void VolumeBlock() {
        if (!Take(kDirtyVolume)) return;
        const VolumeLayout& v = layout_.volume;
        const uint8_t volume = Bcd(Byte(kRecordVolume, 0));
        Slot(volume != 0 ? v.icon : v.zeroIcon);
        Slot(v.base);
        if (volume == 0 && IsSlot(v.zeroMark)) {
            Slot(v.zeroMark);
            return;
        }
        char16_t text[kTextCapacity];
        FormatWide(text, kTextCapacity, u"%02d", volume);
        Label(v.label, text);
    }

    bool SourceIconBlock() {
        if (state_.audioSourceSet != 1) return true;
        const SourceIconLayout& s = layout_.sources;
        Slot(s.base);
        const SourceRow* row = nullptr;
        for (const SourceRow& candidate : s.rows)
            if (candidate.source == state_.audioSource) row = &candidate;
        if (row == nullptr) return true;
        Slot(row->icon, s.x, s.y);
        switch (row->action) {
            case SourceAction::Icon:
                break;
            case SourceAction::IconAndLabel:
                Slots(s.labelBackgrounds);
                Label(s.label, row->label);
                break;
            case SourceAction::PowerOff:
                state_.sourceOverlay = 1;
                PowerOffScreen();
                return !layout_.powerOff.endsCall;
            case SourceAction::IconPhoneMode:
                state_.stringInfoMode = 1;
                break;
            case SourceAction::IconMediaText:
                MediaText('H');
                Slot(s.mediaTextTrailing);
                StatusIcon();
                break;
        }
        return true;
    }

    const StatusMessage* FindMessage(uint8_t code) const {
        for (std::span<const StatusMessage> table : layout_.messages.tables)
            for (const StatusMessage& message : table)
                if (message.code == code) return &message;
        return nullptr;
    }

    void StatusMessageBlock() {
        if (!Take(kDirtyStatusMessage)) return;
        const StatusMessageLayout& m = layout_.messages;
        Slots(m.backgrounds);
        const StatusMessage* message = FindMessage(Byte(kRecordStatusMessage, 0));
        if (message == nullptr) {
            DebugPrint(u"Full Display is not defined.\r\n");
            return;
        }
        char16_t text[kTextCapacity];
        if ((message->effects & kMessageWithDisc) != 0)
            FormatWide(text, kTextCapacity, u"%s %d", message->line1, state_.currentDisc);
        else
            FormatWide(text, kTextCapacity, u"%s", message->line1);
        if ((message->effects & kMessagePhoneMode) != 0) state_.stringInfoMode = 1;
        if ((message->effects & kMessagePhoneText) != 0) MediaText('F');
        TextBox box = {m.left,
                       message->top,
                       static_cast<int16_t>(m.left + message->width),
                       static_cast<int16_t>(message->top + m.lineHeight),
                       m.font,
                       kDtCenter,
                       kTextWhite};
        Label(box, text);
        if (message->line2 == nullptr) return;
        box.top = box.bottom;
        box.bottom = static_cast<int16_t>(box.top + m.lineHeight);
        FormatWide(text, kTextCapacity, u"%s", message->line2);
        Label(box, text);
    }

    void NavigationBlock() {
        const NavigationLayout* n = layout_.navigation;
        if (n == nullptr || !Take(kDirtyNavigation)) return;
        Slots(n->backgrounds);
        const uint8_t value = Byte(kRecordNavigation, 0);
        const char16_t* text = value == kNavigationEnd     ? n->endText
                               : value == kNavigationStart ? n->startText
                                                           : nullptr;
        if (text == nullptr) return;  // another value changes nothing
        state_.displayEnabled = 0;
        screen_.window.StartTimer(kNavMessageTimer, n->suspendMs);
        Label(n->label, text);
    }

    void DiscChangerBlock() {
        if (Take(kDirtyDiscChanger)) {
            state_.currentDisc = Byte(kRecordDiscChanger, 1);
            state_.discMask = Byte(kRecordDiscChanger, 2);
            state_.discDrawn = 1;
        }
        if (state_.discDrawn == 0) return;
        const DiscChangerLayout& d = layout_.discs;
        Slot(d.base);
        for (int i = 0; i < 6; ++i) {
            const bool loaded = (state_.discMask & (1u << i)) != 0;
            Slot(loaded ? d.loaded[i] : d.empty[i], d.x + d.step * i, d.y);
        }
        const int current = state_.currentDisc;
        if (current >= 1 && current <= 6)
            Slot(d.current[current - 1], d.x + d.step * (current - 1), d.y);
    }

    ScreenContext& screen_;
    TripState& state_;
    const StripLayout& layout_;
    StripMediaText mediaText_;
};

}  // namespace

void drawSecondDisplay(ScreenContext& screen) {
    drawSecondDisplay(screen, drawMediaText);
}

void drawSecondDisplay(ScreenContext& screen, StripMediaText mediaText) {
    TripState& state = screen.state;
    if (state.displayReady == 0 || state.displayEnabled == 0) return;
    StripPass pass(screen, mediaText);
    pass.Frame();
    state.climateShown = 0;
    state.changedFlags &= ~(kDirtyAudioMenu | kDirtyClimate);
    for (StripBlock block : screen.profile.strip.order)
        if (!pass.Run(block)) break;
    screen.window.Present();
}

}  // namespace dashview
