// Model 8: the layout of the full display (display kind 32). Slots are (row 1, column). Where
// the model's own points leave a place open, model 6's scheme and positions are kept.
#include "display/model_library.h"
#include "display/models/full_layout.h"
#include "display/models/model6_full.h"
#include "display/models/status_messages.h"
#include "state/record_types.h"

namespace dashview {
namespace {

constexpr TextBox Box(int16_t l, int16_t t, int16_t r, int16_t b, FontIndex font, uint32_t format,
                      ColorRef colour = kTextWhite) {
    return {l, t, r, b, font, format, colour};
}
constexpr SlotAt S(uint16_t column, int16_t x, int16_t y) {
    return {1, column, x, y};
}
constexpr SlotAt kPanel = S(70, 99, 99);  // the model's centre panel
constexpr SlotAt kSourceAt(uint16_t column) {
    return S(column, 20, 44);
}
constexpr TextBox kSourceText = Box(250, 185, 550, 265, 11, kDtCenter);

const FullSourceRow kSources[] = {
    {1, {kSourceAt(53)}, {}, nullptr, kSourcePlain},
    {2, {kSourceAt(68)}, {}, nullptr, kSourcePlain},
    {3, {kSourceAt(2)}, {}, nullptr, kSourcePlain},  // 69 is the clock panel here
    {4, {kSourceAt(6)}, {}, nullptr, kSourcePlain},
    {5, {kSourceAt(130)}, {}, nullptr, kSourcePlain},
    {6, {kSourceAt(72)}, {}, nullptr, kSourcePlain},
    {7, {kSourceAt(89)}, {}, nullptr, kSourceSetsStringInfoMode},
    {8, {kSourceAt(8), kPanel}, kSourceText, u"Connected", kSourcePlain},
    {9, {kSourceAt(117)}, {}, nullptr, kSourcePlain},
    {10,
     {kPanel, kSourceAt(83), S(148, 560, 0), S(156, 23, 76), S(157, 661, 75)},
     {},
     nullptr,
     kSourcePowerOff},
    {11, {kSourceAt(89), kPanel}, kSourceText, u"♬ MP3 PLAY", kSourcePlain},
    {12, {kSourceAt(89)}, {}, nullptr, kSourceTitle},
};

// Model 6's pages, with other columns where this model's slots 70 and 22 are its panel and the
// clock's colon.
const MenuPage kOwnPages[] = {
    {.menu = 2,
     .firstSub = 2,
     .lastSub = 2,
     .kind = MenuPageKind::Items,
     .base = {kPanel, S(133, 137, 70)},
     .items = {S(71, 153, 166), S(159, 322, 166), S(62, 491, 166)}},
    {.menu = 1,
     .firstSub = 0,
     .lastSub = 0,
     .kind = MenuPageKind::Items,
     .items = {S(31, 192, 114), S(33, 340, 114), S(32, 488, 114), S(26, 192, 192), S(30, 340, 192),
               S(24, 488, 192), S(160, 266, 215), S(21, 266, 215)},
     .asks = true},
};

// The Bluetooth set-up menu shows its icon at (15, 10) as model 6's does; this model's source
// icons lie at (20, 44), so the menu's picture (column 58) is a bar-coloured ground from (15, 10)
// with the icon where the source icons are: a later source icon covers it whole.
const MenuBase kMenuBases8[] = {
    {.menu = 1, .slots = {S(58, 15, 10), S(23, 137, 70)}, .setsTextState = true},
};

const MessageRow kOwnMessages[] = {
    {65, u"전화번호", nullptr, MessageEffect::None, false},
    {66, u"전화번호", nullptr, MessageEffect::None, false},
};

}  // namespace

const FullDisplayLayout kModel8Full = {
    .background = S(57, 0, 0),
    .handlers = {kDirtyClock, kDirtyAudioSource, kDirtyPlayTime, kDirtyDiscChanger,
                 kDirtyStatusBits, kDirtyText, kDirtyRadio, kDirtyVolume, kDirtyClimate,
                 kDirtyStatusMessage, kDirtyAudioMenu},
    .clock = {.style = ClockStyle::DigitStrip,
              .panel = S(69, 330, 60),
              .digit = {1, 20, 0, 0, 0, 0, 26, 18},
              .digitX = {340, 366, 409, 435},
              .digitY = 66,
              .colon = S(22, 396, 66),
              .settingHour = Box(316, 40, 390, 100, 12, kDtCenter),
              .settingColon = Box(390, 40, 406, 100, 12, kDtCenter),
              .settingMinute = Box(406, 40, 480, 100, 12, kDtCenter),
              .settingColour = kTextPink,
              .overlay = {kPanel, S(156, 23, 76), S(157, 661, 75)},
              .large = Box(300, 160, 500, 220, 12, kDtCenter),
              .largeByDigits = true},
    .sources = {.rows = kSources, .count = std::size(kSources), .titleIcon = S(0, 141, 128)},
    .playTime = {.slot = S(125, 353, 240),
                 .box = Box(353, 240, 453, 270, 8, kDtCenter),
                 .keepsPlayTime = false},
    .discs = {.frame = kNoSlot,
              .row = 1,
              .x = {567, 604, 641, 678, 715, 752},
              .y = 56,
              .loaded = {37, 40, 43, 46, 49, 52},
              .empty = {35, 35, 35, 35, 35, 35},
              .current = {36, 39, 42, 45, 48, 51}},
    .status = {.row = 1,
               .stereoX = 278,
               .stereoY = 251,
               .stereoOn = 120,
               .stereoOff = 155,
               .modeX = 275,
               .modeY = 129,
               .radioMode = {{0, 0x40, 158}, {1, 0x02, 94}},  // 20 is the digit strip
               .radioDefault = 19,
               .mediaMode = {{0, 0x01, 150},
                             {1, 0x80, 96},
                             {2, 0x80, 7},
                             {2, 0x10, 152},
                             {1, 0x40, 97},
                             {2, 0x40, 101},
                             {2, 0x04, 100},
                             {2, 0x08, 151},
                             {2, 0x02, 153}},
               .mediaDefault = 19,
               .flags = {{0x20, 132, 131, 704, 100},
                         {0x10, 25, 29, 50, 100},
                         {0x08, 90, 91, 10, 100},
                         {0x04, 12, 9, 743, 100},
                         {0x02, 74, 73, 665, 100}}},
    .radio = {.panel = kPanel,
              .fm = S(77, 224, 161),
              .am = S(75, 224, 161),
              .frequency = Box(250, 170, 420, 230, 12, kDtCenter),
              .row = 1,
              .presetBefore = 101,  // 57 is the background
              .presetNone = 111,
              .presetX = 461,
              .presetY = 237},
    .volume = {.slots = {kPanel},
               .zero = kNoSlot,
               .box = Box(310, 185, 560, 265, 11, kDtLeft),
               .format = u"Volume  %02d",
               .minText = u"Volume  MIN",
               .maxText = u"Volume  MAX",
               .maxValue = 35},
    .climate = {.background = S(5, 0, 338),
                .driver = {.icon = S(64, 10, 432),
                           .number = Box(20, 432, 75, 472, 8, kDtLeft),
                           .high = Box(30, 432, 110, 472, 8, kDtLeft),
                           .low = Box(40, 432, 120, 472, 8, kDtLeft),
                           .fahrenheitNumber = {}},
                .passenger = {.icon = S(86, 688, 432),
                              .number = Box(698, 432, 753, 472, 8, kDtLeft),
                              .high = Box(708, 432, 788, 472, 8, kDtLeft),
                              .low = Box(718, 432, 798, 472, 8, kDtLeft),
                              .fahrenheitNumber = {}},
                .extremes = ClimateExtremes::Labels,
                .highIconColumn = 0,
                .lowIconColumn = 0,
                .fahrenheitSetTemperatures = false,
                .fahrenheitIconColumn = 0,
                .fahrenheitHigh = 0,
                .fahrenheitLow = 0,
                .fan = FanStyle::Bar,
                .fanBars = {},
                .fanBar = {1, 139, 194, 410, 0, 0, 0, 24},
                .fanUnitWidth = 11,
                .flags = {},
                .trailingFlag = {},
                .outsideBox = S(84, 10, 371),
                .outsideFahrenheitColumn = 85,
                .outsideMinus = Box(25, 371, 35, 411, 8, kDtLeft),
                .outsideNumber = Box(35, 371, 80, 411, 8, kDtCenter),
                .airFlow = {{S(137, 571, 378), kNoSlot},
                            {S(137, 571, 378), S(136, 514, 423)},
                            {S(136, 514, 423), kNoSlot},
                            {S(136, 514, 423), S(138, 603, 345)},
                            {S(138, 603, 345), kNoSlot},
                            {S(138, 603, 345), kNoSlot}}},
    .messages = {.panel = kPanel,
                 .line = Box(250, 165, 550, 205, 9, kDtCenter),
                 .lineHeight = 40,
                 .phoneTop = 200,
                 .wideLeft = 250,
                 .wideRight = 550,
                 .tables = {{kOwnMessages, std::size(kOwnMessages)}, kStatusMessages}},
    .menus = {.pages = kMenuPages6,
              .pageCount = kMenuPageCount6,
              .ownPages = kOwnPages,
              .ownPageCount = std::size(kOwnPages),
              .bases = kMenuBases8,
              .baseCount = std::size(kMenuBases8),
              .tone = {.panel = S(115, 137, 70),
                       .selected = {S(16, 137, 70), S(78, 137, 70), S(128, 137, 70)},
                       .knob = S(93, 0, 0),
                       .knobX0 = 272.0,
                       .knobStep = 13.1,
                       .knobY = {95, 154, 213},
                       .labels = {Box(590, 100, 650, 130, 8, kDtLeft),
                                  Box(590, 159, 650, 189, 8, kDtLeft),
                                  Box(590, 218, 650, 248, 8, kDtLeft)},
                       .text = {u"+%02d", u"%02d", u"%02d"}},
              .balance = {.panel = S(116, 137, 70),
                          .selected = {S(67, 137, 117), S(13, 137, 117)},
                          .sharedKnob = false,
                          .faderKnob = S(15, 377, 0),
                          .balanceKnob = S(14, 0, 90),
                          .x0 = 383.0,
                          .xStep = 12.7,
                          .y0 = 92.0,
                          .yStep = 8.0,
                          .faderLabel = Box(270, 123, 330, 153, 8, kDtCenter),
                          .balanceLabel = Box(270, 182, 330, 212, 8, kDtCenter),
                          .front = u"F %d",
                          .rear = u"R %d",
                          .left = u"L %d",
                          .right = u"R %d",
                          .faderCentre = u"F=R",
                          .balanceCentre = u"L=R"},
              .question = {.askFrom = 7,
                           .panel = S(17, 125, 70),
                           .box = Box(200, 175, 600, 215, 5, kDtCenter),
                           .text = u"블루투스를 연결하시겠습니까?"}},
    .navigation = {},
};

}  // namespace dashview
