/*
 * Code-table lookup (code_table.h).
 */
#include "rows/code_table.h"

#include <charconv>
#include <vector>

namespace {

using Entry = TFCodeEntry;

std::vector<Entry> entriesOf(const char16_t* values) {
    std::vector<Entry> entries;
    if (values == nullptr) return entries;
    Entry entry;
    std::u16string* part = &entry.display;
    bool tabSeen = false;
    auto close = [&] {
        if (!tabSeen) entry.data = entry.display;
        if (!entry.display.empty() || tabSeen) entries.push_back(std::move(entry));
        entry = Entry{};
        part = &entry.display;
        tabSeen = false;
    };
    for (const char16_t* p = values; *p != 0; ++p) {
        if (*p == u'/' && p[1] == u'/') {
            part->push_back(u'/');
            ++p;
        } else if (*p == u'/') {
            close();
        } else if (*p == u'\t' && !tabSeen) {
            tabSeen = true;
            part = &entry.data;
        } else {
            part->push_back(*p);
        }
    }
    if (!entry.display.empty() || tabSeen) close();
    return entries;
}

// A locale-free number of the whole text (blanks around it allowed).
std::optional<double> numberOf(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(char(c));
    }
    size_t first = ascii.find_first_not_of(' '), last = ascii.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const char* begin = ascii.data() + first;
    const char* end = ascii.data() + last + 1;
    if (*begin == '+') ++begin;
    double v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

}  // namespace

std::vector<TFCodeEntry> tfCodeTableEntries(const char16_t* values) { return entriesOf(values); }

std::u16string tfCodeTableText(const std::vector<TFCodeEntry>& entries) {
    std::u16string text;
    auto append = [&text](const std::u16string& part) {
        for (char16_t c : part) {
            text.push_back(c);
            if (c == u'/') text.push_back(u'/');
        }
    };
    for (const TFCodeEntry& e : entries) {
        append(e.display);
        text.push_back(u'\t');
        append(e.data);
        text.push_back(u'/');
    }
    return text;
}

std::optional<std::u16string> tfCodeTableDisplay(const char16_t* values, bool numeric, std::u16string_view value) {
    if (values == nullptr) return std::nullopt;
    std::optional<double> number = numeric ? numberOf(value) : std::nullopt;
    for (const Entry& e : entriesOf(values)) {
        if (e.data == value) return e.display;
        if (!number) continue;
        std::optional<double> code = numberOf(e.data);
        if (code && *code == *number) return e.display;
    }
    return std::nullopt;
}
