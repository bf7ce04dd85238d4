#include "tools/tripsim/commands.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "link/crc16.h"
#include "link/framing.h"
#include "tools/tripsim/capture.h"
#include "tools/tripsim/describe.h"
#include "tools/tripsim/hex_digit.h"
#include "tools/tripsim/script.h"
#include "tools/tripsim/srecord.h"
#include "tools/tripsim/stream_decoder.h"

namespace tripsim {

bool ParseHexWords(const std::vector<std::string>& words, std::vector<uint8_t>& bytes,
                   std::string& error) {
    for (std::string w : words) {
        for (char& c : w)
            if (c == ',') c = ' ';
        std::istringstream parts(w);
        std::string part;
        while (parts >> part) {
            if (part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X'))
                part = part.substr(2);
            if (part.size() % 2 != 0) {
                error = "'" + part + "' is not a whole number of hex bytes";
                return false;
            }
            for (size_t i = 0; i < part.size(); i += 2) {
                int hi = HexDigit(part[i]), lo = HexDigit(part[i + 1]);
                if (hi < 0 || lo < 0) {
                    error = "'" + part + "' is not hex";
                    return false;
                }
                bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
            }
        }
    }
    return true;
}

int RunFrame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (args.empty() || !ParseHexWords(args, bytes, error) || bytes.empty()) {
        err << "tripsim frame: " << (error.empty() ? "needs a type and payload bytes" : error)
            << "\n";
        return 2;
    }
    uint8_t type = bytes[0];
    std::vector<uint8_t> payload(bytes.begin() + 1, bytes.end());
    uint8_t frame[dashview::kMaxFrameSize];
    size_t n = dashview::BuildFrame(type, payload, frame);
    if (payload.empty() || n == 0) {
        err << "tripsim frame: the payload must have 1 byte and at most 300 once escaped\n";
        return 2;
    }
    out << HexBytes(frame, n) << "\n";
    return 0;
}

int RunDecode(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (!options.decodeCapture.empty()) {
        std::vector<CaptureChunk> chunks;
        std::string why;
        if (!ReadCapture(options.decodeCapture, chunks, why)) {
            err << "tripsim decode: " << why << "\n";
            return 2;
        }
        // Each direction is its own stream; frames are printed in time order.
        std::vector<std::string> lines;
        for (Direction d : {Direction::Out, Direction::In}) {
            bool fromDisplay = d == Direction::In;
            uint32_t ms = 0;
            StreamDecoder decoder(
                [&](const DecodedFrame& f) {
                    out << ms << " ms " << (fromDisplay ? "in " : "out ")
                        << HexBytes(f.bytes.data(), f.bytes.size()) << "\n"
                        << DescribeFrame(f, fromDisplay);
                },
                [&](const DroppedBytes& drop) {
                    out << ms << " ms " << (fromDisplay ? "in " : "out ") << "dropped "
                        << drop.bytes.size()
                        << " bytes: " << HexBytes(drop.bytes.data(), drop.bytes.size()) << "\n";
                });
            out << "== " << (fromDisplay ? "from the display (in)" : "from the board (out)")
                << "\n";
            for (const CaptureChunk& c : chunks) {
                if (c.direction != d) continue;
                ms = c.ms;
                decoder.Feed(c.bytes.data(), c.bytes.size());
            }
            decoder.Finish();
        }
        return 0;
    }
    std::vector<std::string> words = options.hex;
    if (words.empty()) {
        std::string line;
        while (std::getline(in, line)) {
            size_t hash = line.find('#');
            if (hash != std::string::npos) line.resize(hash);
            words.push_back(line);
        }
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ParseHexWords(words, bytes, error)) {
        err << "tripsim decode: " << error << "\n";
        return 2;
    }
    out << DecodeToText(bytes, options.fromDisplay);
    return 0;
}

int RunCheck(const std::string& path, std::ostream& out, std::ostream& err) {
    Script script;
    ScriptError error;
    if (!LoadScript(path, script, error)) {
        err << error.ToString() << "\n";
        return 2;
    }
    out << path << ": " << script.steps.size() << " steps\n";
    return 0;
}

int RunUpdateFile(const std::string& records, const std::string& output, std::ostream& out,
                  std::ostream& err) {
    constexpr size_t kHeaderSize = 46;
    constexpr size_t kMaxCount = 43;  // a block of count + 3 bytes fits one update frame
    std::ifstream in(records, std::ios::binary);
    if (!in) {
        err << "tripsim update-file: cannot read " << records << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string payload = text.str();
    std::vector<std::vector<uint8_t>> blocks;
    std::string why;
    if (!TextToBlocks(payload, blocks, why)) {
        err << "tripsim update-file: " << records << ": " << why << "\n";
        return 2;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!CheckBlock(blocks[i].data(), blocks[i].size(), why) ||
            (blocks[i][2] > kMaxCount && (why = "count above 43", true))) {
            err << "tripsim update-file: " << records << ": record " << i + 1 << ": " << why
                << "\n";
            return 2;
        }
    }
    uint16_t crc =
        dashview::Crc16(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    std::string header(kHeaderSize, '\0');
    header[44] = static_cast<char>(crc >> 8);
    header[45] = static_cast<char>(crc & 0xFF);
    std::ofstream file(output, std::ios::binary);
    file << header << payload;
    if (!file) {
        err << "tripsim update-file: cannot write " << output << "\n";
        return 2;
    }
    out << output << ": " << blocks.size() << " records, payload CRC " << std::hex << std::uppercase
        << crc << "\n";
    return 0;
}

}  // namespace tripsim
