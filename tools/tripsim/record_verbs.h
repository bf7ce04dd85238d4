#pragma once
// The script verbs that each produce one record of the board: name, record type and the
// encoder that reads the verb's arguments in readable units and writes the payload bytes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/tripsim/script_args.h"

namespace tripsim {

struct RecordVerb {
    const char* name;
    uint8_t type;
    bool (*encode)(ArgReader& args, std::vector<uint8_t>& payload);
    const char* usage;  // the argument forms, for the README and error hints
};

const RecordVerb* FindRecordVerb(std::string_view name);
const std::vector<RecordVerb>& RecordVerbs();

// The payload of the identity record the board answers a status request with.
std::vector<uint8_t> IdentityPayload(uint8_t model, std::string_view version);

// Source codes that have names in scripts (the others are given by number).
struct SourceName {
    const char* name;
    uint8_t code;
};
const std::vector<SourceName>& SourceNames();

inline uint8_t Bcd(long value) {
    return static_cast<uint8_t>(((value / 10) % 10) << 4 | value % 10);
}

}  // namespace tripsim
