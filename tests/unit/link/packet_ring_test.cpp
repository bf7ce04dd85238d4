#include <gtest/gtest.h>

#include "link/packet_ring.h"
#include "link/trip_record.h"
#include "link_test_support.h"

namespace dashview {
namespace {

using testing::Bytes;

Bytes Record(uint8_t type, uint8_t fill, size_t payload) {
    Bytes r{type, static_cast<uint8_t>(payload >> 8), static_cast<uint8_t>(payload)};
    r.insert(r.end(), payload, fill);
    return r;
}

TEST(PacketRing, StartsEmptyAndZeroed) {
    PacketRing ring;
    EXPECT_EQ(ring.PendingCount(), 0);
    uint8_t slot[PacketRing::kSlotSize];
    EXPECT_FALSE(ring.Pop(slot));
    ring.Push(Record(0xA1, 0x77, 1));
    ASSERT_TRUE(ring.Pop(slot));
    EXPECT_EQ(slot[4], 0) << "the rest of a fresh slot is zero";
}

TEST(PacketRing, PushAtTheLastSlotWrapsToZero) {
    PacketRing ring;
    uint8_t slot[PacketRing::kSlotSize];
    for (int i = 0; i < 29; ++i) {
        ring.Push(Record(0xA1, static_cast<uint8_t>(i), 2));
        ASSERT_TRUE(ring.Pop(slot));
    }
    EXPECT_EQ(ring.writeIndex(), 29);
    EXPECT_EQ(ring.readIndex(), 29);
    EXPECT_EQ(ring.Push(Record(0xA2, 0x29, 2)), 1);
    EXPECT_EQ(ring.writeIndex(), 0);
    EXPECT_EQ(ring.PendingCount(), 1);
    ring.Push(Record(0xA3, 0x30, 2));
    EXPECT_EQ(ring.PendingCount(), 2) << "write index below read index";
    ASSERT_TRUE(ring.Pop(slot));
    EXPECT_EQ(slot[0], 0xA2);
    EXPECT_EQ(ring.readIndex(), 0);
    ASSERT_TRUE(ring.Pop(slot));
    EXPECT_EQ(slot[0], 0xA3);
}

TEST(PacketRing, AFullRingKeepsTheNewestRecords) {
    struct Case {
        int pushes;
        int pending;
        int firstKept;
        size_t dropLines;
    };
    const Case cases[] = {{29, 29, 0, 0}, {30, 29, 1, 1}, {31, 29, 2, 2}, {75, 29, 46, 46}};
    for (const Case& c : cases) {
        testing::DebugCapture debug;
        PacketRing ring;
        for (int i = 0; i < c.pushes; ++i) ring.Push(Record(0xA0, static_cast<uint8_t>(i), 1));
        EXPECT_EQ(ring.PendingCount(), c.pending) << c.pushes << " pushes";
        EXPECT_EQ(debug.Count("PacketRing full: oldest record dropped\r\n"), c.dropLines);
        uint8_t slot[PacketRing::kSlotSize];
        for (int k = 0; k < c.pending; ++k) {
            ASSERT_TRUE(ring.Pop(slot));
            EXPECT_EQ(slot[3], static_cast<uint8_t>(c.firstKept + k)) << c.pushes << " pushes";
        }
        EXPECT_FALSE(ring.Pop(slot));
    }
}

TEST(PacketRing, ARecordLongerThanASlotIsCut) {
    testing::DebugCapture debug;
    PacketRing ring;
    ring.Push(Record(0xA6, 0x44, 300));
    uint8_t slot[PacketRing::kSlotSize];
    ASSERT_TRUE(ring.Pop(slot));
    TripRecordView view = ViewRecord(slot);
    EXPECT_EQ(view.declaredLength, 300);
    EXPECT_EQ(view.payload.size(), 297u);
    EXPECT_EQ(debug.Lines(),
              std::vector<std::string>{"PacketRing: record of 303 bytes cut to 300\r\n"});
}

TEST(PacketRing, PopCopiesTheWholeSlotIncludingOlderBytes) {
    PacketRing ring;
    uint8_t slot[PacketRing::kSlotSize];
    for (int i = 0; i < PacketRing::kSlotCount; ++i) {  // comes back to slot 0
        ring.Push(i == 0 ? Record(0xA1, 0x55, 20) : Record(0xA2, 0x00, 0));
        ASSERT_TRUE(ring.Pop(slot));
    }
    ring.Push(Record(0xA3, 0x66, 2));
    ASSERT_TRUE(ring.Pop(slot));
    EXPECT_EQ(slot[3], 0x66);
    EXPECT_EQ(slot[5], 0x55) << "bytes of the longer record stored there before";
    EXPECT_EQ(ViewRecord(slot).payload.size(), 2u);
}

}  // namespace
}  // namespace dashview
