// Pictures that the screens draw over one another at one place without erasing first must
// replace each other: wherever the layout tables put several slots at one place (status and
// reception icons, stereo icons, presets, source icons, the on/off icons of the full display),
// each picture drawn over any other there, on the screen's background, must give exactly the
// picture alone (keyed blits, pixel for pixel, over both rectangles). And the panels that a
// radio, message, source-label or notice block draws first must hide everything the media
// text block draws on that screen: its pictures, and its texts wherever they can show (the
// ink of its fixed words and of its numbers at their widest, a string from the board along
// its box's first line).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/bitmap_slots.h"
#include "display/models/full_layout.h"
#include "display/models/media_text_layout.h"
#include "display/models/model_profile.h"
#include "display/models/strip_layout.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/wide_format.h"
#include "support/forced_overlaps.h"
#include "support/screen_fixture.h"
#include "support/trace_replay.h"

namespace dashview {
namespace {

using testing::ScreenFixture;
using testing::TextInk;
using testing::TraceReplay;

// Slots that the screen draws at one place, any of them after any other, on the pictures
// that lie under that place on the screen (the screen's background, the block's panels).
// With `erasers`, the block draws one of them first every time (a common base under the
// icon): then each eraser must replace every slot, and the slots need not replace each other.
struct Place {
    std::string what;
    std::vector<SlotAt> slots;
    std::vector<SlotAt> ground = {};
    std::vector<SlotAt> erasers = {};
};

// Panels drawn first by a block, and what of the media text block they must hide.
struct Cover {
    std::string what;
    std::vector<SlotAt> panels;
};

void Add(std::vector<SlotAt>& slots, const SlotAt& slot) {
    if (IsSlot(slot)) slots.push_back(slot);
}

std::vector<Place> StripPlaces(const StripLayout& strip) {
    std::vector<Place> places;
    // The radio block's panels, which the text block's titles draw at the same places too.
    std::vector<SlotAt> panels = {strip.background};
    for (const SlotAt& panel : strip.radio.backgrounds) Add(panels, panel);
    Place status{"strip: status and reception icons", {}};
    for (const StatusIconTest& test : strip.statusIcons.tests) {
        Add(status.slots, test.slot);
        if (test.source6Column != 0)
            Add(status.slots, {test.slot.row, test.source6Column, test.slot.x, test.slot.y});
    }
    Add(status.slots, strip.statusIcons.otherwise);
    Add(status.slots, strip.radioIcons.receptionA);
    Add(status.slots, strip.radioIcons.receptionB);
    Add(status.slots, strip.radioIcons.receptionNone);
    status.ground = panels;
    places.push_back(status);
    Place stereo{"strip: stereo icons", {}};
    Add(stereo.slots, strip.radioIcons.stereoOn);
    Add(stereo.slots, strip.radioIcons.stereoOff);
    stereo.ground = panels;
    places.push_back(stereo);
    Place presets{"strip: presets", {}};
    for (const SlotAt& preset : strip.radio.presets) Add(presets.slots, preset);
    presets.ground = panels;
    places.push_back(presets);
    Place sources{"strip: source icons", {}, {strip.background}};
    Add(sources.erasers, strip.sources.base);
    for (const SourceRow& row : strip.sources.rows)
        if (row.icon != 0)
            Add(sources.slots, {kStripRow, row.icon, strip.sources.x, strip.sources.y});
    places.push_back(sources);
    return places;
}

std::vector<Place> FullPlaces(const FullDisplayLayout& full) {
    std::vector<Place> places;
    // The radio block's icons lie on its panel; the flags and source icons on the background.
    const std::vector<SlotAt> panel = {full.background, full.radio.panel};
    const FullStatusIcons& s = full.status;
    auto at = [&](uint16_t column, int16_t x, int16_t y) { return SlotAt{s.row, column, x, y}; };
    Place mode{"full: radio and media mode icons", {}};
    for (const BitColumn& b : s.radioMode) Add(mode.slots, at(b.column, s.modeX, s.modeY));
    Add(mode.slots, at(s.radioDefault, s.modeX, s.modeY));
    for (const BitColumn& b : s.mediaMode) Add(mode.slots, at(b.column, s.modeX, s.modeY));
    Add(mode.slots, at(s.mediaDefault, s.modeX, s.modeY));
    mode.ground = panel;
    places.push_back(mode);
    places.push_back({"full: stereo icons",
                      {at(s.stereoOn, s.stereoX, s.stereoY), at(s.stereoOff, s.stereoX, s.stereoY)},
                      panel});
    for (const OnOffSlot& flag : s.flags) {
        if (flag.on == 0 && flag.off == 0) continue;
        Place pair{"full: status flag at " + std::to_string(flag.x) + "," + std::to_string(flag.y),
                   {}};
        Add(pair.slots, at(flag.on, flag.x, flag.y));
        Add(pair.slots, at(flag.off, flag.x, flag.y));
        pair.ground = {full.background};
        places.push_back(pair);
    }
    Place presets{"full: presets", {}};
    for (uint16_t p = 1; p <= 6; ++p)
        Add(presets.slots, {full.radio.row, static_cast<uint16_t>(full.radio.presetBefore + p),
                            full.radio.presetX, full.radio.presetY});
    Add(presets.slots,
        {full.radio.row, full.radio.presetNone, full.radio.presetX, full.radio.presetY});
    presets.ground = panel;
    places.push_back(presets);
    // The source icon's place: where the first source draws its first slot.
    if (full.sources.count > 0) {
        const SlotAt first = full.sources.rows[0].slots[0];
        Place sources{"full: source icons", {}, {full.background}};
        for (size_t i = 0; i < full.sources.count; ++i)
            for (const SlotAt& slot : full.sources.rows[i].slots)
                if (IsSlot(slot) && slot.x == first.x && slot.y == first.y)
                    Add(sources.slots, slot);
        places.push_back(sources);
    }
    return places;
}

// Duplicates out: the same slot listed twice draws the same picture.
void Unique(std::vector<SlotAt>& slots) {
    std::vector<SlotAt> kept;
    for (const SlotAt& s : slots)
        if (std::none_of(kept.begin(), kept.end(), [&](const SlotAt& k) {
                return k.row == s.row && k.column == s.column && k.x == s.x && k.y == s.y;
            }))
            kept.push_back(s);
    slots = kept;
}

struct Canvas {
    Bitmap bitmap = CreateBitmap32(800, 480);
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    Canvas() { dc->SelectBitmap(bitmap); }
};

class ReplacingPictures : public ::testing::TestWithParam<int> {
  protected:
    ScreenFixture screen{GetParam()};

