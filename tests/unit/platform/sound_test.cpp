// The click through ALSA: the real path on ALSA's null device (present on every machine),
// the sound card where one exists, and the silent path without one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/debug_print.h"
#include "platform/sound.h"
#include "platform/wide_format.h"
#include "tools/little_endian.h"

namespace dashview {
namespace {

using little_endian::Put16;
using little_endian::Put32;
using little_endian::PutTag;

struct WaveShape {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 11025;
    uint16_t bits = 16;
    uint32_t dataBytes = 1186;
    uint32_t dataLengthField = 0;  // 0: dataBytes
    bool dataFirst = false;
    bool oddChunkBefore = false;
};

// A click as the program's WAVE resource holds it, or a broken variant of one.
std::vector<uint8_t> Wave(const WaveShape& shape) {
    std::vector<uint8_t> fmt, data, out;
    PutTag(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, shape.formatTag);
    Put16(fmt, shape.channels);
    Put32(fmt, shape.rate);
    Put32(fmt, shape.rate * shape.channels * shape.bits / 8);
    Put16(fmt, static_cast<uint16_t>(shape.channels * shape.bits / 8));
    Put16(fmt, shape.bits);
    PutTag(data, "data");
    Put32(data, shape.dataLengthField ? shape.dataLengthField : shape.dataBytes);
    for (uint32_t i = 0; i < shape.dataBytes; ++i) data.push_back(static_cast<uint8_t>(i * 37));
    PutTag(out, "RIFF");
    Put32(out, 0);
    PutTag(out, "WAVE");
    if (shape.oddChunkBefore) {
        PutTag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad
    }
    if (shape.dataFirst) out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (!shape.dataFirst) out.insert(out.end(), data.begin(), data.end());
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

TEST(WaveParsing, TheClickAndItsBrokenVariants) {
    WaveFormat format;
    ASSERT_TRUE(ParseWave(Wave({}), &format));
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 11025u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.samples.size(), 1186u);
    WaveShape padded;
    padded.oddChunkBefore = true;
    EXPECT_TRUE(ParseWave(Wave(padded), &format)) << "an odd chunk and its pad byte are skipped";

    struct Bad {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    WaveShape floatSamples, deep, early, overlong, huge;
    floatSamples.formatTag = 3;
    deep.bits = 24;
    early.dataFirst = true;
    overlong.dataLengthField = 5000;
    huge.dataLengthField = 0xFFFFFFFF;
    std::vector<uint8_t> cut = Wave({});
    cut.resize(30);
    std::vector<uint8_t> notWave = Wave({});
    notWave[8] = 'X';
    std::vector<Bad> bad{{"empty", {}},
                         {"RIFF only", {'R', 'I', 'F', 'F'}},
                         {"not WAVE", notWave},
                         {"float samples", Wave(floatSamples)},
                         {"24 bits", Wave(deep)},
                         {"data before fmt", Wave(early)},
                         {"data longer than the file", Wave(overlong)},
                         {"a length of 4 GiB", Wave(huge)},
                         {"cut in the fmt chunk", cut}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseWave(b.bytes, &format)) << b.what;
        EXPECT_FALSE(PlaySoundAsync(b.bytes)) << b.what;
    }
}

class SoundDevice : public ::testing::Test {
  protected:
    void TearDown() override {
        SetDebugSink(nullptr);
        unsetenv("DASHVIEW_SOUND_DEVICE");
    }
    std::vector<std::u16string> lines_;
    void Capture() {
        SetDebugSink([this](std::u16string_view line) { lines_.emplace_back(line); });
    }
};

TEST_F(SoundDevice, PlaysThroughAlsaOnTheNullDevice) {
    setenv("DASHVIEW_SOUND_DEVICE", "null", 1);
    Capture();
    SoundCounters before = CurrentSoundCounters();
    ASSERT_TRUE(PlaySoundAsync(Wave({})));
    ASSERT_TRUE(WaitForSoundIdle(10000));
    EXPECT_EQ(CurrentSoundCounters().played, before.played + 1);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundDevice, WithoutADeviceSoundsAreSilentWithOneDebugLine) {
    setenv("DASHVIEW_SOUND_DEVICE", "hw:CARD=NoSuchCard", 1);
    Capture();
    SoundCounters before = CurrentSoundCounters();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PlaySoundAsync(Wave({})));
        ASSERT_TRUE(WaitForSoundIdle(10000));
    }
    EXPECT_EQ(CurrentSoundCounters().silent, before.silent + 3);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(lines_[0]).rfind("No sound device hw:CARD=NoSuchCard (", 0), 0u)
        << Utf16ToUtf8(lines_[0]);
}

// ALSA's file device writing into a pipe that the test drains: the first sound stalls in the
// full pipe until the test reads, so the second one surely arrives while the first plays.
TEST_F(SoundDevice, NewSoundCutsTheOnePlaying) {
    char folder[] = "/tmp/dashview-sound-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/pcm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv("DASHVIEW_SOUND_DEVICE", ("file:FILE=" + fifo + ",FORMAT=raw").c_str(), 1);
    Capture();
    SoundCounters before = CurrentSoundCounters();
    WaveShape longSound;
    longSound.rate = 48000;
    longSound.dataBytes = 48000 * 2 * 10;  // ten seconds: far more than a pipe holds
    ASSERT_TRUE(PlaySoundAsync(Wave(longSound)));
    pollfd playing{reader, POLLIN, 0};
    ASSERT_EQ(poll(&playing, 1, 10000), 1) << "the long sound reaches the device";
    ASSERT_TRUE(PlaySoundAsync(Wave({})));
    char sink[65536];
    bool idle = false;
    for (int i = 0; i < 20000 && !idle; ++i) {
        while (read(reader, sink, sizeof sink) > 0) {
        }
        idle = WaitForSoundIdle(1);
    }
    close(reader);
    unlink(fifo.c_str());
    rmdir(folder);
    ASSERT_TRUE(idle);
    SoundCounters after = CurrentSoundCounters();
    EXPECT_EQ(after.cut, before.cut + 1) << "the long sound was cut";
    EXPECT_EQ(after.played, before.played + 1) << "the click played to its end";
    EXPECT_TRUE(lines_.empty());
}

// The machine's own device: heard where a card exists, silent (one line) where none does.
TEST_F(SoundDevice, DefaultDeviceEitherPlaysOrIsSilent) {
    Capture();
    SoundCounters before = CurrentSoundCounters();
    ASSERT_TRUE(PlaySoundAsync(Wave({})));
    ASSERT_TRUE(WaitForSoundIdle(10000));
    SoundCounters after = CurrentSoundCounters();
    if (after.silent > before.silent) {
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(Utf16ToUtf8(lines_[0]).rfind("No sound device default (", 0), 0u);
    } else {
        EXPECT_EQ(after.played, before.played + 1);
    }
}

}  // namespace
}  // namespace dashview
