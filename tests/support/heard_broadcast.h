#pragma once
// A broadcast as another program hears it, comparable and printable in test expectations.
#include <ostream>
#include <string>

#include "platform/messages.h"

namespace dashview::testing {

// name: a registered message by its name (a fixed one by its number, where the test says so).
struct Heard {
    std::string name;
    WParam wParam;
    LParam lParam;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.name << "(" << heard.wParam << ", " << heard.lParam << ")";
}

}  // namespace dashview::testing
