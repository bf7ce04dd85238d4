#include "update/update_dialog_template.h"

namespace dashview {

const DialogTemplate& UpdateDialogTemplate() {
    static const DialogTemplate kTemplate = [] {
        DialogTemplate t;
        t.title = u"Updater Manager V1.0";
        t.width = 193;
        t.height = 142;
        t.fontFace = u"System";
        t.fontPointSize = 10;
        t.controls = {
            {kUpdateNext, ControlClass::PushButton, u"Next >>", 86, 121, 50, 14, 0},
            {kUpdateExit, ControlClass::PushButton, u"종료", 140, 121, 50, 14, 0},
            {kUpdateHint, ControlClass::StaticText,
             u"Click \"Next\" Button, if you want to continue.", 5, 104, 167, 8, 0},
            {kUpdateBanner, ControlClass::StaticBitmap, u"", 0, 0, 192, 20, 0},
            {kUpdateStepTitle, ControlClass::StaticText, u"STEP", 2, 32, 105, 8, 0},
            {kUpdateFileList, ControlClass::ListView, u"", 8, 47, 174, 50, kStyleBorder},
            {kUpdateWarning, ControlClass::StaticText, u"WARNING", 9, 43, 176, 61, kStyleSunken},
            {kUpdateAgree, ControlClass::AutoCheckBox, u"AGREE", 10, 108, 139, 10, 0},
            {kUpdateProgress, ControlClass::ProgressBar, u"", 9, 66, 173, 14, 0},
            {kUpdateAudioNo, ControlClass::AutoRadioButton, u"NO", 2, 20, 26, 10, kStyleGroup},
            {kUpdateAudioYes, ControlClass::AutoRadioButton, u"YES", 72, 19, 29, 10, 0},
            {kUpdatePicture, ControlClass::StaticBitmap, u"", 105, 35, 20, 20, 0},
        };
        return t;
    }();
    return kTemplate;
}

}  // namespace dashview
