// Writes a program's own sound and texts into a folder, made here at build time rather than
// kept as binary files. The programs' pictures are drawn by tools/bitmaps from their manifests
// (resources/dashview.manifest, resources/bootpick.manifest).
//
//   program_resources OUTPUT_DIR [Dashview|Bootpick]      (Dashview when none is named)
//
// Dashview: the click of the touch keys (WAVE 143) and the update dialog's texts (STRING 1 to
// 12). Bootpick: the message of its selection dialog (STRING 129).
//
// The click is a 1.8 kHz tone with a 1 ms rise and a fast exponential fall: PCM, one channel,
// 11025 samples per second, 16 bits, 593 samples (1186 bytes, about 54 ms).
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

const char kLauncherMessage129[] = "트립보드 연동을 확인후 다시 선택 해주세요!";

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

bool WriteDashview(const std::string& dir) {
    bool ok = WriteFile(dir + "/click143.wav", ClickWave());
    for (const StringResource& s : kStrings)
        ok = ok && WriteFile(dir + "/string" + std::to_string(s.id) + ".txt", s.text);
    return ok;
}

bool WriteBootpick(const std::string& dir) {
    return WriteFile(dir + "/string129.txt", std::string(kLauncherMessage129));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc == 3 ? argv[2] : "Dashview";
    if ((argc != 2 && argc != 3) || (program != "Dashview" && program != "Bootpick")) {
        std::fprintf(stderr, "usage: program_resources OUTPUT_DIR [Dashview|Bootpick]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = program == "Dashview" ? WriteDashview(dir) : WriteBootpick(dir);
    if (!ok) {
        std::fprintf(stderr, "program_resources: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
