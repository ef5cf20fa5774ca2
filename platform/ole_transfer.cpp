/*
 * Data objects' media, clipboard format names, running objects, the class
 * registry and the ANSI conversion (see ole_transfer.h).
 */
#include "platform/ole_transfer.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unicode/ucnv.h>
#include <vector>

const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IRunnableObject = {0x00000126, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

std::mutex gRegistryLock;

std::u16string folded(const char16_t* text) {
    std::u16string out;
    for (; *text; ++text) out += (*text >= u'a' && *text <= u'z') ? char16_t(*text - 32) : *text;
    return out;
}

std::vector<std::u16string>& formatNames() {
    static std::vector<std::u16string> names;
    return names;
}

std::vector<std::pair<CLSID, std::u16string>>& classes() {
    static std::vector<std::pair<CLSID, std::u16string>> registered;
    return registered;
}

}  // namespace

UINT RegisterClipboardFormatW(const char16_t* name) {
    if (!name || !*name) return 0;
    const std::u16string key = folded(name);
    std::lock_guard<std::mutex> hold(gRegistryLock);
    std::vector<std::u16string>& names = formatNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return UINT(0xC000 + i);
    names.push_back(key);
    return UINT(0xC000 + names.size() - 1);
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    if (medium->pUnkForRelease) medium->pUnkForRelease->lpVtbl->Release(medium->pUnkForRelease);
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
}

namespace {

IRunnableObject* runnableOf(IUnknown* object) {
    void* runnable = nullptr;
    if (!object || FAILED(object->lpVtbl->QueryInterface(object, IID_IRunnableObject, &runnable))) return nullptr;
    return static_cast<IRunnableObject*>(runnable);
}

}  // namespace

BOOL OleIsRunning(IOleObject* object) {
    IRunnableObject* runnable = runnableOf(reinterpret_cast<IUnknown*>(object));
    if (!runnable) return TRUE;
    const BOOL running = runnable->lpVtbl->IsRunning(runnable);
    runnable->lpVtbl->Release(runnable);
    return running;
}

HRESULT OleRun(IUnknown* object) {
    if (!object) return E_INVALIDARG;
    IRunnableObject* runnable = runnableOf(object);
    if (!runnable) return S_OK;
    const HRESULT hr = runnable->lpVtbl->Run(runnable, nullptr);
    runnable->lpVtbl->Release(runnable);
    return hr;
}

void pfRegisterProgID(REFCLSID clsid, const char16_t* progId) {
    std::lock_guard<std::mutex> hold(gRegistryLock);
    for (auto& entry : classes())
        if (entry.first == clsid) {
            entry.second = progId;
            return;
        }
    classes().emplace_back(clsid, progId);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, OLECHAR** progId) {
    if (!progId) return E_INVALIDARG;
    *progId = nullptr;
    std::lock_guard<std::mutex> hold(gRegistryLock);
    for (const auto& entry : classes())
        if (entry.first == clsid) {
            *progId = pfTaskStrDup(entry.second.data(), entry.second.size());
            return *progId ? S_OK : E_OUTOFMEMORY;
        }
    return REGDB_E_CLASSNOTREG;
}

UINT GetACP() { return 1252; }

size_t pfWcstombs(char* out, const char16_t* text, size_t capacity) {
    if (!text) return size_t(-1);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status)) return size_t(-1);
    // An unmappable character stops the conversion, as wcstombs does.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    size_t length = 0;
    while (text[length]) ++length;
    std::string bytes(length * 2 + 1, '\0');
    const int32_t n = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()), text, int32_t(length), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return size_t(-1);
    if (!out) return size_t(n);
    const size_t written = std::min(size_t(n), capacity);
    for (size_t i = 0; i < written; ++i) out[i] = bytes[i];
    if (written < capacity) out[written] = 0;
    return written;
}
