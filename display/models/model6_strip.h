#pragma once
// The audio strip of model 6, in a form that model 4 (which differs from it in a few points)
// starts from.
#include <array>

#include "display/model_library.h"
#include "display/models/strip_layout.h"
#include "display/models/strip_messages.h"

namespace dashview::model6_strip {

inline constexpr StripBlock kOrder[] = {
    StripBlock::Clock,      StripBlock::Source,      StripBlock::PlayTime,
    StripBlock::Status,     StripBlock::Text,        StripBlock::Radio,
    StripBlock::Volume,     StripBlock::SourceIcon,  StripBlock::StatusMessage,
    StripBlock::Navigation, StripBlock::DiscChanger,
};

// The two text-area backgrounds behind radio, source texts, messages and notices.
inline constexpr SlotAt kTextBackgrounds[] = {{2, 6, 92, 0}, {2, 78, 367, 0}};

inline constexpr SlotAt kPowerOffSlots[] = {{2, 53, 0, 0}};

inline constexpr StatusIconTest kStatusIconTests[] = {
    {0, 0x01, {2, 82, 622, 38}}, {1, 0x80, {2, 88, 622, 38}}, {2, 0x80, {2, 95, 622, 38}},
    {2, 0x10, {2, 92, 622, 38}}, {1, 0x40, {2, 86, 622, 38}}, {2, 0x40, {2, 93, 622, 38}},
    {2, 0x04, {2, 90, 622, 38}}, {2, 0x08, {2, 87, 622, 38}}, {2, 0x02, {2, 91, 622, 38}},
    {2, 0x01, {2, 54, 622, 38}},
};

inline constexpr std::array<SourceRow, 10> kSources = {{
    {1, 47},
    {2, 48},
    {3, 49},
    {4, 44},
    {5, 51},
    {6, 50},
    {7, 80},
    {8, 45, SourceAction::IconAndLabel, u"Connected"},
    {10, 0, SourceAction::PowerOff},
    {11, 80, SourceAction::IconAndLabel, u"♬ MP3 PLAY"},
}};

inline constexpr std::span<const StatusMessage> kMessageTables[] = {kStripMessagesCommon};

inline constexpr NavigationLayout kNavigation = {
    .backgrounds = kTextBackgrounds,
    .label = {260, 20, 560, 50, 6, kDtCenter, kTextWhite},
    .endText = u"네비 제어모드 종료",
    .startText = u"네비 제어모드 시작",
    .suspendMs = 4000,
};

inline constexpr StripLayout kLayout = {
    .background = {2, 53, 0, 0},
    .order = kOrder,
    .clock = ClockSource::Record,
    .powerOff = {.slots = kPowerOffSlots,
                 .label = {250, 15, 550, 75, 9, kDtCenter, kTextWhite},
                 .fixedText = nullptr,
                 .endsCall = false},
    .playTime = {.slotWithDisc = {2, 79, 370, 5},
                 .labelWithDisc = {370, 10, 440, 35, 5, kDtCenter, kTextWhite},
                 .slotWithoutDisc = {2, 79, 520, 5},
                 .labelWithoutDisc = {520, 10, 590, 35, 5, kDtCenter, kTextWhite},
                 .sources = Sources({1, 5, 6}),
                 .anyModeSources = 0},
    .radioIcons = {.stereoSources = Sources({2, 3}),
                   .stereoOn = {2, 66, 438, 4},
                   .stereoOff = {2, 97, 438, 4},
                   .receptionSources = Sources({2, 3, 4}),
                   .receptionA = {2, 94, 622, 38},
                   .receptionB = {2, 89, 622, 38},
                   .receptionNone = {2, 96, 622, 38}},
    .statusIcons = {.tests = kStatusIconTests, .otherwise = {2, 96, 622, 38}},
    .text = {.playTimeSources = 0, .trailing = kNoSlot},
    .radio = {.backgrounds = kTextBackgrounds,
              .bandFm = {2, 43, 92, 0},
              .bandAm = {2, 41, 92, 0},
              .digits = nullptr,
              .label = {130, 20, 280, 60, 11, kDtCenter, kTextWhite},
              .afterFrequency = kNoSlot,
              .presets = {{2, 27, 370, 4},
                          {2, 28, 370, 4},
                          {2, 29, 370, 4},
                          {2, 30, 370, 4},
                          {2, 31, 370, 4},
                          {2, 32, 370, 4},
                          {2, 33, 370, 4}},
              .receptionIconAnySource = true},
    .volume = {.icon = {2, 64, 727, 36},
               .zeroIcon = {2, 63, 727, 36},
               .base = {2, 77, 754, 36},
               .label = {754, 40, 794, 68, 6, kDtCenter, kTextWhite},
               .zeroMark = kNoSlot},
    .sources = {.base = {2, 46, 4, 17},
                .x = 4,
                .y = 17,
                .rows = kSources,
                .labelBackgrounds = kTextBackgrounds,
                .label = {250, 15, 550, 55, 9, kDtCenter, kTextWhite},
                .mediaTextTrailing = kNoSlot},
    .messages = {.backgrounds = kTextBackgrounds, .tables = kMessageTables},
    .navigation = &kNavigation,
    .discs = {.base = kNoSlot,
              .x = 617,
              .y = 5,
              .step = 30,
              .loaded = {13, 14, 15, 16, 17, 18},
              .empty = {7, 8, 9, 10, 11, 12},
              .current = {19, 20, 21, 22, 23, 24}},
};

}  // namespace dashview::model6_strip