    uint16_t Id(const SlotAt& slot) const {
        return BitmapIdAt(screen.state, slot.row, slot.column);
    }
    Bitmap Image(const SlotAt& slot) const {
        return screen.state.library->module.LoadBitmap(Id(slot));
    }
    Rect RectOf(const SlotAt& slot) const {
        const Bitmap image = Image(slot);
        return {slot.x, slot.y, slot.x + image.Width(), slot.y + image.Height()};
    }
    void Draw(Canvas& canvas, const SlotAt& slot) const {
        EXPECT_EQ(screen.state.library->DrawImage(slot.x, slot.y, Id(slot), *canvas.dc, 0), 1)
            << "slot " << slot.row << "," << slot.column;
    }
    std::string Name(const SlotAt& slot) const {
        return "slot " + std::to_string(slot.row) + "," + std::to_string(slot.column) +
               " (bitmap " + std::to_string(Id(slot)) + ") at " + std::to_string(slot.x) + "," +
               std::to_string(slot.y);
    }

    // Every picture over every other of the place (every eraser over every picture), on the
    // place's ground, against the second alone there.
    void ExpectReplacing(Place place) {
        Unique(place.slots);
        const std::vector<SlotAt>& seconds = place.erasers.empty() ? place.slots : place.erasers;
        std::string faults;
        int pairs = 0;
        for (const SlotAt& first : place.slots)
            for (const SlotAt& second : seconds) {
                if (Id(first) == Id(second) && first.x == second.x && first.y == second.y) continue;
                Canvas both, alone;
                for (Canvas* c : {&both, &alone})
                    for (const SlotAt& under : place.ground) Draw(*c, under);
                Draw(both, first);
                Draw(both, second);
                Draw(alone, second);
                const Rect a = RectOf(first), b = RectOf(second);
                int differing = 0;
                for (int y = std::min(a.top, b.top); y < std::max(a.bottom, b.bottom); ++y)
                    for (int x = std::min(a.left, b.left); x < std::max(a.right, b.right); ++x)
                        differing += both.bitmap.PixelAt(x, y) != alone.bitmap.PixelAt(x, y);
                if (differing > 0 && ++pairs <= kPairsShown)
                    faults += "  " + Name(second) + " over " + Name(first) + ": " +
                              std::to_string(differing) + " pixels of the first still show\n";
            }
        if (pairs > kPairsShown)
            faults += "  and " + std::to_string(pairs - kPairsShown) + " pairs more\n";
        EXPECT_EQ(pairs, 0) << place.what << ", pairs that do not replace each other:\n" << faults;
    }

