#pragma once
// A display that loses acknowledgements, for the simulator's resend tests: the link's own
// receive machine, frame handler (accept, acknowledge) and packet ring, fed by a reader
// thread from the pty the simulator made, with the acknowledgements of chosen frames left out.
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
    // Leave out the acknowledgement of the next `count` frames of `type` (as if lost); the
    // records are still taken.
    void DropAcks(uint8_t type, int count);

    // Records taken from the ring so far, each as type, N (2 bytes), payload.
    std::vector<std::vector<uint8_t>> TakeRecords();

    void OnFrame(std::span<uint8_t> frame) override;

  private:
    void ReadLoop();

    dashview::PacketRing ring_;
    dashview::LinkFrameHandler handler_;
    dashview::ReceiveMachine machine_;  // reader thread only
    std::mutex writeLock_;
    std::vector<std::vector<uint8_t>> records_;
    std::atomic<int> fd_{-1};
    int wakeRead_ = -1, wakeWrite_ = -1;
    std::thread reader_;
    std::atomic<int> dropType_{-1};
    std::atomic<int> dropCount_{0};
};

}  // namespace tripsim::testing
