/*
 * Counted strings, variants and safe arrays (see automation.h).
 */
#include "platform/automation.h"

#include <cstdlib>
#include <cstring>

// Builds owning values in layers: length-prefixed strings at the bottom, variants that may hold a
// string, an interface or an array, and one-dimensional arrays whose elements may themselves be
// variants. Copying therefore recurses from VariantCopy through copyArray and copyElement back to
// VariantCopy, and clearing recurses likewise through SafeArrayDestroy and freeElement. The code
// relies on all-zero bytes being an empty value, so zeroed storage can be released at any point.
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The block is prefix, characters, terminator: with two-byte characters, length 3 takes 4 + 4 * 2
// = 12 bytes, the prefix holds 6 and the result points at offset 4. A null text with a nonzero
// length gives that many zero characters.
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length) {
    auto* block = static_cast<uint8_t*>(std::malloc(sizeof(uint32_t) + (size_t(length) + 1) * sizeof(OLECHAR)));
    if (!block) return nullptr;
    const uint32_t bytes = length * uint32_t(sizeof(OLECHAR));
    std::memcpy(block, &bytes, sizeof bytes);
    auto* chars = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
    if (text && length) std::memcpy(chars, text, length * sizeof(OLECHAR));
    else if (length) std::memset(chars, 0, length * sizeof(OLECHAR));
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    uint32_t length = 0;
    while (text[length]) ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
    // Steps back over the prefix to the address malloc returned, so the pointer must be the start
    // of a string allocated here.
    if (text) std::free(reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t));
}

uint32_t SysStringLen(BSTR text) {
    if (!text) return 0;
    uint32_t bytes = 0;
    // Read from the prefix, not found by scanning, so zeros inside the text count.
    std::memcpy(&bytes, reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t), sizeof bytes);
    return bytes / uint32_t(sizeof(OLECHAR));
}

void VariantInit(VARIANT* value) {
    if (value) std::memset(value, 0, sizeof *value);
}

HRESULT VariantClear(VARIANT* value) {
    if (!value) return E_INVALIDARG;
    if (!(value->vt & VT_BYREF)) {
        // The array bit is tested first: VT_ARRAY | VT_BSTR is 0x2008 and equals none of the plain
        // codes below.
        if (value->vt & VT_ARRAY) SafeArrayDestroy(value->parray);
        else if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
        else if ((value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) && value->punkVal)
            value->punkVal->lpVtbl->Release(value->punkVal);
    }
    // Zero is VT_EMPTY, so clearing the same variant again frees nothing.
    std::memset(value, 0, sizeof *value);
    return S_OK;
}

namespace {

SAFEARRAY* copyArray(const SAFEARRAY* from);

}  // namespace

HRESULT VariantCopy(VARIANT* to, const VARIANT* from) {
    if (!to || !from) return E_INVALIDARG;
    if (to == from) return S_OK;
    // Plain numbers and by-reference pointers are finished by this bitwise copy; owned kinds get
    // their own resource below.
    VARIANT copy = *from;
    if (!(from->vt & VT_BYREF)) {
        if (from->vt & VT_ARRAY) {
            copy.parray = copyArray(from->parray);
            if (from->parray && !copy.parray) return E_OUTOFMEMORY;
        } else if (from->vt == VT_BSTR && from->bstrVal) {
            copy.bstrVal = SysAllocStringLen(from->bstrVal, SysStringLen(from->bstrVal));
            if (!copy.bstrVal) return E_OUTOFMEMORY;
        } else if ((from->vt == VT_UNKNOWN || from->vt == VT_DISPATCH) && from->punkVal) {
            from->punkVal->lpVtbl->AddRef(from->punkVal);
        }
    }
    // The old value is released only now, so a failure above leaves `to` as it was. VariantClear
    // reads the type, so `to` must already be initialised.
    VariantClear(to);
    *to = copy;
    return S_OK;
}

