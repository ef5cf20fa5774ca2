/*
 * A column's code table: the entries of its "values" text (a display text, a tab and
 * the data value, entries separated by "/"; "//" inside a text stands for one "/"; an
 * entry without a tab uses its text for both), kept in order and keyed both by
 * display and by data text in host keyed tables. Display, acceptance, import and the
 * editors all read a column's entries through the one table the report keeps for it
 * (tfColumnCodeTable), built again whenever the column's values text changes.
 *
 * The text "null!" (any case) stands for the null value on either side. Values of
 * number columns also match by number ("1" finds the entry "1.0") and those of date
 * and time columns by moment ("2024-03-01" finds "2024-03-01 00:00:00" in a datetime
 * column), so a value finds its entry whichever of its texts is asked.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/shr/hash.h"

struct TFReportRecord;

// One entry of a code table.
struct TFCodeEntry {
    std::u16string display, data;
};

class TFCodeTable {
public:
    // Builds the table of a values text (null: no entries) for a column of the type
    // (TFColumnType); the keyed tables live on the heap.
    TFCodeTable(const char16_t* values, uint8_t type, ZVHeap* heap);
    ~TFCodeTable();
    TFCodeTable(const TFCodeTable&) = delete;
    TFCodeTable& operator=(const TFCodeTable&) = delete;

    uint32_t count() const { return uint32_t(entries_.size()); }
    const TFCodeEntry& entry(uint32_t index) const { return entries_[index].entry; }
    // The first entry whose display text is the text, or null.
    const TFCodeEntry* byDisplay(const char16_t* text) const;
    // The first entry whose data value is the text (or, for number and date columns,
    // the same value), or null.
    const TFCodeEntry* byData(const char16_t* text) const;
    // Whether the entry is the first of its display text and of its data value: a
    // list shows each display and each data value once.
    bool firstOfItsTexts(uint32_t index) const;

    // Whether the text is the code table's null text "null!" (any case).
    static bool isNullText(const char16_t* text);

private:
    struct Slot {
        TFCodeEntry entry;
        std::u16string valueKey;   // the data value as a number or moment; empty when none
        const char16_t* displayKey;
        const char16_t* dataKey;
    };
    void add(TFCodeEntry entry);

    uint8_t type_;
    std::deque<Slot> entries_;   // a deque keeps each slot in place as entries are added
    ZVHash* byDisplay_;
    ZVHash* byData_;
    ZVHash* byValue_;            // number and date columns only
};

// The value a text names in a column of the type, written one way, so that two texts
// of one value compare equal: numbers in their shortest form, moments with every
// part; empty when the text names no such value. Text columns answer the text.
std::u16string tfComparableValueText(const char16_t* text, uint8_t type);

// The entries of a values text in order (none for a null text), as the table reads
// them.
std::vector<TFCodeEntry> tfCodeTableEntries(const char16_t* values);
// The values text of the entries: each display text, a tab, the data value and "/",
// with every "/" of a text doubled.
std::u16string tfCodeTableText(const std::vector<TFCodeEntry>& entries);

// The code table of a table column (1-based), or null when the column has no values
// text. Built at the first ask and again after the values text or the report's
// objects changed; it lives until then or until the report goes.
const TFCodeTable* tfColumnCodeTable(TFReportRecord* record, uint32_t column);
// Forgets the column's table after its values text was replaced.
void tfForgetColumnCodeTable(TFReportRecord* record, uint32_t column);
// Frees every code table of the report (its release).
void tfReleaseCodeTables(TFReportRecord* record);

// The display text of the entry whose data value is the value's text (null for the
// null value), or null when the column has no code table or no such entry.
const std::u16string* tfCodeTableDisplayOf(TFReportRecord* record, uint32_t column, const char16_t* data);
// An entered or imported text (on the report heap, null for null) translated through
// the column's code table: a display value gives its entry's data value, a data value
// "null!" gives null; any other text is answered as it is. The text handed in is
// taken over (freed when replaced).
char16_t* tfCodeTableDataOf(TFReportRecord* record, uint32_t column, char16_t* text);
