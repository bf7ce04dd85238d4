#pragma once
// A bitmap selected into a memory DC of its own for the length of one draw.
#include <memory>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gdi_types.h"

namespace dashview {

class MemoryBitmap {
  public:
    MemoryBitmap() = default;
    ~MemoryBitmap() { Detach(); }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // False for a null bitmap; otherwise a memory DC holds it and its size is known.
    bool Attach(const Bitmap& bitmap);
    // The whole bitmap at (x, y), or the part (srcX, srcY, width, height); pixels of key are
    // skipped. Without an attached bitmap: "IMG: => IMAGE m_hdcMem ERROR \r\n", nothing drawn.
    void Draw(Dc& dc, int x, int y, ColorRef key);
    void DrawPart(Dc& dc, int x, int y, int srcX, int srcY, int width, int height, ColorRef key);
    // Puts the DC's previous bitmap back and releases the DC and the bitmap.
    void Detach();

    std::unique_ptr<Dc> m_hdcMem;  // null when detached
    Bitmap bitmap;
    Bitmap previous;
    int width = 0;
    int height = 0;
};

}  // namespace dashview
