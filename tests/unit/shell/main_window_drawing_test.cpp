// What the main window draws, on the local window system with the manual clock and the real
// model libraries (linked beside this test program): the library load of the dispatcher, the
// version line, the keypad pictures, the firmware test screen; and the dialog initialisation
// and timer 105.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "display/back_buffer.h"
#include "display/bitmap_id_tables.h"
#include "display/bitmap_slots.h"
#include "display/draw_current_display.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/text_fonts.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/event.h"
#include "platform/program_files.h"
#include "platform/sound.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "shell/click_sound.h"
#include "shell/main_window.h"
#include "state/app_messages.h"
#include "state/trip_state.h"
#include "support/forced_overlaps.h"
#include "support/process_harness.h"
#include "support/pumped_time.h"
#include "support/screen_checks.h"

namespace dashview {
namespace {

using testing::PtyPair;
using testing::TempDir;

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Get().SetManual(10000);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
        SetDebugSink([this](std::u16string_view line) {
            std::lock_guard<std::mutex> guard(linesLock_);
            lines_.emplace_back(line);
        });
        state_.library = MakeOwned<ModelLibrary>();
        state_.fonts = MakeOwned<TextFonts>();
        state_.resourceInstance = Module::ForProgram();
        window_ = Window::Create(WindowOptions{u"TRIP"}, nullptr);
        main_ = std::make_unique<MainWindow>(state_, *window_);
        window_->SetProcedure([this](Window&, const WindowMessage& m, int32_t& result) {
            if (m.message == kWmTimer) timers_.push_back(m.wParam);
            return main_->Procedure(m, result);
        });
        registerAppMessages(state_.messages);
        ClearLines();  // the fonts' lines
    }
    void TearDown() override {
        // What the window drew passes the screen checks (support/screen_checks.h).
        if (state_.libraryLoaded == 1 && !trace_.Entries().empty())
            testing::ExpectScreenChecks(trace_, *state_.library, 800, 480,
                                        testing::ForcedCasesFor(state_.modelId));
        state_.link.Close();
        window_->SetProcedure(nullptr);
        main_.reset();
        StopWindowSystem();
        SetDebugSink({});
        Clock::Get().SetReal();
    }
    // The back buffer as the initialisation makes it (through the window's DC), traced here.
    void CreateBackBufferOfTheWindow() {
        std::unique_ptr<Dc> dc = Dc::ForWindow(*window_);
        ASSERT_TRUE(dc);
        ASSERT_TRUE(CreateBackBuffer(state_, *dc));
        state_.backDc->AttachTrace(&trace_);
    }
    void LoadModel(uint8_t model) {
        state_.modelId = model;
        state_.changedFlags |= 0x1;
        drawCurrentDisplay(state_, *main_);
        ASSERT_EQ(state_.libraryLoaded, 1);
    }
    std::vector<DrawTraceEntry> Bitmaps() const {
        std::vector<DrawTraceEntry> out;
        for (const auto& e : trace_.Entries())
            if (e.kind == DrawTraceEntry::Kind::Bitmap) out.push_back(e);
        return out;
    }
    void Touch(MessageId message, int x, int y) {
        window_->SendMessage(message, 0, MakeTouchLParam(x, y));
        PumpMessages();
    }
    void Elapse(uint32_t ms) { testing::ElapsePumping(ms); }

    TripState state_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<MainWindow> main_;
    DrawTrace trace_;
    // The link's watch thread and the sound player write lines too.
    std::vector<std::u16string> Lines() {
        std::lock_guard<std::mutex> guard(linesLock_);
        return lines_;
    }
    void ClearLines() {
        std::lock_guard<std::mutex> guard(linesLock_);
        lines_.clear();
    }

    std::mutex linesLock_;
    std::vector<std::u16string> lines_;
    std::vector<WParam> timers_;
};

std::u16string ProgramDirectory() {
    std::u16string path = ModulePath();
    return path.substr(0, path.rfind(u'/') + 1);
}

TEST_F(Drawing, TheLibraryLoadsOnTheFirstRecordOfAServedModel) {
    state_.modelId = 5;
    state_.changedFlags = 0x1 | 0x8;
    drawCurrentDisplay(state_, *main_);
    EXPECT_EQ(state_.libraryLoaded, 0);
    EXPECT_EQ(state_.changedFlags, 0x8u) << "bit 0x1 cleared, nothing loaded";
    EXPECT_TRUE(Lines().empty());

    state_.modelId = 6;
    state_.changedFlags |= 0x1;
    drawCurrentDisplay(state_, *main_);
    EXPECT_EQ(state_.libraryLoaded, 1);
    std::u16string path = ProgramDirectory() + u"dll_kite.dll";
    EXPECT_EQ(std::u16string(state_.libraryPath), path);
    EXPECT_EQ(Lines(), std::vector<std::u16string>{path + u" Loading success.\n\n"});
    EXPECT_NE(state_.bitmapIdRows[1], nullptr);
    EXPECT_NE(BitmapIdAt(state_, 1, 1), 0);

    // Loaded once: a later 0xA0 record of another model changes nothing here.
    ClearLines();
    state_.modelId = 8;
    state_.changedFlags |= 0x1;
    drawCurrentDisplay(state_, *main_);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(std::u16string(state_.libraryPath), path);
}

