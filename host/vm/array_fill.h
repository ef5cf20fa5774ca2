/*
 * Arrays built whole, for the engine to fill without a call per value: an array
 * of rows (each row an array of its own) or an array of values, made at once in
 * one block of the machine, its store. The data the values point at (texts,
 * numbers, dates, decimals) goes into the store's room rather than into a block
 * each: such a value owns nothing, and the room lasts as long as any array of the
 * store does (the array itself, or a row a script keeps apart from it). The store
 * is freed as one block when the last of them goes.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/vm/array.h"

// An array being filled. Its elements are the caller's to write until it hands
// the array on; what goes into one must own nothing: a value held in the value
// word, or one made by the makers below.
struct ZVVMArrayFill {
    ZVVMArray* array;          // the array built, with one reference, the caller's
    ZVVMHostValue* elements;   // every element to fill, in order (row after row)
    char* next;                // the free room for value data, up to end
    char* end;
};

// An array of `rows` elements (bounds 1 to rows, `flags`), each a row array of
// `columns` elements (bounds 1 to columns, `rowFlags`), every element of a row
// the null of type any; room for about `dataPerRow` bytes of value data a row.
// Row r, column c is fill->elements[(r - 1) * columns + c - 1]. The array, also in
// fill->array; null (nothing made) for more than 2^28 elements in all.
ZVVMArray* zvvmCreateArrayOfRows(ZVVM* vm, uint32_t rows, uint32_t columns, uint16_t flags, uint16_t rowFlags,
                                 size_t dataPerRow, ZVVMArrayFill* fill);
// An array of `count` values (bounds 1 to count, `flags`), each the null of type
// any, with room for about `dataPerValue` bytes of data each; as above.
ZVVMArray* zvvmCreateArrayOfValues(ZVVM* vm, uint32_t count, uint16_t flags, size_t dataPerValue,
                                   ZVVMArrayFill* fill);

// More room: a new page of the store holding at least `size` bytes, the first
// `size` of them handed out. Null for a fill whose array is gone.
void* zvvmArrayFillGrow(ZVVM* vm, ZVVMArrayFill* fill, size_t size);

// `size` bytes of the fill's room (8-byte aligned, not zeroed).
inline void* zvvmArrayFillData(ZVVM* vm, ZVVMArrayFill* fill, size_t size) {
    size = (size + 7) & ~size_t(7);
    if (size_t(fill->end - fill->next) < size) return zvvmArrayFillGrow(vm, fill, size);
    void* at = fill->next;
    fill->next += size;
    return at;
}

// Values whose data is kept in the fill's room (the type's null for a fill whose
// array is gone).
inline ZVVMHostValue zvvmFillText(ZVVM* vm, ZVVMArrayFill* fill, const char16_t* text, size_t length) {
    auto* at = static_cast<char16_t*>(zvvmArrayFillData(vm, fill, (length + 1) * sizeof(char16_t)));
    if (!at) return zvvmNullValue(ZVVM_TEXT);
    std::memcpy(at, text, length * sizeof(char16_t));
    at[length] = 0;
    return ZVVMHostValue{reinterpret_cast<intptr_t>(at), ZVVM_FLAGS_POINTER, ZVVM_TEXT};
}

inline ZVVMHostValue zvvmFillDouble(ZVVM* vm, ZVVMArrayFill* fill, double v) {
    auto* at = static_cast<double*>(zvvmArrayFillData(vm, fill, sizeof v));
    if (!at) return zvvmNullValue(ZVVM_NUMBER);
    *at = v;
    return ZVVMHostValue{reinterpret_cast<intptr_t>(at), ZVVM_FLAGS_POINTER, ZVVM_NUMBER};
}

// type 12, 13 or 14.
inline ZVVMHostValue zvvmFillDateTime(ZVVM* vm, ZVVMArrayFill* fill, const TFDateTime& v, uint16_t type) {
    auto* at = static_cast<TFDateTime*>(zvvmArrayFillData(vm, fill, sizeof v));
    if (!at) return zvvmNullValue(type);
    *at = v;
    return ZVVMHostValue{reinterpret_cast<intptr_t>(at), ZVVM_FLAGS_POINTER, type};
}

// Null by the decimal's own null bit, as zvvmDecimalValue.
inline ZVVMHostValue zvvmFillDecimal(ZVVM* vm, ZVVMArrayFill* fill, const TFDecimal& v) {
    auto* at = static_cast<TFDecimal*>(zvvmArrayFillData(vm, fill, sizeof v));
    if (!at) return zvvmNullValue(ZVVM_DECIMAL);
    *at = v;
    return ZVVMHostValue{reinterpret_cast<intptr_t>(at),
                         uint16_t(ZVVM_FLAGS_DECIMAL | (tfDecimalIsNull(v) ? ZVVM_FLAG_NULL : 0)), ZVVM_DECIMAL};
}
