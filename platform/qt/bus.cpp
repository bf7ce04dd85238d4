#include "platform/qt/bus.h"

#include <QDBusConnectionInterface>
#include <QThread>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/messages_internal.h"
#include "platform/qt/bus_receiver.h"
#include "platform/qt/qt_window.h"
#include "platform/status_internal.h"
#include "platform/window_internal.h"

static void InitDbusResources() {
    Q_INIT_RESOURCE(dbus_interfaces);
}

namespace dashview {
namespace {

// Which bus: DASHVIEW_BUS=system, or the session bus (by its address, read now, so that every
// start of the window system sees the current one).
QDBusConnection OpenConnection(const QString& name, QString& address) {
    const char* which = std::getenv("DASHVIEW_BUS");
    bool system = which && std::string_view(which) == "system";
    const char* env = std::getenv(system ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS");
    if (env && *env) {
        address = QString::fromUtf8(env);
        return QDBusConnection::connectToBus(address, name);
    }
    address.clear();
    return QDBusConnection::connectToBus(
        system ? QDBusConnection::SystemBus : QDBusConnection::SessionBus, name);
}

QDBusConnection OpenSameBus(const QString& address, const QString& name) {
    if (!address.isEmpty()) return QDBusConnection::connectToBus(address, name);
    const char* which = std::getenv("DASHVIEW_BUS");
    bool system = which && std::string_view(which) == "system";
    return QDBusConnection::connectToBus(
        system ? QDBusConnection::SystemBus : QDBusConnection::SessionBus, name);
}

}  // namespace

QString WindowServiceName(const std::u16string& title) {
    if (title.empty() || title.size() > 200) return {};
    if (title[0] >= u'0' && title[0] <= u'9') return {};
    for (char16_t c : title) {
        bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                  (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!ok) return {};
    }
    return kServicePrefix + ToQString(title);
}

// A window's own connection (UI thread): it owns the window's name, and its window object
// serves calls on the bus thread.
class WindowExport {
  public:
    WindowExport(uint64_t windowId, QString connectionName, QDBusConnection connection,
                 BusReceiver& receiver)
        : connectionName_(std::move(connectionName)),
          connection_(connection),
          object_(new WindowObject(windowId, receiver)) {
        object_->moveToThread(receiver.thread());
        connection_.registerVirtualObject(kWindowPath, object_, QDBusConnection::SingleNode);
    }
    ~WindowExport() {
        // Once unregistered no call reaches the object; one being served finishes first.
        connection_.unregisterObject(kWindowPath);
        RetireBusObject(object_);
        QDBusConnection::disconnectFromBus(connectionName_);
    }
    WindowExport(const WindowExport&) = delete;
    WindowExport& operator=(const WindowExport&) = delete;

    // A signal from the window's object, sent by the connection that owns its name.
    bool Send(const QDBusMessage& signal) { return connection_.send(signal); }

    // Gives up the old name and claims the new one; false when it cannot be had.
    bool Claim(const QString& service) {
        if (service == service_) return true;
        if (!service_.isEmpty()) connection_.interface()->unregisterService(service_);
        service_.clear();
        if (service.isEmpty()) return true;
        auto reply = connection_.interface()->registerService(
            service, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            service_ = service;
            return true;
        }
        ReportTaken(service, reply.isValid() ? QString() : reply.error().name());
        return false;
    }

  private:
    // Who has the name, or why the bus refused it.
    void ReportTaken(const QString& service, const QString& refusal) {
        std::u16string name = FromQString(service);
        if (!refusal.isEmpty()) {
            std::u16string why = FromQString(refusal);
            DebugPrint(u"Bus name %s refused (%s): the window is reachable only here\r\n",
                       name.c_str(), why.c_str());
            return;
        }
        QDBusConnectionInterface* bus = connection_.interface();
        QString owner = bus->serviceOwner(service).value();
        auto pid = bus->servicePid(owner);
        std::u16string who = FromQString(owner.isEmpty() ? QStringLiteral("?") : owner);
        DebugPrint(u"Bus name %s is taken by %s (pid %u): the window is reachable only here\r\n",
                   name.c_str(), who.c_str(), pid.isValid() ? pid.value() : 0u);
    }

