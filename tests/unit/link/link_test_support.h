#pragma once
// Small fixtures shared by the link tests: captured debug lines, recorded frames and posts.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "link/frame_handler.h"
#include "platform/debug_print.h"
#include "platform/messages.h"
#include "platform/wide_format.h"

namespace dashview::testing {

using Bytes = std::vector<uint8_t>;

// Captures every debug line (as UTF-8) while it lives.
class DebugCapture {
  public:
    DebugCapture() {
        SetDebugSink([this](std::u16string_view line) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.push_back(Utf16ToUtf8(line));
        });
    }
    ~DebugCapture() { SetDebugSink(nullptr); }
    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_;
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.clear();
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

class RecordingWriter : public FrameWriter {
  public:
    void SendAll(const uint8_t* frame, size_t length) override {
        frames.emplace_back(frame, frame + length);
    }
    std::vector<Bytes> frames;
};

class CountingTarget : public MessageTarget {
  public:
    bool PostMessage(MessageId message, WParam wParam, LParam lParam) override {
        std::lock_guard<std::mutex> guard(lock_);
        posts.push_back({message, wParam, lParam});
        return true;
    }
    struct Post {
        MessageId message;
        WParam wParam;
        LParam lParam;
    };
    std::vector<Post> Posts() const {
        std::lock_guard<std::mutex> guard(lock_);
        return posts;
    }

  private:
    mutable std::mutex lock_;
    std::vector<Post> posts;
};

}  // namespace dashview::testing
