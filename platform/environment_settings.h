#pragma once
// The settings the programs read from their environment: the one list of them, with what each
// means and its default. `Dashview --help` prints it; the manual pages describe the same list.
#include <span>
#include <string_view>

namespace dashview {

struct EnvironmentSetting {
    std::string_view name;       // "DASHVIEW_BUS"
    std::string_view meaning;    // one plain sentence or two, no mark-up
    std::string_view byDefault;  // the value used when it is unset
};

// The program's own settings (DASHVIEW_*), in the order they are documented.
std::span<const EnvironmentSetting> DashviewSettings();
// Variables of the system that the programs also read (display, platform, runtime folder).
std::span<const EnvironmentSetting> SystemSettings();

}  // namespace dashview
