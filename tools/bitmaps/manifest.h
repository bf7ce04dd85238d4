#pragma once
// The manifest of one resource library: its file name, its version and one row per bitmap.
//
//   library dll_falcon.dll
//   version 1.0.0.1
//   # id   size     picture [arguments]   "label"   [nokey]
//   3074   800x480  background            "FALCON MAIN"
//   3071   64x59    icon circle           "PLAY"
//   2001   310x39   digits 10 31x39
//   3139   150x25   plain                 "3139"    nokey
//
// Text after '#' is a comment. "nokey" gives a palette without the transparent magenta;
// "png" makes the row a resource of type PNG instead of a BITMAP.
#include <cstdint>
#include <string>
#include <vector>

namespace bitmaps {

struct BitmapRow {
    uint16_t id = 0;
    int width = 0;
    int height = 0;
    std::string picture;
    std::vector<std::string> arguments;
    std::string label;
    bool noKey = false;
    bool png = false;
    int line = 0;
};

struct Manifest {
    std::string library;  // "dll_falcon.dll"
    std::string version;  // "1.0.0.1"
    std::vector<BitmapRow> rows;
};

// "WxH" with both sides 1..4096.
bool ParseSize(const std::string& text, int* width, int* height);

// False with a message naming the line for anything malformed (duplicate ids included).
bool ParseManifest(const std::string& text, Manifest* manifest, std::string* error);

}  // namespace bitmaps
