#pragma once
// Small fixtures shared by the link tests: captured debug lines, recorded frames and posts.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "link/frame_handler.h"
#include "platform/messages.h"
#include "support/debug_capture.h"

namespace dashview::testing {

using Bytes = std::vector<uint8_t>;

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
