#include "tools/tripsim/describe.h"

#include <cstdarg>
#include <cstdio>

#include <algorithm>

#include "display/touch/keypad.h"
#include "tools/tripsim/record_verbs.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/srecord.h"
#include "tools/tripsim/text_records.h"

namespace tripsim {
namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

int FromBcd(uint8_t b) {
    return (b >> 4) * 10 + (b & 0x0F);
}
bool IsBcd(uint8_t b) {
    return (b >> 4) < 10 && (b & 0x0F) < 10;
}

std::string Raw(uint8_t type, const uint8_t* p, size_t n) {
    return Format("raw %02X", type) + (n ? " " + HexBytes(p, n) : "");
}

// Two nibble-coded digits of a set temperature, as the climate verb writes them.
std::string Temperature(uint8_t first, uint8_t second, bool fahrenheit) {
    int t = (first & 0x0F) * 10 + (second >> 4);
    int tenths = second & 0x0F;
    if (fahrenheit) {
        int whole = (first & 0x0F) * 100 + (second >> 4) * 10 + tenths;
        if (whole == 62) return "LOW";
        if (whole == 90) return "HIGH";
        return std::to_string(whole);
    }
    if (t == 17 && tenths == 0) return "LOW";
    if (t == 32 && tenths == 0) return "HIGH";
    return Format("%d.%d", t, tenths);
}

std::string Climate(const uint8_t* p, size_t n) {
    if (n < 10) return "";
    bool fahrenheit = p[0] & 0x80;
    std::string out = "climate driver " + Temperature(p[1], p[2], fahrenheit) + " passenger " +
                      Temperature(p[3], p[4], fahrenheit) + Format(" fan %d flow %d", p[6], p[5]);
    int outside = ((p[9] >> 4) & 7) * 10 + (p[9] & 0x0F);
    out += Format(" outside %s%d", (p[9] & 0x80) && outside ? "-" : "", outside);
    if (p[0] & 0x40) out += " auto";
    if (p[0] & 0x08) out += " ac";
    if (p[0] & 0x20) out += " mark5";
    if (p[0] & 0x04) out += " mark2";
    if (fahrenheit) out += " fahrenheit";
    if (p[8]) out += " indicator";
    return out;
}

std::string Source(const uint8_t* p, size_t n) {
    std::string out = "source ";
    bool named = false;
    for (const SourceName& s : SourceNames())
        if (s.code == p[0] && std::string(s.name) != "fm1") {
            out += s.name;
            named = true;
            break;
        }
    if (!named) out += std::to_string(p[0]);
    if (n >= 3 && (p[1] || p[2])) out += " track " + std::to_string(p[1] << 8 | p[2]);
    return out;
}

std::string Disc(const uint8_t* p) {
    std::string out = Format("disc current %d loaded ", p[1]);
    std::string list;
    for (int d = 0; d < 6; ++d)
        if (p[2] & (1 << d)) list += (list.empty() ? "" : ",") + std::to_string(d + 1);
    return out + (list.empty() ? "none" : list);
}

std::string Menu(const uint8_t* p, size_t n) {
    std::string out = Format("menu page %d item %d select %d", p[0] >> 4, p[0] & 0x0F, p[1]);
    std::string values;
    size_t last = n;
    while (last > 2 && p[last - 1] == 0) --last;
    for (size_t i = 2; i < last && i < 8; ++i)
        values += (values.empty() ? "" : ",") + std::to_string(p[i]);
    return values.empty() ? out : out + " values " + values;
}

}  // namespace

std::string HexBytes(const uint8_t* bytes, size_t count) {
    std::string out;
    out.reserve(count * 3);
    char b[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(b, sizeof b, "%s%02X", i ? " " : "", bytes[i]);
        out += b;
    }
    return out;
}

std::string DescribeKey(uint8_t code) {
    if (code == dashview::kReleaseKeyCode) return Format("0x%02X (release)", code);
    for (size_t i = 0; i < dashview::kKeypadButtons.size(); ++i)
        if (dashview::kKeypadButtons[i].keyCode == code)
            return Format("0x%02X (button %zu, id %u)", code, i,
                          dashview::kKeypadButtons[i].buttonId);
    return Format("0x%02X (no button)", code);
}

