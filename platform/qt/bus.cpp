#include "platform/qt/bus.h"

#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <QFile>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/messages_internal.h"
#include "platform/qt/qt_window.h"
#include "platform/window_internal.h"

static void InitDbusResources() {
    Q_INIT_RESOURCE(dbus_interfaces);
}

namespace dashview {
namespace {

const QString kWindowPath = QStringLiteral("/org/dashview/Window");
const QString kWindowInterface = QStringLiteral("org.dashview.Window1");
const QString kBroadcastPath = QStringLiteral("/org/dashview/Broadcast");
const QString kBroadcastInterface = QStringLiteral("org.dashview.Broadcast1");
const QString kServicePrefix = QStringLiteral("org.dashview.Window.");
constexpr int kLongestMessageName = 255;

// The <interface> elements of an introspection file shipped with the program.
QString InterfaceXml(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    qsizetype begin = text.indexOf(QStringLiteral("<interface"));
    qsizetype end = text.lastIndexOf(QStringLiteral("</interface>"));
    if (begin < 0 || end < begin) return {};
    return text.mid(begin, end + 12 - begin);
}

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

void IgnoredMessage(const QString& name, uint32_t number) {
    std::u16string text = FromQString(name.left(kLongestMessageName));
    DebugPrint(u"Bus message ignored (name=\"%s\", number=%u)\r\n", text.c_str(), number);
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

MessageId AcceptForeignMessage(const QString& name, uint32_t number) {
    if (!name.isEmpty()) {
        MessageId id = 0;
        if (number == 0 && name.size() <= kLongestMessageName) {
            id = FindRegisteredMessage(FromQString(name));
        }
        if (id == 0) IgnoredMessage(name, number);
        return id;
    }
    // By number: WM_CLOSE and the programs' own range (WM_USER up to the registered ones).
    if (number == kWmClose || (number >= kWmUser && number < kFirstRegisteredMessage)) {
        return number;
    }
    IgnoredMessage(name, number);
    return 0;
}

// The window object on the window's own connection.
class WindowExport : public QDBusVirtualObject {
  public:
    WindowExport(uint64_t windowId, QString connectionName, QDBusConnection connection)
        : windowId_(windowId), connectionName_(std::move(connectionName)), connection_(connection) {
        connection_.registerVirtualObject(kWindowPath, this, QDBusConnection::SingleNode);
    }
    ~WindowExport() override {
        connection_.unregisterObject(kWindowPath);
        QDBusConnection::disconnectFromBus(connectionName_);
    }

    // Gives up the old name and claims the new one; false when another program has it.
    bool Claim(const QString& service) {
        if (service == service_) return true;
        if (!service_.isEmpty()) connection_.interface()->unregisterService(service_);
        service_.clear();
        if (service.isEmpty()) return true;
        auto reply = connection_.interface()->registerService(
            service, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
            std::u16string name = FromQString(service);
            DebugPrint(u"Bus name %s is taken: the window is reachable only here\r\n",
                       name.c_str());
            return false;
        }
        service_ = service;
        return true;
    }

    QString introspect(const QString&) const override {
        return InterfaceXml(QStringLiteral(":/dashview/dbus/org.dashview.Window1.xml"));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        Window* window = WindowById(windowId_);
        // Introspection, Peer and Properties are answered by the bus library.
        if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus."))) return false;
        if (message.interface() != kWindowInterface && !message.interface().isEmpty()) {
            return Fail(message, connection, QDBusError::UnknownInterface);
        }
        const QString member = message.member();
        const QString signature = message.signature();
        const QList<QVariant> args = message.arguments();
        if (member == QLatin1String("Post") && signature == QLatin1String("suui")) {
            MessageId id = AcceptForeignMessage(args[0].toString(), args[1].toUInt());
            if (id != 0 && window) window->PostMessage(id, args[2].toUInt(), args[3].toInt());
            if (message.isReplyRequired()) connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("CopyData") && signature == QLatin1String("tay")) {
            QByteArray bytes = args[1].toByteArray();
            int32_t result = 0;
            if (window && !window->IsDestroyed()) {
                CopyData data{
                    args[0].toULongLong(),
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size()))};
                result = DispatchMessage(*window, WindowMessage{kWmCopyData, 0, 0, &data});
            }
            connection.send(message.createReply(QVariant::fromValue(static_cast<int>(result))));
            return true;
        }
        if (member == QLatin1String("Activate") && signature.isEmpty()) {
            if (window) window->SetForeground();
            if (message.isReplyRequired()) connection.send(message.createReply());
            return true;
        }
        bool known = member == QLatin1String("Post") || member == QLatin1String("CopyData") ||
                     member == QLatin1String("Activate");
        if (known) IgnoredMessage(member + QLatin1Char('(') + signature + QLatin1Char(')'), 0);
        return Fail(message, connection,
                    known ? QDBusError::InvalidSignature : QDBusError::UnknownMethod);
    }

