/*
 * The engine's own structured storage: a tree of named storages whose leaves are
 * named byte streams, held in memory while it is open and kept in a file or a memory
 * image in the engine's own sequential layout (stg_layout.h). TFStgStorage and
 * TFStgStream carry the platform's IStorage and IStream interfaces (platform/storage.h)
 * at their start, so an interface pointer is the object.
 *
 * A storage keeps its streams and its sub-storages in two lists, each in the order of
 * creation; the two lists are separate name spaces and names are compared exactly.
 * Each list holds one reference to its element, a caller one more per element handed
 * out. An element that leaves the tree while a caller still holds it (its name was
 * created again, its root was released) becomes reverted: every call but
 * QueryInterface, AddRef and Release answers STG_E_REVERTED, and its last Release frees
 * it. Streams are written by appending and read from the start, sequentially.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage.h"

// The kinds of storage: a root kept in a file and every sub-storage, and the root of
// a memory image.
enum : uint32_t { TF_STG_KIND_FILE = 1, TF_STG_KIND_MEMORY = 3 };

class TFStgStorage;
template <typename Interface, typename Object, const IID& Own>
struct TFStgUnknownMethods;

class TFStgStream {
public:
    IStream* stream() { return &iface_; }
    // The object behind an interface of this kind, or null for a stream of another kind.
    static TFStgStream* from(IStream* stream);

    const std::u16string& name() const { return name_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Takes the bytes read from a layout as the stream's content.
    void adopt(std::vector<uint8_t>&& bytes) { bytes_ = std::move(bytes); }

private:
    friend class TFStgStorage;
    template <typename Interface, typename Object, const IID& Own>
    friend struct TFStgUnknownMethods;
    friend struct TFStgStreamMethods;
    friend struct TFStgStorageMethods;
    TFStgStream(TFStgStorage* storage, std::u16string name) : storage_(storage), name_(std::move(name)) {}

    // The stream leaves its storage: a stream still held is reverted, else it goes.
    void detach();
    ULONG release();

    IStream iface_;
    std::atomic<ULONG> references_{1};
    TFStgStorage* storage_;          // null once reverted
    std::u16string name_;
    std::vector<uint8_t> bytes_;     // exactly the bytes written
    uint32_t readPosition_ = 0;
};

class TFStgStorage {
public:
    IStorage* storage() { return &iface_; }
    // The object behind an interface of this kind, or null for a storage of another kind.
    static TFStgStorage* from(IStorage* storage);

    // A new root (one reference, held by the caller) of the kind, named by `name`.
    static TFStgStorage* newRoot(uint32_t kind, std::u16string name);

    bool isRoot() const { return parent_ == nullptr && !reverted_; }
    bool reverted() const { return reverted_; }
    uint32_t kind() const { return kind_; }
    const std::u16string& name() const { return name_; }
    const std::vector<TFStgStream*>& streams() const { return streams_; }
    const std::vector<TFStgStorage*>& children() const { return children_; }

    // Appends a new empty stream or sub-storage of the name, replacing an element of
    // the same name in its list (the old one is reverted when still held). The new
    // element is the list's: the caller that hands it out adds its own reference.
    TFStgStream* appendStream(const std::u16string& name);
    TFStgStorage* appendStorage(const std::u16string& name);

    // The file a root of kind 1 is committed to (set by the file roots).
    void setPath(std::u16string path) { path_ = std::move(path); }
    const std::u16string& path() const { return path_; }

private:
    friend class TFStgStream;
    template <typename Interface, typename Object, const IID& Own>
    friend struct TFStgUnknownMethods;
    friend struct TFStgStorageMethods;
    TFStgStorage(TFStgStorage* parent, uint32_t kind, std::u16string name)
        : parent_(parent), kind_(kind), name_(std::move(name)) {}

    // Takes the whole subtree out of use: every element still held is reverted, the
    // others go.
    void destroyTree();
    ULONG release();
    // True when `other` is this storage or lies below it.
    bool contains(const TFStgStorage* other) const;
    TFStgStream* findStream(const char16_t* name) const;
    TFStgStorage* findStorage(const char16_t* name) const;
    HRESULT commit();

    IStorage iface_;
    std::atomic<ULONG> references_{1};
    TFStgStorage* parent_;           // null for a root and once reverted
    uint32_t kind_;
    std::u16string name_;
    std::u16string path_;
    CLSID clsid_{};
    bool reverted_ = false;
    std::vector<TFStgStream*> streams_;
    std::vector<TFStgStorage*> children_;
};
