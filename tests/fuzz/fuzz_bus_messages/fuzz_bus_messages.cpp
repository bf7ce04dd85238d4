// Any bytes as messages from the bus: a call to the window object, a broadcast and a bare
// (name, number) pair go through what reads them on the bus thread, and what that queues for
// the window reaches its procedure on the UI thread (the local window system, pumped here).
// Nothing may crash, a message the window receives must be one a peer may send, and the
// window's procedure sees CopyData only within its limit.
//
// Input: byte 0 picks the member, byte 1 the interface, byte 2 the argument kinds (two bits
// each: a text, a number, a byte array or a 64-bit number, up to four), then the arguments'
// bytes, each a length byte and that many bytes (numbers little-endian).
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/messages.h"
#include "platform/qt/bus_receiver.h"
#include "platform/window.h"
#include "platform/window_internal.h"
#include "platform/window_system.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace dashview;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    QByteArray Chunk() {
        size_t length = at < size ? data[at++] : 0;
        if (length > size - at) length = size - at;
        QByteArray bytes(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length));
        at += length;
        return bytes;
    }
    uint64_t Number() {
        QByteArray bytes = Chunk();
        uint64_t value = 0;
        for (qsizetype i = bytes.size(); i-- > 0;) value = value << 8 | uint8_t(bytes[i]);
        return value;
    }
};

struct Harness {
    std::unique_ptr<Window> window;
    std::unique_ptr<BusReceiver> receiver;
    std::unique_ptr<WindowObject> object;
    QDBusConnection connection{QStringLiteral("not connected")};

    Harness() {
        StartWindowSystem(WindowBackend::Local);
        RegisterWindowMessage(u"WM_SH_TRIPSHOW");
        RegisterWindowMessage(u"WM_SH_TRIPDISPLAY");
        window =
            Window::Create(WindowOptions{u"TRIP"}, [](Window&, const WindowMessage& m, int32_t&) {
                bool fromPeer = m.message == kWmClose || m.message == kWmCopyData ||
                                m.message == kWmDestroy || m.message == kWmPaint ||
                                m.message == kWmActivate ||
                                (m.message >= kWmUser && m.message < kFirstRegisteredMessage) ||
                                !RegisteredMessageName(m.message).empty();
                fuzz::Require(fromPeer);
                fuzz::Require(m.message != kWmCopyData ||
                              (m.copyData &&
                               m.copyData->bytes.size() <= static_cast<size_t>(kCopyDataLimit)));
                return false;  // no default handling: WM_CLOSE would end the window
            });
        receiver = std::make_unique<BusReceiver>(QStringLiteral(":1.1"));
        object = std::make_unique<WindowObject>(window->Internal().id, *receiver);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    static Harness harness;
    if (size < 3) return 0;
    static const char* const kMembers[] = {"Post", "CopyData", "Activate", "Explode"};
    static const char* const kInterfaces[] = {"org.dashview.Window1", "", "org.other.Thing",
                                              "org.freedesktop.DBus.Peer"};
    Reader in{data, size, 3};
    QList<QVariant> args;
    for (int i = 0; i < 4 && in.at < size; ++i) {
        switch ((data[2] >> (2 * i)) & 3) {
            case 0:
                args << QString::fromUtf8(in.Chunk());
                break;
            case 1:
                args << static_cast<uint>(in.Number());
                break;
            case 2:
                args << in.Chunk();
                break;
            default:
                args << static_cast<qulonglong>(in.Number());
                break;
        }
    }
    // The same arguments as a call, as a broadcast, and as a bare name and number.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.dashview.Window.TRIP"), kWindowPath,
        QString::fromLatin1(kInterfaces[data[1] & 3]), QString::fromLatin1(kMembers[data[0] & 3]));
    call.setArguments(args);
    harness.object->handleMessage(call, harness.connection);

    QDBusMessage signal =
        QDBusMessage::createSignal(kBroadcastPath, kBroadcastInterface, QStringLiteral("Message"));
    if (args.size() == 4 && (data[0] & 4)) args[3] = static_cast<int>(args[3].toUInt());
    signal.setArguments(args);
    harness.receiver->OnBroadcastSignal(signal);

    if (!args.isEmpty()) AcceptForeignMessage(args[0].toString(), args.value(1).toUInt());
    PumpMessages();
    return 0;
}
