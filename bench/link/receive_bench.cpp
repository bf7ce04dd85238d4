// The receive path of the watch thread: a stream of typical frames through the receive
// machine, AcceptFrame (CRC, unescape) and into the ring, with the acknowledgement built for
// each frame; the ring is drained on each notice, as the main window does. Reports MB/s of line
// bytes and the heap allocations per frame (this program counts every operator new).
#include <benchmark/benchmark.h>

#include <vector>

#include "link/frame_handler.h"
#include "link/framing.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace dashview;

class DiscardingWriter : public FrameWriter {
  public:
    void SendAll(const uint8_t* frame, size_t length) override {
        benchmark::DoNotOptimize(frame);
        bytes += length;
    }
    size_t bytes = 0;
};

// The main window: on each notice it takes the waiting records.
class DrainingTarget : public MessageTarget {
  public:
    explicit DrainingTarget(PacketRing& ring) : ring_(ring) {}
    bool PostMessage(MessageId, WParam, LParam) override {
        ++posts;
        while (ring_.Pop(slot_)) benchmark::DoNotOptimize(slot_[0]);
        return true;
    }
    size_t posts = 0;

  private:
    PacketRing& ring_;
    uint8_t slot_[PacketRing::kSlotSize];
};

// What a board sends while music plays and the driver turns the volume: volume strips, track
// times, a media text with a few bytes that need escaping, now and then a status record.
std::vector<uint8_t> TypicalStream(size_t* frames) {
    std::vector<std::vector<uint8_t>> payloads = {
        {0x15},
        {0x01, 0x02, 0x35, 0x12, 0x00},
        std::vector<uint8_t>(48, 0x41),
        {0x04, 0x12, 0x00, 0x00},
    };
    for (size_t i = 0; i < payloads[2].size(); i += 9) payloads[2][i] = 0xC0 + (i % 3) * 5;
    const uint8_t types[] = {0xA3, 0xA2, 0xA5, 0xA0};
    std::vector<uint8_t> stream;
    *frames = 0;
    for (int round = 0; round < 64; ++round) {
        for (size_t k = 0; k < payloads.size(); ++k) {
            uint8_t frame[2 * 64 + kFrameOverhead];
            size_t length = BuildFrame(types[k], payloads[k], frame);
            stream.insert(stream.end(), frame, frame + length);
            ++*frames;
        }
    }
    return stream;
}

void ReceivePath(benchmark::State& state) {
    size_t framesPerStream = 0;
    const std::vector<uint8_t> stream = TypicalStream(&framesPerStream);
    PacketRing ring;
    DiscardingWriter writer;
    DrainingTarget target(ring);
    LinkFrameHandler handler(ring, writer);
    handler.SetMessageTarget(&target);
    ReceiveMachine machine(handler);

    const uint64_t allocationsBefore = testing::AllocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        // Fed as the watch thread reads: up to 1024 bytes at a time.
        for (size_t at = 0; at < stream.size(); at += 1024) {
            size_t count = stream.size() - at < 1024 ? stream.size() - at : 1024;
            machine.Feed(std::span<const uint8_t>(stream.data() + at, count), false);
        }
        frames += framesPerStream;
    }
    const uint64_t heap = testing::AllocationCount() - allocationsBefore;
    if (target.posts != frames) state.SkipWithError("a frame was not accepted");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    state.counters["allocations_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(heap) / frames : 0.0);
}
BENCHMARK(ReceivePath);

}  // namespace

BENCHMARK_MAIN();
