#include <gtest/gtest.h>

#include <random>

#include "link/crc16.h"
#include "link/escaping.h"
#include "link/framing.h"
#include "link/trip_record.h"
#include "link_test_support.h"

namespace dashview {
namespace {

using testing::Bytes;

// Bit by bit, reflected polynomial 0x1021, initial value 0: the CRC without any table.
uint16_t BitwiseKermit(const Bytes& data) {
    uint16_t crc = 0;
    for (uint8_t b : data) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    }
    return crc;
}

Bytes Frame(uint8_t type, const Bytes& wire) {
    Bytes out(wire.size() + kFrameOverhead);
    out.resize(BuildRawFrame(type, wire, out));
    return out;
}

TEST(Crc16, CheckValueOfTheNineDigits) {
    const char* digits = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(digits), 9), 0x2189);
}

TEST(Crc16, AgreesWithABitwiseReference) {
    std::mt19937 random(7);
    for (size_t length : {0, 1, 2, 3, 7, 64, 255, 301, 1000}) {
        Bytes data(length);
        for (auto& b : data) b = static_cast<uint8_t>(random());
        EXPECT_EQ(Crc16(data), BitwiseKermit(data)) << "length " << length;
    }
    for (int value = 0; value < 256; ++value) {
        Bytes one{static_cast<uint8_t>(value)};
        ASSERT_EQ(Crc16(one), BitwiseKermit(one)) << "byte " << value;
    }
}

TEST(Frames, StatusRequestBytes) {
    uint8_t out[16];
    ASSERT_EQ(BuildStatusRequest(out), 8u);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{0xC0, 0xA0, 0x00, 0x01, 0xFF, 0xB4, 0x9D, 0xCA}));
    uint8_t small[7];
    EXPECT_EQ(BuildStatusRequest(small), 0u);
}

TEST(Frames, SingleByteFramesCarryTheirTypeAndPayload) {
    struct Case {
        const char* name;
        size_t (*build)(std::span<uint8_t>);
        uint8_t type;
        uint8_t payload;
    };
    const Case cases[] = {
        {"status", BuildStatusRequest, 0xA0, 0xFF},
        {"update start", BuildUpdateStartFrame, 0xB0, 0x00},
        {"update end", BuildUpdateEndFrame, 0xB2, 0x00},
        {"key 0x40", [](std::span<uint8_t> o) { return BuildKeyFrame(0x40, o); }, 0xAF, 0x40},
        {"key 0x07", [](std::span<uint8_t> o) { return BuildKeyFrame(0x07, o); }, 0xAF, 0x07},
    };
    for (const Case& c : cases) {
        uint8_t out[8];
        ASSERT_EQ(c.build(std::span<uint8_t>(out, 8)), 8u) << c.name;
        Bytes body{c.type, 0x00, 0x01, c.payload};
        uint16_t crc = BitwiseKermit(body);
        EXPECT_EQ(Bytes(out, out + 8),
                  (Bytes{0xC0, c.type, 0x00, 0x01, c.payload, static_cast<uint8_t>(crc >> 8),
                         static_cast<uint8_t>(crc), 0xCA}))
            << c.name;
    }
}

TEST(Frames, AckIsBuiltInTheReceivedFrameKeepingItsType) {
    Bytes frame = Frame(0xA3, {0x10, 0x20, 0x30, 0x40});
    for (bool accepted : {true, false}) {
        Bytes buffer = frame;
        ASSERT_EQ(BuildAck(buffer, accepted), 8u);
        uint8_t status = accepted ? 0x01 : 0x02;
        uint16_t crc = BitwiseKermit({0xA3, 0x00, 0x01, status});
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 8),
                  (Bytes{0xC0, 0xA3, 0x00, 0x01, status, static_cast<uint8_t>(crc >> 8),
                         static_cast<uint8_t>(crc), 0xCA}));
    }
}

