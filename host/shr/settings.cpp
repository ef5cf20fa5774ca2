/*
 * Settings files; see settings.h. The host settings file is parsed into a store of
 * sections once and kept behind a mutex; named files are parsed at each read. Values
 * the process sets live in a second store that is consulted first.
 */
#include "host/shr/settings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "host/shr/wstr.h"

namespace {

// Turns INI text into answers: a file's bytes pass through decodeFile and parse into a Store, find
// picks a value out of it, and zvshrCopyProfileValue or toInt shapes the result. Host reads share
// one HostSettings under its mutex and ask the set store before the file store, while private
// reads build a Store, search it and drop it. Set, clear and reload change the shared state first
// and raise the generation afterwards, so a holder that sees the new number also reads the new
// values.
struct Entry {
    std::u16string key;
    std::u16string value;
};

// Sections by their lower-case name; the entries of each in the order of the file.
using Store = std::map<std::u16string, std::vector<Entry>>;

std::u16string lower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = zvshrCharToLower(c);
    return out;
}

bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (zvshrCharToLower(a[i]) != zvshrCharToLower(b[i])) return false;
    return true;
}

// The result is a view into the caller's text, so that text must outlive it. A byte-order mark
// counts as a blank here, and "\n" does not, because parse has already split on it.
std::u16string_view trim(std::u16string_view s) {
    auto blank = [](char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == 0xFEFF; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The byte-order mark picks the decoding, and text without one is taken as UTF-8. In both UTF-16
// branches a lone last byte is dropped, since the loop needs a full pair.
std::u16string decodeFile(const std::string& bytes) {
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        std::u16string out;
        // Little-endian puts the low byte first: 41 00 becomes 0x0041. The uint8_t casts keep
        // bytes from 0x80 up from being sign-extended into the other half.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            out.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return out;
    }
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF) {
        std::u16string out;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            out.push_back(char16_t(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1])));
        return out;
    }
    std::string_view utf8(bytes);
    if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    return zvshrUtf8ToUtf16(utf8);
}

Store parse(std::u16string_view text) {
    Store store;
    // Points into the map, which is sound because std::map never moves its elements when others
    // are inserted. It stays null until the first section line, and keys before that are skipped.
    std::vector<Entry>* section = nullptr;
    while (!text.empty()) {
        size_t end = text.find(u'\n');
        std::u16string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            size_t close = line.find(u']');
            // For "[ Print ]" close is 8, so seven characters from index 1 are taken and trimmed
            // to "Print". Without a "]" the rest of the line is the name.
            std::u16string_view name = trim(line.substr(1, close == std::u16string_view::npos ? line.npos : close - 1));
            // A section name that comes up again finds its earlier entries, so its keys are added
            // to them.
            section = &store[lower(name)];
            continue;
        }
        // Only the first "=" splits the line: "a=b=c" gives the key "a" and the value "b=c".
        size_t equals = line.find(u'=');
        if (section == nullptr || equals == std::u16string_view::npos) continue;
        std::u16string_view key = trim(line.substr(0, equals));
        std::u16string_view value = trim(line.substr(equals + 1));
        // The size check keeps a value that is a single quote character from matching itself as a
        // pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        bool seen = false;
        for (const Entry& e : *section) seen = seen || sameIgnoringCase(e.key, key);
        if (!seen) section->push_back({std::u16string(key), std::u16string(value)});
    }
    return store;
}

// Settings files are small; a name that leads to a device, a folder or a huge file
// (an expression may name any file) reads as an empty one rather than hanging.
constexpr std::uintmax_t kLargestSettingsFile = 16u << 20;

Store readFile(const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    // Checked before the open, because opening a pipe or a device could block.
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::uintmax_t size = std::filesystem::file_size(path, error);
    // When the size cannot be read, error is set, and the file counts as empty.
    if (error || size > kLargestSettingsFile) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(decodeFile(bytes));
}

// Answers a copy of the value, so the result stays valid after a temporary store is gone or the
// host lock is released.
std::optional<std::u16string> find(const Store& store, const char16_t* section, const char16_t* key) {
    auto it = store.find(lower(section));
    if (it == store.end()) return std::nullopt;
    for (const Entry& e : it->second)
        if (sameIgnoringCase(e.key, key)) return e.value;
    return std::nullopt;
}

// The lock guards the three members below it. It is not recursive, so code that holds it must not
// call a function that takes it again, such as hostValue.
struct HostSettings {
    std::mutex lock;
    bool loaded = false;
    Store file;
    Store set;  // values set by the process
};

HostSettings& host() {
    static HostSettings settings;
    return settings;
}

// Starts at 1, so a holder that begins with 0 finds a difference at its first comparison.
std::atomic<uint64_t> generation{1};

// The host settings file's store, read on first use; the lock must be held.
const Store& fileStore(HostSettings& h) {
    if (!h.loaded) {
        h.file = readFile(zvshrSettingsFilePath());
        h.loaded = true;
    }
    return h.file;
}

// A value the process set hides the file's value, and the file is not even loaded when the first
// search succeeds.
std::optional<std::u16string> hostValue(const char16_t* section, const char16_t* key) {
    HostSettings& h = host();
    std::lock_guard guard(h.lock);
    if (auto v = find(h.set, section, key)) return v;
    return find(fileStore(h), section, key);
}


