#pragma once
// The tokens of one line of a scenario script: bare words (numbers, names, times such as
// 3:25, durations such as 500ms), quoted strings and commas. '#' outside a string starts a
// comment. Columns count characters from 1.
#include <string>
#include <string_view>
#include <vector>

namespace tripsim {

struct Token {
    enum class Kind { Word, String, Comma } kind;
    std::string text;  // a string's text without quotes, escapes resolved
    int column = 0;
    int endColumn = 0;  // column just past the token
};

struct LexedLine {
    std::vector<Token> tokens;
    int endColumn = 1;  // column past the last character of the line before any comment
};

// False with `errorColumn` and `error` set when the line holds something that is no token
// (an unclosed string, an unknown escape, a stray character).
bool LexLine(std::string_view line, LexedLine& out, int& errorColumn, std::string& error);

}  // namespace tripsim
