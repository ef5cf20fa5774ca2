/*
 * The component-object basics of the platform layer: 32-bit result codes, interface
 * identifiers, the IUnknown interface as a structure of function pointers in slot
 * order, and the task allocator that hands out memory a caller frees (names in
 * storage statistics, for one).
 *
 * An interface pointer points at a structure whose first member is the table of its
 * methods; every method takes that pointer first. Objects of this layer put the
 * interface structure at their start.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/win32_types.h"

using HRESULT = int32_t;
using ULONG = uint32_t;
using OLECHAR = char16_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_POINTER = HRESULT(0x80004003);
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

bool IsEqualGUID(const GUID& a, const GUID& b);
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }

extern const IID IID_IUnknown;
extern const CLSID CLSID_NULL;

// A time as 100-nanosecond intervals since 1601-01-01 UTC, in two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct IUnknown;
struct IUnknownVtbl {
    HRESULT (*QueryInterface)(IUnknown* self, REFIID iid, void** out);
    ULONG (*AddRef)(IUnknown* self);
    ULONG (*Release)(IUnknown* self);
};
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};

// QueryInterface of an object that answers IUnknown and the interfaces listed: the
// object itself with a reference added, else null and E_NOINTERFACE.
template <class Interface>
HRESULT pfQueryInterface(Interface* self, REFIID iid, void** out, std::initializer_list<const IID*> answered) {
    if (!out) return E_POINTER;
    *out = nullptr;
    bool known = iid == IID_IUnknown;
    for (const IID* candidate : answered) known = known || iid == *candidate;
    if (!known) return E_NOINTERFACE;
    self->lpVtbl->AddRef(self);
    *out = self;
    return S_OK;
}

// The task allocator. CoTaskMemAlloc answers null when the memory cannot be had;
// CoTaskMemFree accepts null; CoTaskMemRealloc of null allocates.
void* CoTaskMemAlloc(size_t size);
void* CoTaskMemRealloc(void* block, size_t size);
void CoTaskMemFree(void* block);
// A terminated copy of `length` units of `text` from the task allocator; null when
// it cannot be had.
OLECHAR* pfTaskStrDup(const char16_t* text, size_t length);
