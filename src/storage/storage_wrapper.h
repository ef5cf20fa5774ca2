/*
 * The engine's storage and stream objects: the engine's own code holds storages and
 * streams behind TFStorage and TFStream, whose operations mirror the methods of the
 * platform's IStorage and IStream, and never calls the interfaces itself. The one
 * concrete kind of each, TFWinStorage and TFWinStream, forwards every operation to an
 * interface. A wrapper either owns its interface (its Release releases it) or only
 * borrows it (a storage the host handed in stays the host's). Elements created or
 * opened through a wrapper come back as owning wrappers of their own.
 *
 * The factories open and create storage files: files are opened by the own storage
 * (which hands compound files to the platform), created as platform compound files.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"

class TFStream {
public:
    virtual ~TFStream() = default;
    virtual ULONG AddRef() = 0;
    // Releases the interface when the wrapper owns it, then deletes the wrapper; 0.
    virtual ULONG Release() = 0;
    virtual HRESULT Read(void* data, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* data, ULONG count, ULONG* written) = 0;
    virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) = 0;
    virtual HRESULT SetSize(uint64_t size) = 0;
    virtual HRESULT CopyTo(TFStream* destination, uint64_t count, uint64_t* read, uint64_t* written) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(uint64_t offset, uint64_t count, DWORD lockType) = 0;
    virtual HRESULT UnlockRegion(uint64_t offset, uint64_t count, DWORD lockType) = 0;
    virtual HRESULT Stat(STATSTG* out, DWORD flags) = 0;
    // The clone comes back in a new owning wrapper.
    virtual HRESULT Clone(TFStream** out) = 0;

    IStream* stream() const { return stream_; }
    bool owning() const { return owning_; }
    // From now on the wrapper only borrows its interface.
    void Borrow() { owning_ = false; }

protected:
    TFStream(IStream* stream, bool owning) : stream_(stream), owning_(owning) {}
    TFStream(const TFStream&) = delete;
    TFStream& operator=(const TFStream&) = delete;

    IStream* stream_;
    bool owning_;
};

class TFStorage {
public:
    virtual ~TFStorage() = default;
    virtual ULONG AddRef() = 0;
    // Releases the interface when the wrapper owns it (answering its count, else 0),
    // then deletes the wrapper.
    virtual ULONG Release() = 0;
    // Streams and storages created or opened come back in new owning wrappers; when
    // the interface answers anything but S_OK, nothing is wrapped and out is null.
    virtual HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2, TFStream** out) = 0;
    virtual HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2, TFStream** out) = 0;
    virtual HRESULT CreateStorage(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                  TFStorage** out) = 0;
    virtual HRESULT OpenStorage(const OLECHAR* name, TFStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                                TFStorage** out) = 0;
    virtual HRESULT CopyTo(DWORD excludedCount, const IID* excludedIids, SNB excludedNames, TFStorage* destination) = 0;
    virtual HRESULT MoveElementTo(const OLECHAR* name, TFStorage* destination, const OLECHAR* newName, DWORD flags) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** out) = 0;
    virtual HRESULT DestroyElement(const OLECHAR* name) = 0;
    virtual HRESULT RenameElement(const OLECHAR* oldName, const OLECHAR* newName) = 0;
    virtual HRESULT SetElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* accessed,
                                    const FILETIME* modified) = 0;
    virtual HRESULT SetClass(REFCLSID clsid) = 0;
    virtual HRESULT SetStateBits(DWORD bits, DWORD mask) = 0;
    virtual HRESULT Stat(STATSTG* out, DWORD flags) = 0;

    IStorage* storage() const { return storage_; }
    bool owning() const { return owning_; }
    // From now on the wrapper only borrows its interface.
    void Borrow() { owning_ = false; }

protected:
    TFStorage(IStorage* storage, bool owning) : storage_(storage), owning_(owning) {}
    TFStorage(const TFStorage&) = delete;
    TFStorage& operator=(const TFStorage&) = delete;

    IStorage* storage_;
    bool owning_;
};

// Wraps the interface: E_INVALIDARG without one (out untouched), E_FAIL with out null
// when no wrapper can be made, else S_OK.
HRESULT tfWrapStorage(IStorage* storage, bool owning, TFStorage** out);
HRESULT tfWrapStream(IStream* stream, bool owning, TFStream** out);

// Opens a storage file (compound file or own layout) and wraps it owning; the
// opener's answer when it fails.
HRESULT tfOpenStorageFile(const OLECHAR* path, TFStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                          TFStorage** out);

// Creates a platform compound file and wraps its root owning; the platform's answer
// when it fails.
HRESULT tfCreateStorageFile(const OLECHAR* path, DWORD mode, DWORD reserved, TFStorage** out);