namespace {

uint32_t elementSize(VARTYPE vt) {
    switch (vt) {
    case VT_UI1: return 1;
    case VT_I2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_R4: return 4;
    case VT_R8: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

uint8_t* elementAt(SAFEARRAY* array, const int32_t* index) {
    // Widened to 64 bits so the subtraction cannot overflow. With lower bound 1 and 3 elements,
    // index 3 gives offset 2, while index 4 gives 3 and is refused.
    const int64_t offset = int64_t(*index) - array->rgsabound[0].lLbound;
    if (offset < 0 || offset >= int64_t(array->rgsabound[0].cElements)) return nullptr;
    return static_cast<uint8_t*>(array->pvData) + size_t(offset) * array->cbElements;
}

// Copies one element from `from` into `to`, owning its own string, reference or
// variant.
HRESULT copyElement(VARTYPE vt, void* to, const void* from) {
    switch (vt) {
    case VT_BSTR: {
        const BSTR text = *static_cast<const BSTR*>(from);
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        if (text && !copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(to) = copy;
        return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
        IUnknown* object = *static_cast<IUnknown* const*>(from);
        if (object) object->lpVtbl->AddRef(object);
        *static_cast<IUnknown**>(to) = object;
        return S_OK;
    }
    case VT_VARIANT:
        // The target may be raw memory, and VariantCopy clears its target; without this it would
        // release garbage.
        VariantInit(static_cast<VARIANT*>(to));
        return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    default: std::memcpy(to, from, elementSize(vt)); return S_OK;
    }
}

void freeElement(VARTYPE vt, void* element) {
    switch (vt) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (IUnknown* object = *static_cast<IUnknown**>(element)) object->lpVtbl->Release(object);
        break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
    }
    std::memset(element, 0, elementSize(vt));
}

SAFEARRAY* copyArray(const SAFEARRAY* from) {
    if (!from) return nullptr;
    SAFEARRAY* copy = SafeArrayCreate(from->vt, 1, from->rgsabound);
    if (!copy) return nullptr;
    for (uint32_t i = 0; i < from->rgsabound[0].cElements; ++i) {
        const size_t at = size_t(i) * from->cbElements;
        if (FAILED(copyElement(from->vt, static_cast<uint8_t*>(copy->pvData) + at,
                               static_cast<const uint8_t*>(from->pvData) + at))) {
            // Elements not reached yet are still zero from calloc, so destroying the half-filled
            // copy releases just what was copied.
            SafeArrayDestroy(copy);
            return nullptr;
        }
    }
    return copy;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t dims, const SAFEARRAYBOUND* bounds) {
    const uint32_t size = elementSize(vt);
    if (dims != 1 || !bounds || size == 0) return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!array) return nullptr;
    // An empty array still gets storage for one element, since calloc may return null for a zero
    // count and that would read as failure.
    array->pvData = std::calloc(bounds->cElements ? bounds->cElements : 1, size);
    if (!array->pvData) {
        std::free(array);
        return nullptr;
    }
    array->cDims = 1;
    array->cbElements = size;
    array->rgsabound[0] = *bounds;
    array->vt = vt;
    return array;
}

// `out` is overwritten without being released first, and the caller then owns the copy put there.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* index, void* out) {
    if (!array || !index || !out) return E_INVALIDARG;
    const uint8_t* element = elementAt(array, index);
    if (!element) return DISP_E_BADINDEX;
    return copyElement(array->vt, out, element);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* index, const void* value) {
    if (!array || !index || !value) return E_INVALIDARG;
    uint8_t* element = elementAt(array, index);
    if (!element) return DISP_E_BADINDEX;
    uint8_t copy[sizeof(VARIANT)];
    // Copied before the old element is freed, so a failure leaves the array unchanged and `value`
    // may point at the element being replaced.
    const HRESULT hr = copyElement(array->vt, copy, value);
    if (FAILED(hr)) return hr;
    freeElement(array->vt, element);
    // Ownership moves with the bytes, so the local buffer must not be released as well.
    std::memcpy(element, copy, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    for (uint32_t i = 0; i < array->rgsabound[0].cElements; ++i)
        freeElement(array->vt, static_cast<uint8_t*>(array->pvData) + size_t(i) * array->cbElements);
    std::free(array->pvData);
    std::free(array);
    return S_OK;
}
