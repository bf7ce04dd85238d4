#include "display/models/strip_messages.h"

namespace dashview {

namespace {
constexpr StatusMessage Two(uint8_t code, const char16_t* line1, const char16_t* line2,
                            int16_t top) {
    return {code, line1, line2, top, 300, kMessagePlain};
}
constexpr StatusMessage Disc(uint8_t code, const char16_t* text) {
    return {code, text, nullptr, 20, 300, kMessageWithDisc};
}
constexpr StatusMessage PhoneText(uint8_t code, const char16_t* text) {
    return {code, text, nullptr, 37, 300, kMessagePhoneText};
}
}  // namespace

const StatusMessage kStripMessagesCommon[kStripMessagesCommonCount] = {
    {1, u"No Disc"},
    {2, u"Loading Disc"},
    {3, u"Reading Disc"},
    {4, u"Disc Error"},
    {5, u"No Media"},
    {6, u"Wait"},
    Disc(7, u"Insert Disc"),
    Disc(8, u"Loading Disc"),
    Disc(9, u"Reading Disc"),
    {10, u"CD Changer Display"},
    {11, u"Audio Mute"},
    {12, u"Eject Disc"},
    {13, u"Reading Error"},
    {14, u"Loading USB"},
    {15, u"Loading Error"},
    {16, u"Mic Mute"},
    {17, u"Reading USB"},
    {18, u"Mecha Error"},
    Two(19, u"Loading IPOD", u"Folder Menu", 10),
    {20, u"Disc Full"},
    {23, u"No Song"},
    Disc(24, u"Eject Disc"),
    {32, u"휴대폰을 연결후 사용하세요", nullptr, 20, 450},
    {33, u"연결성공"},
    {34, u"연결되었습니다"},
    {35, u"비밀통화"},
    {36, u"통화종료"},
    {37, u"전화가 왔습니다", nullptr, 10, 300, kMessagePhoneMode},
    {38, u"전화 연결중"},
    {39, u"통화 중", nullptr, 10, 300, kMessagePhoneMode},
    {40, u"핸드폰 연결 실패"},
    {41, u"음성인식 중"},
    {42, u"블루투스 시스템 해제"},
    {43, u"블루투스 시스템 설정"},
    {44, u"통화 거부"},
    {45, u"이전 단계"},
    {46, u"연결실패"},
    Two(47, u"휴대폰 등록모드", u"인증번호 4719", 10),
    {48, u"등록 성공"},
    {49, u"등록 모드 취소"},
    {50, u"운전중 사용금지"},
    {52, u"블루투스 로딩"},
    PhoneText(53, u"연결중"),
    PhoneText(54, u"연결 우선순위 변경"),
    PhoneText(55, u"삭제완료"),
    {56, u"폰선택"},
    {57, u"연결순서변경"},
    {58, u"폰삭제"},
    {59, u"전화번호부"},
};

const StatusMessage kStripMessagesModel4[6] = {
    // Read before the common table: model 4's call text ends with a full stop.
    {37, u"전화가 왔습니다.", nullptr, 10, 300, kMessagePhoneMode},
    {60, u"블루투스 시스템 시작"},
    {61, u"블루투스 시스템 종료"},
    {62, u"휴대폰을 등록후 사용하세요"},
    {63, u"휴대폰이 연결 되었습니다."},
    Two(64, u"휴대폰 등록모드", u"인증번호 8362", 20),
};

const StatusMessage kStripMessagesModel8[1] = {
    {65, u"전화번호"},
};

}  // namespace dashview
