// Model 4: the layout of the full display (display kind 32). Slots are (row 1, column). The
// centre area is the panel at (0, 50) under the top bar (source, volume, play time, discs);
// the climate area starts at y 197. Where the model's own points leave a place open, model
// 6's scheme is kept at places of this layout.
#include "display/model_library.h"
#include "display/models/full_layout.h"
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
constexpr SlotAt kPanel = S(136, 0, 50);
constexpr SlotAt kSourceAt(uint16_t column) {
    return S(column, 14, 8);
}
constexpr SlotAt kGrid = S(145, 98, 76);

const FullSourceRow kSources[] = {
    {1, {kSourceAt(1)}, {}, nullptr, kSourcePlain},
    {2, {kSourceAt(2)}, {}, nullptr, kSourcePlain},
    {3, {kSourceAt(3)}, {}, nullptr, kSourcePlain},
    {4, {kSourceAt(4)}, {}, nullptr, kSourcePlain},
    {5, {kSourceAt(5)}, {}, nullptr, kSourcePlain},
    {6, {kSourceAt(6)}, {}, nullptr, kSourcePlain},
    {7, {kSourceAt(7)}, {}, nullptr, kSourcePlain},
    {8,
     {kSourceAt(8), kPanel},
     Box(290, 85, 490, 125, 9, kDtCenter),
     u"Aux Input",
     kSourceEndsPass},
    {9, {kSourceAt(9)}, {}, nullptr, kSourcePlain},
    {10, {S(67, 0, 0)}, {}, nullptr, kSourcePowerOff | kSourceEndsPass},
    {11,
     {kSourceAt(11), kPanel},
     Box(290, 85, 550, 165, 9, kDtCenter),
     u"♬ MP3 PLAY",
     kSourcePlain},
};

const MessageRow kOwnMessages[] = {
    {37, u"전화가 왔습니다.", nullptr, MessageEffect::PhoneCall, false},
    {60, u"블루투스 시스템 시작", nullptr, MessageEffect::None, false},
    {61, u"블루투스 시스템 종료", nullptr, MessageEffect::None, false},
    {62, u"휴대폰을 등록후 사용하세요", nullptr, MessageEffect::None, true},
    {63, u"휴대폰이 연결 되었습니다.", nullptr, MessageEffect::None, true},
    {64, u"휴대폰 등록모드", u"인증번호 8362", MessageEffect::None, false},
};

// Item k of the six-item grids (slot 145 at (98, 76)), three to a row.
constexpr SlotAt Item(uint16_t column, int k) {
    return S(column, static_cast<int16_t>(128 + 190 * ((k - 1) % 3)),
             static_cast<int16_t>(88 + 52 * ((k - 1) / 3)));
}

// Menus 5 and 3 (sound), 4 (Bluetooth) and 6 (list page).
const MenuPage kMenuPages[] = {
    {.menu = 5,
     .firstSub = 0,
     .lastSub = 0,
     .kind = MenuPageKind::Items,
     .base = {kGrid},
     .items = {Item(46, 1), Item(47, 2), Item(48, 3), Item(49, 4), Item(50, 5), Item(51, 6)}},
    {.menu = 5, .firstSub = 1, .lastSub = 1, .kind = MenuPageKind::Tone},
    {.menu = 5, .firstSub = 2, .lastSub = 2, .kind = MenuPageKind::Balance},
    {.menu = 3,
     .firstSub = 0,
     .lastSub = 0,
     .kind = MenuPageKind::Items,
     .base = {kGrid},
     .items = {Item(46, 1), Item(47, 2), Item(48, 3), Item(49, 4), Item(50, 5), Item(51, 6)}},
    {.menu = 3, .firstSub = 1, .lastSub = 1, .kind = MenuPageKind::Tone},
    {.menu = 3, .firstSub = 2, .lastSub = 2, .kind = MenuPageKind::Balance},
    {.menu = 4,
     .firstSub = 0,
     .lastSub = 0,
     .kind = MenuPageKind::Items,
     .items = {Item(58, 1), Item(59, 2), Item(60, 3), Item(61, 4), Item(62, 5), Item(63, 6)}},
    {.menu = 4, .firstSub = 2, .lastSub = 4, .kind = MenuPageKind::DeviceList},
    {.menu = 4,
     .firstSub = 5,
     .lastSub = 5,
     .kind = MenuPageKind::Items,
     .base = {kPanel},
     .items = {S(64, 250, 90), S(65, 250, 90)}},
    {.menu = 6, .firstSub = 0, .lastSub = 0, .kind = MenuPageKind::ListPage},
    {.menu = 6,
     .firstSub = 1,
     .lastSub = 1,
     .kind = MenuPageKind::Items,
     .base = {kPanel},
     .items = {S(66, 250, 90), S(70, 250, 90)}},
};

const MenuBase kMenuBases[] = {
    {.menu = 4, .slots = {S(125, 98, 76)}, .setsTextState = true},
};

}  // namespace