namespace {

// The verb form of a record, or empty when there is none.
std::string VerbForm(uint8_t type, const uint8_t* p, size_t n) {
    std::string out;
    switch (type) {
        case 0xA0:
            if (n == 6) {
                std::string version(reinterpret_cast<const char*>(p + 1), 5);
                bool printable = true;
                for (char c : version) printable = printable && c > 0x20 && c < 0x7F;
                if (printable) out = Format("identity %d ", p[0]) + version;
            }
            break;
        case 0xA1:
            if (n == 2 && IsBcd(p[0]) && IsBcd(p[1]))
                out = Format("clock %02d:%02d", FromBcd(p[0]), FromBcd(p[1]));
            break;
        case 0xA2:
            if (n == 3) out = Format("flags 0x%02X 0x%02X 0x%02X", p[0], p[1], p[2]);
            break;
        case 0xA3:
            if (n == 1 && IsBcd(p[0]))
                out = p[0] ? Format("volume %d", FromBcd(p[0])) : "volume mute";
            break;
        case 0xA4:
            if (n == 2 && IsBcd(p[0]) && IsBcd(p[1]))
                out = Format("play %d:%02d", FromBcd(p[0]), FromBcd(p[1]));
            break;
        case 0xA5:
            if (n == 3) out = Source(p, n);
            break;
        case 0xA6:
            out = DescribeTextRecord(p, n);
            break;
        case 0xA7:
            if (n >= 2 && n <= 8) out = Menu(p, n);
            break;
        case 0xA8:
            if (n == 1) out = Format("status %d", p[0]);
            break;
        case 0xA9:
            if (n == 4 && IsBcd(p[2]) && IsBcd(p[3])) {
                int digits = FromBcd(p[2]) * 100 + FromBcd(p[3]);
                out = Format("radio fm %d.%d", digits / 10, digits % 10) +
                      (p[1] ? Format(" preset %d", p[1]) : "") + Format(" (am %d)", digits);
            }
            break;
        case 0xAA:
            out = Climate(p, n);
            break;
        case 0xAB:
            if (n == 1 && p[0] >= 1 && p[0] <= 8) out = Format("key %d", p[0]);
            break;
        case 0xAC:
            if (n == 3) out = Disc(p);
            break;
        case 0xAD:
            if (n == 1 && (p[0] == 1 || p[0] == 2)) out = p[0] == 2 ? "nav start" : "nav end";
            break;
        case 0xAF:
            if (n == 1) out = Format("touchkey 0x%02X", p[0]);
            break;
        default:
            break;
    }
    return out;
}

// True when the line, read as a script, gives exactly this record (so an account never
// shows bytes the record does not hold, e.g. digits that are no BCD).
bool ReadsBackAs(const std::string& line, uint8_t type, const uint8_t* p, size_t n) {
    std::string statement = line.substr(0, line.find(" (am "));
    Script script;
    ScriptError error;
    if (!ParseScript(statement, "", script, error) || script.steps.size() != 1) return false;
    const Step& step = script.steps[0];
    return step.type == type && step.payload.size() == n &&
           std::equal(step.payload.begin(), step.payload.end(), p);
}

}  // namespace

std::string DescribeRecord(uint8_t type, const uint8_t* p, size_t n) {
    std::string out = VerbForm(type, p, n);
    return !out.empty() && ReadsBackAs(out, type, p, n) ? out : Raw(type, p, n);
}

std::string DescribeDisplayFrame(uint8_t type, const uint8_t* p, size_t n) {
    if (n == 1 && p[0] == 0xFF && type == 0xA0) return "status request";
    if (n == 1 && (p[0] == 0x01 || p[0] == 0x02) &&
        ((type >= 0xA0 && type <= 0xAF) || type == 0xB0 || type == 0xB2))
        return Format("ack %02X ", type) + (p[0] == 0x01 ? "accepted" : "refused (02)");
    if (type == 0xAF && n == 1) return "key " + DescribeKey(p[0]);
    if (type == 0xB0) return "update start";
    if (type == 0xB2) return "update end";
    if (type == 0xB1) {
        // The block in its S-record text form when it looks like one.
        if (n >= 3 && p[0] == 'S' && p[1] >= '0' && p[1] <= '9') {
            std::string line = BlockToLine(p, n);
            return "update block " + line.substr(0, line.size() - 2);
        }
        return "update block " + HexBytes(p, n);
    }
    return DescribeRecord(type, p, n);
}

}  // namespace tripsim
