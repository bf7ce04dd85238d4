#include "platform/qt/bus_receiver.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QFile>
#include <QMetaObject>
#include <QThread>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/debug_print.h"
#include "platform/messages_internal.h"
#include "platform/qt/qt_window.h"
#include "platform/status_internal.h"
#include "platform/window_internal.h"

namespace dashview {

const QString kWindowPath = QStringLiteral("/org/dashview/Window");
const QString kWindowInterface = QStringLiteral("org.dashview.Window1");
const QString kBroadcastPath = QStringLiteral("/org/dashview/Broadcast");
const QString kBroadcastInterface = QStringLiteral("org.dashview.Broadcast1");
const QString kServicePrefix = QStringLiteral("org.dashview.Window.");
const QString kStatusInterface = QStringLiteral("org.dashview.Status1");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

namespace {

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

// UTF-8 bytes of a name, counted no further than limit + 1.
qsizetype Utf8Length(const QString& name, qsizetype limit) {
    if (name.size() > limit) return name.size();  // every unit is at least one byte
    return name.toUtf8().size();
}

void IgnoredMessage(const QString& name, uint32_t number) {
    if (name.size() > kLongestMessageName) {
        DebugPrint(u"Bus message ignored (a name of %u units, number=%u)\r\n",
                   static_cast<unsigned>(name.size()), number);
        return;
    }
    std::u16string text = FromQString(name);
    DebugPrint(u"Bus message ignored (name=\"%s\", number=%u)\r\n", text.c_str(), number);
}

// Whether the arguments are exactly of these types: what the bus library makes of the
// signatures of the contract (s QString, u uint, i int, t qulonglong, ay QByteArray).
bool ArgumentsAre(const QList<QVariant>& args, std::initializer_list<QMetaType::Type> types) {
    if (args.size() != static_cast<qsizetype>(types.size())) return false;
    auto type = types.begin();
    for (const QVariant& arg : args) {
        if (arg.metaType().id() != *type++) return false;
    }
    return true;
}

constexpr std::initializer_list<QMetaType::Type> kMessageArguments = {
    QMetaType::QString, QMetaType::UInt, QMetaType::UInt, QMetaType::Int};

// The bus thread reads no further what no peer may send: a name longer than a message name.
bool NameFits(const QString& name, uint32_t number) {
    if (Utf8Length(name, kLongestMessageName) <= kLongestMessageName) return true;
    IgnoredMessage(name, number);
    return false;
}

bool ReplyError(const QDBusMessage& message, const QDBusConnection& connection,
                QDBusError::ErrorType type, const QString& why) {
    if (message.isReplyRequired()) connection.send(message.createErrorReply(type, why));
    return true;
}

}  // namespace

MessageId AcceptForeignMessage(const QString& name, uint32_t number) {
    if (!name.isEmpty()) {
        MessageId id = 0;
        if (number == 0 && Utf8Length(name, kLongestMessageName) <= kLongestMessageName) {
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

void RetireBusObject(QObject* object) {
    // Deleted here and now, not later: the bus is often let go as the program ends, when no
    // event loop runs again on this thread. The bus thread hands the object over first, after
    // what it still has queued for it (answers on their way), and frees the calls it kept.
    QThread* bus = object->thread();
    if (bus != QThread::currentThread() && bus->isRunning()) {
        QThread* here = QThread::currentThread();
        QMetaObject::invokeMethod(
            object,
            [object, here] {
                if (auto* receiver = qobject_cast<BusReceiver*>(object)) receiver->DropKept();
                object->moveToThread(here);
            },
            Qt::BlockingQueuedConnection);
    }
    delete object;
}

BusReceiver::BusReceiver(QString ownService) : ownService_(std::move(ownService)) {}

BusReceiver::~BusReceiver() = default;

void BusReceiver::DropKept() {
    kept_.clear();
}

bool BusReceiver::HasOwner(const QString& service) const {
    std::lock_guard<std::mutex> g(namesLock_);
    return names_.value(service, false);
}

// The list answers a call made after the changes were asked for, so a change seen here is as
// new as the list or newer (changes are handled in order): the list fills in only the names no
// change has been seen of.
void BusReceiver::TakeNameList(const QStringList& names) {
    std::lock_guard<std::mutex> g(namesLock_);
    for (const QString& name : names) {
        if (name.startsWith(kServicePrefix) && !names_.contains(name)) names_.insert(name, true);
    }
}

void BusReceiver::OnNameOwnerChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (!ArgumentsAre(args, {QMetaType::QString, QMetaType::QString, QMetaType::QString})) return;
    const QString name = args[0].toString();
    if (!name.startsWith(kServicePrefix)) return;
    std::lock_guard<std::mutex> g(namesLock_);
    names_.insert(name, !args[2].toString().isEmpty());
}

void BusReceiver::OnBroadcastSignal(const QDBusMessage& message) {
    // This program's own broadcasts were delivered here when they were sent.
    if (message.service() == ownService_) return;
    const QList<QVariant> args = message.arguments();
    if (!ArgumentsAre(args, kMessageArguments)) {
        IgnoredMessage(QStringLiteral("Message(") + message.signature() + QLatin1Char(')'), 0);
        return;
    }
    const QString name = args[0].toString();
    const uint32_t number = args[1].toUInt();
    if (!NameFits(name, number)) return;
    uint32_t waiting = broadcastsWaiting_.load();
    do {
        if (waiting >= kPostedQueueLimit) {
            if (!droppingBroadcasts_.exchange(true)) {
                DebugPrint(u"Broadcasts from the bus dropped: %u wait already\r\n",
                           kPostedQueueLimit);
            }
            return;
        }
    } while (!broadcastsWaiting_.compare_exchange_weak(waiting, waiting + 1));
    // Names become numbers on the UI thread, where the program registers them.
    QueuedMessage broadcast;
    broadcast.programTask = [this, name, number, wParam = args[2].toUInt(),
                             lParam = args[3].toInt()] {
        if (broadcastsWaiting_.fetch_sub(1) == 1) droppingBroadcasts_ = false;
        MessageId id = AcceptForeignMessage(name, number);
        if (id != 0) DeliverBroadcastLocally(id, wParam, lParam);
    };
    if (!PostToBackend(std::move(broadcast))) --broadcastsWaiting_;
}

bool BusReceiver::Keep(const QDBusConnection& connection, const QDBusMessage& call, uint64_t* id) {
    if (kept_.size() >= kPostedQueueLimit) return false;
    *id = nextKept_++;
    kept_.emplace(*id, std::make_pair(connection, call));
    return true;
}

void BusReceiver::AnswerLater(uint64_t id, int32_t result) {
    QMetaObject::invokeMethod(
        this, [this, id, result] { Answer(id, result); }, Qt::QueuedConnection);
}

void BusReceiver::Answer(uint64_t id, int32_t result) {
    auto found = kept_.find(id);
    if (found == kept_.end()) return;
    auto& [connection, call] = found->second;
    connection.send(call.createReply(QVariant::fromValue(static_cast<int>(result))));
    kept_.erase(found);
}

// Every property of the status; the signalled ones when which has their bits.
constexpr unsigned kAllStatus = ~0u;

QVariantMap StatusProperties(unsigned which) {
    const StatusValues values = CurrentStatus();
    QVariantMap map;
    if (which & kStatusLink) map.insert(QStringLiteral("LinkUp"), values.linkUp);
    if (which & kStatusModel)
        map.insert(QStringLiteral("Model"), QVariant::fromValue(static_cast<uchar>(values.model)));
    if (which & kStatusVersion)
        map.insert(QStringLiteral("BoardVersion"), ToQString(values.boardVersion));
    if (which == kAllStatus) {
        map.insert(QStringLiteral("RecordsDecoded"),
                   QVariant::fromValue(static_cast<qulonglong>(values.recordsDecoded)));
        map.insert(QStringLiteral("LastRecordTime"),
                   QVariant::fromValue(static_cast<qulonglong>(values.lastRecordUs)));
    }
    return map;
}

QString WindowObject::introspect(const QString&) const {
    QString xml = InterfaceXml(QStringLiteral(":/dashview/dbus/org.dashview.Window1.xml"));
    if (windowId_ == StatusWindowId())
        xml += InterfaceXml(QStringLiteral(":/dashview/dbus/org.dashview.Status1.xml"));
    return xml;
}

bool WindowObject::ServeProperties(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    const QString interface = args.value(0).toString();
    const bool ours = interface == kStatusInterface;
    if (member == QLatin1String("GetAll") && ArgumentsAre(args, {QMetaType::QString})) {
        // Every other interface of the object has no properties.
        QVariantMap all = ours ? StatusProperties(kAllStatus) : QVariantMap();
        if (message.isReplyRequired()) connection.send(message.createReply(QVariant(all)));
        return true;
    }
    if (member == QLatin1String("Get") &&
        ArgumentsAre(args, {QMetaType::QString, QMetaType::QString})) {
        const QVariantMap all = StatusProperties(kAllStatus);
        const QString name = args[1].toString();
        if (!ours || !all.contains(name)) {
            return ReplyError(
                message, connection, QDBusError::UnknownProperty,
                interface + QLatin1Char('.') + name + QStringLiteral(" is no property"));
        }
        if (message.isReplyRequired())
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
        return true;
    }
    if (member == QLatin1String("Set")) {
        return ReplyError(message, connection, QDBusError::PropertyReadOnly,
                          QStringLiteral("the properties of ") + kStatusInterface +
                              QStringLiteral(" are read-only"));
    }
    return ReplyError(message, connection, QDBusError::UnknownMethod,
                      member + QStringLiteral(" is not part of ") + kPropertiesInterface);
}

bool WindowObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.interface() == kPropertiesInterface && windowId_ == StatusWindowId())
        return ServeProperties(message, connection);
    // Introspection, Peer and Properties are answered by the bus library.
    if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus."))) return false;
    if (message.interface() != kWindowInterface && !message.interface().isEmpty()) {
        return ReplyError(message, connection, QDBusError::UnknownInterface,
                          message.member() + QStringLiteral(" is not part of ") + kWindowInterface);
    }
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    if (member == QLatin1String("Post") && ArgumentsAre(args, kMessageArguments)) {
        const QString name = args[0].toString();
        const uint32_t number = args[1].toUInt();
        if (NameFits(name, number)) {
            // Names become numbers on the UI thread, where the program registers them.
            QueuedMessage post;
            post.windowId = windowId_;
            // A number is known here already (a post of it may merge with the one before).
            post.message = WindowMessage{name.isEmpty() ? number : 0, args[2].toUInt(),
                                         args[3].toInt(), nullptr};
            post.task = [name, number, wParam = args[2].toUInt(),
                         lParam = args[3].toInt()](Window& window) {
                MessageId id = AcceptForeignMessage(name, number);
                if (id != 0) DispatchMessage(window, WindowMessage{id, wParam, lParam, nullptr});
                return 0;
            };
            PostToWindow(std::move(post));
        }
        if (message.isReplyRequired()) connection.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("CopyData") &&
        ArgumentsAre(args, {QMetaType::ULongLong, QMetaType::QByteArray})) {
        ServeCopyData(message, connection);
        return true;
    }
    if (member == QLatin1String("Activate") && args.isEmpty()) {
        QueuedMessage activate;
        activate.windowId = windowId_;
        activate.task = [](Window& window) {
            window.SetForeground();
            return 0;
        };
        PostToWindow(std::move(activate));
        if (message.isReplyRequired()) connection.send(message.createReply());
        return true;
    }
    bool known = member == QLatin1String("Post") || member == QLatin1String("CopyData") ||
                 member == QLatin1String("Activate");
    if (known) {
        IgnoredMessage(member + QLatin1Char('(') + message.signature() + QLatin1Char(')'), 0);
    }
    return ReplyError(message, connection,
                      known ? QDBusError::InvalidSignature : QDBusError::UnknownMethod,
                      member + QStringLiteral(" is not part of ") + kWindowInterface);
}

void WindowObject::ServeCopyData(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> args = message.arguments();
    const QByteArray bytes = args[1].toByteArray();
    if (bytes.size() > kCopyDataLimit) {
        DebugPrint(u"CopyData of %u bytes refused (at most %u)\r\n",
                   static_cast<unsigned>(bytes.size()), static_cast<unsigned>(kCopyDataLimit));
        ReplyError(message, connection, QDBusError::LimitsExceeded,
                   QStringLiteral("CopyData carries at most %1 bytes").arg(kCopyDataLimit));
        return;
    }
    uint64_t kept = 0;
    if (message.isReplyRequired() && !receiver_.Keep(connection, message, &kept)) {
        ReplyError(message, connection, QDBusError::LimitsExceeded,
                   QStringLiteral("too many CopyData calls wait for an answer"));
        return;
    }
    // The window procedure sees the bytes on the UI thread; the call stays here.
    auto data = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    const uint64_t dwData = args[0].toULongLong();
    QueuedMessage call;
    call.windowId = windowId_;
    call.message = WindowMessage{kWmCopyData, 0, 0, nullptr};
    call.task = [data, dwData](Window& window) {
        CopyData copy{dwData, std::span<const uint8_t>(data->data(), data->size())};
        return DispatchMessage(window, WindowMessage{kWmCopyData, 0, 0, &copy});
    };
    BusReceiver* receiver = &receiver_;
    if (kept != 0)
        call.answered = [receiver, kept](int32_t result) { receiver->AnswerLater(kept, result); };
    if (!PostToWindow(std::move(call)) && kept != 0) receiver_.AnswerLater(kept, 0);
}

}  // namespace dashview
