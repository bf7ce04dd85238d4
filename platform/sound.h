#pragma once
// Sounds from memory: a RIFF/WAVE file (PCM, 8 or 16 bits, 1 or 2 channels) played on a
// worker thread, so that the caller never waits. A new sound cuts the one playing.
//
// The ALSA device is "default", or DASHVIEW_SOUND_DEVICE. Without a sound device the sounds
// are silent: one debug line when a device is first found missing, no error, no wait.
#include <cstdint>
#include <span>

namespace dashview {

// False (with a debug line) when the bytes are not a WAVE file this can play; true when the
// sound was handed to the player (even when no device will make it heard).
bool PlaySoundAsync(std::span<const uint8_t> wave);

// What the player has done so far in this process (service and tests).
struct SoundCounters {
    uint32_t played = 0;  // played to the end on a device
    uint32_t cut = 0;     // stopped by a newer sound
    uint32_t silent = 0;  // no device could be opened
};
SoundCounters CurrentSoundCounters();
// Waits (real time) until no sound is waiting or playing; true when idle.
bool WaitForSoundIdle(uint32_t realTimeoutMs);

// The parts of a WAVE file the player needs; false for anything else.
struct WaveFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;
    std::span<const uint8_t> samples;
};
bool ParseWave(std::span<const uint8_t> wave, WaveFormat* format);

}  // namespace dashview
