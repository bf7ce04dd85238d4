#pragma once
// Reads the arguments of one script line, token by token, and keeps the first error with
// the column it belongs to. Every read returns false once an error is set, so a verb can
// chain reads and test once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tripsim/script_lexer.h"

namespace tripsim {

class ArgReader {
  public:
    ArgReader(const LexedLine& line, size_t first) : line_(line), next_(first) {}

    bool AtEnd() const { return next_ >= line_.tokens.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &line_.tokens[next_]; }
    // True (and consumes it) when the next token is the word `keyword` (any case).
    bool TakeKeyword(std::string_view keyword);
    bool PeekKeyword(std::string_view keyword) const;

    // A whole number, decimal or 0x hexadecimal, within [min, max].
    bool Integer(long min, long max, const char* what, long& value);
    // A number with at most `decimals` digits after the point, as an integer of tenths etc.
    bool Fixed(int decimals, long min, long max, const char* what, long& scaled);
    bool Duration(uint32_t& ms);  // 500ms, 2s, 1.5s
    bool Word(const char* what, std::string& word);
    bool String(const char* what, std::string& text);
    bool HexByte(uint8_t& value);  // two hexadecimal digits, 0x allowed
    // One or more integers separated by commas: 1,3 or 1, 3.
    bool IntegerList(long min, long max, const char* what, std::vector<long>& values);
    // One of the listed words; `index` is its position in the list.
    bool OneOf(std::initializer_list<const char*> words, const char* what, size_t& index);
    bool End();  // nothing more on the line

    // Records an error at the next token (or past the line's end) unless one is set.
    bool Fail(std::string message);
    bool FailAt(const Token& token, std::string message);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int errorColumn() const { return errorColumn_; }

  private:
    const Token* Take(const char* what);
    std::string Found() const;

    const LexedLine& line_;
    size_t next_;
    std::string error_;
    int errorColumn_ = 0;
};

bool ParseInteger(std::string_view text, long& value);

}  // namespace tripsim
