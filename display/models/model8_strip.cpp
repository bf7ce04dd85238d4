// Model 8: the layout of the second display (display kind 33), the strip: 800 x 66, its own
// pictures and order, the local time as its clock, the frequency in digit pictures, no
// navigation-control notice.
#include "display/model_library.h"
#include "display/models/strip_layout.h"
#include "display/models/strip_messages.h"

namespace dashview {

namespace {

constexpr StripBlock kOrder8[] = {
    StripBlock::Clock,       StripBlock::Source,   StripBlock::Status,
    StripBlock::Text,        StripBlock::Radio,    StripBlock::Volume,
    StripBlock::SourceIcon,  StripBlock::PlayTime, StripBlock::StatusMessage,
    StripBlock::DiscChanger,
};

constexpr SlotAt kClockScreen[] = {
    {2, 60, 0, 0},   {2, 61, 116, 0},  {2, 62, 612, 35}, {2, 63, 612, 46},
    {2, 64, 633, 2}, {2, 66, 697, 38}, {2, 47, 769, 38},
};

constexpr StatusIconTest kStatusIconTests8[] = {
    {0, 0x01, {2, 59, 612, 46}},     {1, 0x80, {2, 57, 612, 46}}, {2, 0x80, {2, 49, 612, 46}},
    {2, 0x10, {2, 68, 612, 46}, 48}, {1, 0x40, {2, 58, 612, 46}}, {2, 0x40, {2, 53, 612, 46}},
    {2, 0x04, {2, 69, 612, 46}},     {2, 0x08, {2, 70, 612, 46}}, {2, 0x02, {2, 27, 612, 46}},
    {2, 0x01, {2, 54, 611, 46}},  // one pixel left of the others
};

constexpr SlotAt kTextBackground8[] = {{2, 61, 116, 0}};
constexpr SlotAt kMessageBackgrounds8[] = {{2, 61, 116, 0}, {2, 66, 697, 38}};

// Bitmap 1: the digits 0 to 9, each 31 x 39.
constexpr RadioDigits kRadioDigits8 = {
    .zero = {2, 1, 0, 13, 0, 0, 31, 39},
    .x1 = 244,
    .x2 = 275,
    .x3 = 306,
    .x4WithPoint = 356,
    .x4Whole = 337,
    .point = {2, 16, 342, 42},
};

constexpr SourceRow kSources8[] = {
    {1, 4},
    {2, 6},
    {3, 7},
    {4, 2},
    {5, 12},
    {6, 8},
    {7, 9, SourceAction::IconPhoneMode},
    {8, 3, SourceAction::IconAndLabel, u"Connected"},
    {10, 0, SourceAction::PowerOff},
    {11, 9, SourceAction::IconAndLabel, u"♬ MP3 PLAY"},
    {12, 4, SourceAction::IconMediaText},
};

constexpr std::span<const StatusMessage> kMessageTables8[] = {kStripMessagesCommon,
                                                              kStripMessagesModel8};

constexpr TextBox kPlayTimeBox8 = {430, 10, 500, 35, 5, kDtCenter, kTextPink};

}  // namespace

constinit const StripLayout kModel8Strip = {
    .background = {2, 51, 0, 0},
    .order = kOrder8,
    .clock = ClockSource::LocalTime12h,
    .powerOff = {.slots = kClockScreen,
                 .label = {350, 17, 450, 47, 9, kDtCenter, kTextWhite},
                 .fixedText = nullptr,
                 .endsCall = true},
    .playTime = {.slotWithDisc = {2, 65, 430, 10},
                 .labelWithDisc = kPlayTimeBox8,
                 .slotWithoutDisc = {2, 65, 430, 10},
                 .labelWithoutDisc = kPlayTimeBox8,
                 .sources = Sources({1, 5, 6, 12}),
                 .anyModeSources = Sources({12})},
    .radioIcons = {.stereoSources = Sources({2, 3}),
                   .stereoOn = {2, 26, 612, 35},
                   .stereoOff = {2, 62, 612, 35},
                   .receptionSources = Sources({2, 3, 4}),
                   .receptionA = {2, 52, 612, 46},
                   .receptionB = {2, 56, 612, 46},
                   .receptionNone = {2, 63, 612, 46}},
    .statusIcons = {.tests = kStatusIconTests8, .otherwise = {2, 63, 612, 46}},
    .text = {.playTimeSources = Sources({1, 5, 6}), .trailing = {2, 66, 697, 38}},
    .radio = {.backgrounds = kTextBackground8,
              .bandFm = {2, 18, 400, 13},
              .bandAm = {2, 17, 400, 13},
              .digits = &kRadioDigits8,
              .label = {},
              .afterFrequency = {2, 66, 697, 38},
              .presets = {kNoSlot,
                          {2, 35, 697, 38},
                          {2, 36, 697, 38},
                          {2, 37, 697, 38},
                          {2, 34, 697, 38},
                          {2, 38, 697, 38},
                          {2, 39, 697, 38}},
              .receptionIconAnySource = false},
    .volume = {.icon = kNoSlot,
               .zeroIcon = kNoSlot,
               .base = {2, 47, 769, 38},
               .label = {769, 38, 799, 66, 6, kDtLeft, kTextWhite},
               .zeroMark = {2, 46, 769, 38}},
    .sources = {.base = kNoSlot,
                .x = 0,
                .y = 0,
                .rows = kSources8,
                .labelBackgrounds = kTextBackground8,
                .label = {250, 15, 550, 55, 9, kDtCenter, kTextWhite},
                .mediaTextTrailing = {2, 66, 697, 38}},
    .messages = {.backgrounds = kMessageBackgrounds8, .tables = kMessageTables8},
    .navigation = nullptr,
    .discs = {.base = {2, 64, 633, 2},
              .x = 633,
              .y = 2,
              .step = 27,
              .loaded = {29, 31, 33, 41, 43, 45},
              .empty = {},
              .current = {28, 30, 32, 40, 42, 44}},
};

}  // namespace dashview
