/*
 * The writable settings store (see settings_store.h): its file read into keys and
 * values, changed and written back whole.
 */
#include "host/shr/settings_store.h"

#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

using Values = std::vector<std::pair<std::u16string, std::u16string>>;
using Keys = std::vector<std::pair<std::u16string, Values>>;

// Keeps named values under keys in one text file, with the attached path as the only state held
// between calls. An operation loads the file through readStore, looks its key up with findKey and,
// if something changed, hands the whole set to writeStore. Names and values pass through encode on
// the way out and decode on the way in. A path must be attached first, since readStore gives
// nothing without one and the calls then fail.
std::string& attachedPath() {
    static std::string path;
    return path;
}

// These characters would otherwise break the line format: a newline would end an entry early, and
// "=" or a bracket would be taken for structure.
bool mustEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']'; }

std::string encode(const std::u16string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Works on UTF-8 bytes, so "Tax=5%" becomes "Tax%3D5%25" while bytes from 0x80 up pass
    // unchanged. The unsigned type keeps the index c >> 4 between 0 and 15.
    for (unsigned char c : zvshrUtf16ToUtf8(text)) {
        if (!mustEscape(c)) {
            out.push_back(char(c));
            continue;
        }
        out.push_back('%');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::u16string decode(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is kept as plain text. For "%3D" the byte is 3 *
        // 16 + 13 = 61, which is "=".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            bytes.push_back(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
            continue;
        }
        bytes.push_back(text[i]);
    }
    // Converted only once all bytes are collected, because one character may span several escaped
    // bytes.
    return zvshrUtf8ToUtf16(bytes);
}

// The keys of the file; a missing file is an empty store, an unreadable one none.
std::optional<Keys> readStore() {
    const std::string& path = attachedPath();
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    Keys keys;
    if (!file) return keys;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Cannot be confused with an entry that writeStore made, since encode escapes brackets in
        // names and values. Blanks are not trimmed here, unlike in the settings file.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            keys.emplace_back(decode(std::string_view(line).substr(1, line.size() - 2)), Values{});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || keys.empty()) continue;
        keys.back().second.emplace_back(decode(std::string_view(line).substr(0, equals)),
                                        decode(std::string_view(line).substr(equals + 1)));
    }
    // A read that broke off must not pass for a complete store, or the next write would replace
    // the file with only the part that was read.
    if (file.bad()) return std::nullopt;
    return keys;
}

bool writeStore(const Keys& keys) {
    std::string bytes;
    for (const auto& [key, values] : keys) {
        bytes += "[" + encode(key) + "]\n";
        for (const auto& [name, value] : values) bytes += encode(name) + "=" + encode(value) + "\n";
    }
    ZVHeap* heap = zvshrHeapCreate(0);
    if (heap == nullptr) return false;
    const std::u16string path = zvshrUtf8ToUtf16(attachedPath());
    ZVFile* file = zvshrFileCreate(heap, 0, path.c_str());
    bool written = false;
    if (file != nullptr) {
        // A short write makes complete false, which is passed to the close and also makes the
        // answer false.
        const bool complete = zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
        written = zvshrFileClose(file, complete) && complete;
        // The file was created on this heap, so it is released before the heap is destroyed.
        zvshrFileRelease(file);
    }
    zvshrHeapDestroy(heap);
    return written;
}

// Keys match exactly, case included, unlike the sections of the settings file.
Keys::iterator findKey(Keys& keys, const std::u16string& key) {
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it->first == key) return it;
    return keys.end();
}

} // namespace

std::string zvshrSettingsStorePath() {
    if (const char* store = std::getenv("ZV_STORE_FILE"); store != nullptr && *store != 0) return store;
    const std::string settings = zvshrSettingsFilePath();
    const size_t slash = settings.rfind('/');
    // A settings path without a folder, such as "host.ini", puts the store in the current folder.
    if (slash == std::string::npos) return settings.empty() ? std::string() : "tabulaform-store.ini";
    return settings.substr(0, slash + 1) + "tabulaform-store.ini";
}

void zvshrSettingsStoreAttach(const std::string& path) { attachedPath() = path; }

bool zvshrSettingsStoreAttached() { return !attachedPath().empty(); }

bool zvshrStoreOpenKey(const std::u16string& key, bool create) {
    std::optional<Keys> keys = readStore();
    if (!keys) return false;
    // An existing key answers at once and the file is not rewritten.
    if (findKey(*keys, key) != keys->end()) return true;
    if (!create) return false;
    keys->emplace_back(key, Values{});
    return writeStore(*keys);
}

std::optional<std::u16string> zvshrStoreRead(const std::u16string& key, const std::u16string& name) {
    std::optional<Keys> keys = readStore();
    if (!keys) return std::nullopt;
    auto it = findKey(*keys, key);
    if (it == keys->end()) return std::nullopt;
    for (const auto& [valueName, value] : it->second)
        if (valueName == name) return value;
    return std::nullopt;
}

bool zvshrStoreWrite(const std::u16string& key, const std::u16string& name, const std::u16string& value) {
    std::optional<Keys> keys = readStore();
    if (!keys) return false;
    auto it = findKey(*keys, key);
    if (it == keys->end()) {
        keys->emplace_back(key, Values{});
        // The iterator is taken anew because emplace_back may move the keys and invalidate the old
        // one.
        it = keys->end() - 1;
    }
    bool replaced = false;
    // Replacing in place keeps the order of the values in the file.
    for (auto& [valueName, old] : it->second)
        if (valueName == name) {
            old = value;
            replaced = true;
        }
    if (!replaced) it->second.emplace_back(name, value);
    return writeStore(*keys);
}

bool zvshrStoreDeleteKey(const std::u16string& key) {
    std::optional<Keys> keys = readStore();
    if (!keys) return false;
    auto it = findKey(*keys, key);
    // Nothing to remove counts as success, and the file is left untouched.
    if (it == keys->end()) return true;
    keys->erase(it);
    return writeStore(*keys);
}
