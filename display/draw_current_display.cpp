#include "display/draw_current_display.h"

#include <algorithm>

#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/screens/full_display.h"
#include "display/screens/screen_context.h"
#include "display/screens/second_display.h"
#include "display/screens/select_screen.h"
#include "display/screens/third_display.h"
#include "display/text_fonts.h"
#include "platform/module_path.h"

namespace dashview {
namespace {

// Step 1: the library of the model that the board named, once per run.
void LoadModelLibrary(TripState& state) {
    state.changedFlags &= ~kDirtyBoardIdentity;
    const ModelProfile* profile = ProfileFor(state.modelId);
    if (profile == nullptr || !state.library) return;  // a later 0xA0 record tries again
    const char16_t* file = profile->libraryFile;
    std::fill(std::begin(state.libraryPath), std::end(state.libraryPath), u'\0');
    std::copy(file, file + std::char_traits<char16_t>::length(file), state.libraryPath);
    if (!MakeModulePath(state.libraryPath, 0)) return;
    if (!state.library->Load(state.libraryPath)) return;
    state.libraryLoaded = 1;
    SelectBitmapTable(state, state.modelId);
}

void DrawDisplayKind(ScreenContext& screen) {
    switch (screen.state.displayKind) {
        case DisplayKind::Full:
            drawFullDisplay(screen);
            break;
        case DisplayKind::Second:
            drawSecondDisplay(screen);
            break;
        case DisplayKind::Third:
            drawThirdDisplay(screen);
            break;
        default:
            break;
    }
}

}  // namespace

void drawCurrentDisplay(TripState& state, WindowServices& window) {
    if ((state.changedFlags & kDirtyBoardIdentity) != 0 && state.libraryLoaded == 0)
        LoadModelLibrary(state);
    if (state.libraryLoaded != 1) return;
    const ModelProfile* profile = ProfileFor(state.modelId);
    if (profile == nullptr) return;
    if (state.displayReady == 0 && state.changedFlags >= kDisplayReadyFlags) state.displayReady = 1;
    selectScreen(state, *profile, window);
    if (!state.backDc || !state.library || !state.fonts) return;
    ScreenContext screen{state, *profile, *state.backDc, *state.library, *state.fonts, window};
    DrawDisplayKind(screen);
}

}  // namespace dashview
