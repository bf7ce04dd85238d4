#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/debug_print.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr size_t kMaxFileSize = 4 * 1024 * 1024;
constexpr std::u16string_view kRootName = u"HKEY_LOCAL_MACHINE";

char16_t FoldCase(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r'))
        text.remove_suffix(1);
    return text;
}

std::u16string_view TrimBackslashes(std::u16string_view path) {
    while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    return path;
}

struct Value {
    uint32_t type = 0;
    std::u16string text;
    uint32_t number = 0;
};

// Reads a quoted text at the start of line (after the opening quote is checked); on success
// moves line past the closing quote.
bool ReadQuoted(std::u16string_view& line, std::u16string* out) {
    if (line.empty() || line.front() != u'"') return false;
    out->clear();
    size_t i = 1;
    while (i < line.size()) {
        char16_t c = line[i++];
        if (c == u'"') {
            line.remove_prefix(i);
            return true;
        }
        if (c == u'\\') {
            if (i >= line.size() || (line[i] != u'\\' && line[i] != u'"')) return false;
            c = line[i++];
        }
        out->push_back(c);
    }
    return false;
}

std::optional<uint32_t> ReadDword(std::u16string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t number = 0;
    for (char16_t c : digits) {
        unsigned d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        number = number << 4 | d;
    }
    return number;
}

// A value line: "Name"=... or @=...; false when the line is not one.
bool ParseValueLine(std::u16string_view line, std::u16string* name, Value* value) {
    if (!line.empty() && line.front() == u'@') {
        name->clear();
        line.remove_prefix(1);
    } else if (!ReadQuoted(line, name)) {
        return false;
    }
    line = Trim(line);
    if (line.empty() || line.front() != u'=') return false;
    line = Trim(line.substr(1));
    if (!line.empty() && line.front() == u'"') {
        if (!ReadQuoted(line, &value->text)) return false;
        line = Trim(line);
        if (!line.empty() && line.front() != u';') return false;
        value->type = kRegistryString;
        return true;
    }
    constexpr std::u16string_view kDword = u"dword:";
    if (line.size() > kDword.size() && SameText(line.substr(0, kDword.size()), kDword)) {
        std::u16string_view digits = line.substr(kDword.size());
        size_t end = digits.find(u';');
        std::optional<uint32_t> number = ReadDword(Trim(digits.substr(0, end)));
        if (!number) return false;
        value->type = kRegistryDword;
        value->number = *number;
        return true;
    }
    return false;
}

std::u16string DecodeFile(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xFE) {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                                 static_cast<uint8_t>(bytes[i + 1]) << 8));
        return text;
    }
    std::string_view utf8(bytes);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    return Utf8ToUtf16(utf8);
}

// The whole file, parsed once: key paths (folded to upper case, each with every parent of it)
// to their values (names folded).
struct ParsedRegistry {
    std::string path;
    bool opened = false;
    int openError = 0;
    std::map<std::u16string, std::map<std::u16string, Value>> keys;
};

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

// The file's bytes; false with the error code when it cannot be read. Anything but a regular
// file (a FIFO would block the reader for ever, a device would never end) is refused, and the
// open itself never waits.
bool ReadRegistryBytes(const std::string& path, std::string* bytes, int* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno != 0 ? errno : ENOENT;
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    *error = !ok                                                ? errno
             : !S_ISREG(st.st_mode)                             ? EINVAL
             : static_cast<uint64_t>(st.st_size) > kMaxFileSize ? EFBIG
                                                                : 0;
    if (*error == 0) {
        bytes->resize(static_cast<size_t>(st.st_size));  // what it holds as it is opened
        size_t got = 0;
        while (got < bytes->size()) {
            ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) *error = errno;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        bytes->resize(got);
    }
    ::close(fd);
    return *error == 0;
}

// Skipped lines: the first few by number, the rest in one line with the count.
class SkipReport {
  public:
    explicit SkipReport(const std::string& path) : wide_(Utf8ToUtf16(path)) {}
    void Skipped(int lineNumber) {
        if (++count_ <= kReportedLines)
            DebugPrint(u"registry file %s: line %d skipped\r\n", wide_.c_str(), lineNumber);
    }
    ~SkipReport() {
        if (count_ > kReportedLines)
            DebugPrint(u"registry file %s: %d lines skipped in all, %d more not shown\r\n",
                       wide_.c_str(), count_, count_ - kReportedLines);
    }

  private:
    static constexpr int kReportedLines = 8;
    std::u16string wide_;
    int count_ = 0;
};

