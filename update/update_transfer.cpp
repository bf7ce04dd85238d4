#include "update/update_transfer.h"

#include "display/trip_text.h"
#include "link/frame_handler.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/debug_print.h"
#include "platform/file.h"
#include "update/update_file.h"
#include "update/update_payload.h"

namespace dashview {
namespace {

// Steps 5 to 7: the payload checked and swapped, sent record by record.
bool SendPayload(std::span<const uint8_t> swapped, UpdateLink& link, const ProgressSink& progress,
                 std::u16string_view path) {
    Event& ack = UpdateAckEvent();
    ack.Reset();
    link.SendUpdateStart();
    Clock::Get().Sleep(kUpdateStartWait);
    // The board's reply to the update start is no acknowledgement of the first block: left
    // set, it would let that block pass however the board answered it.
    ack.Reset();
    int records = 0;
    int timeouts = 0;
    const size_t units = swapped.size() / 2;
    uint8_t block[kMaxUpdateBlock];
    for (size_t pos = 0; pos != units;) {
        const size_t count = BuildUpdateBlock(swapped, pos, block);
        if (count == 0) return false;  // checked before the start; never reached
        progress(UpdatePercent(pos, units));
        link.SendUpdateData(block, count);
        Clock::Get().Sleep(kUpdateBlockPause);
        while (!ack.Wait(kUpdateAckWait)) {
            if (timeouts == kUpdateMaxTimeouts) return false;
            ++timeouts;
            link.SendUpdateData(block, count);
            DebugPrint(u"WAIT_TIMEOUT cnt=%d\r\n", timeouts);
        }
        DebugPrint(u"%d\r\n", records);
        ++records;
        pos += count;  // the type, count, count data and CR LF units
    }
    progress(100);
    link.SendUpdateEnd();
    int error = 0;
    if (!DeleteFile(path, &error)) DebugPrint(u"UPDATE file not deleted ErrorCode=%d\r\n", error);
    return true;
}

}  // namespace

void SerialUpdateLink::SendUpdateStart() {
    link_.SendUpdateStart();
}
void SerialUpdateLink::SendUpdateData(const uint8_t* block, size_t count) {
    link_.SendUpdateData(block, count);
}
void SerialUpdateLink::SendUpdateEnd() {
    link_.SendUpdateEnd();
}

int UpdatePercent(size_t pos, size_t units) {
    if (units == 0) return 100;
    const size_t divisor = units / 100;
    const size_t percent = divisor != 0 ? (pos + 2) / divisor : (pos + 2) * 100 / units;
    return static_cast<int>(percent);
}

bool RunUpdateTransfer(std::u16string_view path, UpdateLink& link, const ProgressSink& progress) {
    bool succeeded = false;
    File file = File::OpenExistingReadWrite(path);
    UpdatePayload payload;
    if (!file.IsOpen()) {
        DebugPrint(u"update.mot CreateFile Fail ErrorCode=%d\r\n", file.LastError());
    } else if (ReadUpdatePayload(file, &payload)) {
        std::span<uint8_t> bytes(payload.bytes.get(), payload.length);
        SwapBytePairs(bytes.data(), bytes.size());
        // Nothing goes to the board unless every record is sound.
        const PayloadCheck check = CheckSwappedPayload(bytes);
        if (check.fault != PayloadFault::None) {
            ReportPayloadFault(check);
        } else {
            succeeded = SendPayload(bytes, link, progress, path);
        }
    }
    Clock::Get().Sleep(kUpdateEndWait);
    Clock::Get().Sleep(kUpdateEndWait);
    return succeeded;
}

}  // namespace dashview
