// The copy of the text record when the heap refuses: this program replaces the non-throwing
// array allocation, the one the decoder uses, so that it can be made to fail.
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "state_test_support.h"

namespace {
std::atomic<bool> refuseArrays{false};
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (refuseArrays.load()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace dashview {
namespace {

using testing::Board;
using testing::DebugCapture;
using testing::PacketWindow;

TEST(TextAllocation, ARefusedCopyLeavesNoTextAndNoBit) {
    PacketRing ring;
    PacketWindow window;
    Board board(ring, window);
    TripState state;
    board.Send(0xA6, {0x41, 0x42});
    DecodePending(state, ring);
    ASSERT_TRUE(state.stringInfo);
    state.changedFlags = 0;
    state.textMode = 'C';

    DebugCapture debug;
    board.Send(0xA6, {0x43});
    refuseArrays = true;
    DecodePending(state, ring);
    refuseArrays = false;
    EXPECT_FALSE(state.stringInfo) << "the old text is freed all the same";
    EXPECT_EQ(state.changedFlags, 0u);
    EXPECT_EQ(state.textMode, 'C');
    EXPECT_EQ(debug.Lines(),
              std::vector<std::string>{"Insufficient memory available(pStrInfo)\r\n"});
}

}  // namespace
}  // namespace dashview
