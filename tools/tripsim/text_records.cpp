#include "tools/tripsim/text_records.h"

#include <algorithm>
#include <cstdio>

namespace tripsim {
namespace {

constexpr uint8_t kDeviceListMode = 84;
constexpr uint8_t kPhoneTextMode = 86;
constexpr uint8_t kPhoneTextWithCopy = 146;
constexpr uint8_t kMarkerNarrow = 64;
constexpr uint8_t kMarkerWide = 80;
constexpr size_t kDeviceNameUnits = 8;

const std::vector<TextModeRow>& TextModeRows() {
    static const std::vector<TextModeRow> rows = {
        {{112, 128}, 4, TextNumber::None, -1, 0, TextCoding::Ascii},
        {{113, 129}, 6, TextNumber::None, -1, 0, TextCoding::Ascii},
        {{114, 130}, 6, TextNumber::None, -1, 0, TextCoding::Hangul},
        {{115, 116, 131, 132, 160, 161}, 6, TextNumber::File, 7, 17, TextCoding::Ascii},
        {{117, 133, 162}, 6, TextNumber::None, 7, 17, TextCoding::Hangul},
        {{144, 145, 146}, 8, TextNumber::FileOfTotal, 9, 16, TextCoding::Ascii},
    };
    return rows;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c == 0 || c >= 0x80) return false;
    return true;
}

// Reads an optional coding keyword.
bool TakeCoding(ArgReader& args, bool& given, TextCoding& coding) {
    static const std::pair<const char*, TextCoding> words[] = {
        {"ascii", TextCoding::Ascii},
        {"hangul", TextCoding::Hangul},
        {"utf16", TextCoding::Utf16Le},
        {"utf16be", TextCoding::Utf16Be},
    };
    for (const auto& [word, c] : words)
        if (args.TakeKeyword(word)) {
            given = true;
            coding = c;
            return true;
        }
    return false;
}

bool AppendCounted(ArgReader& args, const Token& at, const std::vector<uint8_t>& bytes,
                   std::vector<uint8_t>& payload) {
    if (bytes.size() > 255)
        return args.FailAt(at, "the text is " + std::to_string(bytes.size()) +
                                   " bytes long; a counted string holds at most 255");
    payload.push_back(static_cast<uint8_t>(bytes.size()));
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    return true;
}

bool EncodeSecond(ArgReader& args, std::vector<uint8_t>& payload) {
    if (!args.TakeKeyword("second")) return true;
    bool given = false;
    TextCoding coding = TextCoding::Ascii;
    TakeCoding(args, given, coding);
    const Token* at = args.Peek();
    std::string text;
    if (!args.String("the second text", text)) return false;
    if (!given) coding = IsAscii(text) ? TextCoding::Ascii : TextCoding::Utf16Le;
    if (coding != TextCoding::Ascii && coding != TextCoding::Utf16Le)
        return args.FailAt(*at, "a second text is ascii or utf16");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeText(text, coding, bytes, error)) return args.FailAt(*at, error);
    payload.push_back(coding == TextCoding::Ascii ? kMarkerNarrow : kMarkerWide);
    return AppendCounted(args, *at, bytes, payload);
}

bool EncodeDeviceList(ArgReader& args, std::vector<uint8_t>& payload) {
    if (!args.TakeKeyword("devices")) return args.Fail("expected 'devices' and the device names");
    std::vector<uint8_t> units;
    while (!args.AtEnd()) {
        const Token* at = args.Peek();
        if (at->kind == Token::Kind::Comma) {
            args.TakeKeyword(",");
            return args.FailAt(*at, "device names are separated by blanks");
        }
        std::string name;
        if (!args.String("a device name", name)) return false;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!EncodeText(name, TextCoding::Utf16Le, bytes, error)) return args.FailAt(*at, error);
        if (bytes.size() > kDeviceNameUnits * 2)
            return args.FailAt(*at, "a device name has at most 8 characters");
        bytes.resize(kDeviceNameUnits * 2, 0);
        units.insert(units.end(), bytes.begin(), bytes.end());
        if (units.size() > 255) return args.FailAt(*at, "a device list holds at most 15 names");
    }
    payload.push_back(0);
    payload.push_back(0);
    payload.push_back(static_cast<uint8_t>(units.size()));
    payload.insert(payload.end(), units.begin(), units.end());
    return true;
}

