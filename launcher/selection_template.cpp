#include "launcher/selection_template.h"

namespace dashview {

const ModelChoice kModelChoices[kModelChoiceCount] = {
    {1026, 102},  // "아반떼 MD"
    {1028, 105},  // "YF 1CD"
    {1027, 104},  // "투산 IX"
    {1029, 4},    // "제네시스"
    {1030, 8},    // "그랜져 5G"
    {1031, 101},  // "K5"
    {1033, 6},    // "K7"
    {1032, 103},  // "스포티지 R"
    {1036, 2},    // "SM3, SM5, QM5"
    {1034, 9},    // "라세티 프리미어"
    {1035, 10},   // "알페온"
};

namespace {

// The layout in dialog units: the picture and the prompt on top, one frame per maker, the
// message line, then the three buttons. Every radio button and push button is 18 units high,
// at least 48 pixels in the template's font (a finger's touch target; 74 or 66 units wide), and
// takes a press anywhere in its rectangle. Each frame holds its caption (9 units) above its
// rows. The picture is placed in pixels when the dialog shows.
DialogTemplate MakeTemplate() {
    using K = ControlClass;
    DialogTemplate t;
    t.width = 250;
    t.height = 153;
    t.framed = false;
    t.fontFace = u"Microsoft Sans Serif";
    t.fontPointSize = 16;
    t.defaultButton = kConfirmButton;
    t.cancelButton = kCancelButton;
    t.controls = {
        {kPromptText, K::StaticText, u"트립 차종을 선택해주세요!", 64, 8, 178, 12, kStyleCentered},
        {-1, K::GroupBox, u"현대 자동차", 6, 22, 238, 46, 0},
        {1026, K::AutoRadioButton, u"아반떼 MD", 12, 31, 74, 18, kStyleGroup},
        {1027, K::AutoRadioButton, u"투산 IX", 88, 31, 74, 18, 0},
        {1028, K::AutoRadioButton, u"YF 1CD", 164, 31, 74, 18, 0},
        {1029, K::AutoRadioButton, u"제네시스", 12, 49, 74, 18, 0},
        {1030, K::AutoRadioButton, u"그랜져 5G", 88, 49, 74, 18, 0},
        {-1, K::GroupBox, u"기아 자동차", 6, 68, 238, 28, 0},
        {1031, K::AutoRadioButton, u"K5", 12, 77, 74, 18, 0},
        {1032, K::AutoRadioButton, u"스포티지 R", 88, 77, 74, 18, 0},
        {1033, K::AutoRadioButton, u"K7", 164, 77, 74, 18, 0},
        {-1, K::GroupBox, u"대우 자동차", 6, 96, 156, 28, 0},
        {1034, K::AutoRadioButton, u"라세티 프리미어", 12, 105, 74, 18, 0},
        {1035, K::AutoRadioButton, u"알페온", 88, 105, 70, 18, 0},
        {-1, K::GroupBox, u"삼성 자동차", 164, 96, 80, 28, 0},
        {1036, K::AutoRadioButton, u"SM3, SM5, QM5", 168, 105, 74, 18, 0},
        {kConfirmButton, K::PushButton, u"확인", 14, 135, 66, 18, 0},
        {kCancelButton, K::PushButton, u"취소", 92, 135, 66, 18, 0},
        {kNoTripButton, K::PushButton, u"트립사용안함", 170, 135, 66, 18, 0},
        {kMessageLine, K::StaticText, u"", 6, 125, 238, 9, kStyleCentered | kStyleHidden},
        {kPictureControl, K::StaticBitmap, u"", 6, 4, 40, 16, 0},
    };
    return t;
}

}  // namespace

const DialogTemplate& SelectionDialogTemplate() {
    static const DialogTemplate dialogTemplate = MakeTemplate();
    return dialogTemplate;
}

}  // namespace dashview
