#pragma once
// Resource libraries and their resources.
//
// A resource library is a shared object whose resources are compiled in under a root of its
// own (":/<root>/<TYPE>/<id>/<language>"). Loading it registers them; freeing it removes
// them. A module finds only the resources that lie in its own library's memory: asking one
// library for an identifier of another finds nothing, even while both are loaded.
// Path names in the original form map to the Linux file: "dll_kite.dll" loads dll_kite.so.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace dashview {

// Resource types.
inline constexpr std::u16string_view kResourceBitmap = u"BITMAP";
inline constexpr std::u16string_view kResourcePng = u"PNG";
inline constexpr std::u16string_view kResourceWave = u"WAVE";
inline constexpr std::u16string_view kResourceString = u"STRING";
inline constexpr std::u16string_view kResourceVersion = u"VERSION";
inline constexpr std::u16string_view kResourceIcon = u"ICON";

constexpr uint16_t kLanguageKorean = 1042;
constexpr uint16_t kVersionResourceId = 1;

// A found resource; its bytes stay valid while its module is loaded.
struct Resource {
    std::u16string type;
    uint16_t id = 0;
    uint16_t language = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

struct ModuleState;  // platform-internal

class Module {
  public:
    Module();
    ~Module();
    Module(Module&&) noexcept;
    Module& operator=(Module&&) noexcept;

    // Loads the library at path (a ".dll" name maps to the ".so" file beside it). Loading
    // runs the library's own initialisation. False (last error set) when it cannot be loaded.
    // The library this module holds already is kept as it is; another one replaces it.
    bool Load(std::u16string_view path);
    // The running program itself, for the resources built into it.
    static Module ForProgram();
    // Unloads (the library's resources go away with it); nothing when not loaded.
    void Free();
    bool IsLoaded() const;
    // The file actually loaded (empty when none; the program's own path for ForProgram).
    const std::string& File() const;

    std::optional<Resource> FindResource(uint16_t id, std::u16string_view type) const;
    // Identifiers of every resource of a type, ascending.
    std::vector<uint16_t> ResourceIds(std::u16string_view type) const;
    // A BITMAP resource decoded (palette kept exactly); null when missing or malformed.
    Bitmap LoadBitmap(uint16_t id) const;
    // A STRING resource: copies up to capacity - 1 units and a terminating 0; returns the
    // units copied, 0 when missing.
    int LoadString(uint16_t id, char16_t* buffer, int capacity) const;
    std::u16string LoadString(uint16_t id) const;

  private:
    std::unique_ptr<ModuleState> state_;
};

// The Linux file for a library path: a trailing ".dll" (any case) becomes ".so" and
// backslashes become slashes.
std::string LibraryFileFor(std::u16string_view path);

// The version resource: "Key=Value" lines (UTF-8). FileVersion, ProductVersion,
// InternalName, OriginalFilename and the descriptive entries.
struct VersionInfo {
    std::vector<std::pair<std::u16string, std::u16string>> entries;
    std::u16string Value(std::u16string_view key) const;
    bool Has(std::u16string_view key) const;
};
bool ParseVersionInfo(const uint8_t* data, size_t size, VersionInfo* info);

}  // namespace dashview
