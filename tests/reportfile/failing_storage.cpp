// A storage that fails on demand (see failing_storage.h).
#include "tests/reportfile/failing_storage.h"

namespace {

// `base` has to stay the first member: callers hold a pointer to it, and ofStream casts that
// pointer back to the whole record. The record owns one reference to `inner` and gives it up when
// its own count reaches zero.
struct FailingStream {
    IStream base;
    IStream* inner;
    ULONG references;
};

// `base` comes first here too, for the cast in ofStorage. `name` and `how` are handed on to
// storages created or opened through this one, so the failure applies at any depth.
struct FailingStorage {
    IStorage base;
    IStorage* inner;
    std::u16string name;
    FailWith how;
    ULONG references;
};

FailingStream* ofStream(IStream* s) { return reinterpret_cast<FailingStream*>(s); }
FailingStorage* ofStorage(IStorage* s) { return reinterpret_cast<FailingStorage*>(s); }

IStream* refusingWrites(IStream* inner);

// The entries are matched to the interface's slots by position alone, so they must keep the order
// of IStreamVtbl.
const IStreamVtbl kStreamTable = {
    [](IStream* s, REFIID iid, void** out) { return ofStream(s)->inner->lpVtbl->QueryInterface(ofStream(s)->inner, iid, out); },
    [](IStream* s) { return ++ofStream(s)->references; },
    [](IStream* s) {
        FailingStream* f = ofStream(s);
        // The count is copied because `f` may already be deleted when it is returned.
        const ULONG left = --f->references;
        if (left == 0) {
            f->inner->lpVtbl->Release(f->inner);
            delete f;
        }
        return left;
    },
    [](IStream* s, void* data, ULONG count, ULONG* read) { return ofStream(s)->inner->lpVtbl->Read(ofStream(s)->inner, data, count, read); },
    [](IStream*, const void*, ULONG, ULONG* written) {
        // Zero is reported beside the error, so a caller that looks only at the count also sees
        // that nothing was stored.
        if (written) *written = 0;
        return STG_E_MEDIUMFULL;
    },
    [](IStream* s, int64_t move, DWORD origin, uint64_t* position) { return ofStream(s)->inner->lpVtbl->Seek(ofStream(s)->inner, move, origin, position); },
    [](IStream* s, uint64_t size) { return ofStream(s)->inner->lpVtbl->SetSize(ofStream(s)->inner, size); },
    [](IStream*, IStream*, uint64_t, uint64_t*, uint64_t*) { return STG_E_MEDIUMFULL; },
    [](IStream* s, DWORD flags) { return ofStream(s)->inner->lpVtbl->Commit(ofStream(s)->inner, flags); },
    [](IStream* s) { return ofStream(s)->inner->lpVtbl->Revert(ofStream(s)->inner); },
    [](IStream*, uint64_t, uint64_t, DWORD) { return E_NOTIMPL; },
    [](IStream*, uint64_t, uint64_t, DWORD) { return E_NOTIMPL; },
    [](IStream* s, STATSTG* out, DWORD flags) { return ofStream(s)->inner->lpVtbl->Stat(ofStream(s)->inner, out, flags); },
    [](IStream*, IStream** out) {
        *out = nullptr;
        return E_NOTIMPL;
    },
};

// Takes over the caller's reference to `inner` without adding one, unlike newFailingStorage. The
// count of 1 belongs to whoever receives the stream.
IStream* refusingWrites(IStream* inner) { return &(new FailingStream{{&kStreamTable}, inner, 1})->base; }

// A null name matches nothing, and is tested first because comparing a string with a null pointer
// is undefined. The comparison is exact, including case.
bool failsOn(const FailingStorage* f, const OLECHAR* name) { return name && f->name == name; }

const IStorageVtbl kStorageTable = {
    [](IStorage* s, REFIID iid, void** out) { return ofStorage(s)->inner->lpVtbl->QueryInterface(ofStorage(s)->inner, iid, out); },
    [](IStorage* s) { return ++ofStorage(s)->references; },
    [](IStorage* s) {
        FailingStorage* f = ofStorage(s);
        const ULONG left = --f->references;
        if (left == 0) {
            f->inner->lpVtbl->Release(f->inner);
            delete f;
        }
        return left;
    },
    [](IStorage* s, const OLECHAR* name, DWORD mode, DWORD r1, DWORD r2, IStream** out) -> HRESULT {
        FailingStorage* f = ofStorage(s);
        *out = nullptr;
        // With Create the call ends before the real storage is touched, so no element is left
        // behind. With Write the real stream is made and then wrapped, so the caller sees success
        // here and meets the error at its first write.
        if (failsOn(f, name) && f->how == FailWith::Create) return STG_E_ACCESSDENIED;
        IStream* made = nullptr;
        const HRESULT hr = f->inner->lpVtbl->CreateStream(f->inner, name, mode, r1, r2, &made);
        if (hr != S_OK) return hr;
        *out = failsOn(f, name) ? refusingWrites(made) : made;
        return S_OK;
    },
    [](IStorage* s, const OLECHAR* name, void* r1, DWORD mode, DWORD r2, IStream** out) {
        // The name is not checked: a stream that already exists opens as the real one, unwrapped.
        return ofStorage(s)->inner->lpVtbl->OpenStream(ofStorage(s)->inner, name, r1, mode, r2, out);
    },
    [](IStorage* s, const OLECHAR* name, DWORD mode, DWORD r1, DWORD r2, IStorage** out) -> HRESULT {
        FailingStorage* f = ofStorage(s);
        *out = nullptr;
        // `how` plays no part here: a storage of the failing name is refused under Write too.
        if (failsOn(f, name)) return STG_E_ACCESSDENIED;
        IStorage* made = nullptr;
        const HRESULT hr = f->inner->lpVtbl->CreateStorage(f->inner, name, mode, r1, r2, &made);
        if (hr != S_OK) return hr;
        *out = newFailingStorage(made, f->name, f->how);
        // The wrapper has taken a reference of its own, so the one from CreateStorage is dropped;
        // otherwise the real storage would never be freed.
        made->lpVtbl->Release(made);
        return S_OK;
    },
    [](IStorage* s, const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
       IStorage** out) -> HRESULT {
        FailingStorage* f = ofStorage(s);
        *out = nullptr;
        IStorage* opened = nullptr;
        // An existing storage opens even under the failing name; the wrapper then applies the
        // failure to what is created inside it.
        const HRESULT hr = f->inner->lpVtbl->OpenStorage(f->inner, name, priority, mode, exclude, reserved, &opened);
        if (hr != S_OK) return hr;
        *out = newFailingStorage(opened, f->name, f->how);
        opened->lpVtbl->Release(opened);
        return S_OK;
    },
    [](IStorage* s, DWORD count, const IID* iids, SNB names, IStorage* destination) {
        return ofStorage(s)->inner->lpVtbl->CopyTo(ofStorage(s)->inner, count, iids, names, destination);
    },
    [](IStorage*, const OLECHAR*, IStorage*, const OLECHAR*, DWORD) { return E_NOTIMPL; },
    [](IStorage* s, DWORD flags) { return ofStorage(s)->inner->lpVtbl->Commit(ofStorage(s)->inner, flags); },
    [](IStorage* s) { return ofStorage(s)->inner->lpVtbl->Revert(ofStorage(s)->inner); },
    [](IStorage*, DWORD, void*, DWORD, IEnumSTATSTG** out) {
        *out = nullptr;
        return E_NOTIMPL;
    },
    [](IStorage*, const OLECHAR*) { return E_NOTIMPL; },
    [](IStorage*, const OLECHAR*, const OLECHAR*) { return E_NOTIMPL; },
    [](IStorage*, const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) { return E_NOTIMPL; },
    [](IStorage* s, REFCLSID clsid) { return ofStorage(s)->inner->lpVtbl->SetClass(ofStorage(s)->inner, clsid); },
    [](IStorage*, DWORD, DWORD) { return E_NOTIMPL; },
    [](IStorage* s, STATSTG* out, DWORD flags) { return ofStorage(s)->inner->lpVtbl->Stat(ofStorage(s)->inner, out, flags); },
};

} // namespace

IStorage* newFailingStorage(IStorage* inner, const std::u16string& name, FailWith how) {
    inner->lpVtbl->AddRef(inner);
    return &(new FailingStorage{{&kStorageTable}, inner, name, how, 1})->base;
}