  private:
    static bool Fail(const QDBusMessage& message, const QDBusConnection& connection,
                     QDBusError::ErrorType type) {
        if (message.isReplyRequired()) {
            connection.send(message.createErrorReply(
                type,
                QStringLiteral("%1 is not part of %2").arg(message.member(), kWindowInterface)));
        }
        return true;
    }

    uint64_t windowId_;
    QString connectionName_;
    QDBusConnection connection_;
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
    : address_(std::move(address)), connection_(connection) {
    connection_.connect(QString(), kBroadcastPath, kBroadcastInterface, QStringLiteral("Message"),
                        this, SLOT(OnBroadcastSignal(QDBusMessage)));
    SetBroadcastTransport([this](MessageId message, WParam wParam, LParam lParam) {
        return SendBroadcast(message, wParam, lParam);
    });
}

Bus::~Bus() {
    SetBroadcastTransport(nullptr);
    // One round trip to the bus: everything sent before it (a last broadcast, a WM_CLOSE) has
    // reached the bus when the answer comes back, so nothing is lost when the program ends.
    connection_.interface()->isServiceRegistered(connection_.baseService());
    exports_.clear();
    connection_.disconnect(QString(), kBroadcastPath, kBroadcastInterface,
                           QStringLiteral("Message"), this, SLOT(OnBroadcastSignal(QDBusMessage)));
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

bool Bus::CopyData(const std::u16string& title, uint64_t dwData, std::span<const uint8_t> bytes,
                   int32_t* result, uint32_t timeoutMs) {
    QString service = WindowServiceName(title);
    if (service.isEmpty()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, kWindowPath, kWindowInterface,
                                                       QStringLiteral("CopyData"));
    call.setAutoStartService(false);
    call << static_cast<qulonglong>(dwData)
         << QByteArray(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()));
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

bool Bus::SendBroadcast(MessageId message, WParam wParam, LParam lParam) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kBroadcastPath, kBroadcastInterface, QStringLiteral("Message"));
    MessageArguments(signal, message, wParam, lParam);
    return connection_.send(signal);
}

void Bus::OnBroadcastSignal(const QDBusMessage& message) {
    // This program's own broadcasts were delivered here when they were sent.
    if (message.service() == connection_.baseService()) return;
    if (message.signature() != QLatin1String("suui")) {
        IgnoredMessage(QStringLiteral("Message(") + message.signature() + QLatin1Char(')'), 0);
        return;
    }
    const QList<QVariant> args = message.arguments();
    MessageId id = AcceptForeignMessage(args[0].toString(), args[1].toUInt());
    if (id != 0) DeliverBroadcastLocally(id, args[2].toUInt(), args[3].toInt());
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
        found = exports_.emplace(id, std::make_unique<WindowExport>(id, name, connection)).first;
    }
    found->second->Claim(service);
}

void Bus::Unexport(Window& window) {
    exports_.erase(window.Internal().id);
}

}  // namespace dashview
