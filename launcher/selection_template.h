#pragma once
// The selection dialog's template (dialog 102 of Bootpick's resources) and the table of the
// vehicle models it offers: data only.
#include <cstddef>
#include <cstdint>

#include "platform/dialog.h"

namespace dashview {

constexpr int kSelectionDialogId = 102;

// Control ids.
constexpr int kPromptText = 1008;
constexpr int kConfirmButton = 1005;    // "확인"
constexpr int kCancelButton = 1007;     // "취소"
constexpr int kNoTripButton = 1011;     // "트립사용안함"
constexpr int kMessageLine = 1010;      // empty until the display program answers 2
constexpr int kPictureControl = 1012;   // bitmap 130
constexpr int kFirstModelRadio = 1026;  // "아반떼 MD"; the radio buttons run to 1036
constexpr int kLastModelRadio = 1036;

// Resources of Bootpick.
constexpr uint16_t kLauncherIconId = 128;
constexpr uint16_t kRetryMessageId = 129;  // "트립보드 연동을 확인후 다시 선택 해주세요!"
constexpr uint16_t kPictureBitmapId = 130;
constexpr Rect kPicturePlace{40, 20, 140, 58};  // pixels: (40, 20), 100 x 38

// Trip.dat's value for "do not start any display program".
constexpr int kNoTripValue = 255;

// A radio button and the value it stores; kModelChoices is in the order in which the buttons
// are examined (the first checked one wins).
struct ModelChoice {
    int radioId;
    int selValue;
};
constexpr size_t kModelChoiceCount = 11;
extern const ModelChoice kModelChoices[kModelChoiceCount];

// Template 102: 250 x 153 dialog units, no title, "Microsoft Sans Serif" 16, the controls in
// the template's order (the eleven radio buttons form one group).
const DialogTemplate& SelectionDialogTemplate();

}  // namespace dashview