    // After the panels, nothing of `under` (pictures, text rectangles) still shows, within a
    // window of width x height.
    void ExpectHidden(const Cover& cover, const std::vector<SlotAt>& pictures,
                      const std::vector<Rect>& texts, int width, int height) {
        std::vector<uint8_t> covered(static_cast<size_t>(width) * height, 0);
        for (const SlotAt& panel : cover.panels) {
            const Bitmap image = Image(panel);
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x) {
                    const int sx = panel.x + x, sy = panel.y + y;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    if (image.PixelAt(x, y) != kTransparentKey)
                        covered[static_cast<size_t>(sy) * width + sx] = 1;
                }
        }
        auto uncovered = [&](const Rect& r) {
            int count = 0;
            for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
                for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x)
                    count += covered[static_cast<size_t>(y) * width + x] == 0;
            return count;
        };
        std::string faults;
        for (const SlotAt& slot : pictures) {
            // Only the picture's own pixels need hiding: its transparent ones draw nothing.
            const Bitmap image = Image(slot);
            int count = 0;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x) {
                    const int sx = slot.x + x, sy = slot.y + y;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    count += image.PixelAt(x, y) != kTransparentKey &&
                             covered[static_cast<size_t>(sy) * width + sx] == 0;
                }
            if (count > 0)
                faults += "  " + Name(slot) + ": " + std::to_string(count) + " pixels show\n";
        }
        for (const Rect& r : texts) {
            const int count = uncovered(r);
            if (count > 0)
                faults += "  text where it can show, " + std::to_string(r.left) + "," +
                          std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
                          std::to_string(r.bottom) + ": " + std::to_string(count) +
                          " pixels show\n";
        }
        EXPECT_TRUE(faults.empty()) << cover.what << " leave the media text block showing:\n"
                                    << faults;
    }

    static constexpr ColorRef kTransparentKey = 0x00FF00FF;
    static constexpr int kPairsShown = 6;
};

// A text of the media text block, in its box: where it can show. A text of known words (the
// label, the numbers of a format, with the widest digits) shows where its ink is; a string
// from the board anywhere along the box's first line (the texts are drawn top-aligned).
Rect Reach(const TextBox& box, const std::vector<std::u16string>& texts, TraceReplay& ink) {
    const int cell = kTextFontTable[box.font - kFirstFontIndex].height;
    if (texts.empty())
        return {box.left, box.top, box.right, std::min<int>(box.bottom, box.top + cell)};
    Rect reach{box.right, box.bottom, box.left, box.top};
    for (const std::u16string& text : texts) {
        DrawTraceEntry entry;
        entry.kind = DrawTraceEntry::Kind::Text;
        entry.text = text;
        entry.rect = Rect{box.left, box.top, box.right, box.bottom};
        entry.fontTag = box.font;
        entry.format = box.format;
        const TextInk drawn = ink.Ink(entry, 800, 480);
        if (drawn.Empty()) continue;
        reach =
            Rect{std::min(reach.left, drawn.box.left), std::min(reach.top, drawn.box.top),
                 std::max(reach.right, drawn.box.right), std::max(reach.bottom, drawn.box.bottom)};
    }
    return reach;
}

// What the media text block draws on one place (full display or strip): its pictures, and
// where its texts can show.
void MediaTextDraws(const MediaTextLayout& media, TitlePlace place, TraceReplay& ink,
                    std::vector<SlotAt>* pictures, std::vector<Rect>* texts) {
    auto add = [&](const TextBox& b, const std::vector<std::u16string>& words) {
        if (!IsBox(b)) return;
        const Rect r = Reach(b, words, ink);
        if (std::none_of(texts->begin(), texts->end(), [&](const Rect& t) { return t == r; }))
            texts->push_back(r);
    };
    // The number texts of each title group, from the string modes of the group.
    std::vector<std::u16string> numbers[kTitleGroupCount];
    auto formats = [&](const StringModeRow* rows, size_t count) {
        for (size_t i = 0; rows != nullptr && i < count; ++i)
            if (rows[i].kind == TextKind::Title && rows[i].numberFormat != nullptr)
                numbers[static_cast<size_t>(rows[i].group)].push_back(
                    FormatWideString(rows[i].numberFormat, 8888, 8888));
    };
    formats(media.modes, media.modeCount);
    formats(media.ownModes, media.ownModeCount);
    formats(media.f1Modes, media.f1ModeCount);
    const TitleLayout* titles = media.titles[static_cast<size_t>(place)];
    for (size_t g = 0; titles != nullptr && g < kTitleGroupCount; ++g) {
        for (const SlotAt& slot : titles[g].slots) Add(*pictures, slot);
        if (titles[g].labelText != nullptr) add(titles[g].label, {titles[g].labelText});
        // A group without a number format of its own still shows its number: the widest form.
        std::vector<std::u16string> number = numbers[g];
        if (number.empty()) number.push_back(u"8888");
        add(titles[g].number, number);
        add(titles[g].numberDisc, number);
        add(titles[g].first, {});
        add(titles[g].second, {});
        add(titles[g].secondDisc, {});
    }
    const PhoneLayout* phone = media.phone[static_cast<size_t>(place)];
    for (size_t i = 0; phone != nullptr && i < 4; ++i) {
        Add(*pictures, phone[i].slot);
        add(phone[i].text, {});
    }
}

