#pragma once
// The messages Dashview exchanges with the other programs of the head unit: the registered
// names (their numbers are known only after registration) and the fixed numbers.
#include <cstddef>

#include "platform/messages.h"

namespace dashview {

// The fixed numbers 2024 and 2025 (kWmCarSelMsg, kWmCarInfoMsg) are in platform/messages.h,
// shared with the launcher.

// The thirteen registered identifiers, in registration order; all 0 until registered.
struct AppMessageIds {
    MessageId tripShow = 0;      // "WM_SH_TRIPSHOW"
    MessageId tripDisplay = 0;   // "WM_SH_TRIPDISPLAY"
    MessageId tripPopup = 0;     // "WM_TRIP_POPUP"
    MessageId hardKeyStart = 0;  // "TRIP_HR_START"
    MessageId hardKeyEnd = 0;    // "TRIP_HR_END"
    MessageId seekUp = 0;        // "TRIP_HR_SEEKUP"
    MessageId seekDown = 0;      // "TRIP_HR_SEEKDOWN"
    MessageId mute = 0;          // "TRIP_HR_MUTE"
    MessageId volumeUp = 0;      // "TRIP_HR_VOLUP"
    MessageId volumeDown = 0;    // "TRIP_HR_VOLDOWN"
    MessageId power = 0;         // "TRIP_HR_POWER"
    MessageId speakerOnOff = 0;  // "WM_TRIP_SPKONOFF"
    MessageId lcdOnOff = 0;      // "WM_TRIP_LCDONOFF"
};

struct AppMessageName {
    const char16_t* name;
    MessageId AppMessageIds::*id;
};
constexpr size_t kAppMessageCount = 13;
extern const AppMessageName kAppMessageNames[kAppMessageCount];

// Registers the thirteen names in the order of kAppMessageNames and stores the identifiers.
void registerAppMessages(AppMessageIds& ids);

// Posts the message to every top-level window. On failure writes
// "KestrelSendMessage is failed. ErrorCode=%d\r\n" and returns false; no retry.
bool broadcastMessage(MessageId message, WParam wParam, LParam lParam);

}  // namespace dashview
