/*
 * The structured select notation and its conversion to SQL. A text is "ZVSELECT("
 * followed by entries and ")"; entries after that ")" count as inside it. An entry is
 * a name with "(" right after it and fields KEY = value, a value in double quotes
 * (with the definition text's "~" escapes) or a bare word or number; NEST = ( entries )
 * is a sub-select. host/README.md describes the entries and their fields.
 */
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/dbi.h"
#include "host/shr/heap.h"

// One entry of a structured select as written: its name in upper case, where it
// begins (its name) and ends (past its ")"), and its NEST depth (0 for the select's
// own entries).
struct ZVStructuredEntry {
    std::u16string name;
    size_t begin = 0;
    size_t end = 0;
    int depth = 0;
};

// The entries of a structured select in text order, nested ones included. Answers
// false with the offset and reason in *error when the text is not well formed.
bool zvshrStructuredSelectEntries(ZVHeap* heap, std::u16string_view text, std::vector<ZVStructuredEntry>& out,
                                  std::string* error);

// The structured select as one SQL select for the transaction's database: names
// quoted part by part, operators checked, EXP and COMPUTE values written as they
// stand (argument marks U+0001 pass through). Answers 0, or an error with the
// offset and reason in the record's error text and out empty.
int zvshrSqlFromStructuredSelect(ZVHeap* heap, ZVDbiTransaction* t, const char16_t* text, std::u16string& out);
