/*
 * The code table of an edit mask: the column's values list ("display<TAB>data"
 * entries separated by "/") read into entries, and the lookup of the entry a
 * typed value stands for. An edit mask with a code table shows the display
 * text of its value's entry in place of the masked value; the mask formatter
 * (host/shr/mask_format.h) reads the list this way.
 */
#pragma once
#include <string>
#include <vector>

struct ZVMaskValue;

struct ZVMaskCodeEntry {
    std::u16string display;
    std::u16string data;
};

// The entries of a values list, in order. A leading "/" is skipped, "//" is one
// "/" inside a text, a tab ends the display part and "/" (or the end) ends the
// entry; an entry without a data part takes its display text as data. A null
// or empty list has no entries.
std::vector<ZVMaskCodeEntry> zvshrMaskReadCodeTable(const char16_t* values);

// The first entry whose data text reads as `value` of the mask kind
// (mask_state.h): strings compare as texts; numbers and decimals by value, with
// the data read locale-free ("1.50" is 1.5); dates, times and date-times by the
// parts of the kind, with the data read in the canonical forms. Null when no
// entry matches or the value is null.
const ZVMaskCodeEntry* zvshrMaskFindCode(const std::vector<ZVMaskCodeEntry>& table, int maskKind,
                                         const ZVMaskValue& value);
