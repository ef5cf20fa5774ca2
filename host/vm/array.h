/*
 * Arrays and structures of the host's virtual machine. An array has up to eight
 * dimensions with their bounds, an element type and a flag word; its elements
 * are host values, null of the element type when made, and what a writer puts
 * into one belongs to the array. A structure has fields base to limit - 1. Both
 * are reference-counted and ride in host values with the array flag: an array
 * as {array, 0x2D00, 8}, a structure as {structure, 0x2D00, 18}.
 */
#pragma once
#include <cstdint>

#include "host/vm/host_value.h"

struct ZVVM;
struct ZVVMArray;

enum : uint16_t { ZVVM_MAX_DIMENSIONS = 8 };

struct ZVVMArrayBounds {
    int32_t lower;
    int32_t upper;   // lower - 1 for an empty dimension
};

struct ZVVMArrayDescriptor {
    uint16_t dimensions;
    uint16_t elementType;
    uint16_t flags;
    bool noCopy;     // the elements point into storage outside the machine
    ZVVMArrayBounds bounds[ZVVM_MAX_DIMENSIONS];
};

// A new array with one reference, the caller's; null for no dimension or more
// than eight, bounds upper < lower - 1, or more than 2^28 elements.
ZVVMArray* zvvmCreateArray(ZVVM* vm, uint16_t elementType, uint16_t dimensions, const ZVVMArrayBounds* bounds,
                           uint16_t flags);
// Gives back one reference of the caller's (the last frees the array and what
// its elements own).
void zvvmArrayRelease(ZVVM* vm, ZVVMArray* array);
// The number of elements (0 for no array of the machine).
uint32_t zvvmArrayCount(ZVVM* vm, const ZVVMArray* array);
// Marks the array as one whose elements point into the engine's rows, which it
// must not copy.
void zvvmArrayNoCopy(ZVVM* vm, ZVVMArray* array);
// Fills *out; 0, or -1 for no array of the machine.
int32_t zvvmArrayDescribe(ZVVM* vm, const ZVVMArray* array, ZVVMArrayDescriptor* out);
// Elements are numbered from the first dimension's lower bound over all of them
// (for one dimension: by its bounds). The element's record, for the engine to
// fill; null for an index outside the array.
ZVVMHostValue* zvvmArrayItem(ZVVM* vm, ZVVMArray* array, int32_t index);
// A view of the element (what it points at stays the array's): 0, or -1 for an
// index outside the array.
int32_t zvvmGetArrayElement(ZVVM* vm, const ZVVMArray* array, int32_t index, ZVVMHostValue* out);
// Every element of the array in order, *count of them, as views (what they point
// at stays the array's), valid while the array lives and gets no new element
// written; null with *count 0 for no array of the machine.
const ZVVMHostValue* zvvmArrayElements(ZVVM* vm, const ZVVMArray* array, uint32_t* count);
// The array a value holds, or null when it holds none (no new reference).
ZVVMArray* zvvmArgToArray(ZVVM* vm, const ZVVMHostValue* value);
// The number of indexes an element needs: the array's dimensions (0 for no array).
uint16_t zvvmGetIndexCount(ZVVM* vm, const ZVVMArray* array);

// A new structure with fields base to base + count - 1, each the null of type
// any, as a value holding its one reference.
ZVVMHostValue zvvmCreateStruct(ZVVM* vm, int32_t base, uint32_t count);
// 1 when the value holds a structure of the machine.
int32_t zvvmIsStructValue(ZVVM* vm, const ZVVMHostValue* value);
// The first field's number and one past the last (0 and 0 for no structure).
int32_t zvvmStructFieldBase(ZVVM* vm, const ZVVMHostValue* value);
int32_t zvvmStructFieldLimit(ZVVM* vm, const ZVVMHostValue* value);
// The field's record (to read or to fill, as an array element), null outside
// base to limit - 1.
ZVVMHostValue* zvvmStructField(ZVVM* vm, const ZVVMHostValue* value, int32_t field);
