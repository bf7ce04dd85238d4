#include "tools/tripsim/script_lexer.h"

#include "tools/tripsim/hex_digit.h"

namespace tripsim {
namespace {

bool IsWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == ':' || c == '-' || c == '+' || c == '/';
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool LexLine(std::string_view line, LexedLine& out, int& errorColumn, std::string& error) {
    out.tokens.clear();
    out.endColumn = 1;
    size_t i = 0;
    int column = 1;
    // Moves over one byte of the line, counting a column per character, not per byte.
    auto advance = [&]() {
        ++i;
        while (i < line.size() && IsContinuation(static_cast<unsigned char>(line[i]))) ++i;
        ++column;
    };
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r') {
            advance();
            continue;
        }
        if (c == '#') break;
        Token token;
        token.column = column;
        if (c == ',') {
            token.kind = Token::Kind::Comma;
            token.text = ",";
            advance();
        } else if (c == '"') {
            token.kind = Token::Kind::String;
            advance();
            bool closed = false;
            while (i < line.size()) {
                char d = line[i];
                if (d == '"') {
                    advance();
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    int escapeColumn = column;
                    advance();
                    if (i >= line.size()) break;
                    char e = line[i];
                    if (e == '"' || e == '\\') {
                        token.text += e;
                        advance();
                    } else if (e == 'n') {
                        token.text += '\n';
                        advance();
                    } else if (e == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                               HexDigit(line[i + 2]) >= 0) {
                        token.text +=
                            static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
                        advance();
                        advance();
                        advance();
                    } else {
                        errorColumn = escapeColumn;
                        error = "unknown escape in a string (known: \\\" \\\\ \\n \\xHH)";
                        return false;
                    }
                    continue;
                }
                size_t start = i;
                advance();
                token.text.append(line.substr(start, i - start));
            }
            if (!closed) {
                errorColumn = token.column;
                error = "the string is not closed by '\"'";
                return false;
            }
        } else if (IsWordChar(c)) {
            token.kind = Token::Kind::Word;
            while (i < line.size() && IsWordChar(static_cast<unsigned char>(line[i]))) {
                token.text += line[i];
                advance();
            }
        } else {
            errorColumn = column;
            size_t n = 1;
            while (i + n < line.size() && IsContinuation(static_cast<unsigned char>(line[i + n])))
                ++n;
            error = "unexpected character '" + std::string(line.substr(i, n)) + "'";
            return false;
        }
        token.endColumn = column;
        out.endColumn = column;
        out.tokens.push_back(std::move(token));
    }
    return true;
}

}  // namespace tripsim
