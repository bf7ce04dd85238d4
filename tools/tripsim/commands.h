#pragma once
// The helper commands of tripsim that need no line: frame, decode and check.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/tripsim/options.h"

namespace tripsim {

// Each writes its result to out, its complaints to err, and returns the exit status.
int RunFrame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDecode(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
int RunCheck(const std::string& path, std::ostream& out, std::ostream& err);
// Wraps an S-record file (CR LF lines) into the display's update file: 44 header bytes
// (zero), the CRC of the payload high byte first, then the records unchanged.
int RunUpdateFile(const std::string& records, const std::string& output, std::ostream& out,
                  std::ostream& err);

// Hex bytes from words such as "C0", "0xC0", "c0a0" (pairs run together), commas allowed.
bool ParseHexWords(const std::vector<std::string>& words, std::vector<uint8_t>& bytes,
                   std::string& error);

}  // namespace tripsim
