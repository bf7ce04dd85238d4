#pragma once
// The resource library of the current vehicle model and the keyed drawing of its images.
//
// Every draw loads the image by its identifier from the library, draws it with magenta as the
// transparent colour and releases it again; nothing is cached between draws.
#include <cstdint>

#include "display/ci_image.h"
#include "platform/dc.h"
#include "platform/gdi_types.h"
#include "platform/module.h"

namespace dashview {

// Pixels of exactly this colour are transparent in every bitmap and image draw.
constexpr ColorRef TransparentKey = 0x00FF00FF;

// Text colours of the screens.
constexpr ColorRef kTextWhite = 0x00FFFFFF;
constexpr ColorRef kTextPink = 0x00B7B7F9;
constexpr ColorRef kTextCyan = 0x00CEB60D;
constexpr ColorRef kTextNavy = 0x009C0614;

// Where DrawImage takes the image from.
enum ImageSource : int {
    kImageBitmap = 0,  // a BITMAP resource
    kImagePng = 1,     // a resource of type "PNG"
};

class ModelLibrary {
  public:
    ModelLibrary() = default;
    ~ModelLibrary() = default;  // frees the library
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // Loads the library at path ("dll_kite.dll" in the program's directory loads dll_kite.so),
    // with the debug line "%s Loading success.\n\n" or "%s Loading failed.\n\n".
    bool Load(const char16_t* path);
    bool IsLoaded() const { return module.IsLoaded(); }

    // Draws image resourceId at (x, y): 1 when drawn (and for a source other than a bitmap or
    // a PNG, which draws nothing), -1 when a bitmap of that identifier cannot be loaded.
    int DrawImage(int x, int y, uint16_t resourceId, Dc& dc, int source);
    // As DrawImage, only the part (srcX, srcY, width, height) of the image, unscaled.
    int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, uint16_t resourceId,
                      Dc& dc, int source);

    Module module;  // not loaded until Load succeeds
    CIImage image;  // the PNG source only
};

}  // namespace dashview
