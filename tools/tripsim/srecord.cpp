#include "tools/tripsim/srecord.h"

#include <cstdio>

#include "tools/tripsim/hex_digit.h"

namespace tripsim {
namespace {

// Address bytes of each record type; 0 marks a type that does not exist (S4).
constexpr int kAddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

}  // namespace

bool CheckBlock(const uint8_t* block, size_t length, std::string& why) {
    if (length < 3) {
        why = "block of " + std::to_string(length) + " bytes is too short";
        return false;
    }
    if (block[0] != 'S') {
        char b[64];
        std::snprintf(b, sizeof b, "block starts with 0x%02X, not 'S'", block[0]);
        why = b;
        return false;
    }
    if (block[1] < '0' || block[1] > '9' || kAddressBytes[block[1] - '0'] == 0) {
        char b[64];
        std::snprintf(b, sizeof b, "record type 0x%02X is not a known type digit", block[1]);
        why = b;
        return false;
    }
    size_t count = block[2];
    if (count != length - 3) {
        why = "count " + std::to_string(count) + " but " + std::to_string(length - 3) +
              " bytes follow";
        return false;
    }
    size_t addressBytes = static_cast<size_t>(kAddressBytes[block[1] - '0']);
    if (count < addressBytes + 1) {
        why = "count " + std::to_string(count) + " leaves no room for the S" +
              std::string(1, static_cast<char>(block[1])) + " address and checksum";
        return false;
    }
    unsigned sum = 0;
    for (size_t i = 2; i < length; ++i) sum += block[i];
    if ((sum & 0xFF) != 0xFF) {
        unsigned withoutChecksum = (sum - block[length - 1]) & 0xFF;
        char b[80];
        std::snprintf(b, sizeof b, "checksum 0x%02X, the record needs 0x%02X", block[length - 1],
                      (~withoutChecksum) & 0xFF);
        why = b;
        return false;
    }
    return true;
}

std::string BlockToLine(const uint8_t* block, size_t length) {
    std::string line;
    if (length >= 2) {
        line += static_cast<char>(block[0]);
        line += static_cast<char>(block[1]);
    }
    char b[4];
    for (size_t i = 2; i < length; ++i) {
        std::snprintf(b, sizeof b, "%02X", block[i]);
        line += b;
    }
    return line + "\r\n";
}

bool TextToBlocks(std::string_view text, std::vector<std::vector<uint8_t>>& blocks,
                  std::string& why) {
    blocks.clear();
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            why = "line " + std::to_string(lineNumber) + " does not end with CR LF";
            return false;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        if (line.size() < 4 || line[0] != 'S' || line[1] < '0' || line[1] > '9' ||
            line.size() % 2 != 0) {
            why = "line " + std::to_string(lineNumber) + " is not an S-record";
            return false;
        }
        std::vector<uint8_t> block{static_cast<uint8_t>(line[0]), static_cast<uint8_t>(line[1])};
        for (size_t i = 2; i < line.size(); i += 2) {
            int hi = HexDigit(line[i]), lo = HexDigit(line[i + 1]);
            if (hi < 0 || lo < 0) {
                why =
                    "line " + std::to_string(lineNumber) + " has a character that is no hex digit";
                return false;
            }
            block.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        blocks.push_back(std::move(block));
    }
    return true;
}

std::string MakeRecordLine(int type, uint32_t address, const std::vector<uint8_t>& data) {
    int addressBytes = kAddressBytes[type];
    std::vector<uint8_t> block{'S', static_cast<uint8_t>('0' + type),
                               static_cast<uint8_t>(addressBytes + data.size() + 1)};
    for (int i = addressBytes - 1; i >= 0; --i)
        block.push_back(static_cast<uint8_t>(address >> (8 * i)));
    block.insert(block.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (size_t i = 2; i < block.size(); ++i) sum += block[i];
    block.push_back(static_cast<uint8_t>(~sum & 0xFF));
    return BlockToLine(block.data(), block.size());
}

}  // namespace tripsim
