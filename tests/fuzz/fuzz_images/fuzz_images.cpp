// Arbitrary bytes as a resource's picture: a DIB (with and without a file header), a PNG and a
// version resource, then a keyed draw of whatever decoded. Nothing may read or write outside
// its buffers.
#include <cstddef>
#include <cstdint>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/module.h"
#include "platform/png.h"

using namespace dashview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibInfo info;
    ParseDib(data, size, &info);
    Bitmap dib = DecodeDib(data, size);
    VersionInfo version;
    ParseVersionInfo(data, size, &version);
    Bitmap png = size > 0 && data[0] == 0x89 ? DecodePng(data, size) : Bitmap();
    auto target = Dc::CreateCompatible(nullptr);
    target->SelectBitmap(CreateCompatibleBitmap(*target, 64, 48));
    for (const Bitmap& picture : {dib, png}) {
        if (picture.IsNull()) continue;
        auto source = Dc::CreateCompatible(target.get());
        source->SelectBitmap(picture);
        const int w = picture.Width(), h = picture.Height();
        target->TransparentBlt(-3, 5, w, h, *source, 1, 0, w, h, 0x00FF00FF);
        target->TransparentBlt(0, 0, 64, 48, *source, 0, 0, w, h, 0x00FF00FF);
        target->BitBlt(10, -2, w, h, *source, 0, 1);
    }
    return 0;
}