bool EncodePhoneText(ArgReader& args, uint8_t kind, std::vector<uint8_t>& payload) {
    // Sub-kind 146 has one header byte more before the length.
    payload.push_back(0);
    if (kind == kPhoneTextWithCopy) payload.push_back(0);
    bool given = false;
    TextCoding coding = TextCoding::Utf16Le;
    const Token* codingAt = args.Peek();
    TakeCoding(args, given, coding);
    if (given && coding != TextCoding::Utf16Le)
        return args.FailAt(*codingAt, "the phone text (mode 86) is always utf16");
    const Token* at = args.Peek();
    std::string text;
    if (!args.String("the phone text", text)) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeText(text, TextCoding::Utf16Le, bytes, error)) return args.FailAt(*at, error);
    return AppendCounted(args, *at, bytes, payload);
}

bool EncodeTableMode(ArgReader& args, uint8_t mode, const TextModeRow& row,
                     std::vector<uint8_t>& payload) {
    // Record offsets 5 .. h + 1 are the header fields (h - 3 bytes), h + 2 the length;
    // payload index = record offset - 3.
    std::vector<uint8_t> header(static_cast<size_t>(row.headerSize - 3), 0);
    long file = 0, total = 0;
    const Token* numberAt = args.Peek();
    if (args.TakeKeyword("file")) {
        if (row.number == TextNumber::None)
            return args.FailAt(*numberAt,
                               "string mode " + std::to_string(mode) + " carries no file number");
        if (!args.Integer(0, 65535, "a file number", file)) return false;
        if (row.number == TextNumber::FileOfTotal && args.TakeKeyword("of") &&
            !args.Integer(0, 65535, "a total of files", total))
            return false;
    }
    if (row.number != TextNumber::None) {
        header[0] = static_cast<uint8_t>(file >> 8);
        header[1] = static_cast<uint8_t>(file & 0xFF);
    }
    if (row.number == TextNumber::FileOfTotal) {
        header[2] = static_cast<uint8_t>(total >> 8);
        header[3] = static_cast<uint8_t>(total & 0xFF);
    }
    bool given = false;
    TextCoding coding = row.plain;
    const Token* codingAt = args.Peek();
    TakeCoding(args, given, coding);
    bool wide = coding == TextCoding::Utf16Le;
    if (given && coding != row.plain && !(wide && row.wideFlagOffset >= 0))
        return args.FailAt(*codingAt, "string mode " + std::to_string(mode) + " carries " +
                                          TextCodingName(row.plain) + " text" +
                                          (row.wideFlagOffset >= 0 ? " or utf16" : "") + ", not " +
                                          TextCodingName(coding));
    std::string text;
    const Token* at = args.Peek();
    if (row.headerSize == 4 && args.AtEnd()) {
        text.clear();  // the track label modes draw no string
    } else if (!args.String("the text", text)) {
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!given && !EncodeText(text, row.plain, bytes, error)) {
        if (row.wideFlagOffset < 0) {
            if (row.plain == TextCoding::Ascii)
                error += " (string mode " + std::to_string(mode) +
                         "; Korean needs mode 114, 117, 130, 133 or 162, or utf16 in a mode "
                         "that has it)";
            return args.FailAt(*at, error);
        }
        bytes.clear();
        coding = TextCoding::Utf16Le;
        wide = true;
    }
    if (bytes.empty() && !EncodeText(text, coding, bytes, error)) return args.FailAt(*at, error);
    if (wide) header[static_cast<size_t>(row.wideFlagOffset - 5)] = row.wideFlagValue;
    payload.insert(payload.end(), header.begin(), header.end());
    if (at && !AppendCounted(args, *at, bytes, payload)) return false;
    if (!at) payload.push_back(0);
    return EncodeSecond(args, payload);
}

bool EncodeGenericMode(ArgReader& args, std::vector<uint8_t>& payload) {
    if (args.TakeKeyword("header")) {
        while (!args.AtEnd() && args.Peek()->kind == Token::Kind::Word &&
               !args.PeekKeyword("ascii") && !args.PeekKeyword("hangul") &&
               !args.PeekKeyword("utf16") && !args.PeekKeyword("utf16be")) {
            long b = 0;
            if (!args.Integer(0, 255, "a header byte", b)) return false;
            payload.push_back(static_cast<uint8_t>(b));
        }
    }
    bool given = false;
    TextCoding coding = TextCoding::Ascii;
    TakeCoding(args, given, coding);
    const Token* at = args.Peek();
    std::string text;
    if (!args.String("the text", text)) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeText(text, coding, bytes, error)) return args.FailAt(*at, error);
    if (!AppendCounted(args, *at, bytes, payload)) return false;
    return EncodeSecond(args, payload);
}

}  // namespace

