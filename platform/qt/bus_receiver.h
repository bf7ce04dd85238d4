#pragma once
// Inside platform/: what arrives from the message bus. It is handled on the bus library's own
// thread, the one that reads the connections: every incoming message is read, answered and
// freed there. (The bus library turns a connection's reading off while more than about 63 MB of
// its messages are alive, and on again when they are freed; freed on another thread, the switch
// fails and the connection never reads again.) What a window must do goes to the UI thread as a
// queued message.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "platform/messages.h"

namespace dashview {

// The bus names, paths and interfaces of the contract.
extern const QString kWindowPath;
extern const QString kWindowInterface;
extern const QString kBroadcastPath;
extern const QString kBroadcastInterface;
extern const QString kServicePrefix;
extern const QString kStatusInterface;
extern const QString kPropertiesInterface;

// The longest message name a peer may send, in UTF-8 bytes; longer ones are ignored.
constexpr int kLongestMessageName = 255;
// The most bytes a CopyData call may carry; a larger one is answered with an error.
constexpr qsizetype kCopyDataLimit = 64 * 1024;

// A message from another program: its id here, or 0 when it is to be ignored (a name not
// registered in this program or longer than kLongestMessageName, or a number outside what
// programs may send each other). Any thread.
MessageId AcceptForeignMessage(const QString& name, uint32_t number);

// Deletes an object of the bus thread before it returns: on the UI thread (the caller), after
// what is queued for it on the bus thread (the bus library, on its own thread, waits for the
// news that an object it served is gone, so it cannot be deleted there).
void RetireBusObject(QObject* object);

class BusReceiver : public QObject {
    Q_OBJECT
  public:
    // ownService: this program's own connection, whose broadcasts were delivered here already.
    explicit BusReceiver(QString ownService);
    ~BusReceiver() override;

    // Whether a window name (org.dashview.Window.T) has an owner, as the bus last told. Any thread.
    bool HasOwner(const QString& service) const;
    // The names with an owner, as ListNames answered after the changes were asked for.
    void TakeNameList(const QStringList& names);

    // A call whose answer comes from the UI thread: kept here until Answer. False when too many
    // wait already (then the caller answers with an error).
    bool Keep(const QDBusConnection& connection, const QDBusMessage& call, uint64_t* id);
    // Sends the answer of a kept call (from any thread: it is carried to the bus thread).
    void AnswerLater(uint64_t id, int32_t result);
    // Forgets the calls still kept, unanswered (bus thread, before the receiver goes).
    void DropKept();

  public slots:
    void OnBroadcastSignal(const QDBusMessage& message);
    void OnNameOwnerChanged(const QDBusMessage& message);

  private:
    void Answer(uint64_t id, int32_t result);

    const QString ownService_;

    // Written on the bus thread (and once at the start), read anywhere.
    mutable std::mutex namesLock_;
    QHash<QString, bool> names_;  // whether it has an owner

    // Broadcasts on their way to the UI thread: as many as a window's posts at most.
    std::atomic<uint32_t> broadcastsWaiting_{0};
    std::atomic<bool> droppingBroadcasts_{false};

    // The bus thread only.
    std::map<uint64_t, std::pair<QDBusConnection, QDBusMessage>> kept_;
    uint64_t nextKept_ = 1;
};

// The properties of org.dashview.Status1 with the given names (StatusChange bits), as a{sv}.
QVariantMap StatusProperties(unsigned which);

// The window object /org/dashview/Window on a window's own connection (bus thread).
class WindowObject : public QDBusVirtualObject {
  public:
    WindowObject(uint64_t windowId, BusReceiver& receiver)
        : windowId_(windowId), receiver_(receiver) {}

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  private:
    void ServeCopyData(const QDBusMessage& message, const QDBusConnection& connection);
    // org.freedesktop.DBus.Properties of the status, when this window publishes it.
    bool ServeProperties(const QDBusMessage& message, const QDBusConnection& connection);

    uint64_t windowId_;
    BusReceiver& receiver_;
};

}  // namespace dashview
