/*
 * The system profile over the reader the host installs; see profile.h.
 */
#include "platform/profile.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

// Answers profile lookups by merging two sources on each call: the installed reader, asked afresh
// every time, and a table of entries written in this process. The string and integer lookups both
// take the merged list from pfProfileSection and search it with find. Writes touch the table
// alone, so they outlive a change of reader.
PFProfileReader& reader() {
    static PFProfileReader r;
    return r;
}

// Folds one UTF-16 unit at a time. The loop stops at the shorter key and both must end there:
// "Port" against "Ports" stops at 4 and fails. b must not be null.
bool sameKey(const std::u16string& a, const char16_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT)) return false;
    return i == a.size() && !b[i];
}

const std::u16string* find(const std::vector<std::pair<std::u16string, std::u16string>>& entries, const char16_t* key) {
    for (const auto& [k, v] : entries)
        if (sameKey(k, key)) return &v;
    return nullptr;
}

// Entries written in this process, per section, after the host's: a written key
// replaces the host's value of it.
using Entries = std::vector<std::pair<std::u16string, std::u16string>>;
std::vector<std::pair<std::u16string, Entries>>& written() {
    static std::vector<std::pair<std::u16string, Entries>> w;
    return w;
}

// The pointer is good only until another section is added, which may move the elements.
Entries* writtenSection(const char16_t* section, bool make) {
    for (auto& [name, entries] : written())
        if (sameKey(name, section)) return &entries;
    if (!make) return nullptr;
    written().emplace_back(section, Entries{});
    return &written().back().second;
}

} // namespace

PFProfileReader pfSetProfileReader(PFProfileReader r) {
    PFProfileReader previous = std::move(reader());
    reader() = std::move(r);
    return previous;
}

std::vector<std::pair<std::u16string, std::u16string>> pfProfileSection(const char16_t* section) {
    if (!section) return {};
    Entries entries = reader() ? reader()(section) : Entries{};
    if (const Entries* own = writtenSection(section, false)) {
        for (const auto& entry : *own) {
            const char16_t* key = entry.first.c_str();
            std::erase_if(entries, [key](const auto& e) { return sameKey(e.first, key); });
            entries.push_back(entry);
        }
    }
    return entries;
}

BOOL WriteProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value) {
    if (!section || !*section || !key || !*key) return FALSE;
    Entries* own = writtenSection(section, true);
    // Dropping the old entry first keeps one per key; with a null value only the drop happens, and
    // the reader's value shows again.
    std::erase_if(*own, [&](const auto& e) { return sameKey(e.first, key); });
    if (value) own->emplace_back(key, value);
    return TRUE;
}

DWORD GetProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                        char16_t* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    auto entries = pfProfileSection(section);
    if (!key) {   // the key names, each terminated, and a final terminator
        std::u16string names;
        for (const auto& e : entries) {
            // The 2 is for this name's terminator and the final one. With size 8, "ab" needs 4 and
            // fits; "cdef" then needs 3 + 4 + 2 = 9, so the list stops.
            if (names.size() + e.first.size() + 2 > size) break;
            names += e.first;
            names.push_back(0);
        }
        std::copy(names.begin(), names.end(), buffer);
        buffer[names.size()] = 0;
        return DWORD(names.size());
    }
    const std::u16string* v = find(entries, key);
    std::u16string value = v ? *v : std::u16string(defaultValue ? defaultValue : u"");
    size_t n = std::min<size_t>(value.size(), size - 1);
    std::copy_n(value.data(), n, buffer);
    buffer[n] = 0;
    return DWORD(n);
}

UINT GetProfileIntW(const char16_t* section, const char16_t* key, int defaultValue) {
    if (!key) return UINT(defaultValue);
    auto entries = pfProfileSection(section);
    const std::u16string* v = find(entries, key);
    if (!v) return UINT(defaultValue);
    uint64_t n = 0;
    for (char16_t c : *v) {
        if (c < u'0' || c > u'9') break;
        // Clamping at each digit keeps the next n * 10 + 9 within 64 bits; 4294967296 reads as
        // 4294967295.
        n = std::min<uint64_t>(n * 10 + (c - u'0'), UINT32_MAX);
    }
    return UINT(n);
}
