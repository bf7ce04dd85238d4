#include "link/accept_frame.h"

#include "link/framing.h"
#include "link/trip_record.h"
#include "platform/debug_print.h"

namespace dashview {

bool AcceptFrame(std::span<const uint8_t> frame, PacketRing& ring, MessageTarget* target) {
    FrameInfo info;
    if (!ParseFrame(frame, &info)) return false;
    if (!info.CrcGood()) {
        DebugPrint(u"CRC16 is not different(%4x/%x%x)\r\n", static_cast<unsigned>(info.computedCrc),
                   static_cast<unsigned>(info.receivedCrc >> 8),
                   static_cast<unsigned>(info.receivedCrc & 0xFF));
        return false;
    }
    uint8_t work[kRecordWorkSize];
    size_t recordLength = UnescapeFrame(frame, work);
    ring.Push(std::span<const uint8_t>(work, recordLength));
    if (target != nullptr) target->PostMessage(kWmTripPacket, 0, 0);
    return true;
}

}  // namespace dashview
