// Model 6's media text block: the string modes of its text records and their layouts. Model 8
// shares the layouts (media_text_8.cpp).
#include "display/models/model6_media_text.h"
#include "display/model_library.h"
#include "platform/dc.h"

namespace dashview {
namespace {

constexpr ColorRef W = kTextWhite;
constexpr ColorRef Pink = kTextPink;
constexpr ColorRef Blue = kTextNavy;
constexpr uint32_t L = kDtLeft;
constexpr uint32_t C = kDtCenter;
using G = TitleGroup;
using N = TitleNumber;
using E = TextEncoding;
constexpr TextKind T = TextKind::Title;

}  // namespace

// mode, kind, h, group, number, format, encoding, 16-bit selector, string drawn, number at
const StringModeRow kStringModes6[kStringModeCount6] = {
    {84, TextKind::DeviceList, 0, G::Title, N::None, nullptr, E::Utf16Le, 0, false, 0},
    {86, TextKind::Phone, 0, G::Title, N::None, nullptr, E::Utf16Le, 0, false, 0},
    {112, T, 4, G::CdTrack, N::Track, u"%02d", E::Ascii, 0, false, 0},
    {128, T, 4, G::CdTrack, N::Track, u"%02d", E::Ascii, 0, false, 0},
    {113, T, 6, G::Title, N::Track, u"TRACK %03d", E::Ascii, 0, true, 0},
    {129, T, 6, G::Title, N::Track, u"TRACK %03d", E::Ascii, 0, true, 0},
    {114, T, 6, G::Title, N::None, nullptr, E::Hangul, 0, true, 0},
    {130, T, 6, G::Title, N::None, nullptr, E::Hangul, 0, true, 0},
    {115, T, 6, G::File, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {116, T, 6, G::File, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {131, T, 6, G::File, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {132, T, 6, G::File, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {117, T, 6, G::File, N::None, nullptr, E::Hangul, 17, true, 0},
    {133, T, 6, G::File, N::None, nullptr, E::Hangul, 17, true, 0},
    {144, T, 8, G::FileOfTotal, N::FileOfTotal, u"FILE %04d/%04d", E::Ascii, 16, true, 5},
    {145, T, 8, G::FileOfTotal, N::None, nullptr, E::Ascii, 16, true, 5},
    {146, T, 8, G::FileOfTotal, N::None, nullptr, E::Ascii, 16, true, 5},
    {160, T, 6, G::FileLate, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {161, T, 6, G::FileLate, N::File, u"FILE %03d", E::Ascii, 17, true, 5},
    {162, T, 6, G::FileLate, N::None, nullptr, E::Hangul, 17, true, 0},
};

// By TitleGroup: slots, label text, label, number, number with discDrawn, first string,
// second string, second string with discDrawn. The second string sits one line above the
// first (full display) or top left in blue (strip).
const TitleLayout kFullTitles6[kTitleGroupCount] = {
    {{{1, 17, 126, 70}},
     u"TRACK",
     {310, 191, 610, 231, 9, L, W},
     {450, 191, 510, 231, 9, L, W},
     {},
     {},
     {},
     {}},
    {{{1, 17, 126, 70}, {1, 129, 138, 161}},
     nullptr,
     {},
     {540, 170, 660, 195, 4, L, Pink},
     {},
     {180, 200, 650, 225, 6, L, W},
     {180, 172, 650, 197, 6, L, W},
     {}},
    {{{1, 17, 126, 70}, {1, 1, 138, 161}},
     nullptr,
     {},
     {560, 170, 680, 195, 4, L, Pink},
     {},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W},
     {}},
    {{{1, 17, 126, 70}, {1, 1, 138, 161}},
     nullptr,
     {},
     {500, 170, 660, 195, 4, L, Pink},
     {},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W},
     {}},
    {{{1, 17, 126, 70}, {1, 1, 138, 161}},
     nullptr,
     {},
     {560, 170, 660, 195, 4, L, Pink},
     {500, 170, 600, 195, 4, L, Pink},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W},
     {}},
};

// The strip's titles: a light band (2/84) under the dark blue second line, drawn only when there
// is one (the title panels also carry the radio's and the messages' white texts).
const TitleLayout kStripTitles6[kTitleGroupCount] = {
    {{{2, 6, 92, 0}, {2, 78, 367, 0}},
     u"TRACK",
     {150, 20, 720, 60, 9, L, W},
     {290, 20, 350, 60, 9, L, W},
     {},
     {},
     {},
     {}},
    {{{2, 6, 92, 0}, {2, 78, 367, 0}},
     nullptr,
     {},
     {620, 15, 720, 40, 4, L, W},
     {500, 15, 600, 40, 4, L, W},
     {130, 40, 610, 80, 5, L, W},
     {130, 10, 475, 35, 5, L, Blue},
     {130, 10, 370, 35, 5, L, Blue},
     {2, 84, 124, 7}},
    {{{1, 17, 126, 70}, {2, 4, 92, 0}, {2, 78, 367, 0}},
     nullptr,
     {},
     {620, 15, 720, 40, 3, L, W},
     {500, 15, 600, 40, 3, L, W},
     {130, 40, 610, 80, 5, L, W},
     {130, 10, 475, 35, 5, L, Blue},
     {130, 10, 370, 35, 5, L, Blue},
     {2, 84, 124, 7}},
    {{{1, 17, 126, 70}, {2, 4, 92, 0}, {2, 78, 367, 0}},
     nullptr,
     {},
     {600, 15, 740, 40, 3, L, W},
     {460, 15, 600, 40, 3, L, W},
     {130, 40, 610, 80, 5, L, W},
     {130, 10, 475, 35, 5, L, Blue},
     {130, 10, 370, 35, 5, L, Blue},
     {2, 84, 124, 7}},
    {{{2, 4, 92, 0}, {2, 78, 367, 0}},
     nullptr,
     {},
     {620, 15, 720, 40, 4, L, W},
     {500, 15, 600, 40, 4, L, W},
     {130, 40, 610, 80, 5, L, W},
     {130, 10, 475, 35, 5, L, Blue},
     {130, 10, 370, 35, 5, L, Blue},
     {2, 84, 124, 7}},
};

// Sub-kind 146, sub-kind 129, other sub-kinds, the saved text ('F').
const PhoneLayout kFullPhone6[4] = {
    {{1, 154, 270, 175}, {270, 175, 540, 260, 7, C, W}},
    {{}, {270, 230, 540, 260, 7, C, W}},
    {{}, {270, 230, 540, 260, 7, C, W}},
    {{1, 154, 270, 175}, {270, 175, 540, 205, 7, C, W}},
};
const PhoneLayout kStripPhone6[4] = {
    {{2, 81, 280, 10}, {280, 10, 550, 40, 6, C, W}},
    {{}, {280, 40, 550, 70, 6, C, W}},
    {{}, {280, 10, 550, 40, 6, C, W}},
    {{2, 81, 280, 10}, {280, 10, 550, 40, 6, C, W}},
};

const DeviceListLayout kDeviceList6 = {
    DeviceListStyle::Markers,
    {{1, 17, 126, 70}},
    {{250, 160, 370, 185, 4, C, W},
     {250, 185, 370, 210, 4, C, W},
     {250, 210, 370, 235, 4, C, W},
     {400, 160, 520, 185, 4, C, W},
     {400, 185, 520, 210, 4, C, W},
     {400, 210, 520, 235, 4, C, W}},
    6,
    {0, 0, 0, 0, 4, L, Pink},
    {},
    0,
    nullptr,
    nullptr,
    W,
    Pink,
    {1, 27, 444, 241},
    {1, 28, 444, 241},
};

// The mode-84 list: byte 7 counts its bytes, from offset 8, low byte first.
constexpr DeviceListSource kListSource6 = {7, 1, 8, false};

const MediaTextLayout kModel6MediaText = {
    .recordLayout = TextRecordLayout::StringModes,
    .textCapacity = 50,
    .modes = kStringModes6,
    .modeCount = kStringModeCount6,
    .listSource = kListSource6,
    .titles = {kFullTitles6, kStripTitles6, nullptr},
    .phone = {kFullPhone6, kStripPhone6},
    .deviceList = &kDeviceList6,
};

}  // namespace dashview
