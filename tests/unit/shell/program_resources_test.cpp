// The resources built into the program: the click sound (WAVE 143) and the icon (ICON 128).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/module.h"

namespace dashview {
namespace {

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

TEST(ProgramResources, TheClickIsMono11025Hz16BitPcmOf1186Bytes) {
    Module program = Module::ForProgram();
    auto wave = program.FindResource(143, kResourceWave);
    ASSERT_TRUE(wave.has_value());
    ASSERT_EQ(wave->size, 44u + 1186u);
    const uint8_t* p = wave->data;
    EXPECT_EQ(std::memcmp(p, "RIFF", 4), 0);
    EXPECT_EQ(Le32(p + 4), wave->size - 8);
    EXPECT_EQ(std::memcmp(p + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le16(p + 20), 1);       // PCM
    EXPECT_EQ(Le16(p + 22), 1);       // one channel
    EXPECT_EQ(Le32(p + 24), 11025u);  // samples per second
    EXPECT_EQ(Le32(p + 28), 22050u);  // bytes per second
    EXPECT_EQ(Le16(p + 34), 16);      // bits per sample
    EXPECT_EQ(std::memcmp(p + 36, "data", 4), 0);
    EXPECT_EQ(Le32(p + 40), 1186u);

    // A click: loud at the start, silent at the end.
    int peakStart = 0, peakEnd = 0;
    for (int i = 0; i < 100; ++i)
        peakStart = std::max(peakStart, std::abs(static_cast<int16_t>(Le16(p + 44 + 2 * i))));
    for (int i = 543; i < 593; ++i)
        peakEnd = std::max(peakEnd, std::abs(static_cast<int16_t>(Le16(p + 44 + 2 * i))));
    EXPECT_GT(peakStart, 5000);
    EXPECT_LT(peakEnd, 100);
}

TEST(ProgramResources, TheIconIsThere) {
    Module program = Module::ForProgram();
    auto icon = program.FindResource(128, kResourceIcon);
    ASSERT_TRUE(icon.has_value());
    EXPECT_GT(icon->size, 54u);
    EXPECT_EQ(icon->data[0], 'B');
    EXPECT_FALSE(program.FindResource(143, kResourceIcon).has_value());
    EXPECT_FALSE(program.FindResource(144, kResourceWave).has_value());
}

}  // namespace
}  // namespace dashview
