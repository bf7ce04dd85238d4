#pragma once
// The manifest of a set of pictures: a resource library (or a program's own pictures), its
// version and colours, and one row per picture.
//
//   library dll_falcon.dll            (or: program Dashview, no version resource)
//   version 1.0.0.1
//   accent #2EC4D6                    the model's accent colour
//   # id   size     picture [arguments]   "label"   [flags]   # slot note
//   3074   800x480  background
//   3071   64x59    icon radio            "FM"
//   2001   310x39   digits 10 31x39
//   3139   150x25   strip                           nokey
//   3090   87x66    file designs/play.svg           on=panel
//
// Text after '#' is a comment; a comment after a row is the row's slot note (shown on the
// contact sheet). Flags: "nokey" (no transparent magenta), "png" (a resource of type PNG),
// "on=NAME|#RRGGBB" (the colour the picture sits on, against which its edges are blended),
// "depth=24" (a 24-bit BMP, for programs' dialog pictures), "type=ICON" (another resource type).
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
    std::string note;  // the trailing comment: where the screens draw it
    std::string on;    // what it sits on; empty for the picture's own default
    std::string type = "BITMAP";
    bool noKey = false;
    bool png = false;
    int depth = 8;
    int line = 0;
};

struct Manifest {
    std::string library;  // "dll_falcon.dll", or the program's name
    std::string version;  // "1.0.0.1"; empty for a program
    bool program = false;
    std::string accent = "#3D8BFF";
    std::vector<BitmapRow> rows;

    const BitmapRow* Find(uint16_t id) const;
};

// "WxH" with both sides 1..4096.
bool ParseSize(const std::string& text, int* width, int* height);

// False with a message naming the line for anything malformed (duplicate ids included).
bool ParseManifest(const std::string& text, Manifest* manifest, std::string* error);

}  // namespace bitmaps
