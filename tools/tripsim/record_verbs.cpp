#include "tools/tripsim/record_verbs.h"

#include <string>

#include "tools/tripsim/text_records.h"

namespace tripsim {
namespace {

// A record of one code byte from low to high.
bool EncodeCode(ArgReader& args, long low, long high, const char* what,
                std::vector<uint8_t>& payload) {
    long code = 0;
    if (!args.Integer(low, high, what, code)) return false;
    payload = {static_cast<uint8_t>(code)};
    return args.End();
}

bool EncodeIdentity(ArgReader& args, std::vector<uint8_t>& payload) {
    long model = 0;
    std::string version;
    if (!args.Integer(0, 255, "a model id", model)) return false;
    const Token* at = args.Peek();
    if (!args.Word("a version of five characters such as 1.00A", version)) return false;
    if (version.size() != 5)
        return args.FailAt(*at, "a version has exactly five characters, such as 1.00A");
    payload = IdentityPayload(static_cast<uint8_t>(model), version);
    return args.End();
}

// HH:MM or M:SS; the first part up to `firstMax`, the second up to 59.
bool TimeOfTwo(ArgReader& args, long firstMax, const char* what, long& first, long& second) {
    const Token* at = args.Peek();
    std::string word;
    if (!args.Word(what, word)) return false;
    size_t colon = word.find(':');
    long a = 0, b = 0;
    if (colon == std::string::npos || colon + 3 != word.size() ||
        !ParseInteger(word.substr(0, colon), a) || !ParseInteger(word.substr(colon + 1), b) ||
        word[0] == '-' || word[colon + 1] < '0' || word[colon + 1] > '9' || a < 0 || a > firstMax ||
        b < 0 || b > 59)
        return args.FailAt(*at, std::string("expected ") + what + ", found '" + word + "'");
    first = a;
    second = b;
    return true;
}

bool EncodeClock(ArgReader& args, std::vector<uint8_t>& payload) {
    long hour = 0, minute = 0;
    if (!TimeOfTwo(args, 23, "a time of day such as 11:05", hour, minute)) return false;
    payload = {Bcd(hour), Bcd(minute)};
    return args.End();
}

bool EncodeFlags(ArgReader& args, std::vector<uint8_t>& payload) {
    payload.clear();
    for (int i = 0; i < 3; ++i) {
        long v = 0;
        if (!args.Integer(0, 255, "a status byte", v)) return false;
        payload.push_back(static_cast<uint8_t>(v));
    }
    return args.End();
}

bool EncodeVolume(ArgReader& args, std::vector<uint8_t>& payload) {
    long volume = 0;
    if (!args.TakeKeyword("mute") && !args.Integer(0, 99, "a volume", volume)) return false;
    payload = {Bcd(volume)};
    return args.End();
}

bool EncodePlay(ArgReader& args, std::vector<uint8_t>& payload) {
    long minutes = 0, seconds = 0;
    if (!TimeOfTwo(args, 99, "a play time such as 3:25", minutes, seconds)) return false;
    payload = {Bcd(minutes), Bcd(seconds)};
    return args.End();
}

bool EncodeSource(ArgReader& args, std::vector<uint8_t>& payload) {
    long code = -1;
    for (const SourceName& s : SourceNames())
        if (args.TakeKeyword(s.name)) {
            code = s.code;
            break;
        }
    if (code < 0) {
        const Token* t = args.Peek();
        long v = 0;
        if (t && t->kind == Token::Kind::Word && ParseInteger(t->text, v)) {
            if (!args.Integer(0, 255, "a source code", code)) return false;
        } else {
            std::string names;
            for (const SourceName& s : SourceNames())
                names += std::string(names.empty() ? "" : ", ") + s.name;
            return args.Fail(
                "expected a source (" + names + " or a code 1 to 12)" +
                (t ? ", found " + (t->kind == Token::Kind::Word ? "'" + t->text + "'"
                                                                : std::string("a string"))
                   : ", found the end of the line"));
        }
    }
    long track = 0;
    if (args.TakeKeyword("track") && !args.Integer(0, 65535, "a track or file number", track))
        return false;
    payload = {static_cast<uint8_t>(code), static_cast<uint8_t>(track >> 8),
               static_cast<uint8_t>(track & 0xFF)};
    return args.End();
}

bool EncodeMenu(ArgReader& args, std::vector<uint8_t>& payload) {
    long page = 0, item = 0, select = 0;
    std::vector<long> values;
    if (!args.TakeKeyword("page"))
        return args.Fail("expected 'page', found " + std::string(args.Peek()
                                                                     ? "'" + args.Peek()->text + "'"
                                                                     : "the end of the line"));
    if (!args.Integer(0, 15, "a menu page", page)) return false;
    if (args.TakeKeyword("item") && !args.Integer(0, 15, "a menu item", item)) return false;
    if (args.TakeKeyword("select") && !args.Integer(0, 255, "a highlighted entry", select))
        return false;
    if (args.TakeKeyword("values")) {
        const Token* at = args.Peek();
        if (!args.IntegerList(0, 255, "a setting value", values)) return false;
        if (values.size() > 6) return args.FailAt(*at, "a menu carries at most six setting values");
    }
    payload.assign(8, 0);
    payload[0] = static_cast<uint8_t>(page << 4 | item);
    payload[1] = static_cast<uint8_t>(select);
    for (size_t i = 0; i < values.size(); ++i) payload[2 + i] = static_cast<uint8_t>(values[i]);
    return args.End();
}

bool EncodeStatus(ArgReader& args, std::vector<uint8_t>& payload) {
    return EncodeCode(args, 0, 255, "a status message code", payload);
}

bool EncodeRadio(ArgReader& args, std::vector<uint8_t>& payload) {
    size_t band = 0;
    if (!args.OneOf({"fm", "am"}, "a band", band)) return false;
    long frequency = 0;  // four decimal digits
    if (band == 0) {
        if (!args.Fixed(1, 0, 9999, "an FM frequency such as 107.9", frequency)) return false;
    } else if (!args.Integer(0, 9999, "an AM frequency in kHz", frequency)) {
        return false;
    }
    long preset = 0;
    if (args.TakeKeyword("preset") && !args.Integer(0, 15, "a preset", preset)) return false;
    payload = {0, static_cast<uint8_t>(preset), Bcd(frequency / 100), Bcd(frequency % 100)};
    return args.End();
}

// One set temperature in tenths of a degree (Celsius) or whole degrees (Fahrenheit), or
// LOW and HIGH, which are given their values once the unit is known.
struct Temperature {
    enum class Kind { Value, Low, High } kind = Kind::Value;
    long value = 0;
    const Token* at = nullptr;
};

bool ReadTemperature(ArgReader& args, Temperature& t) {
    t.at = args.Peek();
    if (args.TakeKeyword("low")) {
        t.kind = Temperature::Kind::Low;
        return true;
    }
    if (args.TakeKeyword("high")) {
        t.kind = Temperature::Kind::High;
        return true;
    }
    return args.Fixed(1, 0, 2559, "a set temperature such as 22.5 (or LOW, HIGH)", t.value);
}

// Writes the two bytes of a set temperature: the first digit in the low nibble of the first
// byte, the next two in the nibbles of the second.
bool PutTemperature(ArgReader& args, const Temperature& t, bool fahrenheit, uint8_t* out) {
    long digits = 0;  // three decimal digits
    if (t.kind == Temperature::Kind::Low) {
        digits = fahrenheit ? 62 : 170;
    } else if (t.kind == Temperature::Kind::High) {
        digits = fahrenheit ? 90 : 320;
    } else if (fahrenheit) {
        if (t.value % 10 != 0 || t.value > 2550)
            return args.FailAt(*t.at, "a Fahrenheit temperature is a whole number up to 255");
        digits = t.value / 10;
    } else {
        if (t.value > 999) return args.FailAt(*t.at, "a Celsius temperature is at most 99.9");
        digits = t.value;
    }
    out[0] = static_cast<uint8_t>(digits / 100 % 10);
    out[1] = Bcd(digits % 100);
    return true;
}

bool EncodeClimate(ArgReader& args, std::vector<uint8_t>& payload) {
    Temperature driver, passenger;
    long fan = 0, flow = 0, outside = 0;
    bool fahrenheit = false;
    uint8_t flags = 0, indicator = 0;
    while (!args.AtEnd() && !args.failed()) {
        if (args.TakeKeyword("driver")) {
            ReadTemperature(args, driver);
        } else if (args.TakeKeyword("passenger")) {
            ReadTemperature(args, passenger);
        } else if (args.TakeKeyword("fan")) {
            args.Integer(0, 255, "a fan speed", fan);
        } else if (args.TakeKeyword("flow")) {
            args.Integer(0, 255, "an air-flow mode 1 to 6", flow);
        } else if (args.TakeKeyword("outside")) {
            args.Integer(-79, 79, "an outside temperature", outside);
        } else if (args.TakeKeyword("auto")) {
            flags |= 0x40;
        } else if (args.TakeKeyword("ac")) {
            flags |= 0x08;
        } else if (args.TakeKeyword("mark5")) {
            flags |= 0x20;
        } else if (args.TakeKeyword("mark2")) {
            flags |= 0x04;
        } else if (args.TakeKeyword("fahrenheit")) {
            fahrenheit = true;
            flags |= 0x80;
        } else if (args.TakeKeyword("indicator")) {
            indicator = 1;
        } else {
            return args.Fail(
                "expected driver, passenger, fan, flow, outside, auto, ac, mark5, mark2, "
                "fahrenheit or indicator, found '" +
                args.Peek()->text + "'");
        }
    }
    if (args.failed()) return false;
    payload.assign(10, 0);
    payload[0] = flags;
    if (!PutTemperature(args, driver, fahrenheit, &payload[1]) ||
        !PutTemperature(args, passenger, fahrenheit, &payload[3]))
        return false;
    payload[5] = static_cast<uint8_t>(flow);
    payload[6] = static_cast<uint8_t>(fan);
    payload[8] = indicator;
    long magnitude = outside < 0 ? -outside : outside;
    payload[9] =
        static_cast<uint8_t>((outside < 0 ? 0x80 : 0) | (magnitude / 10) << 4 | magnitude % 10);
    return true;
}

bool EncodeHardKey(ArgReader& args, std::vector<uint8_t>& payload) {
    return EncodeCode(args, 1, 8, "a hard-key code", payload);
}

bool EncodeDisc(ArgReader& args, std::vector<uint8_t>& payload) {
    long current = 0;
    std::vector<long> loaded;
    if (args.TakeKeyword("current") && !args.Integer(0, 6, "a current disc", current)) return false;
    if (args.TakeKeyword("loaded") && !args.TakeKeyword("none") &&
        !args.IntegerList(1, 6, "a loaded disc", loaded))
        return false;
    uint8_t mask = 0;
    for (long d : loaded) mask |= static_cast<uint8_t>(1 << (d - 1));
    payload = {0, static_cast<uint8_t>(current), mask};
    return args.End();
}

bool EncodeNav(ArgReader& args, std::vector<uint8_t>& payload) {
    size_t which = 0;
    if (!args.OneOf({"end", "start"}, "a navigation-control state", which)) return false;
    payload = {static_cast<uint8_t>(which + 1)};
    return args.End();
}

bool EncodeTouchKey(ArgReader& args, std::vector<uint8_t>& payload) {
    return EncodeCode(args, 0, 255, "a key code", payload);
}

}  // namespace

std::vector<uint8_t> IdentityPayload(uint8_t model, std::string_view version) {
    std::vector<uint8_t> payload{model};
    for (size_t i = 0; i < 5; ++i)
        payload.push_back(i < version.size() ? static_cast<uint8_t>(version[i]) : ' ');
    return payload;
}

const std::vector<SourceName>& SourceNames() {
    static const std::vector<SourceName> names = {
        {"fm", 2}, {"fm1", 2}, {"fm2", 3}, {"am", 4}, {"aux", 8}, {"off", 10}, {"mp3", 11},
    };
    return names;
}

const std::vector<RecordVerb>& RecordVerbs() {
    static const std::vector<RecordVerb> verbs = {
        {"identity", 0xA0, EncodeIdentity, "MODEL VERSION"},
        {"clock", 0xA1, EncodeClock, "HH:MM"},
        {"flags", 0xA2, EncodeFlags, "BYTE0 BYTE1 BYTE2"},
        {"volume", 0xA3, EncodeVolume, "0..99 | mute"},
        {"play", 0xA4, EncodePlay, "M:SS"},
        {"source", 0xA5, EncodeSource, "NAME|CODE [track N]"},
        {"text", 0xA6, EncodeTextRecord,
         "mode M [kind K] [file N [of T]] [header B...] [CODING] \"TEXT\" [second [CODING] "
         "\"TEXT\"] | mode 84 devices \"NAME\"..."},
        {"menu", 0xA7, EncodeMenu, "page P [item I] [select K] [values V,...]"},
        {"status", 0xA8, EncodeStatus, "CODE"},
        {"radio", 0xA9, EncodeRadio, "fm FREQ | am FREQ [preset N]"},
        {"climate", 0xAA, EncodeClimate,
         "[driver T] [passenger T] [fan N] [flow N] [outside T] [auto] [ac] [mark5] [mark2] "
         "[fahrenheit] [indicator]"},
        {"key", 0xAB, EncodeHardKey, "1..8"},
        {"disc", 0xAC, EncodeDisc, "[current N] [loaded N,...|none]"},
        {"nav", 0xAD, EncodeNav, "start | end"},
        {"touchkey", 0xAF, EncodeTouchKey, "CODE"},
    };
    return verbs;
}

const RecordVerb* FindRecordVerb(std::string_view name) {
    for (const RecordVerb& v : RecordVerbs())
        if (name == v.name) return &v;
    return nullptr;
}

}  // namespace tripsim
