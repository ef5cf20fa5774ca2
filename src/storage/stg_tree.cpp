/*
 * The storage and stream objects of the engine's own structured storage (see
 * stg_tree.h): the IStorage and IStream methods in slot order, the lists of a
 * storage, reverting elements that leave the tree while held, and Commit, which
 * writes a file root's whole tree through the platform's file replacement, so that
 * a failed write leaves the old file (or its absence) as it was.
 */
#include "storage/stg_tree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/file_replace.h"
#include "platform/kernel.h"
#include "storage/stg_layout.h"

namespace {

// Bytes gathered before they go to the file: the layout is written field by field.
constexpr size_t kFileBufferBytes = 64 * 1024;

bool named(const char16_t* name) { return name != nullptr; }

OLECHAR* statName(const std::u16string& name) { return pfTaskStrDup(name.c_str(), name.size()); }

} // namespace

// The first slots of every method table of the tree, over an object whose first member
// is its interface: QueryInterface answers the object itself, with one more
// reference, for IUnknown and for the object's own interface.
template <typename Interface, typename Object, const IID& Own>
struct TFStgUnknownMethods {
    static Object* self(Interface* s) { return reinterpret_cast<Object*>(s); }

    static HRESULT QueryInterface(Interface* s, REFIID iid, void** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != Own) return E_NOTIMPL;
        ++self(s)->references_;
        *out = s;
        return S_OK;
    }
    static ULONG AddRef(Interface* s) { return ++self(s)->references_; }
    static ULONG Release(Interface* s) { return self(s)->release(); }
};

// ---------------------------------------------------------------------------------
// Streams

struct TFStgStreamMethods : TFStgUnknownMethods<IStream, TFStgStream, IID_IStream> {

    static HRESULT Read(IStream* s, void* data, ULONG count, ULONG* read) {
        TFStgStream* t = self(s);
        if (read) *read = 0;
        if (!t->storage_) return STG_E_REVERTED;
        if (!data) return STG_E_INVALIDPOINTER;
        const size_t size = t->bytes_.size();
        const size_t n = t->readPosition_ >= size ? 0 : std::min<size_t>(count, size - t->readPosition_);
        if (n) std::memcpy(data, t->bytes_.data() + t->readPosition_, n);
        t->readPosition_ += uint32_t(n);
        if (read) *read = ULONG(n);
        return S_OK;
    }
    static HRESULT Write(IStream* s, const void* data, ULONG count, ULONG* written) {
        TFStgStream* t = self(s);
        if (written) *written = 0;
        if (!t->storage_) return STG_E_REVERTED;
        if (!data && count) return STG_E_INVALIDPOINTER;
        // A stream's length is one u32 of the layout: it cannot grow past it.
        if (uint64_t(t->bytes_.size()) + count > UINT32_MAX) return STG_E_MEDIUMFULL;
        try {
            const auto* bytes = static_cast<const uint8_t*>(data);
            t->bytes_.insert(t->bytes_.end(), bytes, bytes + count);
        } catch (const std::bad_alloc&) {
            return STG_E_MEDIUMFULL;
        }
        if (written) *written = count;
        return S_OK;
    }
    static HRESULT Seek(IStream* s, int64_t, DWORD, uint64_t* position) {
        if (position) *position = 0;
        return self(s)->storage_ ? E_NOTIMPL : STG_E_REVERTED;
    }
    // The size written to the layout is the bytes written; the size asked changes
    // nothing.
    static HRESULT SetSize(IStream* s, uint64_t) { return self(s)->storage_ ? S_OK : STG_E_REVERTED; }
    // Copies from the read position, never past what the stream holds, and moves
    // the position past the bytes the destination took.
    static HRESULT CopyTo(IStream* s, IStream* destination, uint64_t count, uint64_t* read, uint64_t* written) {
        TFStgStream* t = self(s);
        if (read) *read = 0;
        if (written) *written = 0;
        if (!t->storage_) return STG_E_REVERTED;
        if (!destination) return STG_E_INVALIDPOINTER;
        const size_t size = t->bytes_.size();
        uint64_t left = t->readPosition_ >= size ? 0 : std::min<uint64_t>(count, size - t->readPosition_);
        uint64_t moved = 0;
        HRESULT answer = S_OK;
        while (left > 0) {
            const ULONG chunk = ULONG(std::min<uint64_t>(left, 1u << 30));
            ULONG took = 0;
            answer = destination->lpVtbl->Write(destination, t->bytes_.data() + t->readPosition_, chunk, &took);
            took = std::min(took, chunk);
            t->readPosition_ += took;
            moved += took;
            left -= took;
            if (FAILED(answer)) break;
            if (took == 0) {
                answer = STG_E_MEDIUMFULL;
                break;
            }
        }
        if (read) *read = moved;
        if (written) *written = moved;
        return answer;
    }
    static HRESULT Commit(IStream* s, DWORD) { return self(s)->storage_ ? E_NOTIMPL : STG_E_REVERTED; }
    static HRESULT Revert(IStream* s) { return self(s)->storage_ ? E_NOTIMPL : STG_E_REVERTED; }
    static HRESULT LockRegion(IStream* s, uint64_t, uint64_t, DWORD) {
        return self(s)->storage_ ? STG_E_INVALIDFUNCTION : STG_E_REVERTED;
    }
    static HRESULT UnlockRegion(IStream* s, uint64_t, uint64_t, DWORD) {
        return self(s)->storage_ ? STG_E_INVALIDFUNCTION : STG_E_REVERTED;
    }
    static HRESULT Stat(IStream* s, STATSTG* out, DWORD flags) {
        TFStgStream* t = self(s);
        if (!t->storage_) return STG_E_REVERTED;
        if (!out) return STG_E_INVALIDPOINTER;
        *out = STATSTG{};
        if (!(flags & STATFLAG_NONAME) && !(out->pwcsName = statName(t->name_))) return STG_E_INSUFFICIENTMEMORY;
        out->type = STGTY_STREAM;
        out->cbSize = t->bytes_.size();
        return S_OK;
    }
    static HRESULT Clone(IStream* s, IStream** out) {
        if (out) *out = nullptr;
        return self(s)->storage_ ? E_NOTIMPL : STG_E_REVERTED;
    }

