#include "state/app_messages.h"

#include "platform/debug_print.h"
#include "platform/last_error.h"

namespace dashview {

const AppMessageName kAppMessageNames[kAppMessageCount] = {
    {u"WM_SH_TRIPSHOW", &AppMessageIds::tripShow},
    {u"WM_SH_TRIPDISPLAY", &AppMessageIds::tripDisplay},
    {u"WM_TRIP_POPUP", &AppMessageIds::tripPopup},
    {u"TRIP_HR_START", &AppMessageIds::hardKeyStart},
    {u"TRIP_HR_END", &AppMessageIds::hardKeyEnd},
    {u"TRIP_HR_SEEKUP", &AppMessageIds::seekUp},
    {u"TRIP_HR_SEEKDOWN", &AppMessageIds::seekDown},
    {u"TRIP_HR_MUTE", &AppMessageIds::mute},
    {u"TRIP_HR_VOLUP", &AppMessageIds::volumeUp},
    {u"TRIP_HR_VOLDOWN", &AppMessageIds::volumeDown},
    {u"TRIP_HR_POWER", &AppMessageIds::power},
    {u"WM_TRIP_SPKONOFF", &AppMessageIds::speakerOnOff},
    {u"WM_TRIP_LCDONOFF", &AppMessageIds::lcdOnOff},
};

void registerAppMessages(AppMessageIds& ids) {
    for (const AppMessageName& entry : kAppMessageNames)
        ids.*entry.id = RegisterWindowMessage(entry.name);
}

bool broadcastMessage(MessageId message, WParam wParam, LParam lParam) {
    SetLastError(0);
    if (Broadcast(message, wParam, lParam)) return true;
    DebugPrint(u"KestrelSendMessage is failed. ErrorCode=%d\r\n", GetLastError());
    return false;
}

}  // namespace dashview
