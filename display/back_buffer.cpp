#include "display/back_buffer.h"

#include "platform/latency_stamps.h"

namespace dashview {

bool CreateBackBuffer(TripState& state, Dc& windowDc) {
    state.backRect = {0, 0, kScreenWidth, kScreenHeight};
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(&windowDc);
    Bitmap bitmap = CreateCompatibleBitmap(windowDc, kScreenWidth, kScreenHeight);
    if (!dc || bitmap.IsNull()) return false;  // what was made goes with the locals
    state.oldBitmap = dc->SelectBitmap(bitmap);
    state.backDc = std::move(dc);
    state.backBitmap = std::move(bitmap);
    return true;
}

void PresentBackBuffer(TripState& state, Dc& windowDc) {
    if (!state.backDc) return;
    const SizeRect& r = state.backRect;
    windowDc.BitBlt(r.left, r.top, r.width, r.height, *state.backDc, 0, 0, kSrcCopy);
}

void ReleaseBackBuffer(TripState& state) {
    if (state.backDc) state.backDc.reset();
    if (!state.backBitmap.IsNull()) state.backBitmap.Reset();
    state.oldBitmap.Reset();
}

void PresentScreenFrame(TripState& state, Window& window) {
    std::unique_ptr<Dc> windowDc = Dc::ForWindow(window);
    const Rect clip = windowDc->GetClipBox();
    state.backRect = {0, 0, clip.Width(), clip.Height()};
    PresentBackBuffer(state, *windowDc);
    StampPresent(state.recordsDecoded);
}

}  // namespace dashview
