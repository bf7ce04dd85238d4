// What the main window draws itself: the back buffer's life, painting, the firmware test
// screen, the version line, the pressed keypad pictures.
#include <algorithm>

#include "display/back_buffer.h"
#include "display/bitmap_slots.h"
#include "display/model_library.h"
#include "display/models/model_profile.h"
#include "display/text_fonts.h"
#include "platform/dc.h"
#include "platform/module_path.h"
#include "platform/wide_format.h"
#include "shell/main_window.h"

namespace dashview {
namespace {

constexpr const char16_t* kApplicationVersion = u"V1.12";

// The version line's background at (330, 5), from the model's profile: shown with the line,
// and drawn again over it. Nothing for a model this program does not serve.
const SlotAt* VersionBackground(uint8_t model, bool erasing) {
    const ModelProfile* profile = ProfileFor(model);
    if (profile == nullptr) return nullptr;
    return erasing ? &profile->versionLine.erased : &profile->versionLine.shown;
}

}  // namespace

void MainWindow::CreateWindowBackBuffer() {
    std::unique_ptr<Dc> windowDc = Dc::ForWindow(window_);
    if (windowDc && CreateBackBuffer(state_, *windowDc) && traceKept_)
        state_.backDc->AttachTrace(&trace_);
}

void MainWindow::KeepDrawTrace() {
    traceKept_ = true;
    if (state_.backDc) state_.backDc->AttachTrace(&trace_);
}

void MainWindow::ReleaseWindowBackBuffer() {
    ReleaseBackBuffer(state_);
}

void MainWindow::Present() {
    if (state_.backDc) PresentScreenFrame(state_, window_);
}

void MainWindow::OnPaint() {
    Present();
}

void MainWindow::DrawSlot(int row, int column, int x, int y) {
    if (state_.backDc && state_.libraryLoaded == 1)
        DrawBitmap(state_, *state_.backDc, x, y, row, column);
}

void MainWindow::OnTripTest() {
    std::fill(std::begin(state_.libraryPath), std::end(state_.libraryPath), u'\0');
    const std::u16string_view file = u"dll_harrier.dll";
    std::copy(file.begin(), file.end(), state_.libraryPath);
    if (!MakeModulePath(state_.libraryPath, 0)) return;  // never a library by its bare name
    if (state_.library) state_.library->Load(state_.libraryPath);
    state_.modelId = 8;
    state_.displayReady = 1;
    state_.libraryLoaded = 1;
    SelectBitmapTable(state_, 8);
    PlaceTopmost(0, 0, 800, 480);
    state_.displayKind = DisplayKind::Full;
    DrawSlot(1, 57, 0, 0);
    state_.changedFlags = kDirtyDiscChanger;
    state_.sourceOverlay = 1;
    Present();
}

void MainWindow::OnTripVersion() {
    char16_t text[32];
    FormatWide(text, 32, u"F:%s/A:%s", state_.boardVersion, kApplicationVersion);
    if (const SlotAt* slot = VersionBackground(state_.modelId, false))
        DrawSlot(slot->row, slot->column, slot->x, slot->y);
    if (state_.backDc && state_.fonts)
        state_.fonts->DrawLabel(*state_.backDc, 330, 5, 480, 40, kTextWhite, 4, text, kDtCenter);
    Present();
}

void MainWindow::OnVersionLineTimer() {
    window_.KillTimer(kVersionLineTimer);
    if (const SlotAt* slot = VersionBackground(state_.modelId, true))
        DrawSlot(slot->row, slot->column, slot->x, slot->y);
    Present();
}

}  // namespace dashview
