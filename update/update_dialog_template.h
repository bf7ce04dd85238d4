#pragma once
// Template 140 of Dashview's resources, the firmware-update wizard and audio configuration
// page, with its control ids, and the ids of the string and bitmap resources it shows.
#include <cstdint>

#include "platform/dialog.h"

namespace dashview {

constexpr uint16_t kUpdateDialogTemplateId = 140;

enum UpdateControl : int {
    kUpdateNext = 1003,    // "Next >>"
    kUpdateExit = 1006,    // "종료"
    kUpdateHint = 1013,    // the hint line
    kUpdateBanner = 1001,  // bitmap 141
    kUpdateStepTitle = 1009,
    kUpdateFileList = 1005,  // the file to be loaded
    kUpdateWarning = 1015,   // warnings, then the result
    kUpdateAgree = 1016,     // "AGREE"
    kUpdateProgress = 1017,
    kUpdateAudioNo = 1018,
    kUpdateAudioYes = 1019,
    kUpdatePicture = 1002,  // bitmap 142
};

// String resources (Korean).
enum UpdateString : uint16_t {
    kStringWarnings = 1,
    kStringStepSelect = 2,
    kStringStepWarnings = 3,
    kStringStepTransfer = 4,
    kStringStepDone = 5,
    kStringSucceeded = 6,
    kStringFailed = 7,
    kStringNext = 8,
    kStringColumnItem = 9,
    kStringColumnProgram = 10,
    kStringAgree = 11,
    kStringStepAudio = 12,
};

constexpr uint16_t kBannerBitmapId = 141;   // 340 x 40
constexpr uint16_t kPictureBitmapId = 142;  // 340 x 230

const DialogTemplate& UpdateDialogTemplate();

}  // namespace dashview