const FullDisplayLayout kModel4Full = {
    .background = S(109, 0, 0),
    .handlers = {kDirtyAudioSource, kDirtyPlayTime, kDirtyDiscChanger, kDirtyStatusBits, kDirtyText,
                 kDirtyRadio, kDirtyVolume, kDirtyClimate, kDirtyStatusMessage, kDirtyAudioMenu,
                 kDirtyNavigation},
    .clock = {.style = ClockStyle::None},
    .sources = {.rows = kSources, .count = std::size(kSources), .titleIcon = kNoSlot},
    .playTime = {.slot = S(134, 550, 73),
                 .box = Box(550, 73, 650, 103, 7, kDtCenter),
                 .keepsPlayTime = true},
    .discs = {.frame = S(133, 558, 6),
              .row = 1,
              .x = {564, 596, 629, 663, 695, 728},
              .y = 10,
              .loaded = {91, 92, 93, 94, 95, 96},
              .empty = {},
              .current = {97, 98, 99, 100, 101, 102}},
    .status = {.row = 1,
               .stereoX = 720,
               .stereoY = 73,
               .stereoOn = 35,
               .stereoOff = 36,
               .modeX = 670,
               .modeY = 73,
               .radioMode = {{0, 0x40, 22}, {1, 0x02, 23}},
               .radioDefault = 24,
               .mediaMode = {{0, 0x01, 25},
                             {1, 0x80, 26},
                             {2, 0x80, 27},
                             {2, 0x10, 28},
                             {1, 0x40, 29},
                             {2, 0x40, 30},
                             {2, 0x04, 31},
                             {2, 0x08, 33},
                             {2, 0x02, 34}},
               .mediaDefault = 24,
               .flags = {{0x20, 12, 13, 130, 14},
                         {0x10, 14, 15, 164, 14},
                         {0x08, 16, 17, 198, 14},
                         {0x04, 18, 19, 232, 14},
                         {0x02, 20, 21, 266, 14}}},
    .radio = {.panel = kPanel,
              .fm = S(37, 100, 90),
              .am = S(38, 100, 90),
              .frequency = Box(250, 85, 420, 145, 12, kDtCenter),
              .row = 1,
              .presetBefore = 38,
              .presetNone = 45,
              .presetX = 460,
              .presetY = 100},
    .volume = {.slots = {S(114, 317, 8), S(137, 355, 8)},
               .zero = S(113, 317, 8),
               .box = Box(360, 11, 410, 36, 7, kDtLeft, kTextNavy),
               .format = u"%d",
               .minText = nullptr,
               .maxText = nullptr,
               .maxValue = 0},
    // The climate band between the centre panel and the keypad picture at y 273.
    .climate = {.background = S(124, 0, 197),
                .driver = {.icon = S(71, 20, 214),
                           .number = Box(60, 209, 140, 249, 9, kDtLeft),
                           .high = {},
                           .low = {},
                           .fahrenheitNumber = {}},
                .passenger = {.icon = S(72, 600, 214),
                              .number = Box(640, 209, 720, 249, 9, kDtLeft),
                              .high = {},
                              .low = {},
                              .fahrenheitNumber = {}},
                .extremes = ClimateExtremes::Icons,
                .highIconColumn = 106,
                .lowIconColumn = 107,
                .fahrenheitSetTemperatures = false,
                .fahrenheitIconColumn = 0,
                .fahrenheitHigh = 0,
                .fahrenheitLow = 0,
                .fan = FanStyle::Bar,
                .fanBars = {},
                .fanBar = {1, 121, 260, 228, 0, 0, 0, 30},
                .fanUnitWidth = 12,
                .flags = {},
                .trailingFlag = {},
                .outsideBox = kNoSlot,
                .outsideFahrenheitColumn = 0,
                .outsideMinus = Box(380, 214, 390, 244, 7, kDtLeft),
                .outsideNumber = Box(390, 214, 440, 244, 7, kDtCenter),
                .airFlow = {{S(117, 460, 210), kNoSlot},
                            {S(117, 460, 210), S(118, 500, 210)},
                            {S(118, 500, 210), kNoSlot},
                            {S(118, 500, 210), S(119, 540, 210)},
                            {S(119, 540, 210), kNoSlot},
                            {S(119, 540, 210), kNoSlot}},
                .flagTexts = {{0x40, Box(160, 205, 240, 230, 7, kDtLeft), u"AUTO"},
                              {0x08, Box(160, 238, 240, 263, 7, kDtLeft), u"A/C"}}},
    .messages = {.panel = kPanel,
                 .line = Box(250, 85, 550, 125, 9, kDtCenter),
                 .lineHeight = 40,
                 .phoneTop = 120,
                 .wideLeft = 200,
                 .wideRight = 600,
                 .tables = {{kOwnMessages, std::size(kOwnMessages)}, kStatusMessages}},
    .menus = {.pages = kMenuPages,
              .pageCount = std::size(kMenuPages),
              .bases = kMenuBases,
              .baseCount = std::size(kMenuBases),
              .tone = {.panel = S(52, 98, 76),
                       .selected = {S(53, 98, 76), S(54, 98, 76), S(55, 98, 76)},
                       .knob = S(56, 0, 0),
                       .knobX0 = 287.0,
                       .knobStep = 9.9,
                       .knobY = {86, 126, 166},
                       .labels = {Box(553, 88, 613, 113, 6, kDtCenter),
                                  Box(553, 128, 613, 153, 6, kDtCenter),
                                  Box(553, 168, 613, 193, 6, kDtCenter)},
                       .text = {u"+%d", u"%d", u"  %d"}},
              .balance = {.panel = S(57, 98, 76),
                          .selected = {},
                          .sharedKnob = true,
                          .faderKnob = kNoSlot,
                          .balanceKnob = S(32, 0, 0),
                          .x0 = 358.0,
                          .xStep = 8.5,
                          .y0 = 55.0,
                          .yStep = 4.5,
                          .faderLabel = Box(553, 70, 613, 95, 6, kDtCenter),
                          .balanceLabel = Box(553, 125, 613, 150, 6, kDtCenter),
                          .signedLabels = true,
                          .signedText = {u"+%d", u"%d", u"  %d"}},
              .question = {}},
    .navigation = {.panel = kPanel, .box = Box(250, 85, 550, 125, 9, kDtCenter)},
};

}  // namespace dashview
