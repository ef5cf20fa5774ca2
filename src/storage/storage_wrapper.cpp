/*
 * The wrappers that forward to the platform's storage interfaces, and the factories
 * that open, create and wrap storage files (see storage_wrapper.h).
 */
#include "storage/storage_wrapper.h"

#include <new>

#include "storage/stg_roots.h"

namespace {

class TFWinStream final : public TFStream {
public:
    TFWinStream(IStream* stream, bool owning) : TFStream(stream, owning) {}

    ULONG AddRef() override { return stream_->lpVtbl->AddRef(stream_); }
    ULONG Release() override {
        if (owning_) stream_->lpVtbl->Release(stream_);
        delete this;
        return 0;
    }
    HRESULT Read(void* data, ULONG count, ULONG* read) override {
        return stream_->lpVtbl->Read(stream_, data, count, read);
    }
    HRESULT Write(const void* data, ULONG count, ULONG* written) override {
        return stream_->lpVtbl->Write(stream_, data, count, written);
    }
    HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override {
        return stream_->lpVtbl->Seek(stream_, move, origin, position);
    }
    HRESULT SetSize(uint64_t size) override { return stream_->lpVtbl->SetSize(stream_, size); }
    HRESULT CopyTo(TFStream* destination, uint64_t count, uint64_t* read, uint64_t* written) override {
        return stream_->lpVtbl->CopyTo(stream_, destination ? destination->stream() : nullptr, count, read, written);
    }
    HRESULT Commit(DWORD flags) override { return stream_->lpVtbl->Commit(stream_, flags); }
    HRESULT Revert() override { return stream_->lpVtbl->Revert(stream_); }
    HRESULT LockRegion(uint64_t offset, uint64_t count, DWORD lockType) override {
        return stream_->lpVtbl->LockRegion(stream_, offset, count, lockType);
    }
    HRESULT UnlockRegion(uint64_t offset, uint64_t count, DWORD lockType) override {
        return stream_->lpVtbl->UnlockRegion(stream_, offset, count, lockType);
    }
    HRESULT Stat(STATSTG* out, DWORD flags) override { return stream_->lpVtbl->Stat(stream_, out, flags); }
    HRESULT Clone(TFStream** out) override {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        IStream* clone = nullptr;
        HRESULT hr = stream_->lpVtbl->Clone(stream_, &clone);
        if (hr != S_OK) return hr;
        return tfWrapStream(clone, true, out);
    }
};

// A new element's interface in an owning wrapper; the interface is released again
// when no wrapper can be made.
template <class Interface, class Wrapper>
HRESULT wrapNew(HRESULT hr, Interface* element, Wrapper** out, HRESULT (*wrap)(Interface*, bool, Wrapper**)) {
    if (hr != S_OK) return hr;
    hr = wrap(element, true, out);
    if (hr != S_OK) element->lpVtbl->Release(element);
    return hr;
}

class TFWinStorage final : public TFStorage {
public:
    TFWinStorage(IStorage* storage, bool owning) : TFStorage(storage, owning) {}

    ULONG AddRef() override { return storage_->lpVtbl->AddRef(storage_); }
    ULONG Release() override {
        const ULONG left = owning_ ? storage_->lpVtbl->Release(storage_) : 0;
        delete this;
        return left;
    }
    HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2, TFStream** out) override {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        IStream* stream = nullptr;
        HRESULT hr = storage_->lpVtbl->CreateStream(storage_, name, mode, reserved1, reserved2, &stream);
        return wrapNew(hr, stream, out, tfWrapStream);
    }
    HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2, TFStream** out) override {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        IStream* stream = nullptr;
        HRESULT hr = storage_->lpVtbl->OpenStream(storage_, name, reserved1, mode, reserved2, &stream);
        return wrapNew(hr, stream, out, tfWrapStream);
    }
    HRESULT CreateStorage(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                          TFStorage** out) override {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        IStorage* storage = nullptr;
        HRESULT hr = storage_->lpVtbl->CreateStorage(storage_, name, mode, reserved1, reserved2, &storage);
        return wrapNew(hr, storage, out, tfWrapStorage);
    }
    HRESULT OpenStorage(const OLECHAR* name, TFStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                        TFStorage** out) override {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        IStorage* storage = nullptr;
        IStorage* given = priority ? priority->storage() : nullptr;
        HRESULT hr = storage_->lpVtbl->OpenStorage(storage_, name, given, mode, exclude, reserved, &storage);
        return wrapNew(hr, storage, out, tfWrapStorage);
    }
    HRESULT CopyTo(DWORD excludedCount, const IID* excludedIids, SNB excludedNames, TFStorage* destination) override {
        return storage_->lpVtbl->CopyTo(storage_, excludedCount, excludedIids, excludedNames,
                                        destination ? destination->storage() : nullptr);
    }
    HRESULT MoveElementTo(const OLECHAR* name, TFStorage* destination, const OLECHAR* newName, DWORD flags) override {
        return storage_->lpVtbl->MoveElementTo(storage_, name, destination ? destination->storage() : nullptr, newName,
                                               flags);
    }
    HRESULT Commit(DWORD flags) override { return storage_->lpVtbl->Commit(storage_, flags); }
    HRESULT Revert() override { return storage_->lpVtbl->Revert(storage_); }
    HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** out) override {
        return storage_->lpVtbl->EnumElements(storage_, reserved1, reserved2, reserved3, out);
    }
    HRESULT DestroyElement(const OLECHAR* name) override { return storage_->lpVtbl->DestroyElement(storage_, name); }
    HRESULT RenameElement(const OLECHAR* oldName, const OLECHAR* newName) override {
        return storage_->lpVtbl->RenameElement(storage_, oldName, newName);
    }
    HRESULT SetElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* accessed,
                            const FILETIME* modified) override {
        return storage_->lpVtbl->SetElementTimes(storage_, name, created, accessed, modified);
    }
    HRESULT SetClass(REFCLSID clsid) override { return storage_->lpVtbl->SetClass(storage_, clsid); }
    HRESULT SetStateBits(DWORD bits, DWORD mask) override { return storage_->lpVtbl->SetStateBits(storage_, bits, mask); }
    HRESULT Stat(STATSTG* out, DWORD flags) override { return storage_->lpVtbl->Stat(storage_, out, flags); }
};

} // namespace

HRESULT tfWrapStorage(IStorage* storage, bool owning, TFStorage** out) {
    if (!storage) return E_INVALIDARG;
    if (!out) return E_POINTER;
    *out = new (std::nothrow) TFWinStorage(storage, owning);
    return *out ? S_OK : E_FAIL;
}

HRESULT tfWrapStream(IStream* stream, bool owning, TFStream** out) {
    if (!stream) return E_INVALIDARG;
    if (!out) return E_POINTER;
    *out = new (std::nothrow) TFWinStream(stream, owning);
    return *out ? S_OK : E_FAIL;
}

HRESULT tfOpenStorageFile(const OLECHAR* path, TFStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                          TFStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    IStorage* root = nullptr;
    HRESULT hr = tfStgOpenFile(path, priority ? priority->storage() : nullptr, mode, exclude, reserved, &root);
    return wrapNew(hr, root, out, tfWrapStorage);
}

HRESULT tfCreateStorageFile(const OLECHAR* path, DWORD mode, DWORD reserved, TFStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    IStorage* root = nullptr;
    HRESULT hr = StgCreateDocfile(path, mode, reserved, &root);
    return wrapNew(hr, root, out, tfWrapStorage);
}