TEST_P(ReplacingPictures, OnTheStrip) {
    const StripLayout& strip = ProfileFor(static_cast<uint8_t>(GetParam()))->strip;
    for (const Place& place : StripPlaces(strip)) ExpectReplacing(place);
}

TEST_P(ReplacingPictures, OnTheFullDisplay) {
    const FullDisplayLayout& full = ProfileFor(static_cast<uint8_t>(GetParam()))->full;
    for (const Place& place : FullPlaces(full)) ExpectReplacing(place);
}

TEST_P(ReplacingPictures, PanelsHideTheMediaTextOnTheStrip) {
    const ModelProfile& profile = *ProfileFor(static_cast<uint8_t>(GetParam()));
    const StripLayout& strip = profile.strip;
    std::vector<SlotAt> pictures;
    std::vector<Rect> texts;
    testing::TraceReplay ink(*screen.state.library);
    MediaTextDraws(profile.mediaText, TitlePlace::Strip, ink, &pictures, &texts);
    Unique(pictures);
    const int height = GetParam() == 8 ? 66 : 71;
    std::vector<Cover> covers = {
        {"the radio block's panels",
         {strip.radio.backgrounds.begin(), strip.radio.backgrounds.end()}},
        {"the status message's panels",
         {strip.messages.backgrounds.begin(), strip.messages.backgrounds.end()}},
        {"the source label's panels",
         {strip.sources.labelBackgrounds.begin(), strip.sources.labelBackgrounds.end()}}};
    if (strip.navigation != nullptr)
        covers.push_back(
            {"the notice's panels",
             {strip.navigation->backgrounds.begin(), strip.navigation->backgrounds.end()}});
    // The full display's pictures that the strip's titles draw below its window are forced there
    // (support/forced_overlaps.h); what of them shows in the window's last row is not the
    // panels' to hide.
    const testing::ForcedCases forced = testing::ForcedCasesFor(GetParam());
    for (const Cover& cover : covers) {
        // A title's own panels are hidden by the same panels or drawn again by the title.
        std::vector<SlotAt> under;
        for (const SlotAt& slot : pictures) {
            const bool again =
                std::any_of(cover.panels.begin(), cover.panels.end(), [&](const SlotAt& p) {
                    return Id(p) == Id(slot) && p.x == slot.x && p.y == slot.y;
                });
            const bool below = std::any_of(
                forced.pastWindow.begin(), forced.pastWindow.end(),
                [&](const auto& f) { return f.id == Id(slot) && f.x == slot.x && f.y == slot.y; });
            if (!again && !below) under.push_back(slot);
        }
        ExpectHidden(cover, under, texts, 800, height);
    }
}

TEST_P(ReplacingPictures, PanelsHideTheMediaTextOnTheFullDisplay) {
    const ModelProfile& profile = *ProfileFor(static_cast<uint8_t>(GetParam()));
    const FullDisplayLayout& full = profile.full;
    std::vector<SlotAt> pictures;
    std::vector<Rect> texts;
    testing::TraceReplay ink(*screen.state.library);
    MediaTextDraws(profile.mediaText, TitlePlace::Full, ink, &pictures, &texts);
    Unique(pictures);
    std::vector<Cover> covers = {{"the radio block's panel", {full.radio.panel}},
                                 {"the status message's panel", {full.messages.panel}}};
    if (IsSlot(full.navigation.panel))
        covers.push_back({"the notice's panel", {full.navigation.panel}});
    for (const Cover& cover : covers) {
        std::vector<SlotAt> under;
        for (const SlotAt& slot : pictures)
            if (Id(slot) != Id(cover.panels[0]) || slot.x != cover.panels[0].x ||
                slot.y != cover.panels[0].y)
                under.push_back(slot);
        ExpectHidden(cover, under, texts, 800, 480);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ReplacingPictures, ::testing::Values(4, 6, 8),
                         [](const auto& info) { return "model" + std::to_string(info.param); });

}  // namespace
}  // namespace dashview
