#pragma once
// Window messages between the parts of a program and between programs.
//
// A message is a number with two parameters, as on the head unit's original window system.
// Numbers from 0xC000 on are registered by name: the same name gives the same number within
// a program, and between programs a registered message travels by its name.
#include <cstdint>
#include <string>
#include <string_view>

namespace dashview {

using MessageId = uint32_t;
using WParam = uint32_t;
using LParam = int32_t;

constexpr MessageId kWmClose = 0x0010;
constexpr MessageId kWmCopyData = 0x004A;
constexpr MessageId kWmUser = 0x0400;
constexpr MessageId kFirstRegisteredMessage = 0xC000;

// The fixed numbers between the launcher and the display program it starts.
constexpr MessageId kWmCarSelMsg = 2024;   // launcher -> display program: wParam = model chosen
constexpr MessageId kWmCarInfoMsg = 2025;  // display program -> launcher: the answer below
constexpr WParam kCarInfoModelMatches = 1;
constexpr WParam kCarInfoModelDiffers = 2;  // or the trip board could not be reached

// Where a component posts its notifications (the main window implements it).
class MessageTarget {
  public:
    virtual ~MessageTarget() = default;
    // Queues the message for the target's thread; callable from any thread. False when the
    // target can take no more messages.
    virtual bool PostMessage(MessageId message, WParam wParam, LParam lParam) = 0;
};

// Same name, same number (0xC000 and above) for the life of the program; 0 for an empty name.
MessageId RegisterWindowMessage(std::u16string_view name);
// The name a registered number stands for; empty for any other number.
std::u16string RegisteredMessageName(MessageId message);

// Every top-level window of every program receives it, the sender's own included.
// False when it could not be sent.
bool Broadcast(MessageId message, WParam wParam, LParam lParam);

// A receiver of broadcasts in this program (each top-level window is one).
class BroadcastReceiver {
  public:
    virtual ~BroadcastReceiver() = default;
    virtual void OnBroadcast(MessageId message, WParam wParam, LParam lParam) = 0;
};
void AddBroadcastReceiver(BroadcastReceiver* receiver);
void RemoveBroadcastReceiver(BroadcastReceiver* receiver);

}  // namespace dashview
