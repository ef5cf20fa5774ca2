/*
 * The compile context of a report's expressions: what names mean while an
 * expression compiles. Column names resolve to column numbers and stored kinds,
 * names to computed fields and retrieval arguments, and the level of a "for group"
 * range is checked against the report's group count.
 *
 * The compile entry of a definition builds one context per report and fills it with
 * the table's columns, the named column objects, the computed fields and the
 * retrieval arguments; everything lives on the report heap in the context's group.
 * After each compile the context describes the value just compiled (value kind and
 * width bound).
 */
#pragma once
#include <cstdint>

#include "host/shr/hash.h"
#include "host/shr/heap.h"

struct TFAttrValue;
struct ZVVMContext;

// Stored value kinds of the table's columns.
enum TFStoredKind : uint8_t {
    TF_KIND_TEXT = 1,
    TF_KIND_NUMBER = 2,
    TF_KIND_DATETIME = 3,
    TF_KIND_DATE = 4,
    TF_KIND_TIME = 5,
    TF_KIND_TIMESTAMP = 6,
    TF_KIND_BLOB = 7,
    TF_KIND_DECIMAL = 10,
    TF_KIND_REAL = 11,
    TF_KIND_LONG = 12,
    TF_KIND_ULONG = 13,
};

// One column of the report's table, numbered from 1.
struct TFExprColumn {
    uint8_t storedKind;
    uint8_t referenced;      // set by the parser for every column an expression names
    char16_t* name;          // lower case, or null for a column without a name
    uint32_t number;
    int32_t width;           // declared width: the width bound of a text column
};

// Kinds of the named objects the parser looks at.
enum : uint16_t {
    TF_NAMED_COLUMN_OBJECT = 1,   // a column object: gives its column number
    TF_NAMED_COMPUTE = 2,         // a computed field
};

struct TFExprNamedObject {
    char16_t* name;          // lower case
    uint16_t kind;           // TF_NAMED_*
    uint16_t column;         // column objects
    TFAttrValue* value;      // computed fields: their compiled value (or a stand-in
                             // marked to compile later); null when only the kind is known
    uint8_t storedKind;      // computed fields without a value: the kind of their result
};

// A retrieval argument of the table.
struct TFExprArgument {
    char16_t* name;
    uint8_t storedKind;
    uint8_t isArray;
};

struct TFExprContext {
    ZVHeap* heap;
    ZVGroup group;
    ZVVMContext* hostCalls;        // host functions that expressions may call, or null
    const char16_t* text;          // text being compiled (set by the caller)
    uint32_t widthBound;           // of the last compiled value
    uint16_t groupCount;
    uint16_t valueKind;            // of the last compiled value: 1, 2, 3, 5 or 10
    uint16_t columnCount;          // columns 1..columnCount
    uint16_t columnCapacity;
    TFExprColumn* columns;         // index 0 unused
    ZVHash* columnNames;           // lower-case name -> TFExprColumn*
    ZVHash* objectNames;           // lower-case name -> TFExprNamedObject*
    uint16_t argumentCount;
    uint16_t argumentCapacity;
    TFExprArgument* arguments;
};

// A new, empty context on the heap and group.
TFExprContext* tfNewExprContext(ZVHeap* heap, ZVGroup group);
// Releases the context, its tables and the copies of names it made.
void tfFreeExprContext(TFExprContext* ctx);

// Appends column number columnCount + 1 and answers its number. The name may be null
// or empty; it is copied and lower-cased, so lookups ignore case. Several columns may
// share a name: the first one added wins.
uint16_t tfExprContextAddColumn(TFExprContext* ctx, const char16_t* name, uint8_t storedKind,
                                int32_t width);
// A named column object that stands for a column.
void tfExprContextAddColumnObject(TFExprContext* ctx, const char16_t* name, uint16_t column);
// A computed field with its compiled value; a value marked to compile later is not
// referenced by name until it has been compiled. A field of that name already known
// takes the new value.
void tfExprContextAddComputedField(TFExprContext* ctx, const char16_t* name, TFAttrValue* value);
// A computed field known only by the stored kind of its result.
void tfExprContextAddComputedKind(TFExprContext* ctx, const char16_t* name, uint8_t storedKind);
// A retrieval argument (arguments are numbered from 0 in the order added).
void tfExprContextAddArgument(TFExprContext* ctx, const char16_t* name, uint8_t storedKind,
                              bool isArray);
void tfExprContextSetGroupCount(TFExprContext* ctx, uint16_t groupCount);
void tfExprContextSetHostCalls(TFExprContext* ctx, ZVVMContext* hostCalls);

// Lookups (null when absent); names are compared ignoring case.
TFExprColumn* tfExprContextFindColumn(const TFExprContext* ctx, const char16_t* name);
TFExprNamedObject* tfExprContextFindObject(const TFExprContext* ctx, const char16_t* name);
