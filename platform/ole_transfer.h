/*
 * What a container needs to hand data to an embedded server and to run it: the
 * data object with its format and medium records over global memory, registered
 * clipboard format names, the OLE object's slots a container calls, running an
 * object, the class registry that names a class by its program identifier, and
 * the UTF-16 to ANSI conversion of the system's code page (wcstombs's rules).
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/com.h"
#include "platform/kernel.h"

// Clipboard formats: CF_TEXT, and the numbers RegisterClipboardFormatW hands out
// from 0xC000, the same one for the same name in any case; 0 for an empty name.
constexpr uint16_t CF_TEXT = 1;
UINT RegisterClipboardFormatW(const char16_t* name);

constexpr uint32_t TYMED_NULL = 0, TYMED_HGLOBAL = 1;
constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064);
constexpr uint32_t DVASPECT_CONTENT = 1;

struct FORMATETC {
    uint16_t cfFormat;
    void* ptd;
    uint32_t dwAspect;
    int32_t lindex;
    uint32_t tymed;
};
struct STGMEDIUM {
    uint32_t tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};
// Frees the medium's global memory (or releases its release object instead).
void ReleaseStgMedium(STGMEDIUM* medium);

struct IDataObject;
extern const IID IID_IDataObject;
struct IDataObjectVtbl {
    HRESULT (*QueryInterface)(IDataObject* self, REFIID iid, void** out);
    ULONG (*AddRef)(IDataObject* self);
    ULONG (*Release)(IDataObject* self);
    HRESULT (*GetData)(IDataObject* self, FORMATETC* format, STGMEDIUM* medium);
    HRESULT (*GetDataHere)(IDataObject* self, FORMATETC* format, STGMEDIUM* medium);
    HRESULT (*QueryGetData)(IDataObject* self, FORMATETC* format);
    HRESULT (*GetCanonicalFormatEtc)(IDataObject* self, FORMATETC* in, FORMATETC* out);
    // With `release` false the caller keeps the medium: the object copies what it keeps.
    HRESULT (*SetData)(IDataObject* self, FORMATETC* format, STGMEDIUM* medium, BOOL release);
    HRESULT (*EnumFormatEtc)(IDataObject* self, uint32_t direction, void** out);
    HRESULT (*DAdvise)(IDataObject* self, FORMATETC* format, uint32_t flags, void* sink, uint32_t* connection);
    HRESULT (*DUnadvise)(IDataObject* self, uint32_t connection);
    HRESULT (*EnumDAdvise)(IDataObject* self, void** out);
};
struct IDataObject {
    const IDataObjectVtbl* lpVtbl;
};

// The OLE object's slots in order; a container of this system calls Close, Update,
// GetUserClassID and GetUserType, the others exist for the order.
constexpr uint32_t OLECLOSE_SAVEIFDIRTY = 0;
constexpr uint32_t USERCLASSTYPE_FULL = 1;
struct IOleObject;
extern const IID IID_IOleObject;
struct IOleObjectVtbl {
    HRESULT (*QueryInterface)(IOleObject* self, REFIID iid, void** out);
    ULONG (*AddRef)(IOleObject* self);
    ULONG (*Release)(IOleObject* self);
    HRESULT (*SetClientSite)(IOleObject* self, void* site);
    HRESULT (*GetClientSite)(IOleObject* self, void** site);
    HRESULT (*SetHostNames)(IOleObject* self, const OLECHAR* application, const OLECHAR* document);
    HRESULT (*Close)(IOleObject* self, uint32_t saveOption);
    HRESULT (*SetMoniker)(IOleObject* self, uint32_t which, void* moniker);
    HRESULT (*GetMoniker)(IOleObject* self, uint32_t assign, uint32_t which, void** moniker);
    HRESULT (*InitFromData)(IOleObject* self, IDataObject* data, BOOL creation, uint32_t reserved);
    HRESULT (*GetClipboardData)(IOleObject* self, uint32_t reserved, IDataObject** data);
    HRESULT (*DoVerb)(IOleObject* self, int32_t verb, void* message, void* site, int32_t index, HWND parent,
                      const RECT* rect);
    HRESULT (*EnumVerbs)(IOleObject* self, void** out);
    HRESULT (*Update)(IOleObject* self);
    HRESULT (*IsUpToDate)(IOleObject* self);
    HRESULT (*GetUserClassID)(IOleObject* self, CLSID* out);
    // The type name in a string of the task allocator, which the caller frees.
    HRESULT (*GetUserType)(IOleObject* self, uint32_t form, OLECHAR** out);
    HRESULT (*SetExtent)(IOleObject* self, uint32_t aspect, void* size);
    HRESULT (*GetExtent)(IOleObject* self, uint32_t aspect, void* size);
    HRESULT (*Advise)(IOleObject* self, void* sink, uint32_t* connection);
    HRESULT (*Unadvise)(IOleObject* self, uint32_t connection);
    HRESULT (*EnumAdvise)(IOleObject* self, void** out);
    HRESULT (*GetMiscStatus)(IOleObject* self, uint32_t aspect, uint32_t* status);
    HRESULT (*SetColorScheme)(IOleObject* self, void* palette);
};
struct IOleObject {
    const IOleObjectVtbl* lpVtbl;
};

// An object that starts its server on request answers IRunnableObject; one that
// does not is always running.
struct IRunnableObject;
extern const IID IID_IRunnableObject;
struct IRunnableObjectVtbl {
    HRESULT (*QueryInterface)(IRunnableObject* self, REFIID iid, void** out);
    ULONG (*AddRef)(IRunnableObject* self);
    ULONG (*Release)(IRunnableObject* self);
    HRESULT (*GetRunningClass)(IRunnableObject* self, CLSID* out);
    HRESULT (*Run)(IRunnableObject* self, void* context);
    BOOL (*IsRunning)(IRunnableObject* self);
    HRESULT (*LockRunning)(IRunnableObject* self, BOOL lock, BOOL lastUnlockCloses);
    HRESULT (*SetContainedObject)(IRunnableObject* self, BOOL contained);
};
struct IRunnableObject {
    const IRunnableObjectVtbl* lpVtbl;
};
BOOL OleIsRunning(IOleObject* object);
HRESULT OleRun(IUnknown* object);

// The class registry: a class's program identifier, registered by the one who
// provides the class. ProgIDFromCLSID answers it in a string of the task
// allocator (the caller frees it), or REGDB_E_CLASSNOTREG and null.
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154);
void pfRegisterProgID(REFCLSID clsid, const char16_t* progId);
HRESULT ProgIDFromCLSID(REFCLSID clsid, OLECHAR** progId);

// The ANSI code page of the system (1252) and the conversion into it as wcstombs
// does it: the bytes written into `out` (at most `capacity`, a zero after them when
// there is room) and their count without the zero; (size_t)-1 when a character has
// no byte in the code page. A null `out` only counts.
UINT GetACP();
size_t pfWcstombs(char* out, const char16_t* text, size_t capacity);
