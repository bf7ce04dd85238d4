#include "display/memory_bitmap.h"

#include "platform/debug_print.h"

namespace dashview {

bool MemoryBitmap::Attach(const Bitmap& source) {
    if (source.IsNull()) return false;
    Detach();
    m_hdcMem = Dc::CreateCompatible(nullptr);
    bitmap = source;
    previous = m_hdcMem->SelectBitmap(bitmap);
    width = bitmap.Width();
    height = bitmap.Height();
    return true;
}

void MemoryBitmap::Draw(Dc& dc, int x, int y, ColorRef key) {
    if (!m_hdcMem) {
        DebugPrint(u"IMG: => IMAGE m_hdcMem ERROR \r\n");
        return;
    }
    dc.TransparentBlt(x, y, width, height, *m_hdcMem, 0, 0, width, height, key);
}

void MemoryBitmap::DrawPart(Dc& dc, int x, int y, int srcX, int srcY, int w, int h, ColorRef key) {
    if (!m_hdcMem) {
        DebugPrint(u"IMG: => IMAGE m_hdcMem ERROR \r\n");
        return;
    }
    dc.TransparentBlt(x, y, w, h, *m_hdcMem, srcX, srcY, w, h, key);
}

void MemoryBitmap::Detach() {
    if (!m_hdcMem) return;
    if (!previous.IsNull()) m_hdcMem->SelectBitmap(previous);
    m_hdcMem.reset();
    bitmap.Reset();
    previous.Reset();
    width = height = 0;
}

}  // namespace dashview
