#pragma once
// The transfer of the update file to the trip board: the payload read and checked (header CRC,
// up to three reads; S-record structure), the update start and the board's 4 s, one update
// block per record with its 30 ms pause and an acknowledgement awaited for at most 1 s a time
// (three time-outs in the whole transfer are resent, the fourth ends it), the update end and
// the file's deletion after success only, then the 10 s the result waits.
//
// It runs on the UI thread; the watch thread sets updateAckEvent (link/frame_handler.h) for
// every reply that takes a block.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace dashview {

class SerialLink;

// The update frames the transfer sends (the serial link's senders).
class UpdateLink {
  public:
    virtual ~UpdateLink() = default;
    virtual void SendUpdateStart() = 0;  // sets updateMode
    virtual void SendUpdateData(const uint8_t* block, size_t count) = 0;
    virtual void SendUpdateEnd() = 0;  // clears updateMode
};

class SerialUpdateLink final : public UpdateLink {
  public:
    explicit SerialUpdateLink(SerialLink& link) : link_(link) {}
    void SendUpdateStart() override;
    void SendUpdateData(const uint8_t* block, size_t count) override;
    void SendUpdateEnd() override;

  private:
    SerialLink& link_;
};

// Clock times of the transfer, in ms.
constexpr uint32_t kUpdateStartWait = 4000;  // after the update start
constexpr uint32_t kUpdateBlockPause = 30;   // after each first sending of a block
constexpr uint32_t kUpdateAckWait = 1000;    // for one acknowledgement
constexpr uint32_t kUpdateEndWait = 5000;    // twice, at the end, whatever the result
constexpr int kUpdateMaxTimeouts = 3;        // resendings in the whole transfer

// Called with each percentage computed (and 100 at the end of a good transfer).
using ProgressSink = std::function<void(int percent)>;

// The percentage shown while the record at unit pos goes out: (pos + 2) / (units / 100); a
// payload of fewer than 100 units counts (pos + 2) * 100 / units instead of dividing by 0.
int UpdatePercent(size_t pos, size_t units);

// The whole transfer of the file at path; true when every record was acknowledged.
bool RunUpdateTransfer(std::u16string_view path, UpdateLink& link, const ProgressSink& progress);

}  // namespace dashview