ParsedRegistry Parse(const std::string& path) {
    ParsedRegistry parsed;
    parsed.path = path;
    std::string bytes;
    if (!ReadRegistryBytes(path, &bytes, &parsed.openError)) return parsed;
    parsed.opened = true;

    const std::u16string text = DecodeFile(bytes);
    SkipReport skips(path);
    std::map<std::u16string, Value>* currentKey = nullptr;  // none: another root's key
    bool inAnyKey = false;
    std::u16string name;
    size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line = Trim(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == u';') continue;
        if (SameText(line, u"Windows Registry Editor Version 5.00") || SameText(line, u"REGEDIT4"))
            continue;
        bool good = true;
        if (line.front() == u'[') {
            if (line.back() != u']' || line.size() < 3 || line[1] == u'-') {
                good = false;
            } else {
                std::u16string_view key = line.substr(1, line.size() - 2);
                inAnyKey = true;
                currentKey = nullptr;
                if (key.size() >= kRootName.size() &&
                    SameText(key.substr(0, kRootName.size()), kRootName) &&
                    (key.size() == kRootName.size() || key[kRootName.size()] == u'\\')) {
                    // The keys above it exist too, as after an import; Find answers for them
                    // from this one, which keeps a deep path one entry, not one per level.
                    currentKey =
                        &parsed.keys[Folded(TrimBackslashes(key.substr(kRootName.size())))];
                }
            }
        } else {
            Value value;
            good = inAnyKey && ParseValueLine(line, &name, &value);
            if (good && currentKey != nullptr) (*currentKey)[Folded(name)] = std::move(value);
        }
        if (!good) skips.Skipped(lineNumber);
    }
    return parsed;
}

std::mutex registryLock;
std::optional<ParsedRegistry> registryCache;  // under registryLock

struct Lookup {
    bool fileOpened = false;
    int openError = 0;
    bool keyFound = false;
    std::optional<Value> value;
};

Lookup Find(std::u16string_view keyPath, std::u16string_view valueName) {
    const std::string path = RegistryFilePath();
    std::lock_guard<std::mutex> guard(registryLock);
    if (!registryCache || registryCache->path != path) registryCache = Parse(path);
    Lookup result;
    result.fileOpened = registryCache->opened;
    result.openError = registryCache->openError;
    const auto& keys = registryCache->keys;
    std::u16string wanted = Folded(TrimBackslashes(keyPath));
    auto key = keys.find(wanted);
    if (key == keys.end()) {
        // A key named only as the start of a deeper one exists, without values.
        wanted += u'\\';
        auto below = keys.lower_bound(wanted);
        result.keyFound = below != keys.end() && below->first.starts_with(wanted);
        return result;
    }
    result.keyFound = true;
    auto value = key->second.find(Folded(valueName));
    if (value != key->second.end()) result.value = value->second;
    return result;
}

}  // namespace

void ReloadRegistryFile() {
    std::lock_guard<std::mutex> guard(registryLock);
    registryCache.reset();
}

std::string RegistryFilePath() {
    const char* path = std::getenv("DASHVIEW_REGISTRY");
    return path != nullptr && *path != 0 ? path : "/etc/dashview/registry.reg";
}

bool ReadRegistryValue(RegistryRoot root, std::u16string_view keyPath, uint32_t type,
                       std::u16string_view valueName, void* buffer, size_t size) {
    if (root != RegistryRoot::LocalMachine) {
        DebugPrint(u"RegOpenKeyEx is failed(ErrorCode=%d).\r\n", ENOENT);
        return false;
    }
    Lookup found = Find(keyPath, valueName);
    if (!found.fileOpened || !found.keyFound) {
        DebugPrint(u"RegOpenKeyEx is failed(ErrorCode=%d).\r\n",
                   found.fileOpened ? ENOENT : found.openError);
        return false;
    }
    if (type != kRegistryString && type != kRegistryDword) return false;
    int error = 0;
    if (!found.value) {
        error = ENOENT;
    } else if (found.value->type != type) {
        error = EINVAL;
    } else if (type == kRegistryDword) {
        if (buffer == nullptr || size < sizeof(uint32_t))
            error = ERANGE;
        else
            std::memcpy(buffer, &found.value->number, sizeof(uint32_t));
    } else {
        const std::u16string& text = found.value->text;
        size_t bytes = (text.size() + 1) * sizeof(char16_t);
        if (buffer == nullptr || size < bytes) {
            error = ERANGE;
        } else {
            std::memcpy(buffer, text.c_str(), bytes);
        }
    }
    if (error != 0) {
        DebugPrint(u"RegQueryValueEx is failed(ErrorCode=%d).\r\n", error);
        return false;
    }
    return true;
}

bool LookupRegistryString(std::u16string_view keyPath, std::u16string_view valueName,
                          std::u16string* value) {
    Lookup found = Find(keyPath, valueName);
    if (!found.value || found.value->type != kRegistryString) return false;
    *value = found.value->text;
    return true;
}

}  // namespace dashview
