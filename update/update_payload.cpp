#include "update/update_payload.h"

#include "platform/debug_print.h"

namespace dashview {
namespace {

constexpr uint8_t kRecordStart = 'S';
constexpr uint16_t kLineEnd = ('\r' << 8) | '\n';

uint8_t DigitValue(uint8_t c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - 48);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 55);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 87);
    return c;
}

PayloadCheck Fault(PayloadFault fault, size_t unit, uint8_t count = 0) {
    return PayloadCheck{fault, unit * 2, count};
}

}  // namespace

uint8_t hexPairToByte(uint16_t unit) {
    return static_cast<uint8_t>(DigitValue(static_cast<uint8_t>(unit >> 8)) * 16 +
                                DigitValue(static_cast<uint8_t>(unit & 0xFF)));
}

uint16_t PayloadUnit(std::span<const uint8_t> swapped, size_t index) {
    // Swapped in place, the first character of the pair is the unit's second byte.
    return static_cast<uint16_t>((swapped[2 * index + 1] << 8) | swapped[2 * index]);
}

size_t RecordUnits(std::span<const uint8_t> swapped, size_t pos, PayloadCheck* check) {
    const size_t units = swapped.size() / 2;
    if (pos >= units || (PayloadUnit(swapped, pos) >> 8) != kRecordStart) {
        *check = Fault(PayloadFault::NotARecord, pos);
        return 0;
    }
    if (pos + 1 >= units) {
        *check = Fault(PayloadFault::CountPastEnd, pos);
        return 0;
    }
    const uint8_t count = hexPairToByte(PayloadUnit(swapped, pos + 1));
    if (count > kMaxRecordCount) {
        *check = Fault(PayloadFault::CountTooLarge, pos, count);
        return 0;
    }
    const size_t length = static_cast<size_t>(count) + 3;
    if (length > units - pos) {
        *check = Fault(PayloadFault::CountPastEnd, pos, count);
        return 0;
    }
    if (PayloadUnit(swapped, pos + length - 1) != kLineEnd) {
        *check = Fault(PayloadFault::NoLineEnd, pos, count);
        return 0;
    }
    return length;
}

PayloadCheck CheckSwappedPayload(std::span<const uint8_t> swapped) {
    if (swapped.empty()) return Fault(PayloadFault::Empty, 0);
    if (swapped.size() % 2 != 0) return PayloadCheck{PayloadFault::OddLength, swapped.size(), 0};
    const size_t units = swapped.size() / 2;
    PayloadCheck check;
    for (size_t pos = 0; pos < units;) {
        const size_t length = RecordUnits(swapped, pos, &check);
        if (length == 0) return check;
        pos += length;
    }
    return check;
}

void ReportPayloadFault(const PayloadCheck& check) {
    const int offset = static_cast<int>(check.offset);
    switch (check.fault) {
        case PayloadFault::None:
            break;
        case PayloadFault::Empty:
            DebugPrint(u"UPDATE payload has no S-record\r\n");
            break;
        case PayloadFault::OddLength:
            DebugPrint(u"UPDATE payload length %d is odd\r\n", offset);
            break;
        case PayloadFault::NotARecord:
            DebugPrint(u"UPDATE payload: no S-record at byte %d\r\n", offset);
            break;
        case PayloadFault::CountPastEnd:
            DebugPrint(u"UPDATE payload: the record at byte %d runs past the end\r\n", offset);
            break;
        case PayloadFault::CountTooLarge:
            DebugPrint(u"UPDATE payload: count %d of the record at byte %d is above 43\r\n",
                       static_cast<int>(check.count), offset);
            break;
        case PayloadFault::NoLineEnd:
            DebugPrint(u"UPDATE payload: the record at byte %d does not end with CR LF\r\n",
                       offset);
            break;
    }
}

size_t BuildUpdateBlock(std::span<const uint8_t> swapped, size_t pos,
                        uint8_t (&out)[kMaxUpdateBlock]) {
    PayloadCheck check;
    if (RecordUnits(swapped, pos, &check) == 0) return 0;
    const uint16_t type = PayloadUnit(swapped, pos);
    const uint8_t count = hexPairToByte(PayloadUnit(swapped, pos + 1));
    out[0] = static_cast<uint8_t>(type >> 8);
    out[1] = static_cast<uint8_t>(type & 0xFF);
    out[2] = count;
    for (size_t i = 0; i < count; ++i)
        out[3 + i] = hexPairToByte(PayloadUnit(swapped, pos + 2 + i));
    return static_cast<size_t>(count) + 3;
}

}  // namespace dashview
