#pragma once
// The media text block: the texts of the 0xA6 record, drawn by the full display and the strip
// into the back buffer by the model's MediaTextLayout (profile.mediaText); the caller presents.
//
// Modes: ' ' the title block of the full display, '!' that of the strip, 'F' the saved phone
// text (once per record), '@' the Bluetooth device list, 'G' (model 4) the current record as
// the device list, 'H' (model 8) the title block of audio source 12.
//
// Reads stringInfo, trackNumber, discDrawn, textState and displayKind; owns textBuf1/textLen
// (the device list) and textBuf2 (the phone text record). Every field of a record is read
// within the length it was stored with; a text longer than the model's buffer is cut.
#include <cstdint>

#include "display/screens/screen_context.h"

namespace dashview {

constexpr uint8_t kMediaTitleFull = ' ';
constexpr uint8_t kMediaTitleStrip = '!';
constexpr uint8_t kMediaPhoneText = 'F';
constexpr uint8_t kMediaDeviceList = '@';
constexpr uint8_t kMediaListPage = 'G';
constexpr uint8_t kMediaSourceTitle = 'H';

void drawMediaText(ScreenContext& screen, uint8_t mode);

}  // namespace dashview