    QString connectionName_;
    QDBusConnection connection_;
    WindowObject* object_;  // lives on the bus thread
    QString service_;
};

std::unique_ptr<Bus> Bus::Connect() {
    InitDbusResources();
    QString address;
    const QString name = QStringLiteral("dashview");
    QDBusConnection connection = OpenConnection(name, address);
    if (!connection.isConnected()) {
        std::u16string why = FromQString(connection.lastError().message());
        QDBusConnection::disconnectFromBus(name);
        DebugPrint(u"No message bus (%s): this program runs alone\r\n", why.c_str());
        return nullptr;
    }
    return std::unique_ptr<Bus>(new Bus(address, connection));
}

Bus::Bus(QString address, QDBusConnection connection)
    : address_(std::move(address)),
      connection_(connection),
      receiver_(new BusReceiver(connection.baseService())) {
    // The bus library's thread: the one its connection objects live on.
    receiver_->moveToThread(connection_.interface()->thread());
    connection_.connect(QString(), kBroadcastPath, kBroadcastInterface, QStringLiteral("Message"),
                        receiver_, SLOT(OnBroadcastSignal(QDBusMessage)));
    // The owners of the window names: first every change from now on, then the list as it is.
    connection_.connect(QStringLiteral("org.freedesktop.DBus"),
                        QStringLiteral("/org/freedesktop/DBus"),
                        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"),
                        receiver_, SLOT(OnNameOwnerChanged(QDBusMessage)));
    QDBusMessage list = connection_.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    if (list.type() == QDBusMessage::ReplyMessage && list.signature() == QLatin1String("as")) {
        receiver_->TakeNameList(list.arguments().value(0).toStringList());
    }
    SetBroadcastTransport([this](MessageId message, WParam wParam, LParam lParam) {
        return SendBroadcast(message, wParam, lParam);
    });
    SetStatusChangeHook([this](uint64_t windowId, unsigned changed) {
        auto found = exports_.find(windowId);
        if (found == exports_.end()) return;
        QDBusMessage signal = QDBusMessage::createSignal(kWindowPath, kPropertiesInterface,
                                                         QStringLiteral("PropertiesChanged"));
        signal << kStatusInterface << StatusProperties(changed) << QStringList();
        if (!found->second->Send(signal)) DebugPrint(u"PropertiesChanged not sent\r\n");
    });
}

Bus::~Bus() {
    SetBroadcastTransport(nullptr);
    SetStatusChangeHook(nullptr);
    // One round trip to the bus: everything sent before it (a last broadcast, a WM_CLOSE) has
    // reached the bus when the answer comes back, so nothing is lost when the program ends.
    connection_.interface()->isServiceRegistered(connection_.baseService());
    exports_.clear();
    connection_.disconnect(QString(), kBroadcastPath, kBroadcastInterface,
                           QStringLiteral("Message"), receiver_,
                           SLOT(OnBroadcastSignal(QDBusMessage)));
    connection_.disconnect(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), receiver_,
        SLOT(OnNameOwnerChanged(QDBusMessage)));
    // After the answers still on their way to it (they were queued before).
    RetireBusObject(receiver_);
    QDBusConnection::disconnectFromBus(connection_.name());
}

bool Bus::Exists(const std::u16string& title) {
    QString service = WindowServiceName(title);
    if (service.isEmpty()) return false;
    auto reply = connection_.interface()->isServiceRegistered(service);
    return reply.isValid() && reply.value();
}

namespace {

// A registered message travels by its name (number 0), any other by its number.
void MessageArguments(QDBusMessage& call, MessageId message, WParam wParam, LParam lParam) {
    std::u16string name = RegisteredMessageName(message);
    call << ToQString(name) << static_cast<uint>(name.empty() ? message : 0)
         << static_cast<uint>(wParam) << static_cast<int>(lParam);
}

}  // namespace

bool Bus::Post(const std::u16string& title, MessageId message, WParam wParam, LParam lParam) {
    QString service = WindowServiceName(title);
    if (service.isEmpty()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, kWindowPath, kWindowInterface,
                                                       QStringLiteral("Post"));
    call.setAutoStartService(false);
    MessageArguments(call, message, wParam, lParam);
    return connection_.send(call);
}

bool Bus::Activate(const std::u16string& title) {
    QString service = WindowServiceName(title);
    if (service.isEmpty()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, kWindowPath, kWindowInterface,
                                                       QStringLiteral("Activate"));
    call.setAutoStartService(false);
    return connection_.send(call);
}

namespace {

QDBusMessage CopyDataCall(const QString& service, uint64_t dwData, std::span<const uint8_t> bytes) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, kWindowPath, kWindowInterface,
                                                       QStringLiteral("CopyData"));
    call.setAutoStartService(false);
    call << static_cast<qulonglong>(dwData)
         << QByteArray(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()));
    return call;
}

}  // namespace

bool Bus::CopyData(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes,
                   int32_t* result, uint32_t timeoutMs) {
    QString service = WindowServiceName(title);
    if (service.isEmpty()) return false;
    QDBusMessage call = CopyDataCall(service, dwData, bytes);
    auto real =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Get().ToReal(timeoutMs));
    int waitMs = static_cast<int>(std::max<int64_t>(1, real.count()));
    QDBusMessage reply = connection_.call(call, QDBus::Block, waitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("i")) {
        std::u16string why = FromQString(reply.errorName());
        DebugPrint(u"WM_COPYDATA to %s got no answer (%s)\r\n", title.c_str(), why.c_str());
        return false;
    }
    if (result) *result = reply.arguments().value(0).toInt();
    return true;
}

bool Bus::Notify(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes) {
    QString service = WindowServiceName(title);
    if (service.isEmpty() || !receiver_->HasOwner(service)) return false;
    // A call sent this way expects no answer.
    return connection_.send(CopyDataCall(service, dwData, bytes));
}

bool Bus::SendBroadcast(MessageId message, WParam wParam, LParam lParam) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kBroadcastPath, kBroadcastInterface, QStringLiteral("Message"));
    MessageArguments(signal, message, wParam, lParam);
    return connection_.send(signal);
}

void Bus::Export(Window& window) {
    const uint64_t id = window.Internal().id;
    QString service = WindowServiceName(window.Title());
    auto found = exports_.find(id);
    if (found == exports_.end()) {
        if (service.isEmpty()) return;
        QString name = QStringLiteral("dashview-window-%1").arg(nextConnection_++);
        QDBusConnection connection = OpenSameBus(address_, name);
        if (!connection.isConnected()) {
            QDBusConnection::disconnectFromBus(name);
            return;
        }
        found =
            exports_.emplace(id, std::make_unique<WindowExport>(id, name, connection, *receiver_))
                .first;
    }
    found->second->Claim(service);
}

void Bus::Unexport(Window& window) {
    exports_.erase(window.Internal().id);
}

}  // namespace dashview
