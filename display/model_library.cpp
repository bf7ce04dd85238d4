#include "display/model_library.h"

#include "display/memory_bitmap.h"
#include "platform/debug_print.h"

namespace dashview {

bool ModelLibrary::Load(const char16_t* path) {
    const char16_t* shown = path != nullptr ? path : u"";
    if (path != nullptr && module.Load(path)) {
        DebugPrint(u"%s Loading success.\n\n", shown);
        return true;
    }
    DebugPrint(u"%s Loading failed.\n\n", shown);
    return false;
}

int ModelLibrary::DrawImage(int x, int y, uint16_t resourceId, Dc& dc, int source) {
    if (source == kImageBitmap) {
        MemoryBitmap memory;
        if (!memory.Attach(module.LoadBitmap(resourceId))) return -1;
        memory.Draw(dc, x, y, TransparentKey);
        return 1;
    }
    if (source == kImagePng) {
        image.LoadFromResource(module.FindResource(resourceId, kResourcePng));
        image.DrawKeyed(dc, x, y);
    }
    return 1;
}

int ModelLibrary::DrawImagePart(int x, int y, int srcX, int srcY, int width, int height,
                                uint16_t resourceId, Dc& dc, int source) {
    if (source == kImageBitmap) {
        MemoryBitmap memory;
        if (!memory.Attach(module.LoadBitmap(resourceId))) return -1;
        memory.DrawPart(dc, x, y, srcX, srcY, width, height, TransparentKey);
        return 1;
    }
    if (source == kImagePng) {
        image.LoadFromResource(module.FindResource(resourceId, kResourcePng));
        image.DrawKeyedPart(dc, x, y, srcX, srcY, width, height);
    }
    return 1;
}

}  // namespace dashview
