// Writes Dashview's own resources into a folder, made here at build time rather than kept as
// binary files: the click of the touch keys (WAVE 143), the program's icon (ICON 128), the
// update dialog's banner and background (BITMAP 141 and 142) and its texts (STRING 1 to 12).
//
//   program_resources OUTPUT_DIR
//
// The click is a 1.8 kHz tone with a 1 ms rise and a fast exponential fall: PCM, one channel,
// 11025 samples per second, 16 bits, 593 samples (1186 bytes, about 54 ms). The icon is a
// 32 x 32 picture of a dial on a dark tile, as an uncompressed 24-bit BMP; the dialog's two
// pictures are 24-bit BMPs of the sizes the dialog places them at.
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

struct Colour {
    uint8_t red, green, blue;
};

// An uncompressed 24-bit BMP of width x height, bottom-up, pixel(x, y) with y from the top.
template <class Pixel>
std::vector<uint8_t> Bitmap24(int width, int height, Pixel pixel) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // uncompressed
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            Colour c = pixel(x, row);
            out.push_back(c.blue);
            out.push_back(c.green);
            out.push_back(c.red);
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> IconBitmap() {
    return Bitmap24(32, 32, [](int x, int row) {
        double dx = x - 15.5, dy = row - 17.5, r = std::sqrt(dx * dx + dy * dy);
        Colour c{0x1C, 0x2A, 0x44};  // the tile
        bool ring = r > 10.5 && r < 13.0 && dy < 4.0;
        // The needle from the centre towards the upper right.
        double along = (dx * 0.7071 - dy * 0.7071), across = (dx * 0.7071 + dy * 0.7071);
        bool needle = along > -1.0 && along < 10.5 && std::fabs(across) < 1.3;
        if (ring) c = {0xF2, 0xF2, 0xF2};
        if (needle) c = {0xFF, 0x8C, 0x1A};
        if (r < 2.2) c = {0xFF, 0xFF, 0xFF};
        return c;
    });
}

// The update dialog's banner (BITMAP 141, 340 x 40): a dark blue band that lightens downwards,
// with an orange rule along its foot and the dial of the icon at its left.
std::vector<uint8_t> BannerBitmap() {
    return Bitmap24(340, 40, [](int x, int y) {
        if (y >= 37) return Colour{0xFF, 0x8C, 0x1A};
        Colour c{0x1C, static_cast<uint8_t>(0x2A + y), static_cast<uint8_t>(0x44 + 2 * y)};
        double dx = x - 20.0, dy = y - 19.0, r = std::sqrt(dx * dx + dy * dy);
        if (r > 11.0 && r < 13.5) c = {0xF2, 0xF2, 0xF2};
        if (r < 2.5) c = {0xFF, 0xFF, 0xFF};
        return c;
    });
}

// The update dialog's background (BITMAP 142, 340 x 230): the dialog's face colour with a thin
// frame and a soft shade towards the foot, where the buttons sit.
std::vector<uint8_t> BackgroundBitmap() {
    return Bitmap24(340, 230, [](int x, int y) {
        if (x == 0 || y == 0 || x == 339 || y == 229) return Colour{0xC8, 0xCC, 0xD0};
        const uint8_t shade = static_cast<uint8_t>(y > 170 ? (y - 170) / 4 : 0);
        return Colour{static_cast<uint8_t>(0xF7 - shade), static_cast<uint8_t>(0xF3 - shade),
                      static_cast<uint8_t>(0xEF - shade)};
    });
}

// The string resources of the update dialog (Korean), UTF-8.
struct StringResource {
    int id;
    const char* text;
};
const StringResource kStrings[] = {
    {1,
     "\n업그레이드가 비정상적으로 중단되거나 종료되면,\n시스템이 동작하지 않거나 오류가 발생할 수 "
     "있습니다.\n안정적인 전원을 유지하시고, 불필요한 조작을 금합니다.\n아래 항목에 체크하시면 "
     "[다음]으로 진행이 가능합니다."},
    {2, "1. 업그레이드 항목 선택"},
    {3, "2. 주의 사항 확인"},
    {4, "3. 업데이트 실시"},
    {5, "4. 업그레이드 완료"},
    {6, "\n\n업그레이드가 모두 완료되었습니다."},
    {7, "\n업그레이드 과정에 문제가 발생 했습니다.\n "},
    {8, "다음 >>"},
    {9, "항목"},
    {10, "프로그램"},
    {11, "상기 주의사항을 모두 확인하였습니다."},
    {12, "1. JBL 오디오 사양 선택"},
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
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
    bool ok = WriteFile(dir + "/click143.wav", ClickWave()) &&
              WriteFile(dir + "/icon128.bmp", IconBitmap()) &&
              WriteFile(dir + "/banner141.bmp", BannerBitmap()) &&
              WriteFile(dir + "/background142.bmp", BackgroundBitmap());
    for (const StringResource& s : kStrings)
        ok = ok && WriteFile(dir + "/string" + std::to_string(s.id) + ".txt", s.text);
    if (!ok) {
        std::fprintf(stderr, "program_resources: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
