/*
 * Automation basics of the platform layer: counted strings (BSTR), the 16-byte
 * VARIANT with its type codes, one-dimensional safe arrays and the IDispatch
 * interface through which a caller reads properties and calls methods by name.
 *
 * A BSTR points at its first character; the byte length sits in the u32 before it
 * and a zero character follows the text. A VARIANT owns what it holds unless its
 * type has the by-reference bit: VariantClear frees a string, releases an interface
 * and destroys an array.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/com.h"

using BSTR = OLECHAR*;
using DISPID = int32_t;
using LCID = uint32_t;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// A new string holding the text (up to its zero), or `length` units of it; null for
// a null text or when memory cannot be had. SysFreeString accepts null.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length);
void SysFreeString(BSTR text);
// The string's length in characters; 0 for null.
uint32_t SysStringLen(BSTR text);

enum : VARTYPE {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7, VT_BSTR = 8,
    VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_I1 = 16, VT_UI1 = 17,
    VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21, VT_INT = 22, VT_UINT = 23,
    VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct IDispatch;
struct SAFEARRAY;
struct VARIANT;

struct VARIANT {
    VARTYPE vt;
    uint16_t wReserved1;
    uint16_t wReserved2;
    uint16_t wReserved3;
    union {
        int8_t cVal;
        uint8_t bVal;
        int16_t iVal;
        uint16_t uiVal;
        int32_t lVal;
        uint32_t ulVal;
        int64_t llVal;
        uint64_t ullVal;
        float fltVal;
        double dblVal;
        double date;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        int32_t* plVal;
        double* pdblVal;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        void* byref;
    };
};
static_assert(sizeof(VARIANT) == 16, "a VARIANT is 16 bytes");
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* value);
// Frees what the value owns and makes it empty: S_OK, or E_INVALIDARG for null.
HRESULT VariantClear(VARIANT* value);
// `to` is cleared, then takes a copy of `from` (its own string, an added reference,
// a copied array; a by-reference value copies the reference).
HRESULT VariantCopy(VARIANT* to, const VARIANT* from);

// One-dimensional safe arrays of fixed-size elements: VT_I2, VT_I4, VT_R4, VT_R8,
// VT_BOOL, VT_UI1, VT_BSTR, VT_UNKNOWN, VT_DISPATCH and VT_VARIANT.
struct SAFEARRAYBOUND {
    uint32_t cElements;
    int32_t lLbound;
};
struct SAFEARRAY {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
    VARTYPE vt;   // the element type
};

// A zero-filled array, or null for another dimension count, an element type not
// listed above or no memory.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t dims, const SAFEARRAYBOUND* bounds);
// The element at the index (from the lower bound) copied out of or into the array:
// a string is copied, an interface gets a reference, a VARIANT is copied whole.
// DISP_E_BADINDEX outside the bounds, E_INVALIDARG for null arguments.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* index, void* out);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* index, const void* value);
// Frees the elements (strings, references, variants) and the array; null is S_OK.
HRESULT SafeArrayDestroy(SAFEARRAY* array);

constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003);
constexpr HRESULT DISP_E_BADPARAMCOUNT = HRESULT(0x8002000E);
constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005);
constexpr HRESULT DISP_E_BADINDEX = HRESULT(0x8002000B);

constexpr uint16_t DISPATCH_METHOD = 0x1, DISPATCH_PROPERTYGET = 0x2, DISPATCH_PROPERTYPUT = 0x4;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

// The arguments of a call, the last argument first; named arguments (a property
// put's value, DISPID_PROPERTYPUT) come before the positional ones.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    uint32_t cArgs;
    uint32_t cNamedArgs;
};
struct EXCEPINFO;

extern const IID IID_IDispatch;
extern const IID IID_NULL;

struct IDispatchVtbl {
    HRESULT (*QueryInterface)(IDispatch* self, REFIID iid, void** out);
    ULONG (*AddRef)(IDispatch* self);
    ULONG (*Release)(IDispatch* self);
    HRESULT (*GetTypeInfoCount)(IDispatch* self, uint32_t* count);
    HRESULT (*GetTypeInfo)(IDispatch* self, uint32_t index, LCID lcid, void** info);
    HRESULT (*GetIDsOfNames)(IDispatch* self, REFIID iid, OLECHAR** names, uint32_t count, LCID lcid, DISPID* ids);
    HRESULT (*Invoke)(IDispatch* self, DISPID id, REFIID iid, LCID lcid, uint16_t flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, uint32_t* argumentError);
};
struct IDispatch {
    const IDispatchVtbl* lpVtbl;
};
