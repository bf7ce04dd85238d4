#pragma once
// The display dispatcher: runs after every decoded packet, after the inter-program show
// request and from the main window's timers.
#include "display/window_services.h"
#include "state/trip_state.h"

namespace dashview {

// The model library of each vehicle model, loaded once from the program's directory.
struct ModelLibraryFile {
    uint8_t model;
    const char16_t* file;
};
extern const ModelLibraryFile kModelLibraryFiles[3];
// The library file of a model id; null for a model this program does not serve.
const char16_t* ModelLibraryFileFor(uint8_t model);

// On the first 0xA0 record that names model 4, 6 or 8 (dirty bit 0x1) the model's library is
// loaded and its bitmap-id table selected; nothing is drawn until that has succeeded.
void drawCurrentDisplay(TripState& state, WindowServices& window);

}  // namespace dashview
