#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>

#include <QDir>
#include <QDirIterator>
#include <QResource>
#include <QString>
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/dib.h"
#include "platform/last_error.h"
#include "platform/wide_format.h"

namespace dashview {

struct ModuleState {
    void* handle = nullptr;
    bool program = false;
    std::string file;
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;  // the library's loaded segments
    // Every resource of the library's own roots, by type and id (first language found).
    std::map<std::pair<std::u16string, uint16_t>, Resource> index;
    std::vector<QByteArray> unpacked;  // bytes of compressed resources, kept while loaded

    bool Owns(const void* address) const {
        auto at = reinterpret_cast<uintptr_t>(address);
        for (const auto& [from, to] : ranges)
            if (at >= from && at < to) return true;
        return false;
    }
};

namespace {

// The callback runs under the loader's lock and must not allocate there: a sanitizer that
// reports on another thread holds its own locks and then waits for the loader's, while a free
// here waits for the sanitizer's. So the segments are counted first, then written into room
// made before the second walk.
struct SegmentSearch {
    ElfW(Addr) base;
    const char* name;
    size_t found = 0;                                      // loaded segments of the library
    std::vector<std::pair<uintptr_t, uintptr_t>>* ranges;  // filled only when it has the room
};

int CollectSegments(struct dl_phdr_info* info, size_t, void* context) {
    auto* search = static_cast<SegmentSearch*>(context);
    const char* name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (info->dlpi_addr != search->base || std::strcmp(name, search->name) != 0) return 0;
    search->found = 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
        search->found += info->dlpi_phdr[i].p_type == PT_LOAD;
    if (search->ranges->capacity() - search->ranges->size() < search->found) return 1;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        uintptr_t from = info->dlpi_addr + segment.p_vaddr;
        search->ranges->emplace_back(from, from + segment.p_memsz);
    }
    return 1;
}

bool ParseId(const QString& text, uint16_t* id) {
    bool ok = false;
    uint value = text.toUInt(&ok, 10);
    if (!ok || value > 0xFFFF || text.isEmpty() || text.front() == u'+') return false;
    *id = static_cast<uint16_t>(value);
    return true;
}

// Finds the library's segments and indexes the resources that lie in them.
void IndexModule(ModuleState* state) {
    struct link_map* map = nullptr;
    if (dlinfo(state->handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return;
    SegmentSearch search{map->l_addr, map->l_name != nullptr ? map->l_name : "", 0, &state->ranges};
    state->ranges.clear();
    dl_iterate_phdr(CollectSegments, &search);  // counts them (and fills in what has room)
    if (search.found == 0) return;
    state->ranges.clear();
    state->ranges.reserve(search.found);
    dl_iterate_phdr(CollectSegments, &search);
    if (state->ranges.empty()) return;

    const QStringList roots =
        QDir(QStringLiteral(":/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& root : roots) {
        QDirIterator files(QStringLiteral(":/") + root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // :/<root>/<TYPE>/<id>/<language>
            const QStringList parts = path.mid(2).split(u'/');
            if (parts.size() != 4) continue;
            uint16_t id = 0, language = 0;
            if (!ParseId(parts[2], &id) || !ParseId(parts[3], &language)) continue;
            QResource resource(path);
            if (!resource.isValid() || !state->Owns(resource.data())) continue;
            Resource found;
            found.type = parts[1].toStdU16String();
            found.id = id;
            found.language = language;
            if (resource.compressionAlgorithm() == QResource::NoCompression) {
                found.data = resource.data();
                found.size = static_cast<size_t>(resource.size());
            } else {
                state->unpacked.push_back(resource.uncompressedData());
                found.data = reinterpret_cast<const uint8_t*>(state->unpacked.back().constData());
                found.size = static_cast<size_t>(state->unpacked.back().size());
            }
            state->index.emplace(std::make_pair(found.type, id), std::move(found));
        }
    }
}

}  // namespace

Module::Module() = default;
Module::~Module() {
    Free();
}
Module::Module(Module&& other) noexcept = default;
Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        Free();
        state_ = std::move(other.state_);
    }
    return *this;
}

std::string LibraryFileFor(std::u16string_view path) {
    std::string file = Utf16ToUtf8(path);
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file.size() >= 4) {
        std::string tail = file.substr(file.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (tail == ".dll") file.replace(file.size() - 4, 4, ".so");
    }
    return file;
}

bool Module::Load(std::u16string_view path) {
    std::string file = LibraryFileFor(path);
    // The library loaded already stays as it is (as a second load of a library gives the same
    // one): nothing is unloaded and loaded again.
    if (state_ && !state_->program && !file.empty() && state_->file == file) return true;
    Free();
    if (file.empty()) {
        SetLastError(kErrorModNotFound);
        return false;
    }
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        SetLastError(kErrorModNotFound);
        return false;
    }
    state_ = std::make_unique<ModuleState>();
    state_->handle = handle;
    state_->file = file;
    IndexModule(state_.get());
    return true;
}

