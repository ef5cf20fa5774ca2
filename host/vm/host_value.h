/*
 * Host value records: the form in which the host's virtual machine passes every
 * argument and takes every result. 16 bytes: a pointer-sized value word, 16-bit
 * flags, 16-bit type (host_types.h). Whether the value word holds the value or
 * points at it follows from the flags: (flags & 0x1C00) == 0x0C00 points.
 *
 * Ownership. A value made by the machine (the makers below, copies, results,
 * array elements, cells) owns what it points at when that is a block of the
 * machine or one of its objects, arrays or structures (one reference); a value
 * pointing anywhere else (the engine's rows, the store of an array built whole)
 * owns nothing. zvvmReleaseValue gives back what a value owns; zvvmCopyValue
 * makes a value the caller's own.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/vm/host_types.h"

struct ZVVM;
struct ZVVMObject;
struct ZVVMArray;

struct ZVVMHostValue {
    intptr_t value;
    uint16_t flags;
    uint16_t type;
};
static_assert(sizeof(ZVVMHostValue) == 16);

inline bool zvvmIsNull(const ZVVMHostValue& v) { return (v.flags & ZVVM_FLAG_NULL) != 0; }
inline bool zvvmPointsAtValue(const ZVVMHostValue& v) { return (v.flags & 0x1C00) == 0x0C00; }

// Values that hold their data in the value word.
ZVVMHostValue zvvmNullValue(uint16_t type);   // the null of the type with the type's flags
ZVVMHostValue zvvmInt16Value(int16_t v);
ZVVMHostValue zvvmLongValue(int32_t v);
ZVVMHostValue zvvmULongValue(uint32_t v);
ZVVMHostValue zvvmRealValue(float v);
ZVVMHostValue zvvmBooleanValue(bool v);
ZVVMHostValue zvvmEnumValue(uint16_t type, int16_t v);
ZVVMHostValue zvvmObjectValue(ZVVM* vm, ZVVMObject* object);   // {object, 0x0D00, its class}
ZVVMHostValue zvvmArrayValue(ZVVMArray* array);                 // {array, 0x2D00, 8}
// Values that point at a new block of the machine, which they own.
ZVVMHostValue zvvmTextValue(ZVVM* vm, const char16_t* text);   // null text: the null string
ZVVMHostValue zvvmDoubleValue(ZVVM* vm, double v);
ZVVMHostValue zvvmDecimalValue(ZVVM* vm, const TFDecimal& v);  // null by the decimal's own null bit
ZVVMHostValue zvvmDateTimeValue(ZVVM* vm, const TFDateTime& v, uint16_t type);   // 12, 13 or 14

// The value's data: what the value word points at, or the value word itself
// for values held in it (a 32-bit integer at its first bytes). For a
// by-reference argument, its cell (a ZVVMHostValue). Null for a null record.
void* zvvmValueData(ZVVM* vm, const ZVVMHostValue* value);

// 1 for the numeric host types (1, 2, 3, 4, 5, 9, 10, 21), else 0.
int32_t zvvmIsNumericType(ZVVM* vm, uint16_t type);

// A numeric value converted; a null, a missing data block or a type that is not
// numeric gives 0. Integers truncate toward zero and saturate at their range
// (NaN gives 0).
int32_t zvvmValueToLong(ZVVM* vm, const ZVVMHostValue* value);
uint32_t zvvmValueToULong(ZVVM* vm, const ZVVMHostValue* value);
double zvvmValueToDouble(ZVVM* vm, const ZVVMHostValue* value);
float zvvmValueToReal(ZVVM* vm, const ZVVMHostValue* value);
// A new decimal block of the machine with the value (null for a null value);
// null when the value is not numeric. The caller gives the block back with
// zvvmFreeValueData.
TFDecimal* zvvmValueToDecimal(ZVVM* vm, const ZVVMHostValue* value);

// Zeroed blocks of the machine for a value's data: any size, a decimal (zero),
// a date-time marked as without date and without time. Handed over in a result
// (zvvmSetReturnValue, zvvmReturnDecimal) or an element they belong to it;
// otherwise the caller gives them back with zvvmFreeValueData (never with the
// heap's own free, which the machine would not see).
void* zvvmAllocValueData(ZVVM* vm, size_t size);
TFDecimal* zvvmAllocDecimal(ZVVM* vm);
TFDateTime* zvvmAllocDateTime(ZVVM* vm);
void zvvmFreeValueData(ZVVM* vm, void* block);

// Gives back what the value owns (a block, a reference to an object, array or
// structure, a by-reference cell with what it holds) and leaves the null of its
// type in the record.
void zvvmReleaseValue(ZVVM* vm, ZVVMHostValue* value);
// Makes the value in place the caller's own: an object, array or structure gets
// a reference of its own, data pointed at is copied into a block of the machine
// (texts, numbers, decimals, dates, blobs; the data of other types is left
// where it is), a by-reference argument becomes a copy of what its cell holds.
// The caller releases it with zvvmReleaseValue (or hands it over as a result).
// A local given to zvvmEventObjectEnter is instead given back: the machine
// forgets it, and it keeps the object without a reference of its own.
void zvvmCopyValue(ZVVM* vm, ZVVMHostValue* value);
