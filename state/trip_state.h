#pragma once
// TripState: the one record of everything Dashview knows - the decoded vehicle, audio, phone
// and climate state, the dirty bits that tell the renderers what changed, the settings of
// TRIP.ini and the state of the popup window, its timers and touches.
//
// It is a record owned by the main window, not the window itself, so that no window-system
// type enters it: the window is reached through hWnd (a message target). The link is a member
// (the watch thread and the ring live as long as the record). The two components
// that display/ defines (model library, fonts) are held through owners whose deleter comes
// from where the component is made.
//
// Rules of use:
//  1. The decoder is the only writer of records, stringInfo, modelId, boardVersion and of the
//     bits it sets in changedFlags; it also sets textMode when a text record arrives.
//  2. Renderers read records and stringInfo, clear the changedFlags bits they have drawn and
//     own the display flags, the text buffers and the media fields.
//  3. The main window owns the timer counters, the touch state, displayKind and viewHalf
//     changes made by touch, and saves TRIP.ini whenever it changes them.
//  4. A change reaches the screen only through a bit in changedFlags (or fullRedraw) and a
//     following drawCurrentDisplay.
// Everything is touched on the UI thread only, except link (and its ring), which the watch
// thread shares.
#include <cstdint>
#include <memory>

#include "link/serial_link.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "state/app_messages.h"
#include "state/display_kind.h"
#include "state/record_types.h"

namespace dashview {

// Defined by display/.
class ModelLibrary;
class TextFonts;

// Owns a component of a type that this layer only names; the deleter is supplied with the
// object (MakeOwned), so destroying TripState needs no definition of the type.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> NoComponent() {
    return Owned<T>(nullptr, nullptr);
}

// Only where T is complete (the layer that defines it).
template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
}

using Flag = int32_t;  // 0 or 1

struct SizeRect {
    int32_t left, top, width, height;
};

constexpr uint8_t kNoButtonPressed = 255;
constexpr size_t kPathCapacity = 260;

class TripState {
  public:
    TripState();
    // Closes the link first (its watch thread ends before the record it fills goes), then the
    // members go in reverse order: the link with its ring and ring lock, the model library
    // last.
    ~TripState();
    TripState(const TripState&) = delete;
    TripState& operator=(const TripState&) = delete;

    // The one instance: set at the end of construction, cleared when it is destroyed.
    static TripState* Current();

    // Owned components
    Owned<ModelLibrary> library = NoComponent<ModelLibrary>();
    SerialLink link;  // the port, its watch thread and the ring it fills
    Owned<TextFonts> fonts = NoComponent<TextFonts>();

    // Back buffer and window
    Module resourceInstance;        // module whose resources hold the click sound
    std::unique_ptr<Dc> backDc;     // memory DC of the back buffer; every renderer draws here
    Bitmap backBitmap;              // 800 x 480, selected into backDc
    Bitmap oldBitmap;               // what backBitmap replaced in backDc
    MessageTarget* hWnd = nullptr;  // the main window
    SizeRect backRect = {0, 0, 800, 480};

    // Tables and paths
    const uint16_t* bitmapIdRows[4] = {};
    char16_t iniPath[kPathCapacity] = {};
    char16_t libraryPath[kPathCapacity] = {};
    int32_t iniLoaded = 0;

    // Settings kept in TRIP.ini (modelId only sits here)
    uint8_t hideMode = 0;  // 1: hides by itself; 4: stays
    DisplayKind displayKind = DisplayKind::None;
    uint8_t modelId = 0;  // 4, 6 or 8 from the 0xA0 record; 0 before

    // Display state flags
    Flag displayReady = 0;
    Flag displayEnabled = 1;
    Flag popupShown = 0;
    Flag frameDrawn = 0;
    Flag frameDrawn2 = 0;
    Flag libraryLoaded = 0;
    uint32_t changedFlags = 0;    // bit k: a record of type 0xA0 + k was stored, not yet drawn
    uint32_t deferredFlags = 0;   // bits saved while another display kind is on screen
    uint64_t recordsDecoded = 0;  // every record taken from the ring so far (latency stamps)

    // Received records
    std::unique_ptr<uint8_t[]> stringInfo;  // last 0xA6 record: type, length, payload
    uint8_t records[kRecordRowCount][kRecordRowSize] = {};
    uint8_t lastClimate[kRecordRowSize] = {};

    // Registered message identifiers
    AppMessageIds messages;

    // Popup and touch state
    Flag popupRequested = 0;
    Flag fullRedraw = 0;
    uint8_t linkRetries = 0;
    uint32_t hideTicks = 0;
    uint8_t audioSource = 0;
    uint8_t audioSourceSet = 0;
    uint8_t textMode = kTextModeNone;
    uint16_t trackNumber = 0;
    uint8_t pressedButton = 0;  // kNoButtonPressed when none
    Flag statusDrawn = 0;
    uint8_t lastA2[3] = {};
    std::unique_ptr<char16_t[]> textBuf1;  // Bluetooth device list, 8 units per entry
    std::unique_ptr<uint8_t[]> textBuf2;   // copy of the 0xA6 record with the phone text
    uint8_t textLen = 0;                   // bytes of the device list in textBuf1
    uint8_t textState[3] = {};
    uint8_t clockMinute = 0;
    uint8_t clockHour = 0;
    uint8_t clockValid = 0;
    uint8_t clockDigits[2] = {};
    uint8_t playMinutes = 0;
    uint8_t playSeconds = 0;
    uint8_t discMask = 0;
    uint8_t currentDisc = 0;
    Flag powerKeyPending = 0;
    Flag sourceOverlay = 0;
    Flag stringInfoMode = 0;
    Flag discDrawn = 0;
    Flag climateShown = 0;
    Flag indicatorEdge = 0;
    Flag versionTimerArmed = 0;
    uint8_t indicatorOn = 0;
    uint8_t indicatorOn2 = 0;
    char16_t boardVersion[6] = {};
    char16_t portName[6] = {};
    char16_t deviceModel[10] = {};
    Flag indicatorKnown = 0;
    // The model-4 keypad's 22 buttons: their state bits (0xE0), cleared while the power
    // indicator is on and 0x40 (disabled) while it is off.
    uint8_t keypadButtonStates[22] = {};
    uint8_t viewHalf = 0;  // '0' upper half, '1' lower half
    uint8_t iniOption = 0;
    uint8_t expectedModel = 0;  // announced by the launcher (2024); 0 when none
    Resource dialogIcon;        // icon resource 128 of the program; no data when none

    // Hard-key forwarding: a speaker-off period is open, and its start has been announced.
    // One instance per process, so these are the process's flags.
    bool speakerOff = false;
    bool startSent = false;

    // The 13-byte row of a record type (0xA0..0xAF).
    uint8_t* Row(uint8_t type) { return records[RecordRow(type)]; }
    const uint8_t* Row(uint8_t type) const { return records[RecordRow(type)]; }
};

// Payload byte n of the stored record of type.
inline uint8_t PayloadOf(const TripState& state, uint8_t type, size_t n) {
    return state.Row(type)[PayloadByte(n)];
}

}  // namespace dashview
