#include "update/update_file.h"

#include <algorithm>
#include <new>

#include "link/crc16.h"
#include "platform/debug_print.h"
#include "platform/module_path.h"

namespace dashview {
namespace {

constexpr std::u16string_view kUpdateFileName = u"VELO_PRJ.bin";
constexpr std::u16string_view kSdCardUpdateFile = u"SDMMC\\TRIP\\VELO_PRJ.bin";
constexpr std::u16string_view kSdCardModels[] = {u"QX-4000", u"QX-4100"};

bool UsesSdCard(std::u16string_view deviceModel) {
    for (std::u16string_view model : kSdCardModels) {
        if (deviceModel.substr(0, model.size()) == model) return true;
    }
    return false;
}

// One whole read of header and payload into payload->bytes; false after its debug line.
bool ReadOnce(File& file, uint8_t (&header)[kUpdateHeaderSize], UpdatePayload* payload) {
    size_t got = 0;
    if (!file.SeekToStart() || !file.Read(header, kUpdateHeaderSize, &got) ||
        got != kUpdateHeaderSize) {
        DebugPrint(u"ReadFile is faied.\r\n");
        return false;
    }
    size_t done = 0;
    while (done < payload->length) {
        const size_t piece = std::min(kUpdateReadPiece, payload->length - done);
        // A file that shrank since its size was taken ends the read as a failed one.
        if (!file.Read(payload->bytes.get() + done, piece, &got) || got == 0) {
            DebugPrint(u"ReadFile is faied.\r\n");
            return false;
        }
        done += got;
    }
    return true;
}

}  // namespace

bool UpdateFilePath(std::u16string_view deviceModel, char16_t (&path)[kUpdatePathCapacity]) {
    std::fill(std::begin(path), std::end(path), u'\0');
    const size_t end = deviceModel.find(u'\0');
    if (end != std::u16string_view::npos) deviceModel = deviceModel.substr(0, end);
    if (UsesSdCard(deviceModel)) {
        std::copy(kSdCardUpdateFile.begin(), kSdCardUpdateFile.end(), path);
        return true;
    }
    std::copy(kUpdateFileName.begin(), kUpdateFileName.end(), path);
    return MakeModulePath(path, 0);
}

bool ReadUpdatePayload(File& file, UpdatePayload* payload) {
    const int64_t size = file.Size();
    if (size < static_cast<int64_t>(kUpdateHeaderSize)) {
        DebugPrint(u"UPDATE file has no header (%d bytes)\r\n", static_cast<int>(size));
        return false;
    }
    payload->length = static_cast<size_t>(size) - kUpdateHeaderSize;
    uint8_t header[kUpdateHeaderSize] = {};
    for (int attempt = 0; attempt < kUpdateReadAttempts; ++attempt) {
        payload->bytes.reset(new (std::nothrow) uint8_t[std::max<size_t>(payload->length, 1)]);
        if (!payload->bytes) {
            DebugPrint(u"UPDATE -Insufficient memory available\r\n");
            return false;
        }
        if (!ReadOnce(file, header, payload)) return false;
        const uint16_t crc = Crc16(payload->bytes.get(), payload->length);
        const uint8_t high = header[kUpdateHeaderCrcHigh], low = header[kUpdateHeaderCrcLow];
        if ((crc >> 8) == high && (crc & 0xFF) == low) {
            file.Close();
            return true;
        }
        DebugPrint(u"CRC16 is not different(%4x/%x%x)\r\n", static_cast<int>(crc),
                   static_cast<int>(high), static_cast<int>(low));
        payload->bytes.reset();
    }
    return false;
}

}  // namespace dashview
