#pragma once
// The popup as the program runs it, on the local window system with the manual clock:
// the real main window (its window services), the model libraries beside the test program,
// the fonts, and the back buffer made through the window's DC with the main window's draw
// trace on it. Records arrive as frames accepted into the link's ring, which posts
// WM_TRIP_PACKET to the window; pumping runs DecodePending and drawCurrentDisplay. Other
// programs are two windows: one hears every broadcast, "Pilo" counts the hide notices.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/model_library.h"
#include "display/text_fonts.h"
#include "platform/clock.h"
#include "platform/draw_trace.h"
#include "platform/module.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "shell/main_window.h"
#include "state/app_messages.h"
#include "state/trip_state.h"
#include "support/board_frames.h"
#include "support/debug_capture.h"
#include "support/forced_overlaps.h"
#include "support/heard_broadcast.h"
#include "support/pumped_time.h"
#include "support/screen_checks.h"

namespace dashview::testing {

using Bytes = std::vector<uint8_t>;

class PopupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Get().SetManual(10000);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
        state_.library = MakeOwned<ModelLibrary>();
        state_.fonts = MakeOwned<TextFonts>();
        window_ = Window::Create(WindowOptions{u"TRIP"}, nullptr);
        main_ = std::make_unique<MainWindow>(state_, *window_);
        main_->KeepDrawTrace();
        window_->SetProcedure([this](Window&, const WindowMessage& m, int32_t& result) {
            return main_->Procedure(m, result);
        });
        others_ = Window::Create(
            WindowOptions{u"LISTENER"}, [this](Window&, const WindowMessage& m, int32_t&) {
                if (m.message >= kFirstRegisteredMessage)
                    heard_.push_back(
                        {Utf16ToUtf8(RegisteredMessageName(m.message)), m.wParam, m.lParam});
                return true;
            });
        pilo_ = Window::Create(WindowOptions{u"Pilo"},
                               [this](Window&, const WindowMessage& m, int32_t&) {
                                   if (m.message == kWmCopyData && m.copyData != nullptr &&
                                       m.copyData->dwData == 1325 && m.copyData->bytes.empty())
                                       ++notices_;
                                   return true;
                               });
        registerAppMessages(state_.messages);
        main_->CreateWindowBackBuffer();
        ASSERT_TRUE(state_.backDc);
        debug_.Clear();
    }
    void TearDown() override {
        ExpectScreens();
        window_->SetProcedure(nullptr);
        main_.reset();
        StopWindowSystem();
        Clock::Get().SetReal();
    }

    // Every screen the main window drew (its draw trace, with the window's placements) passes
    // the screen checks (support/screen_checks.h); run once, at the latest when the test ends.
    void ExpectScreens() {
        if (screensChecked_ || !main_ || state_.libraryLoaded != 1) return;
        screensChecked_ = true;
        ExpectScreenChecks(main_->Trace(), *state_.library, 800, 480,
                           ForcedCasesFor(state_.modelId));
    }

    // One record from the board: framed, accepted into the link's ring (which posts
    // WM_TRIP_PACKET to the window) and handled.
    void Send(uint8_t type, const Bytes& payload) {
        ASSERT_TRUE(ReceiveRecord(state_.link.ring(), window_.get(), type, payload));
        PumpMessages();
    }

    // The board names the model; the library loads.
    void Identify(uint8_t model) { Send(0xA0, {model, '1', '.', '0', '0', 'A'}); }

    // The model's library loaded and changedFlags brought to 0x426 by records that pop nothing
    // up (clock, unchanged status, a plain source, an unchanged climate record), so that the
    // screens draw from now on. The bits of these records are then taken as drawn and the
    // logs start empty.
    void Start(uint8_t model) {
        Identify(model);
        ASSERT_EQ(state_.libraryLoaded, 1);
        Send(0xA1, Bytes(3, 0));
        Send(0xA2, Bytes(3, 0));
        Send(0xA5, {1, 0, 0});
        Send(0xAA, Bytes(10, 0));
        ASSERT_EQ(state_.displayReady, 1);
        ASSERT_EQ(state_.popupShown, 0);
        state_.changedFlags = 0;
        state_.deferredFlags = 0;
        ClearLogs();
    }

    void ClearLogs() {
        heard_.clear();
        notices_ = 0;
        traceMark_ = main_->Trace().Entries().size();
        debug_.Clear();
    }
    std::vector<Heard> Popups() const {
        std::vector<Heard> popups;
        for (const Heard& h : heard_)
            if (h.name == "WM_TRIP_POPUP") popups.push_back(h);
        return popups;
    }
    // The trace since the last ClearLogs, one described line per entry.
    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        const auto& entries = main_->Trace().Entries();
        for (size_t i = traceMark_; i < entries.size(); ++i)
            lines.push_back(DrawTrace::Describe(entries[i]));
        return lines;
    }
    // Only the window's placements and hides since the last ClearLogs.
    std::vector<std::string> Placements() const {
        std::vector<std::string> lines;
        for (const std::string& line : TraceLines())
            if (line.rfind("window ", 0) == 0) lines.push_back(line);
        return lines;
    }
    // Only the draws since the last ClearLogs.
    std::vector<std::string> Draws() const {
        std::vector<std::string> lines;
        for (const std::string& line : TraceLines())
            if (line.rfind("window ", 0) != 0) lines.push_back(line);
        return lines;
    }
    void Elapse(uint32_t ms) { ElapsePumping(ms); }

    TripState state_;
    std::unique_ptr<Window> window_, others_, pilo_;
    std::unique_ptr<MainWindow> main_;
    bool screensChecked_ = false;
    std::vector<Heard> heard_;
    int notices_ = 0;
    size_t traceMark_ = 0;
    DebugCapture debug_;
};

}  // namespace dashview::testing