    static const IStreamVtbl table;
};

const IStreamVtbl TFStgStreamMethods::table = {
    QueryInterface, AddRef,  Release, Read,         Write,        Seek, SetSize,
    CopyTo,         Commit,  Revert,  LockRegion,   UnlockRegion, Stat, Clone,
};

TFStgStream* TFStgStream::from(IStream* stream) {
    return stream && stream->lpVtbl == &TFStgStreamMethods::table ? reinterpret_cast<TFStgStream*>(stream) : nullptr;
}

void TFStgStream::detach() {
    storage_ = nullptr;
    release();
}

ULONG TFStgStream::release() {
    if (references_ == 0) return 0;
    const ULONG left = --references_;
    if (left) return left;
    if (storage_) {
        auto& list = storage_->streams_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete this;
    return 0;
}

// ---------------------------------------------------------------------------------
// Storages

struct TFStgStorageMethods : TFStgUnknownMethods<IStorage, TFStgStorage, IID_IStorage> {

    static HRESULT CreateStream(IStorage* s, const OLECHAR* name, DWORD, DWORD reserved1, DWORD reserved2,
                                IStream** out) {
        if (out) *out = nullptr;
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!named(name) || reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
        if (!out) return STG_E_INVALIDPOINTER;
        try {
            TFStgStream* stream = t->appendStream(name);
            ++stream->references_;
            *out = stream->stream();
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        return S_OK;
    }
    static HRESULT OpenStream(IStorage* s, const OLECHAR* name, void* reserved1, DWORD, DWORD reserved2,
                              IStream** out) {
        if (out) *out = nullptr;
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!named(name) || reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
        if (!out) return STG_E_INVALIDPOINTER;
        TFStgStream* stream = t->findStream(name);
        if (!stream) return STG_E_FILENOTFOUND;
        stream->readPosition_ = 0;
        ++stream->references_;
        *out = stream->stream();
        return S_OK;
    }
    static HRESULT CreateStorage(IStorage* s, const OLECHAR* name, DWORD, DWORD, DWORD, IStorage** out) {
        if (out) *out = nullptr;
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!named(name)) return STG_E_INVALIDNAME;
        if (!out) return STG_E_INVALIDPOINTER;
        try {
            TFStgStorage* child = t->appendStorage(name);
            ++child->references_;
            *out = child->storage();
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        return S_OK;
    }
    static HRESULT OpenStorage(IStorage* s, const OLECHAR* name, IStorage* priority, DWORD, SNB exclude,
                               DWORD reserved, IStorage** out) {
        if (out) *out = nullptr;
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!named(name) || priority || exclude || reserved) return STG_E_INVALIDPARAMETER;
        if (!out) return STG_E_INVALIDPOINTER;
        TFStgStorage* child = t->findStorage(name);
        if (!child) return STG_E_FILENOTFOUND;
        ++child->references_;
        *out = child->storage();
        return S_OK;
    }
    // Copies every stream, then every sub-storage with its subtree, into the
    // destination (any storage); the lists are taken as they stand before the copy.
    static HRESULT CopyTo(IStorage* s, DWORD excludedCount, const IID* excludedIids, SNB excludedNames,
                          IStorage* destination) {
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!destination) return STG_E_INVALIDPOINTER;
        if (destination == s) return E_FAIL;
        if (excludedCount || excludedIids || excludedNames) return STG_E_INVALIDPARAMETER;
        // A copy into its own subtree would never end.
        if (TFStgStorage* target = TFStgStorage::from(destination); target && t->contains(target))
            return STG_E_ACCESSDENIED;
        const std::vector<TFStgStream*> streams = t->streams_;
        const std::vector<TFStgStorage*> children = t->children_;
        for (TFStgStream* stream : streams) {
            IStream* copy = nullptr;
            HRESULT hr = destination->lpVtbl->CreateStream(destination, stream->name_.c_str(),
                                                           STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &copy);
            if (FAILED(hr)) return hr;
            const uint32_t position = stream->readPosition_;
            stream->readPosition_ = 0;
            hr = TFStgStreamMethods::CopyTo(stream->stream(), copy, stream->bytes_.size(), nullptr, nullptr);
            stream->readPosition_ = position;
            copy->lpVtbl->Release(copy);
            if (FAILED(hr)) return hr;
        }
        for (TFStgStorage* child : children) {
            IStorage* copy = nullptr;
            HRESULT hr = destination->lpVtbl->CreateStorage(destination, child->name_.c_str(),
                                                            STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &copy);
            if (FAILED(hr)) return hr;
            hr = CopyTo(child->storage(), 0, nullptr, nullptr, copy);
            copy->lpVtbl->Release(copy);
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }
    static HRESULT MoveElementTo(IStorage* s, const OLECHAR*, IStorage*, const OLECHAR*, DWORD) {
        return notImplemented(s);
    }
    static HRESULT Commit(IStorage* s, DWORD) {
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        return t->commit();
    }
    static HRESULT Revert(IStorage* s) { return notImplemented(s); }
    static HRESULT EnumElements(IStorage* s, DWORD, void*, DWORD, IEnumSTATSTG** out) {
        if (out) *out = nullptr;
        return notImplemented(s);
    }
    static HRESULT DestroyElement(IStorage* s, const OLECHAR*) { return notImplemented(s); }
    static HRESULT RenameElement(IStorage* s, const OLECHAR*, const OLECHAR*) { return notImplemented(s); }
    static HRESULT SetElementTimes(IStorage* s, const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) {
        return notImplemented(s);
    }
    static HRESULT SetClass(IStorage* s, REFCLSID clsid) {
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        t->clsid_ = clsid;
        return S_OK;
    }
    static HRESULT SetStateBits(IStorage* s, DWORD, DWORD) { return self(s)->reverted_ ? STG_E_REVERTED : S_OK; }
    static HRESULT Stat(IStorage* s, STATSTG* out, DWORD flags) {
        TFStgStorage* t = self(s);
        if (t->reverted_) return STG_E_REVERTED;
        if (!out) return STG_E_INVALIDPOINTER;
        *out = STATSTG{};
        if (!(flags & STATFLAG_NONAME) && !(out->pwcsName = statName(t->name_))) return STG_E_INSUFFICIENTMEMORY;
        out->type = t->kind_;
        out->clsid = t->clsid_;
        return S_OK;
    }

    static HRESULT notImplemented(IStorage* s) { return self(s)->reverted_ ? STG_E_REVERTED : E_NOTIMPL; }

    static const IStorageVtbl table;
};

const IStorageVtbl TFStgStorageMethods::table = {
    QueryInterface, AddRef, Release,      CreateStream,   OpenStream,    CreateStorage,   OpenStorage,
    CopyTo,         MoveElementTo, Commit, Revert,        EnumElements,  DestroyElement,  RenameElement,
    SetElementTimes, SetClass, SetStateBits, Stat,
};

TFStgStorage* TFStgStorage::from(IStorage* storage) {
    return storage && storage->lpVtbl == &TFStgStorageMethods::table ? reinterpret_cast<TFStgStorage*>(storage)
                                                                      : nullptr;
}

TFStgStorage* TFStgStorage::newRoot(uint32_t kind, std::u16string name) {
    auto* root = new TFStgStorage(nullptr, kind, std::move(name));
    root->iface_.lpVtbl = &TFStgStorageMethods::table;
    return root;
}

TFStgStream* TFStgStorage::appendStream(const std::u16string& name) {
    auto* stream = new TFStgStream(this, name);
    stream->iface_.lpVtbl = &TFStgStreamMethods::table;
    try {
        streams_.push_back(stream);
    } catch (...) {
        delete stream;
        throw;
    }
    // The old stream of the name leaves the list after the new one is safely in it.
    for (size_t i = 0; i + 1 < streams_.size(); ++i) {
        if (streams_[i]->name_ != name) continue;
        TFStgStream* old = streams_[i];
        streams_.erase(streams_.begin() + long(i));
        old->detach();
        break;
    }
    return stream;
}

TFStgStorage* TFStgStorage::appendStorage(const std::u16string& name) {
    auto* child = new TFStgStorage(this, TF_STG_KIND_FILE, name);
    child->iface_.lpVtbl = &TFStgStorageMethods::table;
    try {
        children_.push_back(child);
    } catch (...) {
        delete child;
        throw;
    }
    for (size_t i = 0; i + 1 < children_.size(); ++i) {
        if (children_[i]->name_ != name) continue;
        TFStgStorage* old = children_[i];
        children_.erase(children_.begin() + long(i));
        old->parent_ = nullptr;
        old->destroyTree();
        old->release();
        break;
    }
    return child;
}

void TFStgStorage::destroyTree() {
    reverted_ = true;
    std::vector<TFStgStream*> streams;
    streams.swap(streams_);
    for (TFStgStream* stream : streams) stream->detach();
    std::vector<TFStgStorage*> children;
    children.swap(children_);
    for (TFStgStorage* child : children) {
        child->parent_ = nullptr;
        child->destroyTree();
        child->release();
    }
}

ULONG TFStgStorage::release() {
    if (references_ == 0) return 0;
    const ULONG left = --references_;
    if (left) return left;
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    }
    destroyTree();
    delete this;
    return 0;
}