const TextModeRow* FindTextMode(uint8_t mode) {
    for (const TextModeRow& row : TextModeRows())
        for (uint8_t m : row.modes)
            if (m == mode) return &row;
    return nullptr;
}

bool EncodeTextRecord(ArgReader& args, std::vector<uint8_t>& payload) {
    long mode = 0, kind = 0;
    if (!args.TakeKeyword("mode")) return args.Fail("expected 'mode' and a string mode");
    if (!args.Integer(0, 255, "a string mode", mode)) return false;
    if (args.TakeKeyword("kind") && !args.Integer(0, 255, "a sub-kind", kind)) return false;
    payload = {static_cast<uint8_t>(kind), static_cast<uint8_t>(mode)};
    bool ok = false;
    if (mode == kDeviceListMode) {
        ok = EncodeDeviceList(args, payload);
    } else if (mode == kPhoneTextMode) {
        ok = EncodePhoneText(args, static_cast<uint8_t>(kind), payload);
    } else if (const TextModeRow* row = FindTextMode(static_cast<uint8_t>(mode))) {
        ok = EncodeTableMode(args, static_cast<uint8_t>(mode), *row, payload);
    } else {
        ok = EncodeGenericMode(args, payload);
    }
    return ok && args.End();
}

std::string DescribeTextRecord(const uint8_t* p, size_t n) {
    if (n < 2) return "";
    std::string out = "text mode " + std::to_string(p[1]);
    if (p[0] != 0) out += " kind " + std::to_string(p[0]);
    const TextModeRow* row = FindTextMode(p[1]);
    size_t lengthAt = 0;  // payload index of the first string's length
    TextCoding coding = TextCoding::Ascii;
    if (p[1] == kDeviceListMode) {
        if (n < 5) return "";
        out += " devices";
        size_t units = p[4];
        for (size_t e = 0; e * 16 < units && 5 + e * 16 < n; ++e) {
            size_t start = 5 + e * 16;
            size_t len = std::min<size_t>({16, units - e * 16, n - start});
            size_t used = 0;
            while (used + 1 < len && (p[start + used] || p[start + used + 1])) used += 2;
            out += " " + Quote(DecodeText(p + start, used, TextCoding::Utf16Le));
        }
        return out;
    }
    if (p[1] == kPhoneTextMode) {
        lengthAt = p[0] == kPhoneTextWithCopy ? 4 : 3;
        coding = TextCoding::Utf16Le;
    } else if (row) {
        lengthAt = static_cast<size_t>(row->headerSize - 1);
        if (row->number != TextNumber::None && n > 4)
            out += " file " + std::to_string(p[2] << 8 | p[3]);
        if (row->number == TextNumber::FileOfTotal && n > 6)
            out += " of " + std::to_string(p[4] << 8 | p[5]);
        coding = row->plain;
        if (row->wideFlagOffset >= 0 && static_cast<size_t>(row->wideFlagOffset - 3) < n &&
            p[row->wideFlagOffset - 3] == row->wideFlagValue) {
            coding = TextCoding::Utf16Le;
            out += " utf16";
        }
    } else {
        return "";
    }
    if (lengthAt >= n) return "";
    size_t first = p[lengthAt];
    if (lengthAt + 1 + first > n) return "";
    out += " " + Quote(DecodeText(p + lengthAt + 1, first, coding));
    size_t marker = lengthAt + 1 + first;
    if (marker + 1 < n &&
        (p[marker] == kMarkerNarrow || p[marker] == kMarkerWide || p[marker] == kMarkerWide + 1)) {
        size_t m = std::min<size_t>(p[marker + 1], n - marker - 2);
        TextCoding second = p[marker] == kMarkerNarrow ? TextCoding::Ascii : TextCoding::Utf16Le;
        out += std::string(" second ") + (second == TextCoding::Utf16Le ? "utf16 " : "") +
               Quote(DecodeText(p + marker + 2, m, second));
    }
    return out;
}

}  // namespace tripsim
