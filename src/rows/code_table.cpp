/*
 * Code tables (code_table.h): the one reader of values texts, the table keyed by
 * display and data text, and the tables the report keeps per column.
 */
#include "host/shr/datetime_readers.h"
#include "rows/code_table.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// Also a marker by address: add stores this very pointer as the key of every null text, whatever
// its case, so it can later tell a null entry by comparing pointers.
constexpr const char16_t* kNullText = u"null!";

// The pieces of a values text: display and data texts with "//" made one "/", each
// entry ended by a single "/" or the end of the text. The texts are collected whole,
// however long they are.
std::vector<TFCodeEntry> parseValues(const char16_t* values) {
    std::vector<TFCodeEntry> entries;
    if (values == nullptr) return entries;
    const char16_t* p = values;
    // One lone "/" at the start is skipped, so "/a\t1" begins with the entry "a" and not with an
    // empty one. A leading "//" is left for the loop, where it is a "/" of the text.
    if (*p == u'/' && p[1] != u'/') ++p;
    TFCodeEntry entry;
    std::u16string* part = &entry.display;
    bool tabSeen = false;
    // Set once the current entry has read something. It lets the end of the text close a last
    // entry that has no "/" after it without adding an empty one when it has: "a\t1/b\t2" and
    // "a\t1/b\t2/" both give two entries.
    bool pending = false;
    auto close = [&] {
        // Copied before the move below, which may leave the display text empty.
        if (!tabSeen) entry.data = entry.display;
        entries.push_back(std::move(entry));
        entry = TFCodeEntry{};
        part = &entry.display;
        tabSeen = false;
        pending = false;
    };
    for (; *p != 0; ++p) {
        // The pair is tested before the single "/", and pairs are taken from the left: "a///b"
        // reads as "a/", the end of that entry, then "b".
        if (*p == u'/' && p[1] == u'/') {
            part->push_back(u'/');
            pending = true;
            ++p;
        } else if (*p == u'/') {
            // The end of an entry also turns part back to the display text, so the next characters
            // start a new entry.
            close();
        } else if (*p == u'\t' && !tabSeen) {
            // Only the first tab of an entry separates; later ones belong to the data text, so
            // "a\tb\tc" has the display "a" and the data "b\tc".
            tabSeen = true;
            pending = true;
            part = &entry.data;
        } else {
            part->push_back(*p);
            pending = true;
        }
    }
    if (pending) close();
    return entries;
}

bool isNumberType(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

bool isMomentType(uint8_t type) { return type == TF_COL_DATETIME || type == TF_COL_DATE || type == TF_COL_TIME; }

// A locale-free number of the whole text (blanks around it allowed), in its shortest
// round-trip form; empty when the text is no number.
std::u16string numberKey(const char16_t* text) {
    std::string ascii;
    for (const char16_t* p = text; *p; ++p) {
        // Refused before the narrowing below, which keeps only the low byte: U+0131 would
        // otherwise pass as the digit "1".
        if (*p > 0x7F) return {};
        ascii.push_back(char(*p));
    }
    size_t first = ascii.find_first_not_of(' '), last = ascii.find_last_not_of(' ');
    if (first == std::string::npos) return {};
    const char* begin = ascii.data() + first;
    const char* end = ascii.data() + last + 1;
    // from_chars takes a leading minus but no plus, so the plus is stepped over here.
    if (*begin == '+') ++begin;
    double v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // The number must reach the last non-blank character: "12abc" stops early and has no key, and
    // neither has a number outside the range of a double.
    if (ec != std::errc() || ptr != end) return {};
    if (v == 0) v = 0;   // -0 and 0 are one value
    // The shortest form of a double needs at most 24 characters, so the room suffices. "1.50" and
    // " 1.5 " both come out as "1.5".
    char out[32];
    auto written = std::to_chars(out, out + sizeof out, v);
    return std::u16string(out, written.ptr);
}

// The moment a text names for a column of the kind, written one way; empty when it
// names none.
std::u16string momentKey(const char16_t* text, uint8_t type) {
    const int kind = type == TF_COL_DATE ? ZV_DATETIME_KIND_DATE
                     : type == TF_COL_TIME ? ZV_DATETIME_KIND_TIME
                                           : ZV_DATETIME_KIND_DATETIME;
    TFDateTime d{};
    if (zvshrReadCodeTableDateTime(&d, text, kind) != ZV_DATETIME_OK) return {};
    char out[48];
    // Each half carries a flag and is written as zeros when it is null, so values left in the
    // fields of a null half can't make two keys differ. A date without a time gives
    // "1|2024-03-01|0|00:00:00.000000", which is distinct from the same date at midnight, where
    // the second flag is 1. The year field counts from 1900, so 124 is written as 2024.
    const int date = tfDateIsNull(d) ? 0 : 1;
    const int time = tfTimeIsNull(d) ? 0 : 1;
    std::snprintf(out, sizeof out, "%d|%04d-%02u-%02u|%d|%02u:%02u:%02u.%06u", date, date ? d.year + 1900 : 0,
                  date ? d.month + 1u : 0u, date ? unsigned(d.day) : 0u, time, time ? unsigned(d.hour) : 0u,
                  time ? unsigned(d.minute) : 0u, time ? unsigned(d.second) : 0u, time ? d.microseconds : 0u);
    std::u16string key;
    for (const char* c = out; *c; ++c) key.push_back(char16_t(*c));
    return key;
}

// Types that are neither number nor moment have no value key; callers take the empty answer as
// "matches by text only".
std::u16string valueKey(const char16_t* text, uint8_t type) {
    if (isNumberType(type)) return numberKey(text);
    if (isMomentType(type)) return momentKey(text, type);
    return {};
}

}  // namespace

