// The audio strip of model 4: model 6's strip but for the points below.
#include "display/models/model6_strip.h"

namespace dashview {

namespace {

// No clock block; the play time comes before the source, so a play time and a source change
// in the same call still see the previous source.
constexpr StripBlock kOrder4[] = {
    StripBlock::PlayTime,    StripBlock::Source,        StripBlock::Status,
    StripBlock::Text,        StripBlock::Radio,         StripBlock::Volume,
    StripBlock::SourceIcon,  StripBlock::StatusMessage, StripBlock::Navigation,
    StripBlock::DiscChanger,
};

// The rule of model 6 without its last test (lastA2[2] bit 0).
constexpr std::span<const StatusIconTest> kStatusIconTests4 =
    std::span(model6_strip::kStatusIconTests).first(9);

// Model 6's sources, but source 8 is "Aux Input".
constexpr std::array<SourceRow, 10> kSources4 = [] {
    std::array<SourceRow, 10> rows = model6_strip::kSources;
    for (SourceRow& row : rows)
        if (row.source == 8) row.label = u"Aux Input";
    return rows;
}();

constexpr std::span<const StatusMessage> kMessageTables4[] = {kStripMessagesModel4,
                                                              kStripMessagesCommon};

constexpr StripLayout MakeLayout4() {
    StripLayout layout = model6_strip::kLayout;
    layout.order = kOrder4;
    layout.clock = ClockSource::None;
    layout.powerOff.label = {260, 20, 560, 50, 6, kDtCenter, kTextWhite};
    layout.powerOff.fixedText = u"Power OFF";
    // Without the disc changer the picture moved to 580 but the label did not.
    layout.playTime.slotWithDisc = {2, 79, 410, 5};
    layout.playTime.labelWithDisc = {410, 10, 490, 35, 5, kDtCenter, kTextWhite};
    layout.playTime.slotWithoutDisc = {2, 79, 580, 5};
    layout.statusIcons.tests = kStatusIconTests4;
    layout.sources.rows = kSources4;
    layout.messages.tables = kMessageTables4;
    return layout;
}

}  // namespace

constinit const StripLayout kModel4Strip = MakeLayout4();

}  // namespace dashview
