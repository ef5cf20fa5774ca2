/*
 * The host's type codes, flag words and object classes: the words by which the
 * host's virtual machine tells what a value is, shared by the function registry
 * (vm.h) and the host value records (host_value.h).
 */
#pragma once
#include <cstdint>

// Host type codes. 4 number, 5 decimal, 6 text, 7 boolean, 12 date, 13 time and
// 14 datetime are what expressions pass to host functions; a function may also
// answer 1, 2, 3, 9, 10, 21 (numbers) or 18 (one character). As a value, 18 with
// the array flag is a structure.
enum ZVVMType : uint16_t {
    ZVVM_INT16 = 1,        // 16-bit integer, in the low half of the value word
    ZVVM_LONG = 2,         // signed 32-bit integer, in the value word
    ZVVM_REAL = 3,         // single-precision number, its bits in the value word
    ZVVM_NUMBER = 4,       // double, pointed to
    ZVVM_DECIMAL = 5,      // 16-byte decimal (host/shr/decimal.h), pointed to
    ZVVM_TEXT = 6,         // zero-terminated UTF-16 text, pointed to
    ZVVM_BOOLEAN = 7,      // in the value word
    ZVVM_ANY = 8,          // any type; also the type of arrays
    ZVVM_UINT16 = 9,       // unsigned 16-bit integer, in the low half of the value word
    ZVVM_ULONG = 10,       // unsigned 32-bit integer, in the value word
    ZVVM_BLOB = 11,        // {u32 byte count, bytes}, pointed to
    ZVVM_DATE = 12,        // 12-byte date-time record (host/shr/datetime.h), pointed to
    ZVVM_TIME = 13,
    ZVVM_DATETIME = 14,
    ZVVM_CHAR = 18,
    ZVVM_STRUCT = 18,
    ZVVM_LONGLONG = 21,    // signed 64-bit integer, pointed to
    ZVVM_ENUM_ACTION = 0x4016,   // an enumerated value, in the low half of the value word
};

// Flag words of a host value. Bit 0 marks a null; the high byte says how the value
// word holds the value: 0x0D (and 0x2D) point at it, 0x1D, 0x09 and 0x05 hold it.
enum : uint16_t {
    ZVVM_FLAG_NULL = 0x0001,
    ZVVM_FLAG_REFERENCE = 0x0080,   // a by-reference argument: the value word points at its cell
    ZVVM_FLAG_ARRAY = 0x2000,       // an array or a structure
    ZVVM_FLAGS_POINTER = 0x0D00,    // strings, numbers, dates, decimals, objects
    ZVVM_FLAGS_DECIMAL = 0x0D3E,
    ZVVM_FLAGS_INTEGER = 0x1D00,    // 32-bit integers
    ZVVM_FLAGS_REAL = 0x0900,
    ZVVM_FLAGS_BOOLEAN = 0x0500,    // booleans, 16-bit integers, enumerated values
    ZVVM_FLAGS_ARRAY = 0x2D00,
};

// Object classes.
enum ZVVMClass : uint16_t {
    ZVVM_CLASS_DATASTORE = 0x4088,        // a window-less report of a script, with its record
    ZVVM_CLASS_CONTROL = 0x4089,          // a report control, with its window
    ZVVM_CLASS_GRAPH_CONTROL = 0x408A,    // a graph control, with its engine graph and window
    ZVVM_CLASS_OLE_AUTOMATION = 0x4094,   // an OLE server's automation object
    ZVVM_CLASS_PROPERTY = 0x409D,         // a property object: numbered fields
};
