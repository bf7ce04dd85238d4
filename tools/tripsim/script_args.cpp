#include "tools/tripsim/script_args.h"

#include <cctype>
#include <climits>

#include "tools/tripsim/hex_digit.h"

namespace tripsim {
namespace {

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The digits of an unsigned decimal number: its whole part, and with allowPoint up to
// maxFraction digits after one point. No digit is taken once the whole part has reached
// wholeLimit; anything not taken makes ok false.
struct DecimalDigits {
    long whole = 0;
    long fraction = 0;
    int fractionDigits = 0;
    bool any = false;  // a digit was taken
    bool ok = true;
};

DecimalDigits ScanDecimal(std::string_view text, bool allowPoint, int maxFraction,
                          long wholeLimit) {
    DecimalDigits d;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point && allowPoint) {
            point = true;
        } else if (c >= '0' && c <= '9' && (!point || d.fractionDigits < maxFraction) &&
                   d.whole < wholeLimit) {
            d.any = true;
            if (point) {
                d.fraction = d.fraction * 10 + (c - '0');
                ++d.fractionDigits;
            } else {
                d.whole = d.whole * 10 + (c - '0');
            }
        } else {
            d.ok = false;
        }
    }
    return d;
}

}  // namespace

bool ParseInteger(std::string_view text, long& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 9) return false;
    long v = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0 || d >= base) return false;
        v = v * base + d;
    }
    value = negative ? -v : v;
    return true;
}

bool ArgReader::PeekKeyword(std::string_view keyword) const {
    const Token* t = Peek();
    return t && t->kind == Token::Kind::Word && SameWord(t->text, keyword);
}

bool ArgReader::TakeKeyword(std::string_view keyword) {
    if (failed() || !PeekKeyword(keyword)) return false;
    ++next_;
    return true;
}

std::string ArgReader::Found() const {
    const Token* t = Peek();
    if (!t) return "the end of the line";
    if (t->kind == Token::Kind::String) return "a string";
    return "'" + t->text + "'";
}

bool ArgReader::Fail(std::string message) {
    if (failed()) return false;
    const Token* t = Peek();
    error_ = std::move(message);
    errorColumn_ = t ? t->column : line_.endColumn;
    return false;
}

bool ArgReader::FailAt(const Token& token, std::string message) {
    if (failed()) return false;
    error_ = std::move(message);
    errorColumn_ = token.column;
    return false;
}

const Token* ArgReader::Take(const char* what) {
    if (failed()) return nullptr;
    const Token* t = Peek();
    if (!t || t->kind != Token::Kind::Word) {
        Fail(std::string("expected ") + what + ", found " + Found());
        return nullptr;
    }
    ++next_;
    return t;
}

bool ArgReader::Integer(long min, long max, const char* what, long& value) {
    const Token* t = Peek();
    std::string found = Found();
    if (!Take(what)) return false;
    long v = 0;
    if (!ParseInteger(t->text, v) || v < min || v > max) {
        --next_;
        return Fail(std::string("expected ") + what + " from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", found " + found);
    }
    value = v;
    return true;
}

bool ArgReader::Fixed(int decimals, long min, long max, const char* what, long& scaled) {
    const Token* t = Peek();
    std::string found = Found();
    if (!Take(what)) return false;
    std::string_view text = t->text;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    DecimalDigits digits = ScanDecimal(text, true, decimals, 1000000);
    long fraction = digits.fraction;
    for (int i = digits.fractionDigits; i < decimals; ++i) fraction *= 10;
    long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    long v = digits.whole * scale + fraction;
    if (negative) v = -v;
    if (!digits.ok || !digits.any || v < min || v > max) {
        --next_;
        std::string range = decimals == 0 ? std::to_string(min) + " to " + std::to_string(max)
                                          : std::to_string(min / scale) + " to " +
                                                std::to_string(max / scale) + "." +
                                                std::string(decimals, '9');
        return Fail(std::string("expected ") + what + " from " + range +
                    (decimals ? " with at most " + std::to_string(decimals) + " decimal" : "") +
                    ", found " + found);
    }
    scaled = v;
    return true;
}

bool ArgReader::Duration(uint32_t& ms) {
    const Token* t = Peek();
    std::string found = Found();
    if (!Take("a duration such as 500ms or 2s")) return false;
    std::string_view text = t->text;
    long factor = 0;
    if (text.size() > 2 && text.substr(text.size() - 2) == "ms") {
        factor = 1;
        text.remove_suffix(2);
    } else if (text.size() > 1 && text.back() == 's') {
        factor = 1000;
        text.remove_suffix(1);
    }
    DecimalDigits digits = ScanDecimal(text, factor == 1000, 3, 100000000);
    const bool ok = factor != 0 && !text.empty() && digits.ok;
    long thousandths = digits.fraction;
    for (int i = digits.fractionDigits; i < 3; ++i) thousandths *= 10;
    long value = factor == 1000 ? digits.whole * 1000 + thousandths : digits.whole;
    if (!ok || value > 86400000L) {
        --next_;
        return Fail("expected a duration such as 500ms or 2s (at most a day), found " + found);
    }
    ms = static_cast<uint32_t>(value);
    return true;
}

bool ArgReader::Word(const char* what, std::string& word) {
    const Token* t = Take(what);
    if (!t) return false;
    word = t->text;
    return true;
}

bool ArgReader::String(const char* what, std::string& text) {
    if (failed()) return false;
    const Token* t = Peek();
    if (!t || t->kind != Token::Kind::String)
        return Fail(std::string("expected ") + what + " in double quotes, found " + Found());
    ++next_;
    text = t->text;
    return true;
}

bool ArgReader::HexByte(uint8_t& value) {
    const Token* t = Peek();
    std::string found = Found();
    if (!Take("a byte in hexadecimal")) return false;
    std::string_view text = t->text;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 2 || HexDigit(text[0]) < 0 ||
        (text.size() == 2 && HexDigit(text[1]) < 0)) {
        --next_;
        return Fail("expected a byte in hexadecimal (00 to FF), found " + found);
    }
    value = static_cast<uint8_t>(text.size() == 2 ? HexDigit(text[0]) * 16 + HexDigit(text[1])
                                                  : HexDigit(text[0]));
    return true;
}

bool ArgReader::IntegerList(long min, long max, const char* what, std::vector<long>& values) {
    values.clear();
    do {
        long v = 0;
        if (!Integer(min, max, what, v)) return false;
        values.push_back(v);
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Comma) break;
        ++next_;
    } while (true);
    return true;
}

bool ArgReader::OneOf(std::initializer_list<const char*> words, const char* what, size_t& index) {
    if (failed()) return false;
    size_t i = 0;
    for (const char* w : words) {
        if (TakeKeyword(w)) {
            index = i;
            return true;
        }
        ++i;
    }
    std::string list;
    i = 0;
    for (const char* w : words) {
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ");
        list += w;
        ++i;
    }
    return Fail(std::string("expected ") + what + " (" + list + "), found " + Found());
}

bool ArgReader::End() {
    if (failed()) return false;
    if (AtEnd()) return true;
    return Fail("unexpected " + Found() + " at the end of the line");
}

}  // namespace tripsim
