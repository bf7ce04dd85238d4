// The capture file: what the writer writes, the reader reads back; bad lines are named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "tools/tripsim/capture.h"

namespace tripsim {
namespace {

TEST(Capture, WrittenChunksReadBackWithTimeAndDirection) {
    char path[] = "/tmp/tripsim-capture-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        CaptureWriter writer;
        ASSERT_TRUE(writer.Open(path));
        const uint8_t request[] = {0xC0, 0xA0, 0x00, 0x01, 0xFF, 0xB4, 0x9D, 0xCA};
        const uint8_t answer[] = {0xC0, 0xA3};
        writer.Write(12, Direction::In, request, sizeof request);
        writer.Write(15, Direction::Out, answer, sizeof answer);
    }
    std::vector<CaptureChunk> chunks;
    std::string why;
    ASSERT_TRUE(ReadCapture(path, chunks, why)) << why;
    unlink(path);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].ms, 12u);
    EXPECT_EQ(chunks[0].direction, Direction::In);
    EXPECT_EQ(chunks[0].bytes.size(), 8u);
    EXPECT_EQ(chunks[1].ms, 15u);
    EXPECT_EQ(chunks[1].direction, Direction::Out);
    EXPECT_EQ(chunks[1].bytes, (std::vector<uint8_t>{0xC0, 0xA3}));
}

TEST(Capture, BadLinesAreNamedByLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"# c\nx out C0\n", "cap:2: expected the milliseconds at the start of the line"},
        {"5 sideways C0\n", "cap:1: expected 'in' or 'out' after the time"},
        {"5 out C0 1\n", "cap:1: '1' is not a byte in hex"},
        {"5 out\n", "cap:1: a chunk holds at least one byte"},
        {"9 out C0\n5 in CA\n", "cap:2: time goes backwards"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<CaptureChunk> chunks;
        std::string why;
        EXPECT_FALSE(ParseCapture(text, "cap", chunks, why)) << text;
        EXPECT_EQ(why, message);
    }
}

}  // namespace
}  // namespace tripsim
