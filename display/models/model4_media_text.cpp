// Model 4's media text block: its two record layouts (byte 3 = 0xF1 with byte 4 the kind, and
// the others by byte 4), its 100-unit text buffer, the five-entry numbered device list and mode
// 'G'. The full display's texts sit on the centre panel at (0, 50); the strip's are model 6's.
#include "display/model_library.h"
#include "display/models/media_text_layout.h"
#include "display/models/model6_media_text.h"
#include "platform/dc.h"

namespace dashview {
namespace {

constexpr ColorRef W = kTextWhite;
constexpr ColorRef Pink = kTextPink;
constexpr ColorRef Blue = kTextNavy;
constexpr ColorRef kUnselected = 0x0012066C;
constexpr uint32_t L = kDtLeft;
constexpr uint32_t C = kDtCenter;
constexpr SlotAt kPanel = {1, 136, 0, 50};
using G = TitleGroup;
using N = TitleNumber;
using E = TextEncoding;
constexpr TextKind T = TextKind::Title;

// Byte 3 other than 0xF1, 138 and the phone sub-kinds: byte 4. Strings are Hangul, or 16-bit
// units when byte 7 is 17.
const StringModeRow kModes4[] = {
    {2, T, 0, G::CdTrack, N::RecordTrack, u"%02d", E::Ascii, 0, false, 5},
    {4, T, 0, G::CdTrack, N::RecordTrack, u"%02d", E::Ascii, 0, false, 5},
    {3, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {5, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {7, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {15, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {6, T, 6, G::Title, N::Track, u"TRACK %04d", E::Hangul, 17, true, 5},
    {14, T, 6, G::Title, N::Track, u"TRACK %04d", E::Hangul, 17, true, 5},
    {9, T, 6, G::File, N::File, u"FILE %03d", E::Hangul, 17, true, 5},
    {10, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {16, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {11, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {12, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
    {13, T, 6, G::File, N::File, u"FILE %04d", E::Hangul, 17, true, 5},
};

// Byte 3 = 0xF1: byte 4. The file kinds carry file (bytes 5-6) and total (7-8), then up to
// three counted strings of big-endian units from byte 9.
const StringModeRow kF1Modes4[] = {
    {20, T, 0, G::CdTrack, N::RecordTrack, u"%02d", E::Ascii, 0, false, 7},
    {21, TextKind::FileLines, 7, G::FileOfTotal, N::FileOfTotal, u"FILE %d/%d", E::Utf16Be, 0, true,
     5},
    {22, TextKind::FileLines, 7, G::FileOfTotal, N::FileOfTotal, u"FILE %d/%d", E::Utf16Be, 0, true,
     5},
    {24, TextKind::DeviceList, 0, G::Title, N::None, nullptr, E::Utf16Be, 0, false, 0},
};

// The number ends left of the play-time plate at (550, 73), which the play time draws later.
const TitleLayout kFullTitles4[kTitleGroupCount] = {
    {{kPanel}, u"Track", {250, 85, 400, 125, 9, L, W}, {400, 85, 460, 125, 9, L, W}},
    {{kPanel},
     nullptr,
     {},
     {380, 60, 544, 85, 4, kDtRight, Pink},
     {},
     {120, 112, 700, 142, 6, L, W},
     {120, 85, 560, 110, 6, L, W}},
    {{kPanel},
     nullptr,
     {},
     {380, 60, 544, 85, 4, kDtRight, Pink},
     {},
     {120, 112, 700, 142, 5, L, W},
     {120, 85, 560, 110, 5, L, W}},
    {{kPanel}, nullptr, {}, {380, 60, 544, 85, 4, kDtRight, Pink}},
    {{kPanel}, nullptr, {}, {380, 60, 544, 85, 4, kDtRight, Pink}},
};

// The multi-string file record: three lines on the panel, and two on the strip.
const TextBox kFullFileLines4[kFileLineCount] = {
    {120, 85, 700, 110, 5, L, W},
    {120, 112, 700, 142, 6, L, W},
    {120, 144, 700, 169, 5, L, W},
};
const TextBox kStripFileLines4[kFileLineCount] = {
    {130, 40, 610, 80, 5, L, W},
    {130, 10, 475, 35, 5, L, Blue},
    {},
};

// Sub-kind 146, sub-kind 129, other sub-kinds, 'F' (under a status message on the panel).
const PhoneLayout kFullPhone4[4] = {
    {kPanel, {250, 85, 550, 165, 7, C, W}},
    {{}, {250, 125, 550, 165, 7, C, W}},
    {{}, {250, 125, 550, 165, 7, C, W}},
    {{}, {250, 85, 550, 120, 7, C, W}},
};

const DeviceListLayout kDeviceList4 = {
    .style = DeviceListStyle::Numbered,
    .panels = {kPanel, {1, 69, 129, 68}},
    .cells = {{240, 77, 320, 102, 5, L, W},
              {240, 102, 320, 127, 5, L, W},
              {240, 127, 320, 152, 5, L, W},
              {490, 77, 570, 102, 5, L, W},
              {490, 102, 570, 127, 5, L, W}},
    .cellCount = 5,
    .marker = {},
    .numberLabel = {0, 0, 0, 0, 5, L, W},
    .numberWidth = 40,
    .numberFormat = u"%d.",
    .missing = u"-- -- --",
    .selected = W,
    .unselected = kUnselected,
    // The list's picture is light for the dark red of the others; the selected entry's white
    // lies on a dark highlight of its own.
    .selectedGround = {1, 10, -8, 0},
};

// Byte 3 = 138, byte 4 = 28: byte 5 entries of 16 bytes from byte 8, low byte first.
constexpr DeviceListSource kListSource4 = {5, 16, 8, false};
// Byte 3 = 0xF1, byte 4 = 24, and mode 'G': the same layout in big-endian units.
constexpr DeviceListSource kF1ListSource4 = {5, 16, 8, true};

}  // namespace

const MediaTextLayout kModel4MediaText = {
    .recordLayout = TextRecordLayout::ByteThreeKinds,
    .listPage = true,
    .textCapacity = 100,
    .modes = kModes4,
    .modeCount = std::size(kModes4),
    .f1Modes = kF1Modes4,
    .f1ModeCount = std::size(kF1Modes4),
    .listSource = kListSource4,
    .f1ListSource = kF1ListSource4,
    // The strip's titles are model 6's, its light band under the second line included.
    .titles = {kFullTitles4, kStripTitles6, nullptr},
    .phone = {kFullPhone4, kStripPhone6},
    .deviceList = &kDeviceList4,
    .fileLines = {kFullFileLines4, kStripFileLines4},
};

}  // namespace dashview
