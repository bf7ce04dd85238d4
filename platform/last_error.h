#pragma once
// The calling thread's last error code of a failed platform call, as the screens report it
// in their debug lines ("... 0x%08x").
#include <cstdint>

namespace dashview {

uint32_t GetLastError();
void SetLastError(uint32_t code);

// Codes used by this layer.
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorNotEnoughMemory = 8;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorResourceNotFound = 1814;
constexpr uint32_t kErrorModNotFound = 126;

}  // namespace dashview