bool TFStgStorage::contains(const TFStgStorage* other) const {
    for (const TFStgStorage* s = other; s; s = s->parent_)
        if (s == this) return true;
    return false;
}

TFStgStream* TFStgStorage::findStream(const char16_t* name) const {
    for (TFStgStream* stream : streams_)
        if (stream->name_ == name) return stream;
    return nullptr;
}

TFStgStorage* TFStgStorage::findStorage(const char16_t* name) const {
    for (TFStgStorage* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

HRESULT TFStgStorage::commit() {
    if (parent_) return E_FAIL;
    if (kind_ == TF_STG_KIND_MEMORY) return E_NOTIMPL;
    bool written = false;
    try {
        written = pfReplaceFile(pfSystemPath(path_.c_str()), [&](const PFByteSink& sink) {
            std::vector<uint8_t> buffer;
            buffer.reserve(kFileBufferBytes);
            auto flush = [&] {
                const bool ok = buffer.empty() || sink(buffer.data(), buffer.size());
                buffer.clear();
                return ok;
            };
            return tfStgWriteLayout(this,
                                    [&](const void* data, size_t size) {
                                        const auto* bytes = static_cast<const uint8_t*>(data);
                                        if (buffer.size() + size <= kFileBufferBytes) {
                                            buffer.insert(buffer.end(), bytes, bytes + size);
                                            return true;
                                        }
                                        return flush() && sink(bytes, size);
                                    }) &&
                   flush();
        });
    } catch (const std::bad_alloc&) {
        written = false;
    }
    return written ? S_OK : STG_E_WRITEFAULT;
}
