#include "tools/tripsim/stream_decoder.h"

#include <cstdio>

#include "link/escaping.h"
#include "link/framing.h"
#include "link/receive_machine.h"
#include "link/trip_record.h"
#include "platform/debug_print.h"
#include "platform/wide_format.h"
#include "tools/tripsim/describe.h"

namespace tripsim {

// The receive machine reports only complete frames; every byte between the end of one frame
// and the start of the next was dropped by it. `pending` holds the bytes since the last
// frame ended, `pendingStart` the stream offset of the first of them.
struct StreamDecoder::Impl : dashview::ReceiveHandler {
    FrameCallback onFrame;
    DropCallback onDrop;
    dashview::ReceiveMachine machine{*this};
    std::vector<uint8_t> pending;
    size_t pendingStart = 0;
    size_t offset = 0;  // of the byte being fed
    std::vector<std::string> reasons;

    void OnFrame(std::span<uint8_t> frame) override {
        // The frame is the last frame.size() bytes fed, this byte included.
        size_t frameStart = offset + 1 - frame.size();
        size_t keep = frameStart - pendingStart;
        if (keep > 0) {
            DroppedBytes dropped{pendingStart, {pending.begin(), pending.begin() + keep}, reasons};
            onDrop(dropped);
        }
        reasons.clear();
        pending.clear();
        pendingStart = offset + 1;

        DecodedFrame out;
        out.offset = frameStart;
        out.bytes.assign(frame.begin(), frame.end());
        dashview::FrameInfo info;
        if (dashview::ParseFrame(frame, &info)) {
            out.type = info.type;
            out.length = info.length;
            out.computedCrc = info.computedCrc;
            out.receivedCrc = info.receivedCrc;
            for (uint8_t b : info.wirePayload) out.escapes += b == dashview::kEscapeByte;
        }
        uint8_t record[dashview::kRecordWorkSize];
        size_t n = dashview::UnescapeFrame(frame, record);
        dashview::TripRecordView view = dashview::ViewRecord(std::span<const uint8_t>(record, n));
        out.payload.assign(view.payload.begin(), view.payload.end());
        onFrame(out);
    }
};

StreamDecoder::StreamDecoder(FrameCallback onFrame, DropCallback onDrop) : impl_(new Impl) {
    impl_->onFrame = std::move(onFrame);
    impl_->onDrop = std::move(onDrop);
}

StreamDecoder::~StreamDecoder() {
    delete impl_;
}

void StreamDecoder::Feed(const uint8_t* bytes, size_t count) {
    // The machine writes why it drops bytes as debug lines; they are this decoder's reasons.
    dashview::SetDebugSink([this](std::u16string_view line) {
        std::string text = dashview::Utf16ToUtf8(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        impl_->reasons.push_back(text);
    });
    for (size_t i = 0; i < count; ++i) {
        impl_->pending.push_back(bytes[i]);
        impl_->machine.Step(bytes[i], false);
        ++impl_->offset;
    }
    dashview::SetDebugSink({});
}

void StreamDecoder::Finish() {
    if (!impl_->pending.empty()) {
        std::vector<std::string> reasons = impl_->reasons;
        if (impl_->machine.position() > 0) reasons.push_back("incomplete frame at the end");
        impl_->onDrop(DroppedBytes{impl_->pendingStart, impl_->pending, reasons});
    }
    Reset();
}

void StreamDecoder::Reset() {
    impl_->machine.Reset();
    impl_->pending.clear();
    impl_->reasons.clear();
    impl_->pendingStart = impl_->offset;
}

std::string DescribeFrame(const DecodedFrame& f, bool fromDisplay) {
    char line[160];
    std::snprintf(line, sizeof line, "  type %02X, length %u, crc %04X %s, %zu escape%s\n", f.type,
                  f.length, f.receivedCrc, f.CrcGood() ? "good" : "mismatch", f.escapes,
                  f.escapes == 1 ? "" : "s");
    std::string out = line;
    if (!f.CrcGood()) {
        std::snprintf(line, sizeof line, "  crc mismatch: computed %04X, received %04X\n",
                      f.computedCrc, f.receivedCrc);
        out += line;
    }
    out += "  " +
           (fromDisplay ? DescribeDisplayFrame(f.type, f.payload.data(), f.payload.size())
                        : DescribeRecord(f.type, f.payload.data(), f.payload.size())) +
           "\n";
    return out;
}

std::string DecodeToText(const std::vector<uint8_t>& stream, bool fromDisplay) {
    std::string out;
    size_t frames = 0, bad = 0;
    StreamDecoder decoder(
        [&](const DecodedFrame& f) {
            ++frames;
            bad += !f.CrcGood();
            out += "frame at byte " + std::to_string(f.offset) + ": " +
                   HexBytes(f.bytes.data(), f.bytes.size()) + "\n" + DescribeFrame(f, fromDisplay);
        },
        [&](const DroppedBytes& d) {
            out += "dropped " + std::to_string(d.bytes.size()) + " byte" +
                   (d.bytes.size() == 1 ? "" : "s") + " at byte " + std::to_string(d.offset) +
                   ": " + HexBytes(d.bytes.data(), d.bytes.size()) + "\n";
            // Runs of the same line are counted, not repeated.
            for (size_t i = 0; i < d.reasons.size();) {
                size_t j = i;
                while (j < d.reasons.size() && d.reasons[j] == d.reasons[i]) ++j;
                out += "  " + d.reasons[i] +
                       (j - i > 1 ? " (x" + std::to_string(j - i) + ")" : "") + "\n";
                i = j;
            }
        });
    decoder.Feed(stream.data(), stream.size());
    decoder.Finish();
    out += std::to_string(frames) + " frame" + (frames == 1 ? "" : "s") + ", " +
           std::to_string(bad) + " with a CRC mismatch\n";
    return out;
}

}  // namespace tripsim
