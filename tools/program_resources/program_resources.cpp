// Writes Dashview's own resources into a folder, made here at build time rather than kept as
// binary files: the click of the touch keys (WAVE 143) and the program's icon (ICON 128).
//
//   program_resources OUTPUT_DIR
//
// The click is a 1.8 kHz tone with a 1 ms rise and a fast exponential fall: PCM, one channel,
// 11025 samples per second, 16 bits, 593 samples (1186 bytes, about 54 ms). The icon is a
// 32 x 32 picture of a dial on a dark tile, as an uncompressed 24-bit BMP.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/little_endian.h"

namespace {

using little_endian::Put16;
using little_endian::Put32;
using little_endian::PutTag;

std::vector<uint8_t> ClickWave() {
    constexpr uint32_t kRate = 11025, kSamples = 593, kDataBytes = kSamples * 2;
    constexpr double kPi = 3.14159265358979323846;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 36 + kDataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // one channel
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);   // block align
    Put16(out, 16);  // bits per sample
    PutTag(out, "data");
    Put32(out, kDataBytes);
    for (uint32_t n = 0; n < kSamples; ++n) {
        double t = static_cast<double>(n) / kRate;
        double rise = std::fmin(1.0, n / 11.0);
        double fall = std::exp(-static_cast<double>(n) / 70.0);
        double v = 14000.0 * rise * fall * std::sin(2 * kPi * 1800.0 * t);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

std::vector<uint8_t> IconBitmap() {
    constexpr int kSize = 32;
    constexpr uint32_t kRowBytes = kSize * 3, kPixelBytes = kRowBytes * kSize;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + kPixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, kSize);
    Put32(out, kSize);  // bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // uncompressed
    Put32(out, kPixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int row = kSize - 1; row >= 0; --row) {
        for (int x = 0; x < kSize; ++x) {
            double dx = x - 15.5, dy = row - 17.5, r = std::sqrt(dx * dx + dy * dy);
            uint8_t red = 0x1C, green = 0x2A, blue = 0x44;  // the tile
            bool ring = r > 10.5 && r < 13.0 && dy < 4.0;
            // The needle from the centre towards the upper right.
            double along = (dx * 0.7071 - dy * 0.7071), across = (dx * 0.7071 + dy * 0.7071);
            bool needle = along > -1.0 && along < 10.5 && std::fabs(across) < 1.3;
            if (ring) red = 0xF2, green = 0xF2, blue = 0xF2;
            if (needle) red = 0xFF, green = 0x8C, blue = 0x1A;
            if (r < 2.2) red = 0xFF, green = 0xFF, blue = 0xFF;
            out.push_back(blue);
            out.push_back(green);
            out.push_back(red);
        }
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_resources OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!WriteFile(dir + "/click143.wav", ClickWave()) ||
        !WriteFile(dir + "/icon128.bmp", IconBitmap())) {
        std::fprintf(stderr, "program_resources: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
