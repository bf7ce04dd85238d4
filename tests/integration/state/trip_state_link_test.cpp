// TripState with its link open on a pty: records from a board on the other end reach the
// state through the watch thread, the ring and DecodePending; teardown closes the link first.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "../link/pty_board.h"
#include "link/accept_frame.h"
#include "link/framing.h"
#include "platform/clock.h"
#include "state/decoder.h"
#include "support/board_frames.h"
#include "support/process_harness.h"
#include "unit/state/state_test_support.h"

namespace dashview {
namespace {

using testing::BroadcastLog;
using testing::Bytes;
using testing::DebugCapture;
using testing::Heard;

// The main window as the watch thread sees it: a queue of WM_TRIP_PACKET notices.
class PostedWindow : public MessageTarget {
  public:
    bool PostMessage(MessageId message, WParam, LParam) override {
        std::lock_guard<std::mutex> guard(lock_);
        if (message == kWmTripPacket) ++posts_;
        changed_.notify_all();
        return true;
    }
    bool AwaitPosts(int n) {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return posts_ >= n; });
    }
    int Posts() {
        std::lock_guard<std::mutex> guard(lock_);
        return posts_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    int posts_ = 0;
};

using testing::Frame;

class StateOnALine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(board.Ok());
        Clock::Get().SetReal();
        testing::UseRegistryFile(dir, testing::SerialPortRegistry("COM1:", board.SlavePath()));
    }
    void TearDown() override { unsetenv("DASHVIEW_REGISTRY"); }

    void Open(TripState& state) {
        state.link.SetPortName(u"COM1:");
        state.link.SetMessageTarget(&window);
        ASSERT_TRUE(state.link.Open());
        ASSERT_TRUE(board.WaitForFrames(1)) << "the status request";
    }

    testing::TempDir dir;
    testing::PtyBoard board;
    PostedWindow window;
};

TEST_F(StateOnALine, RecordsFromTheBoardReachTheState) {
    TripState state;
    registerAppMessages(state.messages);
    state.expectedModel = 4;
    BroadcastLog broadcasts;
    Open(state);

    DebugCapture debug;
    ASSERT_TRUE(board.Send(Frame(0xA0, {0x04, 0x31, 0x2E, 0x30, 0x30, 0x41})));
    ASSERT_TRUE(board.Send(Frame(0xA5, {10, 0x00, 0x03})));
    ASSERT_TRUE(board.Send(Frame(0xAB, {7})));
    ASSERT_TRUE(window.AwaitPosts(3));
    for (int i = 0; i < 3; ++i) DecodePending(state);

    // The watch thread writes its start line at a moment of its own; only the decoder's count.
    std::vector<std::string> queueLines;
    for (const std::string& line : debug.Lines())
        if (line.rfind("QueUe", 0) == 0) queueLines.push_back(line);
    EXPECT_EQ(queueLines, std::vector<std::string>{"QueUe num=3\r\n"});
    EXPECT_EQ(state.modelId, 4);
    EXPECT_EQ(std::u16string(state.boardVersion), u"1.00A");
    EXPECT_EQ(state.textMode, 'E');
    EXPECT_EQ(state.changedFlags, 0x0001u | 0x0020u);
    EXPECT_EQ(
        broadcasts.heard,
        (std::vector<Heard>{{"2025", 1, 0}, {"TRIP_HR_START", 0, 0}, {"WM_TRIP_SPKONOFF", 0, 0}}));
}

// Teardown observers: the state's fonts and library are stand-ins whose deleters only note
// when they run (they never touch the object).
struct TeardownLog {
    std::vector<std::string> order;
    const SerialLink* link = nullptr;
    int32_t linkRunningWhenFontsWent = -1;
};
TeardownLog teardown;
int token;

void NoteFontsGone(TextFonts*) {
    teardown.order.push_back("fonts");
    teardown.linkRunningWhenFontsWent = teardown.link->running();
}
void NoteLibraryGone(ModelLibrary*) {
    teardown.order.push_back("library");
}

TEST_F(StateOnALine, TeardownClosesTheLinkFirstAndUnloadsTheLibraryLast) {
    auto state = std::make_unique<TripState>();
    Open(*state);
    ASSERT_EQ(state->link.running(), 1);
    state->library = Owned<ModelLibrary>(reinterpret_cast<ModelLibrary*>(&token), NoteLibraryGone);
    state->fonts = Owned<TextFonts>(reinterpret_cast<TextFonts*>(&token), NoteFontsGone);
    teardown.link = &state->link;

    state.reset();
    EXPECT_EQ(teardown.order, (std::vector<std::string>{"fonts", "library"}));
    EXPECT_EQ(teardown.linkRunningWhenFontsWent, 0) << "the link is closed before anything goes";
    EXPECT_EQ(TripState::Current(), nullptr);
}

}  // namespace
}  // namespace dashview
