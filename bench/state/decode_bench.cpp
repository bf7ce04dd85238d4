// DecodePending over a full ring of mixed records, and DecodeTripText on a 255-byte Hangul
// text (the longest a record's one-byte count allows) beside the table scan it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/hangul_code_table.h"
#include "display/trip_text.h"
#include "link/packet_ring.h"
#include "platform/debug_print.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "state/trip_state.h"

namespace {

using namespace dashview;
using Bytes = std::vector<uint8_t>;

Bytes Record(uint8_t type, Bytes payload) {
    Bytes record(3 + payload.size());
    record[0] = type;
    record[1] = static_cast<uint8_t>(payload.size() >> 8);
    record[2] = static_cast<uint8_t>(payload.size() & 0xFF);
    std::copy(payload.begin(), payload.end(), record.begin() + 3);
    return record;
}

// What a busy minute of the board looks like: volume, clock, play time, source, radio,
// climate, a track title, a hard key.
std::vector<Bytes> MixedRecords() {
    Bytes title;
    for (int i = 0; i < 40; ++i) title.insert(title.end(), {0xB0, static_cast<uint8_t>(0xA1 + i)});
    const std::vector<Bytes> kinds = {
        Record(0xA3, {0x12}),
        Record(0xA1, {0x09, 0x45}),
        Record(0xA4, {0x03, 0x27}),
        Record(0xA5, {0x03, 0x00, 0x07}),
        Record(0xA9, {0x00, 0x01, 0x09, 0x51}),
        Record(0xAA, {0x04, 0x02, 0x25, 0x02, 0x30, 1, 3, 0, 0, 0x15}),
        Record(0xA6, title),
        Record(0xAB, {0x01}),
        Record(0xA2, {0x00, 0x01, 0x00}),
        Record(0xA0, {0x04, 0x31, 0x2E, 0x30, 0x30, 0x41}),
    };
    std::vector<Bytes> records;
    for (int32_t i = 0; i < PacketRing::kCapacity; ++i) records.push_back(kinds[i % kinds.size()]);
    return records;
}

void QuietDebugOutput() {
    SetDebugSink([](std::u16string_view) {});
}

// A full ring of mixed records drained by the decoder, again and again; the pushes that fill
// it are timed too with kTimePushes, which keeps the pause overhead out.
template <bool kTimePushes>
void DrainFullRing(benchmark::State& bench) {
    QuietDebugOutput();
    const std::vector<Bytes> records = MixedRecords();
    PacketRing ring;
    TripState state;
    registerAppMessages(state.messages);
    for (auto _ : bench) {
        if constexpr (!kTimePushes) bench.PauseTiming();
        for (const Bytes& record : records) ring.Push(record);
        if constexpr (!kTimePushes) bench.ResumeTiming();
        DecodePending(state, ring);
        benchmark::DoNotOptimize(state.changedFlags);
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(records.size()));
    SetDebugSink(nullptr);
}

void BM_DecodePendingFullRing(benchmark::State& bench) {
    DrainFullRing<false>(bench);
}
BENCHMARK(BM_DecodePendingFullRing);

void BM_PushAndDecodeFullRing(benchmark::State& bench) {
    DrainFullRing<true>(bench);
}
BENCHMARK(BM_PushAndDecodeFullRing);

// 127 syllables spread over the table and one letter: 255 bytes.
Bytes HangulText() {
    Bytes text;
    for (int i = 0; i < 127; ++i) {
        text.push_back(static_cast<uint8_t>(0xB0 + i % 25));
        text.push_back(static_cast<uint8_t>(0xA1 + (i * 37) % 94));
    }
    text.push_back(0x41);
    return text;
}

void BM_DecodeTripTextHangul255(benchmark::State& bench) {
    const Bytes text = HangulText();
    char16_t out[256];
    for (auto _ : bench) {
        size_t units = DecodeTripText(text.data(), text.size(), TextEncoding::Hangul, out, 256);
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(out);
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeTripTextHangul255);

// The 127 table lookups of the same text done by scanning the table, as the conversion did
// before it had an index: the baseline for the figure above.
void BM_ScanLookupsOfHangul255(benchmark::State& bench) {
    const Bytes text = HangulText();
    for (auto _ : bench) {
        uint32_t sum = 0;
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            sum += LookupHangulCodeByScan(static_cast<uint16_t>(text[i] << 8 | text[i + 1]));
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanLookupsOfHangul255);

}  // namespace

BENCHMARK_MAIN();
