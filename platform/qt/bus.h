#pragma once
// Inside platform/: the message bus between the programs of the head unit (the D-Bus contract
// in the README). One connection of the program listens to the broadcasts and makes the calls;
// each window with a title gets a connection of its own that owns "org.dashview.Window.<title>"
// and serves the window object there.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/window.h"

namespace dashview {

class WindowExport;

class Bus : public QObject {
    Q_OBJECT
  public:
    // Null, after one debug line, when no bus can be reached.
    static std::unique_ptr<Bus> Connect();
    ~Bus() override;

    bool Exists(const std::u16string& title);
    bool Post(const std::u16string& title, MessageId message, WParam wParam, LParam lParam);
    bool Activate(const std::u16string& title);
    bool CopyData(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes,
                  int32_t* result, uint32_t timeoutMs);
    bool SendBroadcast(MessageId message, WParam wParam, LParam lParam);

    // Claims the name of the window's current title (and gives up its previous one).
    void Export(Window& window);
    void Unexport(Window& window);

  private slots:
    void OnBroadcastSignal(const QDBusMessage& message);

  private:
    Bus(QString address, QDBusConnection connection);

    QString address_;
    QDBusConnection connection_;
    std::map<uint64_t, std::unique_ptr<WindowExport>> exports_;
    uint64_t nextConnection_ = 1;
};

// The bus name of a window title; empty when the title cannot be one (then the window is
// reachable only inside this program).
QString WindowServiceName(const std::u16string& title);

// A message from another program: its id here, or 0 when it is to be ignored (a name not
// registered in this program, or a number outside what programs may send each other).
MessageId AcceptForeignMessage(const QString& name, uint32_t number);

}  // namespace dashview
