#pragma once
// The capture file: every chunk of bytes on the line with its time and direction, one
// chunk a line of text:
//     MILLISECONDS in|out HEX HEX ...
// "out" is what the board wrote, "in" what it read; '#' starts a comment line.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tripsim {

enum class Direction { In, Out };

struct CaptureChunk {
    uint32_t ms = 0;
    Direction direction = Direction::Out;
    std::vector<uint8_t> bytes;
};

class CaptureWriter {
  public:
    bool Open(const std::string& path);  // false when the file cannot be created
    void Write(uint32_t ms, Direction direction, const uint8_t* bytes, size_t count);
    bool is_open() const { return file_ != nullptr; }

  private:
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, FileCloser> file_;
};

// Reads a whole capture; false with `why` ("FILE:LINE: ...") at the first bad line.
// Chunks must be in time order.
bool ReadCapture(const std::string& path, std::vector<CaptureChunk>& chunks, std::string& why);
bool ParseCapture(const std::string& text, const std::string& name,
                  std::vector<CaptureChunk>& chunks, std::string& why);

}  // namespace tripsim
