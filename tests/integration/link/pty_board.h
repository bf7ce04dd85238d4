#pragma once
// A small trip board on the master side of a pty pair: it collects the frames Dashview writes
// (with a receive machine of its own), answers the status request if asked to, and sends
// whatever a test gives it. POSIX directly (tests may).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/receive_machine.h"
#include "link/serial_link.h"

namespace dashview::testing {

class PtyBoard : private ReceiveHandler {
  public:
    using Bytes = std::vector<uint8_t>;

    PtyBoard();
    ~PtyBoard();
    bool Ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }

    // Answer every status request with this frame (empty: no answer).
    void SetStatusAnswer(Bytes frame);

    bool Send(const Bytes& bytes);
    // Closes the master side: Dashview's end of the line hangs up.
    void HangUp();

    // Frames collected so far, each whole (start to end marker).
    std::vector<Bytes> Frames();
    // Waits (real time, generous) until at least n frames have arrived.
    bool WaitForFrames(size_t n, uint32_t timeoutMs = 10000);
    size_t BytesReceived() const { return bytesReceived_.load(); }

  private:
    void OnFrame(std::span<uint8_t> frame) override;
    void Run();

    int master_ = -1;
    int slaveKeepOpen_ = -1;
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> bytesReceived_{0};
    std::mutex sendLock_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Bytes> frames_;
    Bytes statusAnswer_;
    ReceiveMachine machine_{*this};  // board thread only
    std::thread thread_;
};

// Opens link and waits for the status request of its new watch thread and for the start line
// ("threadWatchCnt=N") that the thread writes just after the request, so that a debug capture
// begun afterwards holds only what comes next. False when either does not come.
bool OpenAndAwaitWatchStart(SerialLink& link, PtyBoard& board);

}  // namespace dashview::testing
