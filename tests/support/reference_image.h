#pragma once
// Reference screenshots: a region of a DC compared with a PNG kept in the source tree, with a
// tolerance for the small differences of font rendering between machines.
//
// DASHVIEW_UPDATE_REFERENCES=1 rewrites the reference instead of comparing (after a deliberate
// change of the pictures or the layout; look at the new files before committing them). On a
// mismatch the test writes what it got (NAME.got.png) and a difference image (NAME.diff.png:
// the picture dimmed, differing pixels in red) into the test's working folder
// (failed-references/) and names them in the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/png.h"

namespace dashview::testing {

struct ImageTolerance {
    int channel = 48;                  // a pixel differs when a channel is further off than this
    double differentFraction = 0.005;  // share of differing pixels still accepted
};

inline bool UpdatingReferences() {
    const char* update = std::getenv("DASHVIEW_UPDATE_REFERENCES");
    return update != nullptr && std::string(update) == "1";
}

// The reference folder of a test folder in the source tree (DASHVIEW_SOURCE_DIR).
inline std::filesystem::path ReferencePath(const std::string& testFolder, const std::string& name) {
    const char* source = std::getenv("DASHVIEW_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / testFolder / "references" /
           (name + ".png");
}

// The region {0, 0, width, height} of dc as a bitmap of its own.
inline Bitmap CopyRegion(const Dc& dc, int width, int height) {
    Bitmap copy = CreateBitmap32(width, height);
    std::unique_ptr<Dc> into = Dc::CreateCompatible(nullptr);
    into->SelectBitmap(copy);
    into->BitBlt(0, 0, width, height, dc, 0, 0);
    return copy;
}

inline Bitmap LoadPngFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size());
}

inline int ChannelDistance(ColorRef a, ColorRef b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        most = std::max(most, d);
    }
    return most;
}

// Writes NAME.got.png and NAME.diff.png; returns where they went.
inline std::string WriteFailure(const Bitmap& got, const Bitmap& reference, const std::string& name,
                                const ImageTolerance& tolerance) {
    const std::filesystem::path dir = std::filesystem::current_path() / "failed-references";
    std::filesystem::create_directories(dir);
    const std::string gotPath = (dir / (name + ".got.png")).string();
    const std::string diffPath = (dir / (name + ".diff.png")).string();
    got.SavePng(gotPath);
    Bitmap diff = CreateBitmap32(got.Width(), got.Height());
    std::unique_ptr<Dc> dc = Dc::CreateCompatible(nullptr);
    dc->SelectBitmap(diff);
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x) {
            const ColorRef g = got.PixelAt(x, y);
            const ColorRef r = reference.PixelAt(x, y);
            const bool differs = r == kInvalidColor || ChannelDistance(g, r) > tolerance.channel;
            const ColorRef dim = (g >> 2) & 0x003F3F3F;
            dc->FillRect(Rect{x, y, x + 1, y + 1}, differs ? 0x000000FF : dim);
        }
    diff.SavePng(diffPath);
    return gotPath + " and " + diffPath;
}

// The region {0, 0, width, height} of dc against the reference NAME.png of testFolder.
inline ::testing::AssertionResult MatchesReference(const Dc& dc, int width, int height,
                                                   const std::string& testFolder,
                                                   const std::string& name,
                                                   const ImageTolerance& tolerance = {}) {
    const Bitmap got = CopyRegion(dc, width, height);
    const std::filesystem::path path = ReferencePath(testFolder, name);
    if (UpdatingReferences()) {
        std::filesystem::create_directories(path.parent_path());
        if (!got.SavePng(path.string()))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    const Bitmap reference = LoadPngFile(path);
    if (reference.IsNull()) {
        const std::string written = WriteFailure(got, reference, name, tolerance);
        return ::testing::AssertionFailure()
               << "no reference " << path << " (DASHVIEW_UPDATE_REFERENCES=1 writes it); got "
               << written;
    }
    if (reference.Width() != width || reference.Height() != height) {
        const std::string written = WriteFailure(got, reference, name, tolerance);
        return ::testing::AssertionFailure()
               << "reference " << path << " is " << reference.Width() << "x" << reference.Height()
               << ", not " << width << "x" << height << "; got " << written;
    }
    long different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            different +=
                ChannelDistance(got.PixelAt(x, y), reference.PixelAt(x, y)) > tolerance.channel;
    const long allowed = static_cast<long>(tolerance.differentFraction * width * height);
    if (different <= allowed) return ::testing::AssertionSuccess();
    const std::string written = WriteFailure(got, reference, name, tolerance);
    return ::testing::AssertionFailure() << different << " pixels differ from " << path
                                         << " (at most " << allowed << " may); wrote " << written;
}

}  // namespace dashview::testing
