// `tripsim frame` and `tripsim decode` agree: what one prints, the other reads back as the
// same record, over random payloads; one flipped bit makes the frame a CRC mismatch.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tripsim/commands.h"
#include "tools/tripsim/describe.h"
#include "tools/tripsim/stream_decoder.h"

namespace tripsim {
namespace {

std::string Frame(const std::vector<uint8_t>& typeAndPayload) {
    std::ostringstream out, err;
    EXPECT_EQ(RunFrame({HexBytes(typeAndPayload.data(), typeAndPayload.size())}, out, err), 0)
        << err.str();
    return out.str();
}

std::vector<DecodedFrame> Decode(const std::string& hex,
                                 std::vector<DroppedBytes>* drops = nullptr) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ParseHexWords({hex}, bytes, error)) << error;
    std::vector<DecodedFrame> frames;
    StreamDecoder decoder([&](const DecodedFrame& f) { frames.push_back(f); },
                          [&](const DroppedBytes& d) {
                              if (drops) drops->push_back(d);
                          });
    decoder.Feed(bytes.data(), bytes.size());
    decoder.Finish();
    return frames;
}

std::vector<uint8_t> RandomPayload(std::mt19937& random) {
    // Lengths up to the largest that always fits once escaped (150 x 2 = 300), and a share
    // of the three bytes that must be escaped.
    std::uniform_int_distribution<size_t> length(1, 150);
    std::vector<uint8_t> payload(length(random));
    for (uint8_t& b : payload) {
        unsigned r = random() % 8;
        b = r == 0 ? 0xC0 : r == 1 ? 0xCA : r == 2 ? 0xC5 : static_cast<uint8_t>(random());
    }
    return payload;
}

TEST(FrameDecode, RoundTripOverRandomPayloads) {
    std::mt19937 random(20261224);
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> payload = RandomPayload(random);
        uint8_t type = static_cast<uint8_t>(0xA0 + random() % 16);
        std::vector<uint8_t> input{type};
        input.insert(input.end(), payload.begin(), payload.end());
        std::string frame = Frame(input);

        std::vector<DroppedBytes> drops;
        std::vector<DecodedFrame> frames = Decode(frame, &drops);
        ASSERT_EQ(frames.size(), 1u) << frame;
        EXPECT_TRUE(drops.empty()) << frame;
        EXPECT_TRUE(frames[0].CrcGood()) << frame;
        EXPECT_EQ(frames[0].type, type);
        EXPECT_EQ(frames[0].payload, payload) << frame;
        size_t escapes = 0;
        for (uint8_t b : payload) escapes += b == 0xC0 || b == 0xCA || b == 0xC5;
        EXPECT_EQ(frames[0].escapes, escapes);
        EXPECT_EQ(frames[0].length, payload.size() + escapes);
        // And the printed frame is the frame decoded, byte for byte.
        EXPECT_EQ(HexBytes(frames[0].bytes.data(), frames[0].bytes.size()) + "\n", frame);
    }
}

TEST(FrameDecode, OneFlippedBitIsReportedAsACrcMismatch) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> input{0xA6};
        std::vector<uint8_t> payload = RandomPayload(random);
        input.insert(input.end(), payload.begin(), payload.end());
        std::vector<uint8_t> frame;
        std::string error;
        ASSERT_TRUE(ParseHexWords({Frame(input)}, frame, error));
        // A bit of the escaped payload or of the CRC: the length and markers stay whole, so
        // the frame is still found.
        size_t at = 4 + random() % (frame.size() - 5);
        frame[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        std::ostringstream out, err;
        Options options;
        options.hex = {HexBytes(frame.data(), frame.size())};
        ASSERT_EQ(RunDecode(options, std::cin, out, err), 0);
        // A flip that creates or removes an escape still leaves L bytes, so always one frame.
        EXPECT_NE(out.str().find("crc mismatch: computed"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("1 frame, 1 with a CRC mismatch"), std::string::npos) << out.str();
    }
}

TEST(FrameDecode, KnownFramesAndTheAccountOfAMixedStream) {
    EXPECT_EQ(Frame({0xA0, 0xFF}), "C0 A0 00 01 FF B4 9D CA\n");
    std::string stream = "01 02 " + Frame({0xA3, 0x12}) + " C0 A6 00 02 41";
    std::ostringstream out, err;
    Options options;
    options.hex = {stream};
    ASSERT_EQ(RunDecode(options, std::cin, out, err), 0);
    EXPECT_EQ(out.str(),
              "dropped 2 bytes at byte 0: 01 02\n"
              "  Packet Error1 (x2)\n"
              "frame at byte 2: C0 A3 00 01 12 AD BB CA\n"
              "  type A3, length 1, crc ADBB good, 0 escapes\n"
              "  volume 12\n"
              "dropped 5 bytes at byte 10: C0 A6 00 02 41\n"
              "  incomplete frame at the end\n"
              "1 frame, 0 with a CRC mismatch\n");
}

TEST(FrameDecode, FramesFromTheDisplayAreNamed) {
    std::ostringstream out, err;
    Options options;
    options.fromDisplay = true;
    options.hex = {"C0 A0 00 01 FF B4 9D CA", Frame({0xAF, 0x52}), Frame({0xA3, 0x02})};
    ASSERT_EQ(RunDecode(options, std::cin, out, err), 0);
    EXPECT_NE(out.str().find("  status request\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  key 0x52 (button 3, id 1004)\n"), std::string::npos);
    EXPECT_NE(out.str().find("  ack A3 refused (02)\n"), std::string::npos);
}

TEST(FrameDecode, StandardInputTakesLinesWithCommentsAndRunsOfDigits) {
    std::istringstream in("# a capture from the car\nc0a3000112 # volume\nAD,BB,CA\n");
    std::ostringstream out, err;
    Options options;
    ASSERT_EQ(RunDecode(options, in, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("frame at byte 0: C0 A3 00 01 12 AD BB CA\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  volume 12\n"), std::string::npos);
}

TEST(FrameDecode, BadInputIsRefusedWithAReason) {
    std::ostringstream out, err;
    EXPECT_EQ(RunFrame({"A3"}, out, err), 2);
    EXPECT_EQ(RunFrame({"A3", "1"}, out, err), 2);
    Options options;
    options.hex = {"C0 ZZ"};
    EXPECT_EQ(RunDecode(options, std::cin, out, err), 2);
    EXPECT_NE(err.str().find("'ZZ' is not hex"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tripsim
