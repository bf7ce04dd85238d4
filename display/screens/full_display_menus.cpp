// The full display's audio settings menus (record 0xA7): item grids, the tone page, the
// fader and balance page, the two-choice pages and the Bluetooth set-up.
#include "display/screens/full_display_parts.h"
#include "display/screens/media_text.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr int kCentre = 10;  // tone, fader and balance values run 0..20

// A value's label: positive and negative of the signed value, the centre of 0.
void FormatValue(char16_t* out, size_t capacity, int signedValue, const ValueLabels& labels) {
    const char16_t* format = signedValue > 0   ? labels.positive
                             : signedValue < 0 ? labels.negative
                                               : labels.centre;
    FormatWide(out, capacity, format, signedValue);
}

// "F %d" / centre / "R %d" (or "L" / "R"): the side's distance from the centre.
void FormatSide(char16_t* out, size_t capacity, int value, const char16_t* below,
                const char16_t* above, const char16_t* centre) {
    if (value < kCentre)
        FormatWide(out, capacity, below, kCentre - value);
    else if (value > kCentre)
        FormatWide(out, capacity, above, value - kCentre);
    else
        FormatWide(out, capacity, centre, 0);
}

void DrawTonePage(ScreenContext& screen, int item) {
    const ToneLayout& tone = screen.profile.full.menus.tone;
    Draw(screen, tone.panel);
    if (item >= 1 && item <= 3) Draw(screen, tone.selected[item - 1]);
    for (int i = 0; i < 3; ++i) {
        const int v = PayloadOf(screen.state, kRecordAudioMenu, 2 + i);
        // The knob's x is the start plus the step added v times, in floating point.
        double x = tone.knobX0;
        for (int step = 0; step < v; ++step) x += tone.knobStep;
        SlotAt knob = tone.knob;
        knob.x = static_cast<int16_t>(x);
        knob.y = tone.knobY[i];
        Draw(screen, knob);
        char16_t text[16];
        FormatValue(text, std::size(text), v - kCentre, tone.text);
        Label(screen, tone.labels[i], text);
    }
}

void DrawBalancePage(ScreenContext& screen, int item) {
    const BalanceLayout& balance = screen.profile.full.menus.balance;
    Draw(screen, balance.panel);
    if (item == 4 || item == 5) Draw(screen, balance.selected[item - 4]);
    const int fader = PayloadOf(screen.state, kRecordAudioMenu, 5);
    const int sides = PayloadOf(screen.state, kRecordAudioMenu, 6);
    const int x = static_cast<int>(balance.x0 + balance.xStep * sides);
    const int y = static_cast<int>(balance.y0 + balance.yStep * fader);
    if (balance.sharedKnob) {
        SlotAt knob = balance.balanceKnob;
        knob.x = static_cast<int16_t>(x);
        knob.y = static_cast<int16_t>(y);
        Draw(screen, knob);
    } else {
        SlotAt faderKnob = balance.faderKnob;
        faderKnob.y = static_cast<int16_t>(y);
        Draw(screen, faderKnob);
    }
    char16_t text[16];
    if (balance.signedLabels)
        FormatValue(text, std::size(text), fader - kCentre, balance.signedText);
    else
        FormatSide(text, std::size(text), fader, balance.front, balance.rear, balance.faderCentre);
    Label(screen, balance.faderLabel, text);
    if (!balance.sharedKnob) {
        SlotAt balanceKnob = balance.balanceKnob;
        balanceKnob.x = static_cast<int16_t>(x);
        Draw(screen, balanceKnob);
    }
    if (balance.signedLabels)
        FormatValue(text, std::size(text), sides - kCentre, balance.signedText);
    else
        FormatSide(text, std::size(text), sides, balance.left, balance.right,
                   balance.balanceCentre);
    Label(screen, balance.balanceLabel, text);
}

void DrawItems(ScreenContext& screen, const MenuPage& page, int item) {
    for (const SlotAt& slot : page.base)
        if (IsSlot(slot)) Draw(screen, slot);
    if (item < 1 || item > 8) return;
    const QuestionLayout& question = screen.profile.full.menus.question;
    if (page.asks && item >= question.askFrom) {
        Draw(screen, question.panel);
        Label(screen, question.box, question.text);
    }
    const SlotAt& chosen = page.items[item - 1];
    if (IsSlot(chosen)) Draw(screen, chosen);
}

const MenuPage* FindPage(const MenuPage* pages, size_t count, uint8_t menu, uint8_t sub) {
    for (size_t i = 0; i < count; ++i)
        if (pages[i].menu == menu && sub >= pages[i].firstSub && sub <= pages[i].lastSub)
            return &pages[i];
    return nullptr;
}

}  // namespace

void DrawAudioMenu(ScreenContext& screen) {
    TripState& state = screen.state;
    const MenuLayout& menus = screen.profile.full.menus;
    const uint8_t page = PayloadOf(state, kRecordAudioMenu, 0);
    const uint8_t menu = page >> 4;
    const uint8_t sub = page & 0x0F;
    const int item = PayloadOf(state, kRecordAudioMenu, 1);
    for (size_t i = 0; i < menus.baseCount; ++i) {
        const MenuBase& base = menus.bases[i];
        if (base.menu != menu) continue;
        if (base.setsTextState) {
            const uint8_t markers = PayloadOf(state, kRecordAudioMenu, 7);
            state.textState[0] = markers >> 4;
            state.textState[1] = markers & 0x0F;
            state.textState[2] = static_cast<uint8_t>(item);
        }
        for (const SlotAt& slot : base.slots)
            if (IsSlot(slot)) Draw(screen, slot);
    }
    const MenuPage* row = FindPage(menus.ownPages, menus.ownPageCount, menu, sub);
    if (row == nullptr) row = FindPage(menus.pages, menus.pageCount, menu, sub);
    if (row == nullptr) return;
    switch (row->kind) {
        case MenuPageKind::Items:
            DrawItems(screen, *row, item);
            break;
        case MenuPageKind::Sound:
            if (item >= 1 && item <= 3) DrawTonePage(screen, item);
            if (item == 4 || item == 5) DrawBalancePage(screen, item);
            break;
        case MenuPageKind::Tone:
            DrawTonePage(screen, item);
            break;
        case MenuPageKind::Balance:
            DrawBalancePage(screen, item);
            break;
        case MenuPageKind::DeviceList:
            drawMediaText(screen, kMediaDeviceList);
            break;
        case MenuPageKind::ListPage:
            drawMediaText(screen, kMediaListPage);
            break;
    }
}

}  // namespace dashview