TEST(Escaping, MarkersAndEscapeAreSentAsTwoBytes) {
    struct Case {
        Bytes payload;
        Bytes wire;
    };
    const Case cases[] = {
        {{0xC0}, {0xC5, 0xE0}},
        {{0xCA}, {0xC5, 0xEA}},
        {{0xC5}, {0xC5, 0xE5}},
        {{0x01, 0xC0, 0xC0, 0x02}, {0x01, 0xC5, 0xE0, 0xC5, 0xE0, 0x02}},
        {{0xE0, 0xC1, 0xC9, 0xCB}, {0xE0, 0xC1, 0xC9, 0xCB}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Bytes out(c.wire.size() + kFrameOverhead);
        size_t length = BuildFrame(0xA5, c.payload, out);
        if (c.payload.empty()) {
            EXPECT_EQ(length, kFrameOverhead);
            continue;
        }
        ASSERT_EQ(length, c.wire.size() + kFrameOverhead);
        EXPECT_EQ(out[2] << 8 | out[3], static_cast<int>(c.wire.size())) << "L counts wire bytes";
        EXPECT_EQ(Bytes(out.begin() + 4, out.begin() + 4 + c.wire.size()), c.wire);
        Bytes covered(out.begin() + 1, out.begin() + 4 + c.wire.size());
        uint16_t crc = BitwiseKermit(covered);
        EXPECT_EQ(out[length - 3], crc >> 8) << "CRC is over the escaped bytes, high byte first";
        EXPECT_EQ(out[length - 2], crc & 0xFF);

        Bytes work(kRecordWorkSize, 0xEE);
        size_t record = UnescapeFrame(Bytes(out.begin(), out.begin() + length), work);
        ASSERT_EQ(record, c.payload.size() + kRecordHeaderSize);
        TripRecordView view = ViewRecord(std::span<const uint8_t>(work.data(), record));
        EXPECT_EQ(view.type, 0xA5);
        EXPECT_EQ(Bytes(view.payload.begin(), view.payload.end()), c.payload);
        EXPECT_EQ(work[record], 0) << "the work buffer is zeroed first";
    }
}

TEST(Escaping, RoundTripOfEveryByteValue) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    Bytes wire(600);
    size_t escaped = EscapePayload(all, wire);
    EXPECT_EQ(escaped, 259u);
    EXPECT_EQ(EscapedLength(all), 259u);
    Bytes back(300);
    EXPECT_EQ(UnescapePayload(std::span<const uint8_t>(wire.data(), escaped), back), 256u);
    back.resize(256);
    EXPECT_EQ(back, all);
}

TEST(Escaping, BoundedOutput) {
    Bytes payload{0x01, 0xC0};
    uint8_t out[2];
    EXPECT_EQ(EscapePayload(payload, out), 0u) << "C5 E0 does not fit after 01";
    Bytes wire{0x01, 0x02, 0x03};
    uint8_t back[2];
    EXPECT_EQ(UnescapePayload(wire, back), 2u);
    EXPECT_EQ(UnescapePayload(Bytes{0x05, 0xC5}, back), 1u) << "a trailing escape is dropped";
}

TEST(Frames, UpdateDataFitsTheHundredByteSendBuffer) {
    uint8_t out[kUpdateSendBufferSize];
    Bytes worst(46, 0xC0);
    EXPECT_EQ(BuildUpdateDataFrame(worst, out), 99u);
    EXPECT_EQ(out[1], kTypeUpdateData);
    EXPECT_EQ(out[2] << 8 | out[3], 92);
    EXPECT_EQ(BuildUpdateDataFrame(Bytes(47, 0xC0), out), 0u);
    EXPECT_EQ(BuildUpdateDataFrame(Bytes(93, 0x11), out), 100u);
}

TEST(Frames, ParseReadsWhatTheBuildersWrite) {
    Bytes frame = Frame(0xA7, {0x01, 0x02, 0x03});
    FrameInfo info;
    ASSERT_TRUE(ParseFrame(frame, &info));
    EXPECT_EQ(info.type, 0xA7);
    EXPECT_EQ(info.length, 3);
    EXPECT_TRUE(info.CrcGood());
    frame[5] ^= 1;
    ASSERT_TRUE(ParseFrame(frame, &info));
    EXPECT_FALSE(info.CrcGood());
    frame.pop_back();
    EXPECT_FALSE(ParseFrame(frame, &info)) << "shorter than L + 7";
    EXPECT_FALSE(ParseFrame(Bytes{0xC0, 0xA0, 0x00}, &info));
}

TEST(Frames, RawFrameKeepsAnyLength) {
    Bytes wire(301, 0x11);
    Bytes out(400);
    ASSERT_EQ(BuildRawFrame(0xA2, wire, out), 308u);
    EXPECT_EQ(out[2], 0x01);
    EXPECT_EQ(out[3], 0x2D);
}

TEST(TripRecord, ViewIsBoundedByTheBytesHeld) {
    Bytes record{0xA4, 0x01, 0x2C, 0x01, 0x02};  // claims 300 payload bytes, holds 2
    TripRecordView view = ViewRecord(record);
    EXPECT_EQ(view.type, 0xA4);
    EXPECT_EQ(view.declaredLength, 300);
    EXPECT_EQ(view.payload.size(), 2u);
    EXPECT_EQ(ViewRecord(Bytes{0xA4, 0x00}).payload.size(), 0u);
}

}  // namespace
}  // namespace dashview
