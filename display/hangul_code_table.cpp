#include "display/hangul_code_table.h"

#include <array>

namespace dashview {

namespace {

// Every code of the table has a lead byte of 0xA1..0xFE and a trail byte of 0xA0..0xFE; the
// index is a direct array over that square, built once from the table. A table code outside
// the square (none today) makes the index incomplete, and the lookup then scans as before.
constexpr uint16_t kIndexLeadFirst = 0xA1;
constexpr uint16_t kIndexLeadLast = 0xFE;
constexpr uint16_t kIndexTrailFirst = 0xA0;
constexpr uint16_t kIndexTrailLast = 0xFE;
constexpr size_t kIndexTrails = kIndexTrailLast - kIndexTrailFirst + 1;
constexpr size_t kIndexSize = (kIndexLeadLast - kIndexLeadFirst + 1) * kIndexTrails;

// Position of `code` in the index, or kIndexSize when it lies outside the square.
size_t IndexSlot(uint16_t code) {
    const uint16_t lead = code >> 8;
    const uint16_t trail = code & 0xFF;
    if (lead < kIndexLeadFirst || lead > kIndexLeadLast) return kIndexSize;
    if (trail < kIndexTrailFirst || trail > kIndexTrailLast) return kIndexSize;
    return (lead - kIndexLeadFirst) * kIndexTrails + (trail - kIndexTrailFirst);
}

struct HangulCodeIndex {
    std::array<uint16_t, kIndexSize> firstPair;
    bool complete = true;

    HangulCodeIndex() {
        firstPair.fill(kHangulCodeNotFound);
        for (uint16_t i = 0; HangulCodeTable[i].code != kHangulTableEnd; ++i) {
            const size_t slot = IndexSlot(HangulCodeTable[i].code);
            if (slot == kIndexSize) {
                complete = false;
                continue;
            }
            // The scan answers with the first pair of a code: keep the earliest.
            if (firstPair[slot] == kHangulCodeNotFound) firstPair[slot] = i;
        }
    }
};

const HangulCodeIndex& Index() {
    static const HangulCodeIndex index;
    return index;
}

}  // namespace

uint16_t LookupHangulCodeByScan(uint16_t code) {
    for (uint16_t i = 0; HangulCodeTable[i].code != kHangulTableEnd; ++i) {
        if (HangulCodeTable[i].code == code) return i;
    }
    return kHangulCodeNotFound;
}

uint16_t LookupHangulCode(uint16_t code) {
    const HangulCodeIndex& index = Index();
    if (!index.complete) return LookupHangulCodeByScan(code);
    const size_t slot = IndexSlot(code);
    return slot == kIndexSize ? kHangulCodeNotFound : index.firstPair[slot];
}

}  // namespace dashview
