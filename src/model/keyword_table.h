/*
 * Property keyword tables of the definition language and their lookup. Every object
 * kind (report, band, group, settings block ...) keeps a static table of its keywords;
 * definition readers, Describe and Modify turn a word into the keyword's id with a
 * binary search over it.
 *
 * An entry is {upper-case name, 32-bit id word}: the low 16 bits are the id within
 * the table (ids need not be contiguous and two names may share one); the high half is
 * 1 for a definition attribute (listed by the "attributes" Describe) and 0 for a
 * run-time switch. Entries are sorted by the case-insensitive comparison that lowers
 * each character (`_wcsicmp`), so "." and "_" sort before letters and a name before
 * its longer extensions ("HEIGHT" before "HEIGHT.AUTOSIZE").
 */
#pragma once
#include <cstdint>

struct TFKeyword {
    const char16_t* name;
    uint32_t id;
};

// The id word of an entry that the "attributes" Describe lists.
constexpr uint32_t tfListedKeyword(uint16_t id) { return 0x10000u | id; }
constexpr bool tfKeywordIsListed(const TFKeyword& entry) { return (entry.id >> 16) != 0; }

// The answer of tfLookupKeyword for a word that is not in the table.
constexpr uint16_t TF_KEYWORD_UNKNOWN = 0xFFFF;

// The 16-bit id of the entry whose name equals the word ignoring case, or
// TF_KEYWORD_UNKNOWN when there is none, the word is null or the count is 0.
uint16_t tfLookupKeyword(const char16_t* word, const TFKeyword* table, uint16_t count);