Module Module::ForProgram() {
    Module module;
    void* handle = dlopen(nullptr, RTLD_NOW);
    if (handle == nullptr) return module;
    module.state_ = std::make_unique<ModuleState>();
    module.state_->handle = handle;
    module.state_->program = true;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) module.state_->file.assign(self, static_cast<size_t>(n));
    IndexModule(module.state_.get());
    return module;
}

void Module::Free() {
    if (!state_) return;
    state_->index.clear();
    state_->unpacked.clear();
    if (state_->handle != nullptr) dlclose(state_->handle);
    state_.reset();
}

bool Module::IsLoaded() const {
    return state_ != nullptr;
}

const std::string& Module::File() const {
    static const std::string none;
    return state_ ? state_->file : none;
}

std::optional<Resource> Module::FindResource(uint16_t id, std::u16string_view type) const {
    if (!state_) {
        SetLastError(kErrorInvalidHandle);
        return std::nullopt;
    }
    auto it = state_->index.find(std::make_pair(std::u16string(type), id));
    if (it == state_->index.end()) {
        SetLastError(kErrorResourceNotFound);
        return std::nullopt;
    }
    return it->second;
}

std::vector<uint16_t> Module::ResourceIds(std::u16string_view type) const {
    std::vector<uint16_t> ids;
    if (!state_) return ids;
    for (const auto& [key, resource] : state_->index)
        if (key.first == type) ids.push_back(key.second);
    return ids;  // the index is ordered by type, then id
}

Bitmap Module::LoadBitmap(uint16_t id) const {
    std::optional<Resource> resource = FindResource(id, kResourceBitmap);
    if (!resource) return {};
    Bitmap bitmap = DecodeDib(resource->data, resource->size);
    if (bitmap.IsNull()) {
        SetLastError(kErrorResourceNotFound);
        return {};
    }
    bitmap.SetResourceId(id);
    return bitmap;
}

std::u16string Module::LoadString(uint16_t id) const {
    std::optional<Resource> resource = FindResource(id, kResourceString);
    if (!resource) return {};
    return Utf8ToUtf16(
        std::string_view(reinterpret_cast<const char*>(resource->data), resource->size));
}

int Module::LoadString(uint16_t id, char16_t* buffer, int capacity) const {
    if (buffer == nullptr || capacity <= 0) return 0;
    std::u16string text = LoadString(id);
    size_t count = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

std::u16string VersionInfo::Value(std::u16string_view key) const {
    for (const auto& [name, value] : entries)
        if (name == key) return value;
    return {};
}

bool VersionInfo::Has(std::u16string_view key) const {
    for (const auto& entry : entries)
        if (entry.first == key) return true;
    return false;
}

bool ParseVersionInfo(const uint8_t* data, size_t size, VersionInfo* info) {
    if (data == nullptr || info == nullptr) return false;
    VersionInfo out;
    std::u16string text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (line.empty() || line.front() == u'#') continue;
        size_t equals = line.find(u'=');
        if (equals == std::u16string::npos || equals == 0) return false;
        out.entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    if (!out.Has(u"FileVersion") || !out.Has(u"ProductVersion")) return false;
    *info = std::move(out);
    return true;
}

}  // namespace dashview
