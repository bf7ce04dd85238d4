#pragma once
// Fixtures of the state tests: records received as real frames into a real ring, the posts
// the main window would get, captured debug lines and every broadcast by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "link/packet_ring.h"
#include "platform/debug_print.h"
#include "platform/messages.h"
#include "platform/wide_format.h"
#include "state/app_messages.h"
#include "state/decoder.h"
#include "state/trip_state.h"
#include "support/board_frames.h"
#include "support/debug_capture.h"
#include "support/heard_broadcast.h"

namespace dashview::testing {

using Bytes = std::vector<uint8_t>;

// Every broadcast this process receives: a registered message by its name, a fixed one by its
// number.
class BroadcastLog : public BroadcastReceiver {
  public:
    BroadcastLog() { AddBroadcastReceiver(this); }
    ~BroadcastLog() override { RemoveBroadcastReceiver(this); }
    void OnBroadcast(MessageId message, WParam wParam, LParam lParam) override {
        std::u16string name = RegisteredMessageName(message);
        heard.push_back(
            {name.empty() ? std::to_string(message) : Utf16ToUtf8(name), wParam, lParam});
    }
    std::vector<Heard> heard;
};

// The main window's side: counts WM_TRIP_PACKET posts and runs the decoder once for each.
class PacketWindow : public MessageTarget {
  public:
    bool PostMessage(MessageId message, WParam, LParam) override {
        if (message == kWmTripPacket) ++waitingPosts;
        return true;
    }
    int waitingPosts = 0;
};

class Board {
  public:
    Board(PacketRing& ring, MessageTarget& window) : ring_(ring), window_(window) {}

    // The record arrives as a frame on the line would: built, CRC-checked, unescaped,
    // pushed and posted by the link's own acceptance.
    void Send(uint8_t type, const Bytes& payload) {
        ASSERT_TRUE(ReceiveRecord(ring_, &window_, type, payload));
    }

  private:
    PacketRing& ring_;
    MessageTarget& window_;
};

// The decoder on a real ring, as the main window runs it: records arrive through the board,
// and each WM_TRIP_PACKET post runs the decoder once; debug lines and broadcasts are kept.
class DecoderTest : public ::testing::Test {
  protected:
    void SetUp() override { registerAppMessages(state.messages); }

    // What the main window does for every WM_TRIP_PACKET it got.
    void HandlePosts() {
        for (; window.waitingPosts > 0; --window.waitingPosts) DecodePending(state, ring);
    }

    PacketRing ring;
    PacketWindow window;
    Board board{ring, window};
    TripState state;
    DebugCapture debug;
    BroadcastLog broadcasts;
};

}  // namespace dashview::testing
