#pragma once
// SerialLink: the serial port to the trip board, its flags and its watch thread.
//
// The watch thread (ThreadWatchComm) waits for received bytes, runs them through the receive
// machine, acknowledges every complete frame, pushes each good record into the ring and posts
// WM_TRIP_PACKET to the message target. The UI thread opens and closes the link, sends key and
// update frames and pops the ring. Both threads write frames through SendAll, which holds a
// lock for the whole frame, so frames never interleave on the line.
//
// A hang-up of the device (a pulled adapter) does not end the link: the watch thread lets the
// device go, tries to open it again every 3 s, and on success starts over as at every start
// (its count, the status request, a cleared receive machine) and reads records again.
//
// Time: Open's 100 ms settle, the watch thread's 3 ms pause and the 3 s between re-opens are
// Clock time; on the manual clock they last until the test advances it (Close never waits for
// that).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "link/frame_handler.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"
#include "platform/event.h"
#include "platform/messages.h"
#include "platform/serial_port.h"

namespace dashview {

class SerialLink : private FrameWriter {
  public:
    SerialLink();
    ~SerialLink() override;  // Close
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // The port Open uses ("COM1:" .. "COM4:", see platform/serial_port.h); set at start-up.
    void SetPortName(std::u16string_view portName);
    // The window WM_TRIP_PACKET goes to; none (nullptr) drops the notices, not the records.
    void SetMessageTarget(MessageTarget* target) { handler_.SetMessageTarget(target); }

    // Opens and configures the port and starts the watch thread; false with its debug line on
    // failure, leaving running 0. An open link is closed first.
    bool Open();
    // Stops the link: running 0, the watch thread's wait ended, port purged and closed, the
    // watch thread joined.
    void Close();

    // One write; 0 at once while running is 0, and 0 with "WriteFile Fail errorCode=%d\r\n"
    // when the write fails.
    size_t Write(const uint8_t* bytes, size_t count);
    // What the driver holds, up to max bytes; 0 when nothing waits.
    size_t ReadAvailable(uint8_t* buffer, size_t max);
    // Writes a whole frame, continuing after short writes; a write of 0 drops the rest.
    // Frames from different threads never interleave.
    void SendAll(const uint8_t* frame, size_t length) override;

    // The frame senders of the UI thread.
    void SendKey(uint8_t keyCode);
    void SendUpdateStart();  // updateMode 1, updateResync 0, then the update-start frame
    void SendUpdateData(const uint8_t* block, size_t count);  // escaped; dropped if over 100 bytes
    void SendUpdateEnd();  // the update-end frame, then updateMode 0

    PacketRing& ring() { return ring_; }
    int32_t running() const { return running_.load(); }
    int32_t boardSeen() const { return handler_.boardSeen(); }
    // 1 from the board's status answer until a hang-up (posted as kWmTripLink) or Close.
    int32_t linkUp() const { return handler_.linkUp(); }
    int32_t updateMode() const { return updateMode_.load(); }
    int32_t updateResync() const { return updateResync_.load(); }

    // Starts of the watch thread in this process (the count "threadWatchCnt=%d\r\n" shows).
    static int32_t WatchThreadStarts();

  private:
    void WatchThread();
    // Steps 2 to 7 of an open (device, mask, queues, purge, time-outs, line); the debug lines
    // only when report (a re-open after a hang-up tries quietly).
    bool OpenPort(bool report);
    // One start of the watch: status request, count, reading until Close (false) or until the
    // device hangs up (true).
    bool WatchPort();
    // Every 3 s until the port opens again (true) or Close runs (false).
    bool ReopenAfterHangUp();

    std::atomic<int32_t> updateMode_{0};
    std::atomic<int32_t> updateResync_{0};
    SerialPort port_;
    std::atomic<int32_t> running_{0};
    std::thread thread_;
    PacketRing ring_;
    LinkFrameHandler handler_;
    ReceiveMachine machine_;  // watch thread only
    Event pause_{false};      // the watch thread's 3 ms pause; Close ends it at once
    std::mutex sendLock_;     // held for each whole frame
    std::mutex portNameLock_;
    std::u16string portName_;
};

}  // namespace dashview
