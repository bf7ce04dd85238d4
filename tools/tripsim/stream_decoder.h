#pragma once
// Splits a byte stream into frames with the link's own receive machine (an instance of its
// own) and gives an account of each: its bytes, type, length, CRC verdict, escapes and the
// record it carries; bytes the machine dropped are reported with the debug lines the display
// would have written for them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tripsim {

struct DecodedFrame {
    size_t offset = 0;  // of its start marker in the stream
    std::vector<uint8_t> bytes;
    uint8_t type = 0;
    uint16_t length = 0;  // L as transmitted
    uint16_t computedCrc = 0;
    uint16_t receivedCrc = 0;
    size_t escapes = 0;
    std::vector<uint8_t> payload;  // unescaped
    bool CrcGood() const { return computedCrc == receivedCrc; }
};

struct DroppedBytes {
    size_t offset = 0;
    std::vector<uint8_t> bytes;
    std::vector<std::string> reasons;  // the receiver's debug lines, "\r\n" removed
};

class StreamDecoder {
  public:
    using FrameCallback = std::function<void(const DecodedFrame&)>;
    using DropCallback = std::function<void(const DroppedBytes&)>;

    StreamDecoder(FrameCallback onFrame, DropCallback onDrop);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    void Feed(const uint8_t* bytes, size_t count);
    // Reports what is left at the end of the stream (an incomplete frame) as dropped.
    void Finish();
    // The board's loader reads the display's frames normally; replies in update mode are
    // the board's own, so no update mode here.
    void Reset();

  private:
    struct Impl;
    Impl* impl_;
};

// The text account of a whole stream, as `tripsim decode` prints it.
std::string DecodeToText(const std::vector<uint8_t>& stream, bool fromDisplay);
std::string DescribeFrame(const DecodedFrame& frame, bool fromDisplay);

}  // namespace tripsim
