#include "display/draw_current_display.h"

#include <algorithm>

#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/module_path.h"

namespace dashview {

const ModelLibraryFile kModelLibraryFiles[3] = {
    {4, u"dll_osprey.dll"},
    {6, u"dll_kite.dll"},
    {8, u"dll_harrier.dll"},
};

const char16_t* ModelLibraryFileFor(uint8_t model) {
    for (const ModelLibraryFile& row : kModelLibraryFiles)
        if (row.model == model) return row.file;
    return nullptr;
}

namespace {

// Step 1: the library of the model that the board named, once per run.
void LoadModelLibrary(TripState& state) {
    state.changedFlags &= ~DirtyBit(kRecordBoardIdentity);
    const char16_t* file = ModelLibraryFileFor(state.modelId);
    if (file == nullptr || !state.library) return;  // a later 0xA0 record tries again
    std::fill(std::begin(state.libraryPath), std::end(state.libraryPath), u'\0');
    std::copy(file, file + std::char_traits<char16_t>::length(file), state.libraryPath);
    if (!MakeModulePath(state.libraryPath, 0)) return;
    if (!state.library->Load(state.libraryPath)) return;
    state.libraryLoaded = 1;
    SelectBitmapTable(state, state.modelId);
}

}  // namespace

void drawCurrentDisplay(TripState& state, WindowServices& /*window: the screens' step*/) {
    if ((state.changedFlags & DirtyBit(kRecordBoardIdentity)) != 0 && state.libraryLoaded == 0)
        LoadModelLibrary(state);
    if (state.libraryLoaded != 1) return;
    // Step 3, the model's screen selection and the renderer of the display kind, is the
    // screens' part; until they are here the dispatcher ends with the library.
}

}  // namespace dashview
