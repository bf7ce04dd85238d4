// The firmware transfer's time for a 64 KiB payload (S2 records of 32 data bytes) against
// tripsim's loader on a pty, on the real clock, beside the floor the protocol allows. Per block
// the floor is the update-data frame's wire time at 57600 baud (10 bits a byte), the 30 ms pause,
// and one acknowledgement's round trip (the 8-byte reply's wire time; the board takes no time
// of its own). The fixed waits (4 s after the update start, 2 x 5 s at the end) are outside
// the measured span, which runs from the first block's sending to the update end's.
//
// A pty carries the display's bytes at once, where a serial line takes the wire time: the
// "uart" case has each sending take its frame's wire time, as a write on a real line that
// returns once the bytes are out; the "pty" case writes as the pty lets it. tripsim paces its
// own replies at 57600 baud in both.
//
//   build/bench/update/bench_update   (about 90 s: two transfers of some 40 s each)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "link/framing.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "tests/support/process_harness.h"
#include "tests/support/update_file_builder.h"
#include "update/update_transfer.h"

namespace {

using namespace dashview;
using Steady = std::chrono::steady_clock;

constexpr double kBaud = 57600.0;
constexpr double kBitsPerByte = 10.0;
constexpr size_t kReplyFrameBytes = 8;
constexpr size_t kPayloadBytes = 64 * 1024;

double WireMs(size_t bytes) {
    return static_cast<double>(bytes) * kBitsPerByte * 1000.0 / kBaud;
}

// A payload of S2 records (three address bytes, 32 data bytes) of just under 64 KiB, with the
// header and termination records around them.
std::string Payload() {
    std::string text = "S00600004844521B\r\n";
    const std::string end = "S804000000FB\r\n";
    for (uint32_t address = 0;; address += 32) {
        std::string line = "S224";
        uint32_t sum = 0x24 + ((address >> 16) & 0xFF) + ((address >> 8) & 0xFF) + (address & 0xFF);
        char hex[3];
        auto put = [&](uint8_t b) {
            std::snprintf(hex, sizeof hex, "%02X", b);
            line += hex;
        };
        put(static_cast<uint8_t>(address >> 16));
        put(static_cast<uint8_t>(address >> 8));
        put(static_cast<uint8_t>(address));
        for (int i = 0; i < 32; ++i) {
            const uint8_t b = static_cast<uint8_t>((address + i * 37) & 0xFF);
            put(b);
            sum += b;
        }
        put(static_cast<uint8_t>(0xFF - (sum & 0xFF)));
        line += "\r\n";
        if (text.size() + line.size() + end.size() > kPayloadBytes) break;
        text += line;
    }
    return text + end;
}

// The serial link's senders, timed: the span from the first block to the update end, the
// floor of every first sending, the resendings; with `uart`, each sending takes its frame's
// wire time.
class TimedLink : public UpdateLink {
  public:
    TimedLink(SerialLink& link, bool uart) : link_(link), uart_(uart) {}
    void SendUpdateStart() override { link_.SendUpdateStart(); }
    void SendUpdateData(const uint8_t* block, size_t count) override {
        uint8_t frame[kUpdateSendBufferSize];
        const size_t length = BuildUpdateDataFrame(std::span<const uint8_t>(block, count), frame);
        const std::vector<uint8_t> sent(block, block + count);
        if (blocks == 0 && resent == 0) first = Steady::now();
        if (sent == last_) {
            ++resent;
        } else {
            ++blocks;
            floorMs += WireMs(length) + kUpdateBlockPause + WireMs(kReplyFrameBytes);
            last_ = sent;
        }
        link_.SendUpdateData(block, count);
        if (uart_) Clock::Get().Sleep(static_cast<uint32_t>(WireMs(length) + 0.5));
    }
    void SendUpdateEnd() override {
        link_.SendUpdateEnd();
        end = Steady::now();
    }

    size_t blocks = 0, resent = 0;
    double floorMs = 0;
    Steady::time_point first, end;

  private:
    SerialLink& link_;
    bool uart_;
    std::vector<uint8_t> last_;
};

void Transfer(benchmark::State& state) {
    const bool uart = state.range(0) == 1;
    SetDebugSink([](std::u16string_view) {});
    Clock::Get().SetReal();
    testing::TempDir dir;
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    const std::string payload = Payload();
    for (auto _ : state) {
        state.PauseTiming();
        dir.Write("VELO_PRJ.bin", testing::UpdateFileOf(payload));
        testing::ChildProcess board;
        const std::string line = dir.File("ttyTRIP");
        if (!board.Start({TRIPSIM, "--pty", line, "--model", "6", "--stay", "--quiet"},
                         {"DASHVIEW_TIME_SCALE=1"}, dir.File("board.log")) ||
            !testing::WaitUntil(10000, [&] { return std::filesystem::exists(line); })) {
            state.SkipWithError("tripsim did not start");
            break;
        }
        SerialLink link;
        link.SetPortName(Utf8ToUtf16(line));
        if (!link.Open() || !testing::WaitUntil(10000, [&] { return link.boardSeen() == 1; })) {
            state.SkipWithError("no board on the line");
            break;
        }
        TimedLink timed(link, uart);
        state.ResumeTiming();
        const bool ok = RunUpdateTransfer(Utf8ToUtf16(dir.File("VELO_PRJ.bin")), timed, [](int) {});
        state.PauseTiming();
        link.Close();
        board.Kill();
        board.Wait(10000);
        if (!ok) {
            state.SkipWithError("the transfer failed");
            break;
        }
        const double measuredMs =
            std::chrono::duration<double, std::milli>(timed.end - timed.first).count();
        state.counters["payload_bytes"] = static_cast<double>(payload.size());
        state.counters["blocks"] = static_cast<double>(timed.blocks);
        state.counters["resent"] = static_cast<double>(timed.resent);
        state.counters["measured_s"] = measuredMs / 1000.0;
        state.counters["floor_s"] = timed.floorMs / 1000.0;
        state.counters["measured_per_floor"] = measuredMs / timed.floorMs;
        state.counters["block_ms"] = measuredMs / static_cast<double>(timed.blocks);
        state.counters["floor_block_ms"] = timed.floorMs / static_cast<double>(timed.blocks);
        state.ResumeTiming();
    }
    SetDebugSink(nullptr);
}
BENCHMARK(Transfer)
    ->ArgName("uart")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
