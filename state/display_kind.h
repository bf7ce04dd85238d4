#pragma once
// The display kinds: which screen the popup window shows. The values are the bytes that
// TRIP.ini keeps and the mode characters the media text block is called with (' ', '!', '"').
#include <cstdint>

namespace dashview {

enum class DisplayKind : uint8_t {
    None = 0,     // nothing chosen yet (a TRIP.ini byte may also hold any other value)
    Full = 32,    // 800 x 480 at (0, 0)
    Second = 33,  // the strip: volume, titles, status messages, radio, disc changer
    Third = 34,   // the climate strip, placed like the second display
};

constexpr uint8_t ToByte(DisplayKind kind) {
    return static_cast<uint8_t>(kind);
}
constexpr DisplayKind DisplayKindFromByte(uint8_t byte) {
    return static_cast<DisplayKind>(byte);
}
// The second and third displays share the strip's placement and its background flag.
constexpr bool IsStrip(DisplayKind kind) {
    return kind == DisplayKind::Second || kind == DisplayKind::Third;
}

}  // namespace dashview
