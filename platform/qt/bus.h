#pragma once
// Inside platform/: the message bus between the programs of the head unit (the D-Bus contract
// in the README). One connection of the program listens to the broadcasts and to the changes of
// the window names' owners, and makes the calls; each window with a title gets a connection of
// its own that owns "org.dashview.Window.<title>" and serves the window object there. What
// arrives is handled on the bus library's thread (bus_receiver.h); the calls here are made on
// the UI thread.
#include <QDBusConnection>

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/window.h"

namespace dashview {

class BusReceiver;
class WindowExport;

class Bus {
  public:
    // Null, after one debug line, when no bus can be reached.
    static std::unique_ptr<Bus> Connect();
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // Asks the bus (one round trip).
    bool Exists(const std::u16string& title);
    bool Post(const std::u16string& title, MessageId message, WParam wParam, LParam lParam);
    bool Activate(const std::u16string& title);
    bool CopyData(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes,
                  int32_t* result, uint32_t timeoutMs);
    // CopyData without waiting, to a name the bus has told us has an owner.
    bool Notify(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes);
    bool SendBroadcast(MessageId message, WParam wParam, LParam lParam);

    // Claims the name of the window's current title (and gives up its previous one).
    void Export(Window& window);
    void Unexport(Window& window);

  private:
    Bus(QString address, QDBusConnection connection);

    QString address_;
    QDBusConnection connection_;
    BusReceiver* receiver_;  // lives on the bus thread; deleted there
    std::map<uint64_t, std::unique_ptr<WindowExport>> exports_;
    uint64_t nextConnection_ = 1;
};

// The bus name of a window title; empty when the title cannot be one (then the window is
// reachable only inside this program).
QString WindowServiceName(const std::u16string& title);

}  // namespace dashview