struct TFCodeTables {
    struct Kept {
        // Compared by address and not by content, so a new text placed at the same address looks
        // unchanged; the generation and tfForgetColumnCodeTable cover that case.
        const char16_t* source = nullptr;   // the values text it was built from
        uint32_t generation = 0;            // the report's object generation then
        std::unique_ptr<TFCodeTable> table;
    };
    std::vector<Kept> columns;   // by column number
};

bool TFCodeTable::isNullText(const char16_t* text) { return text != nullptr && _wcsicmp(text, kNullText) == 0; }

TFCodeTable::TFCodeTable(const char16_t* values, uint8_t type, ZVHeap* heap) : type_(type) {
    std::vector<TFCodeEntry> parsed = parseValues(values);
    // A quarter more buckets than entries, and at least one: 10 entries ask for 13, an empty table
    // for 1.
    const uint32_t buckets = uint32_t(parsed.size() + parsed.size() / 4 + 1);
    // The keyed tables hold pointers to slots and read the key out of the slot through this
    // function, so a slot's keys must be set before it is inserted and must not change afterwards.
    byDisplay_ = zvshrHashCreate(buckets, [](const void* v) -> const void* { return static_cast<const Slot*>(v)->displayKey; },
                                 0, heap, 0);
    byData_ = zvshrHashCreate(buckets, [](const void* v) -> const void* { return static_cast<const Slot*>(v)->dataKey; },
                              0, heap, 0);
    byValue_ = isNumberType(type) || isMomentType(type)
                   ? zvshrHashCreate(buckets, [](const void* v) -> const void* { return static_cast<const Slot*>(v)->valueKey.c_str(); },
                                     0, heap, 0)
                   : nullptr;
    for (TFCodeEntry& entry : parsed) add(std::move(entry));
}

TFCodeTable::~TFCodeTable() {
    // The keyed tables go first, while the slots and key texts they point to still exist; entries_
    // is destroyed after this body.
    zvshrHashDestroy(byDisplay_);
    zvshrHashDestroy(byData_);
    if (byValue_) zvshrHashDestroy(byValue_);
}

void TFCodeTable::add(TFCodeEntry entry) {
    Slot& slot = entries_.emplace_back();
    // The entry is moved into its slot before the keys are taken: a short string keeps its
    // characters inside the object, so pointers taken from the argument would dangle.
    slot.entry = std::move(entry);
    slot.displayKey = isNullText(slot.entry.display.c_str()) ? kNullText : slot.entry.display.c_str();
    slot.dataKey = isNullText(slot.entry.data.c_str()) ? kNullText : slot.entry.data.c_str();
    zvshrHashInsert(byDisplay_, nullptr, &slot);
    zvshrHashInsert(byData_, nullptr, &slot);
    // A null entry has no number or moment, so it is found by its text alone.
    if (!byValue_ || slot.dataKey == kNullText) return;
    slot.valueKey = valueKey(slot.dataKey, type_);
    if (!slot.valueKey.empty()) zvshrHashInsert(byValue_, nullptr, &slot);
}

const TFCodeEntry* TFCodeTable::byDisplay(const char16_t* text) const {
    if (text == nullptr) return nullptr;
    // Null texts of any case are looked up under the one spelling add stored, so "NULL!" finds an
    // entry written "Null!".
    const auto* slot = static_cast<const Slot*>(zvshrHashFind(byDisplay_, isNullText(text) ? kNullText : text));
    return slot ? &slot->entry : nullptr;
}

