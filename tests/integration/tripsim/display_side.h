#pragma once
// Dashview's end of the line for the simulator's tests: the link's own receive machine,
// frame handler (accept, acknowledge) and packet ring, fed by a reader thread from the pty
// the simulator made. Frames it sends are written whole under a lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/frame_handler.h"
#include "link/packet_ring.h"
#include "link/receive_machine.h"

namespace tripsim::testing {

class DisplaySide : public dashview::FrameWriter, public dashview::ReceiveHandler {
  public:
    DisplaySide();
    ~DisplaySide() override;

    // Waits (real time) for the symlink to appear, opens it and starts reading.
    bool Open(const std::string& link, uint32_t timeoutMs);
    void Close();

    void SendAll(const uint8_t* frame, size_t length) override;
    void SendStatusRequest();
    void SendKey(uint8_t code);

    // Leave out the acknowledgement of the next `count` frames of `type` (as if lost).
    void DropAcks(uint8_t type, int count);
    void SetUpdateMode(bool on) { updateMode_.store(on); }

    // Records taken from the ring so far, each as type, N (2 bytes), payload.
    std::vector<std::vector<uint8_t>> TakeRecords();
    // Waits (real time) until `count` records in all have been taken.
    bool WaitForRecords(size_t count, uint32_t timeoutMs);
    int32_t Pending() const { return ring_.PendingCount(); }
    bool lost() const { return lost_.load(); }
    int32_t boardSeen() const { return handler_.boardSeen(); }

    // Sends the update exchange as the display does: start, every block (again after each
    // 1000 ms of clock time without an acknowledgement, four time-outs in all end it), end.
    // True when every block was acknowledged.
    bool Update(const std::vector<std::vector<uint8_t>>& blocks, int* timeouts);

    void OnFrame(std::span<uint8_t> frame) override;
    void OnUpdateReply(std::span<const uint8_t> reply) override { handler_.OnUpdateReply(reply); }

  private:
    void ReadLoop();

    dashview::PacketRing ring_;
    dashview::LinkFrameHandler handler_;
    dashview::ReceiveMachine machine_;
    std::mutex writeLock_;
    std::mutex recordsLock_;
    std::vector<std::vector<uint8_t>> records_;
    std::atomic<int> fd_{-1};
    int wakeRead_ = -1, wakeWrite_ = -1;
    std::thread reader_;
    std::atomic<bool> updateMode_{false};
    bool resynced_ = false;  // reader thread only
    std::atomic<bool> lost_{false};
    std::atomic<int> dropType_{-1};
    std::atomic<int> dropCount_{0};
};

}  // namespace tripsim::testing
