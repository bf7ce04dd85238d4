#pragma once
// Every debug line (as UTF-8) while it lives; other threads may write lines too.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview::testing {

class DebugCapture {
  public:
    DebugCapture() {
        SetDebugSink([this](std::u16string_view line) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.push_back(Utf16ToUtf8(line));
        });
    }
    ~DebugCapture() { SetDebugSink(nullptr); }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_;
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
    size_t CountContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : Lines()) n += l.find(part) != std::string::npos;
        return n;
    }
    // Every line, for a failure message.
    std::string Text() const {
        std::string text;
        for (const auto& l : Lines()) text += l;
        return text;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.clear();
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace dashview::testing
