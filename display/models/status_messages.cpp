// The status messages of record 0xA8 common to models 4, 6 and 8; a model's own codes and
// wordings are in its full-display table and are looked up first.
#include "display/models/status_messages.h"

namespace dashview {
namespace {

using E = MessageEffect;

const MessageRow kRows[] = {
    {1, u"No Disc", nullptr, E::None, false},
    {2, u"Loading Disc", nullptr, E::None, false},
    {3, u"Reading Disc", nullptr, E::None, false},
    {4, u"Disc Error", nullptr, E::None, false},
    {5, u"No Media", nullptr, E::None, false},
    {6, u"Wait", nullptr, E::None, false},
    {7, u"Insert Disc", nullptr, E::AppendDisc, false},
    {8, u"Loading Disc", nullptr, E::AppendDisc, false},
    {9, u"Reading Disc", nullptr, E::AppendDisc, false},
    {10, u"CD Changer Display", nullptr, E::None, false},
    {11, u"Audio Mute", nullptr, E::None, false},
    {12, u"Eject Disc", nullptr, E::None, false},
    {13, u"Reading Error", nullptr, E::None, false},
    {14, u"Loading USB", nullptr, E::None, false},
    {15, u"Loading Error", nullptr, E::None, false},
    {16, u"Mic Mute", nullptr, E::None, false},
    {17, u"Reading USB", nullptr, E::None, false},
    {18, u"Mecha Error", nullptr, E::None, false},
    {19, u"Loading IPOD", u"Folder Menu", E::None, false},
    {20, u"Disc Full", nullptr, E::None, false},
    {23, u"No Song", nullptr, E::None, false},
    {24, u"Eject Disc", nullptr, E::AppendDisc, false},
    {32, u"휴대폰을 연결후", u"사용하세요", E::None, false},
    {33, u"연결성공", nullptr, E::None, false},
    {34, u"연결되었습니다", nullptr, E::None, false},
    {35, u"비밀통화", nullptr, E::None, false},
    {36, u"통화종료", nullptr, E::None, false},
    {37, u"전화가 왔습니다", nullptr, E::PhoneCall, false},
    {38, u"전화 연결중", nullptr, E::None, false},
    {39, u"통화 중", nullptr, E::PhoneCall, false},
    {40, u"핸드폰 연결 실패", nullptr, E::None, false},
    {41, u"음성인식 중", nullptr, E::None, false},
    {42, u"블루투스 시스템 해제", nullptr, E::None, false},
    {43, u"블루투스 시스템 설정", nullptr, E::None, false},
    {44, u"통화 거부", nullptr, E::None, false},
    {45, u"이전 단계", nullptr, E::None, false},
    {46, u"연결실패", nullptr, E::None, false},
    {47, u"휴대폰 등록모드", u"인증번호 4719", E::None, false},
    {48, u"등록 성공", nullptr, E::None, false},
    {49, u"등록 모드 취소", nullptr, E::None, false},
    {50, u"운전중 사용금지", nullptr, E::None, false},
    {52, u"블루투스 로딩", nullptr, E::None, false},
    {53, u"연결중", nullptr, E::AfterPhoneText, false},
    {54, u"연결 우선순위 변경", nullptr, E::AfterPhoneText, false},
    {55, u"삭제완료", nullptr, E::AfterPhoneText, false},
    {56, u"폰선택", nullptr, E::None, false},
    {57, u"연결순서변경", nullptr, E::None, false},
    {58, u"폰삭제", nullptr, E::None, false},
    {59, u"전화번호부", nullptr, E::None, false},
};

}  // namespace

const MessageTable kStatusMessages = {kRows, std::size(kRows)};

}  // namespace dashview