const TFCodeEntry* TFCodeTable::byData(const char16_t* text) const {
    if (text == nullptr) return nullptr;
    const bool null = isNullText(text);
    // The exact text wins over the value. In a number column with the data texts "1.0" and "1",
    // asking for "1" gives the second entry; "1.00" matches neither text and goes on to the number
    // key "1".
    if (const auto* slot = static_cast<const Slot*>(zvshrHashFind(byData_, null ? kNullText : text))) return &slot->entry;
    if (!byValue_ || null) return nullptr;
    const std::u16string key = valueKey(text, type_);
    if (key.empty()) return nullptr;
    const auto* slot = static_cast<const Slot*>(zvshrHashFind(byValue_, key.c_str()));
    return slot ? &slot->entry : nullptr;
}

bool TFCodeTable::firstOfItsTexts(uint32_t index) const {
    const Slot* slot = &entries_[index];
    // Compares slot addresses: for "A\t1/A\t2" the display lookup of the second entry lands on the
    // first slot, so the second answers false. The index must be below count(); it isn't checked.
    return zvshrHashFind(byDisplay_, slot->displayKey) == slot && zvshrHashFind(byData_, slot->dataKey) == slot;
}

std::u16string tfComparableValueText(const char16_t* text, uint8_t type) {
    if (text == nullptr) return {};
    // "007" and "7.0" both answer "7" in a number column. An empty answer means no value, so two
    // empty answers don't show that two texts name the same one.
    if (isNumberType(type) || isMomentType(type)) return valueKey(text, type);
    return text;
}

std::vector<TFCodeEntry> tfCodeTableEntries(const char16_t* values) { return parseValues(values); }

// The counterpart of parseValues: the tab is written even when both texts are equal, and the last
// entry also ends with "/". Display "a/b" with data "1" becomes "a//b\t1/".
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

const TFCodeTable* tfColumnCodeTable(TFReportRecord* record, uint32_t column) {
    const TFTableBlock* table = record ? record->table : nullptr;
    // Column numbers start at 1 and index the descriptors directly, so the last valid column is
    // descriptorCount - 1.
    if (!table || column < 1 || column >= table->descriptorCount) return nullptr;
    const TFTableColumn& c = table->columns[column];
    if (c.values == nullptr) return nullptr;
    if (!record->codeTables) record->codeTables = new TFCodeTables;
    std::vector<TFCodeTables::Kept>& kept = record->codeTables->columns;
    // Growing moves the Kept elements but not the tables they own, so tables already handed out
    // for other columns stay where they are.
    if (kept.size() <= column) kept.resize(size_t(column) + 1);
    TFCodeTables::Kept& k = kept[column];
    if (!k.table || k.source != c.values || k.generation != record->objectGeneration) {
        // Replacing the table destroys the old one, and with it every entry pointer taken from it;
        // callers must not hold entries across a change of the values text or the objects.
        k.table = std::make_unique<TFCodeTable>(c.values, c.type, record->heap);
        k.source = c.values;
        k.generation = record->objectGeneration;
    }
    return k.table.get();
}

void tfForgetColumnCodeTable(TFReportRecord* record, uint32_t column) {
    if (!record || !record->codeTables || column >= record->codeTables->columns.size()) return;
    // The element is emptied and not erased, which would shift the tables of the later columns to
    // wrong numbers.
    record->codeTables->columns[column] = TFCodeTables::Kept{};
}

void tfReleaseCodeTables(TFReportRecord* record) {
    if (!record) return;
    // Destroying the tables gives their keyed tables back to the report heap, so this must run
    // while that heap still exists.
    delete record->codeTables;
    record->codeTables = nullptr;
}

const std::u16string* tfCodeTableDisplayOf(TFReportRecord* record, uint32_t column, const char16_t* data) {
    const TFCodeTable* table = tfColumnCodeTable(record, column);
    if (!table) return nullptr;
    // The null value is looked up as "null!", so a table can give it a display text of its own.
    // The answer points into the kept table and lives no longer than that table.
    const TFCodeEntry* entry = table->byData(data ? data : kNullText);
    return entry ? &entry->display : nullptr;
}

char16_t* tfCodeTableDataOf(TFReportRecord* record, uint32_t column, char16_t* text) {
    const TFCodeTable* table = text ? tfColumnCodeTable(record, column) : nullptr;
    const TFCodeEntry* entry = table ? table->byDisplay(text) : nullptr;
    if (!entry) return text;
    // The entry belongs to the table and not to the text handed in, so its data can still be
    // copied after this free. Callers must go on with the returned pointer only.
    zvshrPoolFree(record->heap, text);
    if (TFCodeTable::isNullText(entry->data.c_str())) return nullptr;
    return zvshrPoolStrDup(record->heap, entry->data.c_str(), 0);
}