TEST_F(Drawing, EachServedModelHasItsLibrary) {
    for (auto [model, file] : {std::pair{4, u"dll_osprey.dll"}, std::pair{6, u"dll_kite.dll"},
                               std::pair{8, u"dll_harrier.dll"}}) {
        const ModelProfile* profile = ProfileFor(static_cast<uint8_t>(model));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(std::u16string(profile->libraryFile), file);
    }
    EXPECT_EQ(ProfileFor(0), nullptr);
    EXPECT_EQ(ProfileFor(5), nullptr);
}

TEST_F(Drawing, TheVersionLineAndItsEnd) {
    CreateBackBufferOfTheWindow();
    LoadModel(4);
    FormatWide(state_.boardVersion, 6, u"1.00A");
    state_.displayKind = DisplayKind::Full;
    for (int tap = 0; tap < 3; ++tap) {
        Touch(kWmLButtonDown, 400, 20);
        Touch(kWmLButtonUp, 400, 20);
        Elapse(250);
    }
    // Each touch-up of model 4 redraws the keypad; the version line is what lies at (330, 5).
    std::vector<DrawTraceEntry> line;
    auto versionLine = [&] {
        line.clear();
        for (const auto& e : trace_.Entries())
            if (e.x == 330 || e.kind == DrawTraceEntry::Kind::Text) line.push_back(e);
    };
    versionLine();
    ASSERT_EQ(line.size(), 2u);
    const DrawTraceEntry& background = line[0];
    EXPECT_EQ(background.resourceId, BitmapIdAt(state_, 1, 144));
    EXPECT_EQ(background.x, 330);
    EXPECT_EQ(background.y, 5);
    const DrawTraceEntry& text = line[1];
    EXPECT_EQ(text.kind, DrawTraceEntry::Kind::Text);
    EXPECT_EQ(text.text, u"F:1.00A/A:V1.12");
    EXPECT_EQ(text.rect, (Rect{330, 5, 480, 40}));
    EXPECT_EQ(text.colour, 0x00FFFFFFu);
    EXPECT_EQ(text.format, 1u);
    // The line's white pixels, in the rectangle it is drawn in.
    auto whitePixels = [&] {
        int white = 0;
        for (int y = 5; y < 40; ++y)
            for (int x = 330; x < 480; ++x) {
                const ColorRef c = state_.backBitmap.PixelAt(x, y);
                white += (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200;
            }
        return white;
    };
    EXPECT_GT(whitePixels(), 50);

    Elapse(6600);
    versionLine();
    EXPECT_EQ(line.size(), 2u) << "still shown";
    Elapse(200);
    versionLine();
    ASSERT_EQ(line.size(), 3u) << "7 s after the third tap";
    EXPECT_EQ(line[2].resourceId, BitmapIdAt(state_, 1, 146));
    EXPECT_EQ(whitePixels(), 0) << "the erasing picture covers the whole line";
}

TEST_F(Drawing, PressedAndReleasedKeypadPictures) {
    CreateBackBufferOfTheWindow();
    LoadModel(4);
    Elapse(300);
    Touch(kWmLButtonDown, 350, 300);  // button 3: pressed picture column 10 at (305, 273)
    Touch(kWmLButtonUp, 350, 300);
    std::vector<DrawTraceEntry> bitmaps = Bitmaps();
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[0].resourceId, BitmapIdAt(state_, 0, 10));
    EXPECT_EQ(bitmaps[0].x, 305);
    EXPECT_EQ(bitmaps[0].y, 273);
    EXPECT_EQ(bitmaps[1].resourceId, BitmapIdAt(state_, 1, 123));
    EXPECT_EQ(bitmaps[1].x, 0);
    EXPECT_EQ(bitmaps[1].y, 273);
}

TEST_F(Drawing, TheTestMessageShowsTheModel8TestScreen) {
    CreateBackBufferOfTheWindow();
    window_->SendMessage(kWmTripTest, 0, 0);
    EXPECT_EQ(state_.modelId, 8);
    EXPECT_EQ(state_.displayReady, 1);
    EXPECT_EQ(state_.libraryLoaded, 1);
    EXPECT_EQ(state_.displayKind, DisplayKind::Full);
    EXPECT_EQ(state_.changedFlags, 0x1000u);
    EXPECT_EQ(state_.sourceOverlay, 1);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(window_->IsTopmost());
    EXPECT_EQ(window_->Geometry(), (Rect{0, 0, 800, 480}));
    ASSERT_EQ(Bitmaps().size(), 1u);
    EXPECT_EQ(Bitmaps()[0].resourceId, BitmapIdAt(state_, 1, 57));
    EXPECT_EQ(std::u16string(state_.libraryPath), ProgramDirectory() + u"dll_harrier.dll");

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    window_->CopySurface(pixels, width, height);
    ASSERT_EQ(width, 800);
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0; }))
        << "the back buffer was presented";
}

