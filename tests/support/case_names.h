#pragma once
// The names of the cases of a table-driven (parameterised) test.
#include <cctype>
#include <string>

namespace dashview::testing {

// The case's `name` with every character but letters and digits as '_', the only ones a test
// name may hold.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace dashview::testing
