/*
 * The web-service runtime engine as its callers see it: an object whose first word
 * is its table of operations, each operation called with the engine first. Only the
 * places named here are used; the others stay empty. The runtime module hands out an
 * engine through its GetWSEngine entry. Texts are UTF-16 and stay the caller's;
 * results come back as variants (platform/automation.h).
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/automation.h"

struct ZVWSEngine;

// One element of a structure array: the index of its first field and the fields as a
// one-dimensional array of variants.
struct ZVWSStructElement {
    int32_t first;
    SAFEARRAY* fields;
};

struct ZVWSEngineOps {
    int32_t (*Initialize)(ZVWSEngine*);                                       // 0
    int32_t (*Release)(ZVWSEngine*);                                          // 1 frees the engine
    void* unused2[3];
    int32_t (*LoadAssembly)(ZVWSEngine*, const char16_t* proxyFile);          // 5
    int32_t (*CreateObject)(ZVWSEngine*, const char16_t* qualifiedClass);     // 6
    int32_t (*SelectMethod)(ZVWSEngine*, const char16_t* definition);         // 7
    int32_t (*LastException)(ZVWSEngine*, char16_t* buffer);                  // 8 length; fills length + 1
    void* unused9[3];
    int32_t (*SetByte)(ZVWSEngine*, int32_t position, uint8_t);               // 12
    int32_t (*SetSByte)(ZVWSEngine*, int32_t position, int8_t);               // 13
    int32_t (*SetInt16)(ZVWSEngine*, int32_t position, int16_t);              // 14
    int32_t (*SetUInt16)(ZVWSEngine*, int32_t position, uint16_t);            // 15
    int32_t (*SetInt32)(ZVWSEngine*, int32_t position, int32_t);              // 16
    int32_t (*SetUInt32)(ZVWSEngine*, int32_t position, uint32_t);            // 17
    int32_t (*SetInt64)(ZVWSEngine*, int32_t position, int64_t);              // 18
    int32_t (*SetUInt64)(ZVWSEngine*, int32_t position, uint64_t);            // 19
    int32_t (*SetSingle)(ZVWSEngine*, int32_t position, float);               // 20
    int32_t (*SetDouble)(ZVWSEngine*, int32_t position, double);              // 21
    void* unused22;
    int32_t (*SetString)(ZVWSEngine*, int32_t position, const char16_t*);     // 23 null: no text
    int32_t (*SetBoolean)(ZVWSEngine*, int32_t position, int32_t);            // 24 0 or 1
    int32_t (*SetDecimal)(ZVWSEngine*, int32_t position, const char16_t*);    // 25 "-123.45"
    int32_t (*SetDateTime)(ZVWSEngine*, int32_t position, const char16_t*);   // 26 "yyyy-mm-ddThh:mm:ss[.ffffff]"
    void* unused27[3];
    // An array of `count` elements of the type code: 8- to 64-bit integers, singles and
    // doubles as packed values, texts (codes 10, 11, 13, 15) as an array of text pointers.
    int32_t (*SetArray)(ZVWSEngine*, int32_t position, const void* elements, int32_t code, int32_t count);  // 30
    // The element count of a structure array result; fills `table` (count entries, each
    // with an array of one element made by the caller) when given.
    int32_t (*GetStructArray)(ZVWSEngine*, int32_t position, int32_t code, ZVWSStructElement* table);  // 31
    void* unused32[35];
    int32_t (*Invoke)(ZVWSEngine*);                                           // 67 0, or negative
    void* unused68[2];
    int32_t (*SetHeader)(ZVWSEngine*, const char16_t* name, const char16_t* value);  // 70
    void* unused71;
    int32_t (*SetProxy)(ZVWSEngine*, int32_t* zero, const char16_t* host, const char16_t* port, int32_t* same,
                        const char16_t* user, const char16_t* password);      // 72
    int32_t (*SetTimeout)(ZVWSEngine*, int32_t milliseconds);                 // 73 0: 30 seconds
    int32_t (*SetEndpoint)(ZVWSEngine*, const char16_t* url);                 // 74
    int32_t (*SetTargetFolder)(ZVWSEngine*, const char16_t* folder);          // 75
    int32_t (*SetCredentials)(ZVWSEngine*, const char16_t* user, const char16_t* password, uint8_t preemptive);  // 76
    int32_t (*SetCertificates)(ZVWSEngine*, const char16_t* file);            // 77
    void* unused78[2];
    int32_t (*GetParamTypeName)(ZVWSEngine*, int32_t position, char16_t* buffer);  // 80 length; fills length + 1
    void* unused81;
    int32_t (*GetResult)(ZVWSEngine*, VARIANT* out, int32_t position);        // 82
    // The element count of an array result; fills `elements` (count variants) when given.
    int32_t (*GetResultArray)(ZVWSEngine*, int32_t position, VARIANT* elements);  // 83
};

#define ZV_WS_OP_AT(member, index) static_assert(offsetof(ZVWSEngineOps, member) == (index) * sizeof(void*))
ZV_WS_OP_AT(LoadAssembly, 5);
ZV_WS_OP_AT(SetByte, 12);
ZV_WS_OP_AT(SetString, 23);
ZV_WS_OP_AT(SetArray, 30);
ZV_WS_OP_AT(Invoke, 67);
ZV_WS_OP_AT(SetHeader, 70);
ZV_WS_OP_AT(SetCredentials, 76);
ZV_WS_OP_AT(GetParamTypeName, 80);
ZV_WS_OP_AT(GetResultArray, 83);
#undef ZV_WS_OP_AT

struct ZVWSEngine {
    const ZVWSEngineOps* ops;
};

// The runtime module's entry: a new engine, or null.
using ZVGetWSEngine = ZVWSEngine* (*)();

// The names the runtime and generator modules are registered under.
inline constexpr char16_t kZvWSRuntimeModule[] = u"zvNetWSRuntime110.dll";
inline constexpr char16_t kTfWSRuntimeModule[] = u"tfNetWSRuntime110.dll";
inline constexpr char16_t kZvWSGeneratorModule[] = u"zvNetWSDL110.dll";
inline constexpr char16_t kTfWSGeneratorModule[] = u"tfNetWSDL110.dll";
