// Arbitrary payloads of the update file through the S-record check and, for every record the
// check lets through, the update block: the checker walks the swapped payload exactly as the
// transfer does, and every block built must be the record's count + 3 bytes within the 46 an
// update-data frame holds. The input is the payload's text; nothing is sent.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "display/trip_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "update/update_payload.h"
#include "update/update_transfer.h"

namespace {

using namespace dashview;
using fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceDebugLines();
    // An exact copy, so that the sanitizer sees any read past the payload.
    std::vector<uint8_t> payload(data, data + size);
    SwapBytePairs(payload.data(), payload.size());
    const std::span<const uint8_t> swapped(payload.data(), payload.size());
    const PayloadCheck check = CheckSwappedPayload(swapped);
    ReportPayloadFault(check);
    Require(check.offset <= size);
    const size_t units = size / 2;
    size_t pos = 0;
    size_t records = 0;
    uint8_t block[kMaxUpdateBlock];
    while (pos < units) {
        PayloadCheck record;
        const size_t length = RecordUnits(swapped, pos, &record);
        const size_t built = BuildUpdateBlock(swapped, pos, block);
        Require(built == length);
        if (length == 0) {
            // The first unsound record is where the whole check stopped (an odd length is
            // refused before any record is looked at).
            if (size % 2 == 0) Require(check.fault == record.fault && check.offset == pos * 2);
            break;
        }
        Require(length >= 3 && length <= kMaxUpdateBlock && pos + length <= units);
        Require(block[0] == 'S' && block[2] == length - 3);
        Require(UpdatePercent(pos, units) >= 0);
        pos += length;
        ++records;
    }
    if (check.fault == PayloadFault::None) Require(records > 0 && pos == units && size % 2 == 0);
    return 0;
}
