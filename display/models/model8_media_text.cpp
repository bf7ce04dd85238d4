// Model 8's media text block: model 6's string modes (mode 145 shows "FILE %d/%04d" here),
// its own full-display panel, the 66-pixel strip, the numbered device list and mode 'H', the
// title block of audio source 12.
#include "display/model_library.h"
#include "display/models/media_text_layout.h"
#include "display/models/model6_media_text.h"
#include "platform/dc.h"

namespace dashview {
namespace {

constexpr ColorRef W = kTextWhite;
constexpr ColorRef Pink = kTextPink;
constexpr ColorRef Blue = kTextNavy;
constexpr uint32_t L = kDtLeft;
constexpr uint32_t C = kDtCenter;
constexpr SlotAt kPanel = {1, 70, 99, 99};
constexpr SlotAt kStripGround = {2, 61, 116, 0};

const StringModeRow kOwnModes8[] = {
    {145, TextKind::Title, 8, TitleGroup::FileOfTotal, TitleNumber::FileOfTotal, u"FILE %d/%04d",
     TextEncoding::Ascii, 16, true, 5},
};

// As model 6's, on the model's centre panel.
const TitleLayout kFullTitles8[kTitleGroupCount] = {
    {{kPanel}, u"TRACK", {310, 191, 610, 231, 9, L, W}, {450, 191, 510, 231, 9, L, W}},
    {{kPanel, {1, 129, 138, 161}},
     nullptr,
     {},
     {540, 170, 660, 195, 4, L, Pink},
     {},
     {180, 200, 650, 225, 6, L, W},
     {180, 172, 650, 197, 6, L, W}},
    {{kPanel, {1, 1, 138, 161}},
     nullptr,
     {},
     {560, 170, 680, 195, 4, L, Pink},
     {},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W}},
    {{kPanel, {1, 1, 138, 161}},
     nullptr,
     {},
     {500, 170, 660, 195, 4, L, Pink},
     {},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W}},
    {{kPanel, {1, 1, 138, 161}},
     nullptr,
     {},
     {560, 170, 660, 195, 4, L, Pink},
     {500, 170, 600, 195, 4, L, Pink},
     {175, 205, 645, 230, 5, L, W},
     {175, 172, 645, 197, 5, L, W}},
};

// The 66-pixel strip: its text ground, the number after the play time, the title below the
// second line, and a light band under the second line for its dark blue. The number keeps left
// of the icons at x 612 whether or not the disc changer is shown, so that the text ground that
// every later block draws first covers it.
constexpr SlotAt kSecondLineBand = {2, 67, 124, 3};
const TitleLayout kStripTitles8[kTitleGroupCount] = {
    {{kStripGround}, u"TRACK", {150, 15, 720, 55, 9, L, W}, {290, 15, 350, 55, 9, L, W}},
    {{kStripGround},
     nullptr,
     {},
     {504, 8, 611, 33, 4, L, W},
     {504, 8, 611, 33, 4, L, W},
     {130, 33, 610, 63, 5, L, W},
     {130, 5, 475, 30, 5, L, Blue},
     {130, 5, 370, 30, 5, L, Blue},
     kSecondLineBand},
    {{kStripGround},
     nullptr,
     {},
     {504, 8, 611, 33, 3, L, W},
     {504, 8, 611, 33, 3, L, W},
     {130, 33, 610, 63, 5, L, W},
     {130, 5, 475, 30, 5, L, Blue},
     {130, 5, 370, 30, 5, L, Blue},
     kSecondLineBand},
    {{kStripGround},
     nullptr,
     {},
     {504, 8, 611, 33, 3, L, W},
     {504, 8, 611, 33, 3, L, W},
     {130, 33, 610, 63, 5, L, W},
     {130, 5, 475, 30, 5, L, Blue},
     {130, 5, 370, 30, 5, L, Blue},
     kSecondLineBand},
    {{kStripGround},
     nullptr,
     {},
     {504, 8, 611, 33, 4, L, W},
     {504, 8, 611, 33, 4, L, W},
     {130, 33, 610, 63, 5, L, W},
     {130, 5, 475, 30, 5, L, Blue},
     {130, 5, 370, 30, 5, L, Blue},
     kSecondLineBand},
};

// Audio source 12: the title block under the source icon, beside the media mode icon at
// (141, 128).
const TitleLayout kSourceTitles8[kTitleGroupCount] = {
    {{kPanel}, u"TRACK", {310, 191, 610, 231, 9, L, W}, {450, 191, 510, 231, 9, L, W}},
    {{kPanel},
     nullptr,
     {},
     {220, 135, 460, 160, 4, L, Pink},
     {},
     {220, 200, 650, 225, 6, L, W},
     {220, 172, 650, 197, 6, L, W}},
    {{kPanel},
     nullptr,
     {},
     {220, 135, 460, 160, 4, L, Pink},
     {},
     {220, 205, 650, 230, 5, L, W},
     {220, 172, 650, 197, 5, L, W}},
    {{kPanel},
     nullptr,
     {},
     {220, 135, 460, 160, 4, L, Pink},
     {},
     {220, 205, 650, 230, 5, L, W},
     {220, 172, 650, 197, 5, L, W}},
    {{kPanel},
     nullptr,
     {},
     {220, 135, 460, 160, 4, L, Pink},
     {},
     {220, 205, 650, 230, 5, L, W},
     {220, 172, 650, 197, 5, L, W}},
};

const PhoneLayout kStripPhone8[4] = {
    {kStripGround, {280, 5, 550, 35, 6, C, W}},
    {{}, {280, 33, 550, 63, 6, C, W}},
    {{}, {280, 5, 550, 35, 6, C, W}},
    {kStripGround, {280, 5, 550, 35, 6, C, W}},
};

// Model 6's list with each entry numbered "%d. " in pink at the left of its cell.
const DeviceListLayout kDeviceList8 = {
    .style = DeviceListStyle::Markers,
    .panels = {kPanel},
    .cells = {{250, 160, 370, 185, 4, C, W},
              {250, 185, 370, 210, 4, C, W},
              {250, 210, 370, 235, 4, C, W},
              {400, 160, 520, 185, 4, C, W},
              {400, 185, 520, 210, 4, C, W},
              {400, 210, 520, 235, 4, C, W}},
    .cellCount = 6,
    .marker = {0, 0, 0, 0, 4, L, Pink},
    .numberLabel = {0, 0, 0, 0, 5, L, Pink},
    .numberWidth = 22,
    .numberFormat = u"%d. ",
    .missing = nullptr,
    .selected = W,
    .unselected = Pink,
    .lastSelected = {1, 27, 444, 241},
    .lastOther = {1, 28, 444, 241},
    // Inside the name's cell, clear of the "S"/"P" markers that the entry to the left draws up
    // to x 415.
    .numberShift = 30,
};

constexpr DeviceListSource kListSource8 = {7, 1, 8, false};

}  // namespace

const MediaTextLayout kModel8MediaText = {
    .recordLayout = TextRecordLayout::StringModes,
    .sourceTitle = true,
    .textCapacity = 50,
    .modes = kStringModes6,
    .modeCount = kStringModeCount6,
    .ownModes = kOwnModes8,
    .ownModeCount = std::size(kOwnModes8),
    .listSource = kListSource8,
    .titles = {kFullTitles8, kStripTitles8, kSourceTitles8},
    .phone = {kFullPhone6, kStripPhone8},
    .deviceList = &kDeviceList8,
};

}  // namespace dashview
