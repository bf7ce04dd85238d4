// A peer on the message bus that sends what a test asks of it, as raw D-Bus messages (sizes
// and floods no well-behaved program sends), and prints what came back.
//
//   bus_sender ADDRESS signal NAMEBYTES            a broadcast whose name is NAMEBYTES long
//   bus_sender ADDRESS copydata TITLE BYTES [MORE] CopyData(0, BYTES bytes) to the window TITLE;
//                                                  with MORE, a second array of MORE bytes
//                                                  (a call of signature "tayay"); prints
//                                                  "reply N" or "error NAME"
//   bus_sender ADDRESS post TITLE NAME NUMBER WPARAM COUNT   COUNT posts, sent without waiting
//
// It ends once everything it sent has reached the bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QDBusMessage WindowCall(const char* title, const char* method) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.dashview.Window.") + QString::fromUtf8(title),
        QStringLiteral("/org/dashview/Window"), QStringLiteral("org.dashview.Window1"),
        QString::fromUtf8(method));
    call.setAutoStartService(false);
    return call;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromUtf8(argv[1]), QStringLiteral("sender"));
    if (!bus.isConnected()) return 3;
    const std::string mode = argv[2];
    if (mode == "signal") {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/dashview/Broadcast"),
                                                         QStringLiteral("org.dashview.Broadcast1"),
                                                         QStringLiteral("Message"));
        signal << QString(std::atoi(argv[3]), QLatin1Char('A')) << 0u << 0u << 0;
        if (!bus.send(signal)) return 4;
    } else if (mode == "copydata" && (argc == 5 || argc == 6)) {
        QDBusMessage call = WindowCall(argv[3], "CopyData");
        call << qulonglong(0) << QByteArray(std::atoi(argv[4]), 'B');
        if (argc == 6) call << QByteArray(std::atoi(argv[5]), 'C');
        QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            std::printf("reply %d\n", reply.arguments().value(0).toInt());
        } else {
            std::printf("error %s\n", qPrintable(reply.errorName()));
        }
    } else if (mode == "post" && argc == 8) {
        QDBusMessage call = WindowCall(argv[3], "Post");
        call << QString::fromUtf8(argv[4]) << uint(std::atoi(argv[5])) << uint(std::atoi(argv[6]))
             << 0;
        for (long i = 0, count = std::atol(argv[7]); i < count; ++i) bus.send(call);
    } else {
        return 2;
    }
    // The bus answers in order: once it has answered this, it has everything sent before.
    bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    std::fflush(stdout);
    return 0;
}
