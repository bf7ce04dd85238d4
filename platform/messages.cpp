#include "platform/messages.h"

#include "platform/messages_internal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace dashview {
namespace {

struct Registry {
    // Recursive: a receiver may broadcast or register while a broadcast is delivered to it.
    std::recursive_mutex lock;
    std::map<std::u16string, MessageId, std::less<>> byName;
    std::vector<std::u16string> names;  // index = number - kFirstRegisteredMessage
    std::vector<BroadcastReceiver*> receivers;
    BroadcastTransport transport;
};

Registry& Messages() {
    static Registry registry;
    return registry;
}

}  // namespace

MessageId RegisterWindowMessage(std::u16string_view name) {
    if (name.empty()) return 0;
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    auto found = r.byName.find(name);
    if (found != r.byName.end()) return found->second;
    if (r.names.size() >= 0x4000) return 0;
    MessageId id = kFirstRegisteredMessage + static_cast<MessageId>(r.names.size());
    r.names.emplace_back(name);
    r.byName.emplace(std::u16string(name), id);
    return id;
}

std::u16string RegisteredMessageName(MessageId message) {
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    if (message < kFirstRegisteredMessage) return {};
    size_t index = message - kFirstRegisteredMessage;
    return index < r.names.size() ? r.names[index] : std::u16string();
}

MessageId FindRegisteredMessage(std::u16string_view name) {
    if (name.empty()) return 0;
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    auto found = r.byName.find(name);
    return found == r.byName.end() ? 0 : found->second;
}

void SetBroadcastTransport(BroadcastTransport transport) {
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    r.transport = std::move(transport);
}

void DeliverBroadcastLocally(MessageId message, WParam wParam, LParam lParam) {
    // Under the lock, so that a receiver removed on another thread is not called afterwards;
    // over a copy, so that a receiver may add or remove receivers.
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    std::vector<BroadcastReceiver*> receivers = r.receivers;
    for (BroadcastReceiver* receiver : receivers) receiver->OnBroadcast(message, wParam, lParam);
}

void AddBroadcastReceiver(BroadcastReceiver* receiver) {
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    r.receivers.push_back(receiver);
}

void RemoveBroadcastReceiver(BroadcastReceiver* receiver) {
    Registry& r = Messages();
    std::lock_guard<std::recursive_mutex> g(r.lock);
    r.receivers.erase(std::remove(r.receivers.begin(), r.receivers.end(), receiver),
                      r.receivers.end());
}

// This program's windows at once; the other programs through the bus transport when one is
// connected.
bool Broadcast(MessageId message, WParam wParam, LParam lParam) {
    DeliverBroadcastLocally(message, wParam, lParam);
    BroadcastTransport transport;
    {
        Registry& r = Messages();
        std::lock_guard<std::recursive_mutex> g(r.lock);
        transport = r.transport;
    }
    return transport ? transport(message, wParam, lParam) : true;
}

}  // namespace dashview