TEST_F(Drawing, TimerOf105BringsTheDisplayBack) {
    state_.displayEnabled = 0;
    state_.changedFlags = 0x2000 | 0x8;
    state_.deferredFlags = 0x20 | 0x2000;
    state_.textMode = 'A';
    main_->StartTimer(kNavMessageTimer, 4000);
    Elapse(3900);
    EXPECT_EQ(state_.displayEnabled, 0);
    Elapse(100);
    EXPECT_EQ(state_.displayEnabled, 1);
    EXPECT_EQ(state_.changedFlags, 0x8u | 0x20u | 0x100u);
    Elapse(8000);
    EXPECT_EQ(std::count(timers_.begin(), timers_.end(), kNavMessageTimer), 1);
}

TEST_F(Drawing, TheClickComesFromTheProgramsOwnResource) {
    ASSERT_TRUE(WaitForSoundIdle(5000));
    SoundCounters before = CurrentSoundCounters();
    playClickSound(state_.resourceInstance);
    ASSERT_TRUE(WaitForSoundIdle(5000));
    SoundCounters after = CurrentSoundCounters();
    EXPECT_EQ(after.played + after.cut + after.silent,
              before.played + before.cut + before.silent + 1);

    Module none;  // no resources at all: nothing played, nothing said
    ClearLines();
    playClickSound(none);
    ASSERT_TRUE(WaitForSoundIdle(5000));
    SoundCounters last = CurrentSoundCounters();
    EXPECT_EQ(last.played + last.cut + last.silent, after.played + after.cut + after.silent);
    EXPECT_TRUE(Lines().empty());
}

// The whole dialog initialisation, its two waits (2000 ms, and the link's 100 ms) passed by a
// helper on the manual clock.
TEST_F(Drawing, TheDialogInitialisation) {
    TempDir dir;
    PtyPair line(dir.File("ttyTRIP"));
    setenv("DASHVIEW_REGISTRY", dir.File("registry.reg").c_str(), 1);
    // COMPANY chooses COM3:, which is the pty here.
    dir.Write("registry.reg", "[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n\"COM3:\"=\"" +
                                  line.LinkPath() +
                                  "\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TRIP]\n"
                                  "\"COMPANY\"=\"ORVO\"\n");
    std::string ini = std::filesystem::path(Utf16ToUtf8(ModulePath())).parent_path() / "TRIP.ini";
    std::remove(ini.c_str());
    window_->SetTitle(u"");

    std::atomic<bool> done{false};
    uint32_t start = Clock::Get().TickCount();
    std::thread waits([&] {
        while (!done)
            if (Clock::Get().AwaitWaiters(1) && !done) Clock::Get().Advance(10);
    });
    EXPECT_TRUE(main_->Initialise());
    done = true;
    Event nudge(true);  // one more waiter, so that the helper looks at done again
    std::thread nudger([&] { nudge.Wait(3600000); });
    waits.join();
    nudge.Set();
    nudger.join();
    EXPECT_GE(Clock::Get().TickCount() - start, 2100u) << "2000 ms, then the link's 100 ms";

    std::vector<std::u16string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), u"+++Execute Dashview.exe+++\r\n");
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Trip.exe(COM=COM3: ,Model=ORVO)\r\n"),
              lines.end());
    EXPECT_EQ(window_->Title(), u"TRIP");
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_TRUE(window_->IsTopmost());
    EXPECT_EQ(window_->Geometry().Width(), 0);
    EXPECT_EQ(state_.hWnd, window_.get());
    EXPECT_TRUE(state_.backDc);
    EXPECT_EQ(state_.link.running(), 1);
    EXPECT_EQ(std::u16string(state_.portName), u"COM3:");
    EXPECT_EQ(std::u16string(state_.deviceModel), u"ORVO");
    EXPECT_EQ(Utf16ToUtf8(state_.iniPath), ini);
    EXPECT_EQ(state_.iniLoaded, 1);
    EXPECT_EQ(state_.hideMode, 1);
    EXPECT_EQ(state_.displayKind, DisplayKind::Second);
    EXPECT_EQ(state_.viewHalf, '1');
    EXPECT_NE(state_.messages.tripShow, 0u);
    EXPECT_NE(state_.messages.lcdOnOff, 0u);
    EXPECT_FALSE(line.Read(1000).empty()) << "the watch thread's status request";

    // The destroy handler frees the text record and the back buffer.
    state_.stringInfo = std::make_unique<uint8_t[]>(4);
    window_->Destroy();
    PumpMessages();
    EXPECT_FALSE(state_.backDc);
    EXPECT_FALSE(state_.stringInfo);
    EXPECT_EQ(state_.hWnd, nullptr);
    std::remove(ini.c_str());
    unsetenv("DASHVIEW_REGISTRY");
}

}  // namespace
}  // namespace dashview
