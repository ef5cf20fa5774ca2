/*
 * Blocks the designer enumeration makes for its caller: each lives in the
 * enumeration's heap group and is listed in its allocations, so tfInfoEnd frees it.
 */
#pragma once
#include <cstddef>
#include <string>

struct TFAttrValue;
struct TFInfoState;

// A zero-filled block of the size; throws std::bad_alloc when the heap is exhausted.
void* tfInfoAllocate(TFInfoState* state, size_t bytes);
// A terminated copy of the text.
const char16_t* tfInfoCopyText(TFInfoState* state, const std::u16string& text);
// The sort-key block (tf_info_report.h) of a sort text as the report reads it; null
// for no text, no key or a text that does not read.
const void* tfInfoSortKeyBlock(TFInfoState* state, const char16_t* sortText);
// The designer's type code of a computed result (2 number, 5 time, 3 datetime,
// 10 decimal, else 1).
int16_t tfInfoResultType(const TFAttrValue* expression);
