#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// One worker thread; the newest sound replaces whatever waits or plays.
class Player {
  public:
    static Player& Get() {
        // Never destroyed: the worker may be mid-sound when the process ends.
        static Player* player = new Player();
        return *player;
    }

    void Play(std::vector<uint8_t> bytes, WaveFormat format) {
        {
            std::lock_guard<std::mutex> g(lock_);
            pending_ = std::move(bytes);
            pendingFormat_ = format;
            hasPending_ = true;
            ++generation_;
        }
        changed_.notify_all();
    }

    SoundCounters Counters() {
        std::lock_guard<std::mutex> g(lock_);
        return counters_;
    }

    bool WaitIdle(uint32_t ms) {
        std::unique_lock<std::mutex> lk(lock_);
        return changed_.wait_for(lk, std::chrono::milliseconds(ms),
                                 [this] { return !hasPending_ && !playing_; });
    }

  private:
    Player() : worker_([this] { Run(); }) { worker_.detach(); }

    void Run() {
        snd_lib_error_set_handler(QuietAlsa);
        for (;;) {
            std::vector<uint8_t> bytes;
            WaveFormat format;
            uint64_t generation;
            {
                std::unique_lock<std::mutex> lk(lock_);
                changed_.wait(lk, [this] { return hasPending_; });
                bytes.swap(pending_);
                format = pendingFormat_;
                hasPending_ = false;
                playing_ = true;
                generation = generation_;
            }
            // format.samples points into bytes, which this thread now owns.
            Outcome outcome = PlayOne(format, generation);
            {
                std::lock_guard<std::mutex> g(lock_);
                playing_ = false;
                if (outcome == Outcome::Played) ++counters_.played;
                if (outcome == Outcome::Cut) ++counters_.cut;
                if (outcome == Outcome::Silent) ++counters_.silent;
            }
            changed_.notify_all();
        }
    }

    enum class Outcome { Played, Cut, Silent, Failed };

    bool Superseded(uint64_t generation) {
        std::lock_guard<std::mutex> g(lock_);
        return generation_ != generation;
    }

    Outcome PlayOne(const WaveFormat& format, uint64_t generation) {
        const char* env = std::getenv("DASHVIEW_SOUND_DEVICE");
        std::string device = env && *env ? env : "default";
        snd_pcm_t* pcm = nullptr;
        int rc = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
        if (rc < 0) {
            if (device != reportedMissing_) {
                reportedMissing_ = device;
                std::u16string name = Utf8ToUtf16(device), why = Utf8ToUtf16(snd_strerror(rc));
                DebugPrint(u"No sound device %s (%s): sounds are silent\r\n", name.c_str(),
                           why.c_str());
            }
            return Outcome::Silent;
        }
        reportedMissing_.clear();
        const snd_pcm_format_t sampleFormat =
            format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
        rc = snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                                format.samplesPerSecond, 1, 100000);
        if (rc < 0) {
            std::u16string why = Utf8ToUtf16(snd_strerror(rc));
            DebugPrint(u"Sound format not accepted (%s)\r\n", why.c_str());
            snd_pcm_close(pcm);
            return Outcome::Failed;
        }
        const size_t frameBytes = static_cast<size_t>(format.channels) * format.bitsPerSample / 8;
        const size_t frames = format.samples.size() / frameBytes;
        size_t done = 0;
        Outcome outcome = Outcome::Played;
        while (done < frames) {
            if (Superseded(generation)) {
                outcome = Outcome::Cut;
                break;
            }
            snd_pcm_uframes_t chunk = std::min<size_t>(frames - done, 256);
            snd_pcm_sframes_t wrote =
                snd_pcm_writei(pcm, format.samples.data() + done * frameBytes, chunk);
            if (wrote < 0) wrote = snd_pcm_recover(pcm, static_cast<int>(wrote), 1);
            if (wrote < 0) {
                outcome = Outcome::Failed;
                break;
            }
            done += static_cast<size_t>(wrote);
        }
        // Let the tail play out unless a newer sound wants the device.
        while (outcome == Outcome::Played) {
            snd_pcm_sframes_t delay = 0;
            if (snd_pcm_delay(pcm, &delay) < 0 || delay <= 0) break;
            if (Superseded(generation)) {
                outcome = Outcome::Cut;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (outcome == Outcome::Played) {
            snd_pcm_drain(pcm);
        } else {
            snd_pcm_drop(pcm);
        }
        snd_pcm_close(pcm);
        return outcome;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<uint8_t> pending_;
    WaveFormat pendingFormat_;
    bool hasPending_ = false;
    bool playing_ = false;
    uint64_t generation_ = 0;
    SoundCounters counters_;
    std::string reportedMissing_;  // the device last found missing (worker thread only)
    std::thread worker_;
};

}  // namespace

// Walks the chunks of a RIFF/WAVE file. Every chunk header and body is checked against the
// bytes that remain; odd-sized chunks carry one pad byte.
bool ParseWave(std::span<const uint8_t> wave, WaveFormat* format) {
    const uint8_t* p = wave.data();
    const size_t size = wave.size();
    if (size < 12 || std::string_view(reinterpret_cast<const char*>(p), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(p + 8), 4) != "WAVE") {
        return false;
    }
    bool haveFormat = false;
    WaveFormat found;
    size_t at = 12;
    while (size - at >= 8) {
        std::string_view id(reinterpret_cast<const char*>(p + at), 4);
        const size_t length = Le32(p + at + 4);
        const size_t body = at + 8;
        if (length > size - body) return false;
        if (id == "fmt ") {
            if (length < 16) return false;
            const uint16_t tag = Le16(p + body);
            found.channels = Le16(p + body + 2);
            found.samplesPerSecond = Le32(p + body + 4);
            found.bitsPerSample = Le16(p + body + 14);
            if (tag != 1 || found.channels < 1 || found.channels > 2 ||
                (found.bitsPerSample != 8 && found.bitsPerSample != 16) ||
                found.samplesPerSecond < 1000 || found.samplesPerSecond > 192000) {
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return false;
            found.samples = wave.subspan(body, length);
            *format = found;
            return true;
        }
        const size_t next = body + length + (length & 1);
        if (next > size) break;
        at = next;
    }
    return false;
}

bool PlaySoundAsync(std::span<const uint8_t> wave) {
    WaveFormat format;
    if (!ParseWave(wave, &format)) {
        DebugPrint(u"Sound is not a PCM WAVE file (%u bytes): not played\r\n",
                   static_cast<unsigned>(wave.size()));
        return false;
    }
    std::vector<uint8_t> copy(wave.begin(), wave.end());
    const size_t offset = static_cast<size_t>(format.samples.data() - wave.data());
    format.samples = std::span<const uint8_t>(copy.data() + offset, format.samples.size());
    Player::Get().Play(std::move(copy), format);
    return true;
}

SoundCounters CurrentSoundCounters() {
    return Player::Get().Counters();
}

bool WaitForSoundIdle(uint32_t realTimeoutMs) {
    return Player::Get().WaitIdle(realTimeoutMs);
}

}  // namespace dashview
