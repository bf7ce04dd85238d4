#pragma once
// TRIP.ini: four bytes beside the program (hideMode, displayKind, viewHalf, iniOption).
#include <cstdint>
#include <string_view>

#include "state/trip_state.h"

namespace dashview {

// The four settings as they sit in the program's state.
struct SettingsFields {
    uint8_t& hideMode;     // 0..4; 1 hides the popup by itself, 4 keeps it
    uint8_t& displayKind;  // 32, 33 or 34
    uint8_t& viewHalf;     // '0' or '1'
    uint8_t& iniOption;    // any byte
};

constexpr uint8_t kDefaultHideMode = 1;
constexpr uint8_t kDefaultDisplayKind = 33;
constexpr uint8_t kDefaultViewHalf = '1';
constexpr uint8_t kDefaultIniOption = 0;

constexpr int kSettingsRead = 1;   // read, creating or repairing the file
constexpr int kSettingsWrite = 2;  // write the current settings

// Mode 1 reads the file into the fields (a missing, short or invalid file gets the defaults,
// which are written back); mode 2 writes the fields; any other mode only opens and closes the
// file. False when the file could not be opened, read or written (with its debug line).
bool LoadSettings(std::u16string_view path, int mode, SettingsFields fields);

// LoadSettings of the state's iniPath with its four fields (the display kind as the byte the
// file keeps): the main window at start and on the model-8 view toggle, the audio page.
bool LoadStateSettings(TripState& state, int mode);

}  // namespace dashview
