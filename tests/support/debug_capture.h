#pragma once
// Every debug line (as UTF-8) while it lives; other threads may write lines too. Captures
// nest: an inner one hands each line on to the one it replaced and puts it back at its end.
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
        DebugSink outer = SetDebugSink([this](std::u16string_view line) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.push_back(Utf16ToUtf8(line));
            if (outerKnown_) {
                if (outer_) outer_(line);
            } else {
                early_.emplace_back(line);
            }
        });
        // Lines of other threads may arrive before the replaced sink is known here.
        std::lock_guard<std::mutex> guard(lock_);
        outer_ = std::move(outer);
        outerKnown_ = true;
        if (outer_)
            for (const std::u16string& line : early_) outer_(line);
        early_.clear();
    }
    ~DebugCapture() {
        DebugSink outer;
        {
            std::lock_guard<std::mutex> guard(lock_);  // never held while the sink's lock is taken
            outer = outer_;
        }
        SetDebugSink(std::move(outer));
    }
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
    DebugSink outer_;  // the sink this capture replaced
    bool outerKnown_ = false;
    std::vector<std::u16string> early_;  // lines that came before outer_ was known
};

}  // namespace dashview::testing