// The default stands in only for a missing key. A key that is present with text that is no number
// gives 0.
int toInt(const std::optional<std::u16string>& value, int defaultValue) {
    if (!value) return defaultValue;
    return _wtoi(value->c_str());
}

// A variable that is set but empty counts as unset, so the path lookup moves on to its next
// choice.
const char* environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != 0) ? v : nullptr;
}

}  // namespace

std::string zvshrSettingsFilePath() {
    if (const char* file = environmentValue("ZV_SETTINGS_FILE")) return file;
    if (const char* config = environmentValue("XDG_CONFIG_HOME")) return std::string(config) + "/tabulaform/tabulaform.ini";
    if (const char* home = environmentValue("HOME")) return std::string(home) + "/.config/tabulaform/tabulaform.ini";
    return {};
}

size_t zvshrGetProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                             char16_t* buffer, size_t capacity) {
    std::optional<std::u16string> value;
    if (section != nullptr && key != nullptr) value = hostValue(section, key);
    return zvshrCopyProfileValue(value ? &*value : nullptr, defaultValue, buffer, capacity);
}

int zvshrGetProfileInt(const char16_t* section, const char16_t* key, int defaultValue) {
    if (section == nullptr || key == nullptr) return defaultValue;
    return toInt(hostValue(section, key), defaultValue);
}

size_t zvshrGetPrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                    char16_t* buffer, size_t capacity, const char16_t* fileName) {
    std::optional<std::u16string> value;
    // A null argument leaves value empty, which the copy below answers with the default.
    if (section != nullptr && key != nullptr && fileName != nullptr)
        value = find(readFile(zvshrUtf16ToUtf8(fileName)), section, key);
    return zvshrCopyProfileValue(value ? &*value : nullptr, defaultValue, buffer, capacity);
}

int zvshrGetPrivateProfileInt(const char16_t* section, const char16_t* key, int defaultValue,
                              const char16_t* fileName) {
    if (section == nullptr || key == nullptr || fileName == nullptr) return defaultValue;
    return toInt(find(readFile(zvshrUtf16ToUtf8(fileName)), section, key), defaultValue);
}

std::vector<std::pair<std::u16string, std::u16string>> zvshrGetProfileSection(const char16_t* section) {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    if (section == nullptr) return out;
    HostSettings& h = host();
    std::lock_guard guard(h.lock);
    // Lowered once here, because the stores hold their section names in lower case.
    std::u16string name = lower(section);
    auto add = [&](const Store& store) {
        auto it = store.find(name);
        if (it == store.end()) return;
        for (const Entry& e : it->second) {
            bool seen = false;
            for (const auto& kv : out) seen = seen || sameIgnoringCase(kv.first, e.key);
            if (!seen) out.emplace_back(e.key, e.value);
        }
    };
    // The set store must be added first: add skips keys already in out, and that is what lets set
    // values win over the file's.
    add(h.set);
    add(fileStore(h));
    return out;
}

// The whole text must match, so "ON", "2" or "YES " with a trailing blank all mean off.
bool zvshrProfileIsOn(const char16_t* text) {
    if (text == nullptr) return false;
    return _wcsicmp(text, u"YES") == 0 || _wcsicmp(text, u"TRUE") == 0 || wcscmp(text, u"1") == 0;
}

void zvshrSetProfileString(const char16_t* section, const char16_t* key, const char16_t* value) {
    if (section == nullptr || key == nullptr) return;
    HostSettings& h = host();
    {
        std::lock_guard guard(h.lock);
        std::vector<Entry>& entries = h.set[lower(section)];
        // Removing the old entry before adding the new one keeps one entry per key, so the search
        // can stop at the first match. A key that is set again moves to the end of its section.
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (sameIgnoringCase(it->key, key)) {
                entries.erase(it);
                break;
            }
        }
        if (value != nullptr) entries.push_back({key, value});
    }
    ++generation;
}

void zvshrClearProfileStrings() {
    HostSettings& h = host();
    {
        std::lock_guard guard(h.lock);
        h.set.clear();
    }
    ++generation;
}

void zvshrReloadSettings() {
    HostSettings& h = host();
    // Read before the lock is taken, so other threads' lookups do not wait for the disk.
    Store fresh = readFile(zvshrSettingsFilePath());
    {
        std::lock_guard guard(h.lock);
        h.file = std::move(fresh);
        // Without this, a reload that comes before any lookup would be followed by a second read
        // of the file in fileStore.
        h.loaded = true;
    }
    ++generation;
}

uint64_t zvshrSettingsGeneration() { return generation.load(); }

size_t zvshrCopyProfileValue(const std::u16string* value, const char16_t* defaultValue, char16_t* buffer,
                             size_t capacity) {
    // Must come before the arithmetic below: with capacity 0, capacity - 1 would wrap to the
    // largest size_t and no longer limit the copy.
    if (capacity == 0) return 0;
    std::u16string_view text = value ? std::u16string_view(*value)
                                     : std::u16string_view(defaultValue ? defaultValue : u"");
    size_t n = text.size();
    if (n > ZV_PROFILE_VALUE_MAX) n = ZV_PROFILE_VALUE_MAX;
    // One place is kept for the terminator: 300 characters into a buffer of 100 are cut to 255 and
    // then to 99.
    if (n > capacity - 1) n = capacity - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
    return n;
}
