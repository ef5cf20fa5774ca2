/*
 * Statements prepared before any argument value exists: a copy of a SELECT in which
 * each ":name" reference of a retrieval argument is replaced by a literal default of
 * the argument's type, and the retrieval-argument block that names the arguments.
 *
 * The block is two 16-bit copies of the argument count followed by one 459-byte
 * entry per argument. An entry's fields lie at odd offsets from the second entry on,
 * so they are bytes here; tfArgumentEntryAt and the accessors read and write them.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tf_export.h"

struct ZVDbiTransaction;
struct ZVHeap;

// Type codes of an entry; the code after each single form is its list form.
enum TFArgumentTypeCode : uint8_t {
    TF_ARGCODE_NONE = 0,
    TF_ARGCODE_NUMBER = 1,
    TF_ARGCODE_STRING = 3,
    TF_ARGCODE_DATETIME = 5,
    TF_ARGCODE_DATE = 7,
    TF_ARGCODE_TIME = 9,
    TF_ARGCODE_DECIMAL = 11,
};

#pragma pack(push, 1)
struct TFArgumentEntry {
    uint8_t name[258];        // UTF-16, at most 128 characters, terminated
    uint8_t type;             // TFArgumentTypeCode, +1 for a list
    uint8_t secondText[200];  // UTF-16, at most 99 characters, terminated
};
struct TFArgumentBlock {
    uint16_t count;
    uint16_t countCopy;       // the same count again
    // count TFArgumentEntry records follow
};
#pragma pack(pop)
static_assert(sizeof(TFArgumentEntry) == 459);
static_assert(offsetof(TFArgumentEntry, type) == 258);
static_assert(offsetof(TFArgumentEntry, secondText) == 259);
static_assert(sizeof(TFArgumentBlock) == 4);

constexpr size_t TF_ARGUMENT_NAME_CHARS = 128;
constexpr size_t TF_ARGUMENT_TEXT_CHARS = 99;

inline TFArgumentEntry* tfArgumentEntryAt(TFArgumentBlock* block, size_t index) {
    return reinterpret_cast<TFArgumentEntry*>(reinterpret_cast<uint8_t*>(block) + sizeof(TFArgumentBlock) +
                                              index * sizeof(TFArgumentEntry));
}
inline const TFArgumentEntry* tfArgumentEntryAt(const TFArgumentBlock* block, size_t index) {
    return tfArgumentEntryAt(const_cast<TFArgumentBlock*>(block), index);
}
// Bytes of a block of count entries.
constexpr size_t tfArgumentBlockBytes(size_t count) { return sizeof(TFArgumentBlock) + count * sizeof(TFArgumentEntry); }

// Character i of a UTF-16 field kept as bytes.
inline char16_t tfArgumentFieldChar(const uint8_t* field, size_t i) {
    char16_t c;
    std::memcpy(&c, field + 2 * i, sizeof c);
    return c;
}

// Fills an entry: the name (cut at TF_ARGUMENT_NAME_CHARS, terminated) and the type
// code; the second text stays empty.
inline void tfSetArgumentEntry(TFArgumentEntry* entry, const char16_t* name, uint8_t type) {
    std::memset(entry, 0, sizeof *entry);
    for (size_t i = 0; i < TF_ARGUMENT_NAME_CHARS && name[i] != 0; ++i)
        std::memcpy(entry->name + 2 * i, name + i, sizeof(char16_t));
    entry->type = type;
}

// Sets an entry's second text (cut at TF_ARGUMENT_TEXT_CHARS, terminated).
inline void tfSetArgumentSecondText(TFArgumentEntry* entry, const char16_t* text) {
    std::memset(entry->secondText, 0, sizeof entry->secondText);
    for (size_t i = 0; text && i < TF_ARGUMENT_TEXT_CHARS && text[i] != 0; ++i)
        std::memcpy(entry->secondText + 2 * i, text + i, sizeof(char16_t));
}

// Copies a statement with defaults for its argument references onto the heap (group
// 0). arguments may be null (a reference then fails the call); *unusedIndex becomes
// -2 on failure, -1 when every argument is referred to (or no block was given), else
// the 0-based number of the first argument never referred to. Defaults: "0" for
// numbers and decimals, "'0'" for texts, the back end's literal of 14 July 1990 (a
// date, a date-time at midnight) or of midnight (a time) through the transaction.
// A row limit "TOP 0" of the result becomes "TOP 1". Null on failure: a reference
// without a block, a name the block does not hold, no heap or no statement.
TF_EXPORT char16_t* tfDefaultArgs(ZVHeap* heap, const char16_t* statement, ZVDbiTransaction* transaction,
                                  const TFArgumentBlock* arguments, int16_t* unusedIndex);
// Frees a text tfDefaultArgs made (nothing for null).
TF_EXPORT void tfDefaultArgsFree(ZVHeap* heap, char16_t* text);
