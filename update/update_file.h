#pragma once
// The update file VELO_PRJ.bin: 44 bytes not examined, the CRC-16 of the payload (high byte
// first), then the payload, S-record text. It lies on the SD card of the QX-4000 and QX-4100
// devices and beside the program elsewhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file.h"

namespace dashview {

constexpr size_t kUpdatePathCapacity = 260;
constexpr size_t kUpdateHeaderSize = 46;
constexpr size_t kUpdateHeaderCrcHigh = 44;
constexpr size_t kUpdateHeaderCrcLow = 45;
constexpr size_t kUpdateReadPiece = 100;  // the payload is read in pieces of at most this
constexpr int kUpdateReadAttempts = 3;

// The full path of the update file for the device's model (TripState's deviceModel): the SD
// card's "SDMMC\TRIP\VELO_PRJ.bin" when it begins with "QX-4000" or "QX-4100", otherwise
// VELO_PRJ.bin in the program's folder. False when the path does not fit.
bool UpdateFilePath(std::u16string_view deviceModel, char16_t (&path)[kUpdatePathCapacity]);

struct UpdatePayload {
    std::unique_ptr<uint8_t[]> bytes;
    size_t length = 0;
};

// Reads the payload of an open update file and checks it against the header's CRC, reading it
// whole again after a mismatch, at most three times. False, with the debug line of the cause
// (no memory, a failed read, the third mismatch, a file shorter than its header), when no
// payload could be had; the file is closed after a good read.
bool ReadUpdatePayload(File& file, UpdatePayload* payload);

}  // namespace dashview
