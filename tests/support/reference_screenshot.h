#pragma once
// Compares a drawn bitmap with a reference PNG kept under tests/, with a tolerance for the
// small differences of font rasterisers. DASHVIEW_UPDATE_REFERENCES=1 writes the reference
// instead (a deliberate regeneration, e.g. after the pictures change). On a mismatch the
// image got and a difference image (red where pixels differ) are written beside the build's
// test output, and their paths are in the failure message.
#include <gtest/gtest.h>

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

struct ScreenshotTolerance {
    int channel = 48;          // a pixel differs when a channel differs by more than this
    double differing = 0.004;  // the share of differing pixels allowed
};

inline std::string SourcePath(const std::string& relative) {
    const char* dir = std::getenv("DASHVIEW_SOURCE_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/" + relative;
}

inline int ChannelDistance(ColorRef a, ColorRef b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        most = d > most ? d : most;
    }
    return most;
}

// A PNG file as a bitmap; null when it cannot be read or is no PNG.
inline Bitmap LoadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    return DecodePng(bytes.data(), bytes.size());
}

// The region {0, 0, width, height} of dc as a bitmap of its own (a strip of the back buffer).
inline Bitmap CopyRegion(const Dc& dc, int width, int height) {
    Bitmap copy = CreateBitmap32(width, height);
    std::unique_ptr<Dc> into = Dc::CreateCompatible(nullptr);
    into->SelectBitmap(copy);
    into->BitBlt(0, 0, width, height, dc, 0, 0);
    return copy;
}

// The share of got's pixels that differ from want's by more than the tolerance's channel
// distance; 1 when the two cannot be compared (a null bitmap, other sizes).
inline double DifferingShare(const Bitmap& got, const Bitmap& want,
                             ScreenshotTolerance tolerance = {}) {
    if (got.IsNull() || want.IsNull() || got.Width() != want.Width() ||
        got.Height() != want.Height())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            differing += ChannelDistance(got.PixelAt(x, y), want.PixelAt(x, y)) > tolerance.channel;
    return static_cast<double>(differing) / (got.Width() * got.Height());
}

// Whether got is want within the tolerance; for tests that wait for a screen to come to its
// reference before checking it.
inline bool WithinTolerance(const Bitmap& got, const Bitmap& want,
                            ScreenshotTolerance tolerance = {}) {
    return DifferingShare(got, want, tolerance) <= tolerance.differing;
}

// reference: a path below the source tree, e.g. "tests/integration/display/references/x.png".
inline void ExpectMatchesReference(const Bitmap& got, const std::string& reference,
                                   ScreenshotTolerance tolerance = {}) {
    const std::string path = SourcePath(reference);
    const char* update = std::getenv("DASHVIEW_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(got.SavePng(path)) << path;
        return;
    }
    const Bitmap want = LoadPng(path);
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::string gotPath = std::filesystem::current_path() / (stem + ".got.png");
    if (want.IsNull() || want.Width() != got.Width() || want.Height() != got.Height()) {
        got.SavePng(gotPath);
        FAIL() << "no usable reference " << path
               << " (DASHVIEW_UPDATE_REFERENCES=1 writes it); got: " << gotPath;
    }
    Bitmap diff = CreateBitmap32(got.Width(), got.Height());
    auto dc = Dc::CreateCompatible(nullptr);
    dc->SelectBitmap(diff);
    long differing = 0;
    for (int y = 0; y < got.Height(); ++y) {
        for (int x = 0; x < got.Width(); ++x) {
            if (ChannelDistance(got.PixelAt(x, y), want.PixelAt(x, y)) <= tolerance.channel)
                continue;
            ++differing;
            dc->FillRect(Rect{x, y, x + 1, y + 1}, 0x000000FF);
        }
    }
    const double share = static_cast<double>(differing) / (got.Width() * got.Height());
    if (share <= tolerance.differing) return;
    const std::string diffPath = std::filesystem::current_path() / (stem + ".diff.png");
    got.SavePng(gotPath);
    diff.SavePng(diffPath);
    ADD_FAILURE() << differing << " pixels differ from " << path << " (" << share * 100
                  << "%); got: " << gotPath << ", difference: " << diffPath;
}

}  // namespace dashview::testing
