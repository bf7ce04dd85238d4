#include "display/ci_image.h"

#include <cstdint>

#include "display/model_library.h"
#include "platform/debug_print.h"
#include "platform/last_error.h"
#include "platform/png.h"

namespace dashview {

namespace {
constexpr unsigned kDecodeFailed = 0x80004005;  // the imaging result code of a failed decode
}

bool CIImage::LoadImage(const uint8_t* buffer, size_t size) {
    image_ = DecodePng(buffer, size);
    if (image_.IsNull()) {
        DebugPrint(u"CIImage::LoadImage()  ERROR   %X  %d  %X  %X\n",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(buffer)),
                   static_cast<int>(size), kDecodeFailed, 0u);
        return false;
    }
    return true;
}

bool CIImage::LoadFromResource(const std::optional<Resource>& resource) {
    if (!resource || resource->size == 0) {
        DebugPrint(u"SizeofResource error.\r\n");
        return false;
    }
    if (resource->data == nullptr) {
        DebugPrint(u"LockResource error.\r\n");
        return false;
    }
    if (!LoadImage(resource->data, resource->size)) {
        DebugPrint(u"ExtractResourceImages error.\r\n");
        return false;
    }
    resourceId_ = resource->id;
    image_.SetResourceId(resourceId_);
    return true;
}

bool CIImage::DrawKeyed(Dc& dc, int x, int y) {
    return DrawKeyedPart(dc, x, y, 0, 0, image_.Width(), image_.Height());
}

bool CIImage::DrawKeyedPart(Dc& dc, int x, int y, int srcX, int srcY, int width, int height) {
    if (image_.IsNull()) return false;
    const int fullWidth = image_.Width(), fullHeight = image_.Height();
    // The image is rendered into a temporary bitmap of its full size, then blitted keyed.
    auto temporary = Dc::CreateCompatible(&dc);
    Bitmap canvas = CreateCompatibleBitmap(dc, fullWidth, fullHeight);
    canvas.SetResourceId(resourceId_);
    Bitmap previous = temporary->SelectBitmap(canvas);
    auto source = Dc::CreateCompatible(&dc);
    source->SelectBitmap(image_);
    temporary->BitBlt(0, 0, fullWidth, fullHeight, *source, 0, 0);
    source.reset();
    image_.Reset();  // released after rendering; the next draw loads it again
    bool drawn = dc.TransparentBlt(x, y, width, height, *temporary, srcX, srcY, width, height,
                                   TransparentKey);
    if (!drawn) DebugPrint(u"## TransparentBlt Error : 0x%08x \n", GetLastError());
    if (!previous.IsNull()) temporary->SelectBitmap(previous);
    return drawn;
}

}  // namespace dashview
