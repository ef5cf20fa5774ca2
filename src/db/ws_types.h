/*
 * The small languages in which a web-service source describes its method, and the
 * values that come back from a call: the type table (a service type name such as
 * "System.Int32" to a column type and a value type code of the runtime engine), the
 * readers of the input-parameter list ("type:name,type:name") and of the method
 * definition's fragments ("<param name='p' type='...' dir='in' ArrayDim='0'/>"), the
 * reader of the service's date-time texts, and the conversion of a returned variant
 * into a report item value.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/shr/heap.h"

struct TFDateTime;
struct VARIANT;

// Value type codes of the runtime engine's argument and result operations.
enum TFWSTypeCode : int32_t {
    TF_WS_BYTE = 0, TF_WS_SBYTE = 1, TF_WS_INT16 = 2, TF_WS_UINT16 = 3, TF_WS_INT32 = 4, TF_WS_UINT32 = 5,
    TF_WS_INT64 = 6, TF_WS_UINT64 = 7, TF_WS_SINGLE = 8, TF_WS_DOUBLE = 9, TF_WS_CHAR = 10, TF_WS_STRING = 11,
    TF_WS_BOOLEAN = 12, TF_WS_DECIMAL = 13, TF_WS_DATETIME = 15, TF_WS_STRUCTURE = 16,
};

// The column type (TFColumnType) of a service type name, compared ignoring case, a
// nullable form ("System.Nullable`1[System.Int32]") as its base; 0 when unknown.
uint8_t tfWSColumnTypeOf(const char16_t* typeName);
// The value type code of a service type name; 0 when unknown (which reads as a byte).
int32_t tfWSTypeCodeOf(const char16_t* typeName);

// The position from 0 of the input-parameter list's entry whose name equals `name`
// exactly; the number of entries when none does; 0 for a list without ":".
int32_t tfWSParamIndex(const char16_t* name, const char16_t* list);
// The type code of the first entry whose name is a prefix of `name`; -1 when none is
// or the list has no ":". The entry's type name is taken whole, however long.
int32_t tfWSParamTypeCode(const char16_t* name, const char16_t* list);
// The number of entries of a list: its commas plus one.
int32_t tfWSParamCount(const char16_t* list);

// The fragment of a method definition for a parameter position (from 0; -1 the
// return value), up to its ">" inclusive; none when missing or never closed.
std::optional<std::u16string> tfWSParamFragment(const char16_t* definition, int32_t position);
// The text between "name='" and the next "'" of a fragment, whole; empty when none.
std::u16string tfWSParamName(const std::u16string& fragment);
// Whether a fragment declares an array (ArrayDim='1') or an in-out parameter.
bool tfWSParamIsArray(const std::u16string& fragment);
bool tfWSParamIsInOut(const std::u16string& fragment);

// A field of a structure as a column rows are fetched into: its name and the column's
// type, width (as a table keeps it: characters + 1 for text) and decimal places.
struct TFWSFetchColumn {
    std::u16string name;
    uint8_t type;
    uint32_t width;
    uint8_t places;
};
// The columns of a structure text ("Staff(System.Int32 id,System.String name)"), one
// per field in order; none when the text has no field, a field lacks its type or
// name, or a field's type has no column.
std::optional<std::vector<TFWSFetchColumn>> tfWSStructureFetchList(const char16_t* structure);

// Reads a service date-time ("yyyy-mm-ddThh:mm:ss.fffffff+zz:xx", any tail left out)
// as it is written, the zone skipped without shifting the time: microseconds from the
// first six fraction digits; a date alone is midnight; no text or an empty one the
// null date-time.
void tfParseWSDateTime(TFDateTime* out, const char16_t* text);

// A new item value on the heap for a column of the given type, made from a variant
// the engine returned (a by-reference variant read through its pointer); null when
// the variant is empty or null or its type does not fit the column.
void* tfWSItemValueFromVariant(ZVHeap* heap, ZVGroup group, const VARIANT& value, uint8_t columnType);
