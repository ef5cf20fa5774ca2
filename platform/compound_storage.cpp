/*
 * The storage and stream objects of compound files and the calls that make roots
 * (see storage.h). A file's tree is held in memory by its document; storages and
 * streams are objects over nodes of the tree. A stream of 4096 bytes or more lies in
 * sectors of a file, which the document keeps open: an opened file's until the first
 * change, then the new file's, whose sectors it writes as the bytes come. Direct
 * mode only: every change is in the tree at once, Commit writes the directory and
 * the tables and puts the new file in the old one's place, and the root's last
 * Release does so for what changed since. An element taken out of the tree
 * (destroyed, replaced, or its root released) leaves its objects reverted: they
 * answer STG_E_REVERTED and never reach freed memory.
 */
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/byte_stream.h"
#include "platform/compound_file.h"
#include "platform/compound_file_layout.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"
#include "platform/stat_enumerator.h"

namespace pf {
namespace {

constexpr uint64_t sectorsFor(uint64_t bytes) { return (bytes + cfSectorSize - 1) / cfSectorSize; }

// A file read where its bytes are needed. Past the end of a file the document is
// writing, bytes read as zeros (sectors taken but not written yet); past the end of
// an opened file, they cannot be read.
class FileSource final : public CfSource {
public:
    FileSource(int fd, uint64_t size, bool zerosPastEnd) : fd_(fd), size_(size), zerosPastEnd_(zerosPastEnd) {}
    ~FileSource() override { ::close(fd_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, uint8_t* out, size_t count) const override {
        while (count) {
            const ssize_t n = ::pread(fd_, out, count, off_t(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 && zerosPastEnd_) {
                std::memset(out, 0, count);
                return true;
            }
            if (n <= 0) return false;
            out += n;
            offset += uint64_t(n);
            count -= size_t(n);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_;
    bool zerosPastEnd_;
};

// Calls `visit` on every node of the tree below and with `top`, without recursion.
template <class F>
void eachNode(CfNode& top, F visit) {
    std::vector<CfNode*> pending{&top};
    while (!pending.empty()) {
        CfNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (const auto& child : node->children) pending.push_back(child.get());
    }
}

// One open compound file. Its tree is in memory; streams below 4096 bytes hold their
// bytes in their nodes, larger ones lie in sectors of a file (CfNode::stored).
//
// Changes are written in direct mode: the first change after the file was opened or
// committed begins a new file beside it (PFFileReplacement), into which the stored
// streams are copied where they lie; from then on a large stream's sectors are
// written to the new file as they come, and a commit writes the directory and the
// allocation tables into the sectors no stream holds and puts the new file in the
// old one's place. The file of a created root keeps its first sectors for its tables
// (as many as the tree needs when its first stream sector is taken), so that a file
// written stream by stream comes out as one written whole. A commit that fails
// leaves the old file as it was; the new file goes, and the next commit makes
// another from the bytes still held.
struct CfDocument {
    std::u16string name;     // the path as given, the root's statistics name
    std::string path;        // the system path
    bool writable = false;
    bool deleteOnRelease = false;
    bool dirty = false;
    bool inPlace = false;    // the file is in its place: opened, or written by a commit
    bool closed = false;     // the root was released
    std::shared_ptr<CfNode> root;
    // The file the stored streams lie in: the opened file, until the first change;
    // then the new file, through a descriptor of its own that outlives the replacement.
    std::unique_ptr<CfSource> source;
    bool sourceIsNew = false;
    PFFileReplacement replacement;   // the new file, from the first change to the commit
    std::vector<bool> taken;         // the new file's sectors that hold stream bytes
    uint64_t firstFree = 0;          // no sector below it is free for a stream
    uint64_t tablesRoom = 0;         // the first sectors, kept for the tables
    bool roomKept = false;
    uint64_t fileEnd = 0;            // the new file's length

    // Loads the bytes of a stream of the opened file into its node.
    HRESULT load(CfNode& node) const {
        if (node.stored.empty() || sourceIsNew) return S_OK;
        return source ? cfLoadStream(*source, node) : STG_E_REVERTED;
    }

    // `count` bytes of a stream from `at`, which lie within its size.
    HRESULT read(const CfNode& node, uint64_t at, uint8_t* out, size_t count) const {
        if (node.stored.empty()) {
            std::memcpy(out, node.data.data() + at, count);
            return S_OK;
        }
        if (!source) return STG_E_REVERTED;
        uint64_t runStart = 0;
        for (const CfRun& run : node.stored) {
            if (count && at < runStart + run.length) {
                const uint64_t within = at - runStart;
                const size_t n = size_t(std::min<uint64_t>(count, run.length - within));
                if (!source->read(run.offset + within, out, n)) return STG_E_READFAULT;
                out += n;
                at += n;
                count -= n;
            }
            runStart += run.length;
        }
        return S_OK;
    }

    // Writes `count` bytes at `offset` of the new file.
    bool put(uint64_t offset, const uint8_t* data, size_t count) {
        if (replacement.WriteAt(offset, data, count) != count) return false;
        fileEnd = std::max(fileEnd, offset + count);
        return true;
    }

    // Begins the new file when none is open: every stored stream is copied into it at
    // its place, so that the runs of the tree stay true.
    HRESULT beginChanges() {
        if (replacement.open()) return S_OK;
        if (!replacement.Begin(path)) return STG_E_WRITEFAULT;
        const int fd = ::dup(replacement.descriptor());
        if (fd < 0) {
            replacement.Abandon();
            return STG_E_INSUFFICIENTMEMORY;
        }
        auto made = std::make_unique<FileSource>(fd, 0, true);
        std::vector<bool> held;
        fileEnd = 0;
        std::vector<uint8_t> piece;
        HRESULT result = S_OK;
        eachNode(*root, [&](CfNode& node) {
            for (const CfRun& run : node.stored) {
                const uint64_t first = run.offset / cfSectorSize - 1, count = sectorsFor(run.length);
                if (held.size() < first + count) held.resize(size_t(first + count), false);
                for (uint64_t i = 0; i < count; ++i) held[size_t(first + i)] = true;
                for (uint64_t done = 0; done < run.length && SUCCEEDED(result);) {
                    const size_t n = size_t(std::min<uint64_t>(run.length - done, 1 << 20));
                    piece.resize(n);
                    if (!source->read(run.offset + done, piece.data(), n)) result = STG_E_READFAULT;
                    else if (!put(run.offset + done, piece.data(), n)) result = STG_E_WRITEFAULT;
                    done += n;
                }
            }
        });
        if (FAILED(result)) {
            replacement.Abandon();
            return result;
        }
        source = std::move(made);
        sourceIsNew = true;
        taken = std::move(held);
        firstFree = 0;
        // A file with streams in it already has its tables wherever they fit.
        roomKept = !taken.empty();
        tablesRoom = 0;
        return S_OK;
    }

    // Takes `count` free sectors for a stream, the lowest past the tables' room; past
    // the end of the file every sector is free.
    bool takeSectors(uint64_t count, std::vector<uint32_t>& out) {
        uint64_t sector = std::max(firstFree, tablesRoom);
        for (; out.size() < count && sector < taken.size(); ++sector) {
            if (taken[size_t(sector)]) continue;
            taken[size_t(sector)] = true;
            out.push_back(uint32_t(sector));
        }
        const uint64_t rest = count - out.size();
        if (rest) {
            if (sector + rest > uint64_t(cfMaxRegularSector) + 1) return false;
            taken.resize(size_t(sector + rest), false);
            std::fill(taken.begin() + ptrdiff_t(sector), taken.end(), true);
            for (uint64_t i = 0; i < rest; ++i) out.push_back(uint32_t(sector + i));
            sector += rest;
        }
        firstFree = sector;
        return true;
    }

    void freeSector(uint64_t sector) {
        if (sector >= taken.size()) return;
        taken[size_t(sector)] = false;
        firstFree = std::min(firstFree, sector);
    }

    // Cuts a stored stream to `size` bytes, its sectors past them set free.
    void cutRuns(CfNode& node, uint64_t size) {
        std::vector<CfRun> kept;
        uint64_t left = size;
        for (const CfRun& run : node.stored) {
            const uint64_t first = run.offset / cfSectorSize - 1;
            const uint64_t keep = std::min<uint64_t>(left, run.length);
            if (keep) kept.push_back({run.offset, size_t(keep)});
            for (uint64_t i = sectorsFor(keep); i < sectorsFor(run.length); ++i) freeSector(first + i);
            left -= keep;
        }
        node.stored = std::move(kept);
    }

    // Writes zeros over bytes [from, to) of a stored stream where the new file may
    // hold other bytes already; past its end it reads zeros.
    bool zero(const CfNode& node, uint64_t from, uint64_t to) {
        static const uint8_t zeros[1 << 16] = {};
        uint64_t runStart = 0;
        for (const CfRun& run : node.stored) {
            const uint64_t a = std::max(from, runStart), b = std::min(to, runStart + run.length);
            for (uint64_t at = run.offset + (a - runStart), end = std::min(run.offset + (b - runStart), fileEnd);
                 a < b && at < end;) {
                const size_t n = size_t(std::min<uint64_t>(end - at, sizeof zeros));
                if (!put(at, zeros, n)) return false;
                at += n;
            }
            runStart += run.length;
        }
        return true;
    }

    // Gives a stream `size` bytes in sectors of the new file, at least as many as it
    // has: bytes it held in memory move there, and what it grows by reads as zeros.
    HRESULT place(CfNode& node, uint64_t size) {
        const uint64_t old = cfStreamSize(node);
        if (!roomKept) {
            tablesRoom = cfTablesRoom(*root, node, size);
            roomKept = true;
        }
        const bool held = node.stored.empty();
        const uint64_t have = held ? 0 : sectorsFor(old);
        std::vector<uint32_t> added;
        if (!takeSectors(sectorsFor(size) - have, added)) {
            for (uint32_t sector : added) freeSector(sector);
            return STG_E_MEDIUMFULL;
        }
        const std::vector<CfRun> before = node.stored;
        // The last run reaches the end of its sector first; new sectors follow.
        uint64_t length = held ? 0 : old;
        if (!held) {
            CfRun& last = node.stored.back();
            const uint64_t grow = std::min(sectorsFor(last.length) * cfSectorSize, last.length + size - old) - last.length;
            last.length += size_t(grow);
            length += grow;
        }
        for (size_t i = 0; i < added.size();) {
            size_t span = 1;
            while (i + span < added.size() && added[i + span] == added[i] + span) ++span;
            const uint64_t offset = (uint64_t(added[i]) + 1) * cfSectorSize;
            const size_t n = size_t(std::min<uint64_t>(span * cfSectorSize, size - length));
            CfRun* last = node.stored.empty() ? nullptr : &node.stored.back();
            if (last && last->offset + last->length == offset && last->length % cfSectorSize == 0) last->length += n;
            else node.stored.push_back({offset, n});
            length += n;
            i += span;
        }
        bool ok = true;
        if (held) {
            ok = node.data.empty() || writeRuns(node, 0, node.data.data(), node.data.size());
            ok = ok && zero(node, node.data.size(), size);
        } else {
            ok = zero(node, old, size);
        }
        if (!ok) {
            node.stored = before;
            for (uint32_t sector : added) freeSector(sector);
            return STG_E_WRITEFAULT;
        }
        if (held) node.data = {};
        return S_OK;
    }

    // Writes bytes over a stored stream's runs, within its size.
    bool writeRuns(const CfNode& node, uint64_t at, const uint8_t* data, size_t count) {
        uint64_t runStart = 0;
        for (const CfRun& run : node.stored) {
            if (count && at < runStart + run.length) {
                const uint64_t within = at - runStart;
                const size_t n = size_t(std::min<uint64_t>(count, run.length - within));
                if (!put(run.offset + within, data, n)) return false;
                data += n;
                at += n;
                count -= n;
            }
            runStart += run.length;
        }
        return true;
    }

    // The stream's bytes from `at` replaced by `count` bytes, its size grown to their
    // end when that lies past it. A stream below 4096 bytes stays in memory.
    HRESULT write(CfNode& node, uint64_t at, const uint8_t* data, size_t count) {
        if (HRESULT hr = beginChanges(); FAILED(hr)) return hr;
        const uint64_t end = std::max(cfStreamSize(node), at + count);
        if (node.stored.empty() && end < cfMiniCutoff) {
            if (end > node.data.size()) node.data.resize(size_t(end));
            std::memcpy(node.data.data() + at, data, count);
            return S_OK;
        }
        if (end > cfStreamSize(node) || node.stored.empty()) {
            if (HRESULT hr = place(node, end); FAILED(hr)) return hr;
        }
        return writeRuns(node, at, data, count) ? S_OK : STG_E_WRITEFAULT;
    }

    HRESULT resize(CfNode& node, uint64_t size) {
        if (HRESULT hr = beginChanges(); FAILED(hr)) return hr;
        if (node.stored.empty() && size < cfMiniCutoff) {
            node.data.resize(size_t(size));
            return S_OK;
        }
        if (!node.stored.empty() && size <= cfStreamSize(node)) {
            cutRuns(node, size);
            return S_OK;
        }
        return place(node, size);
    }

    // Writes the directory and the tables into the new file and puts it in place.
    HRESULT write() {
        if (HRESULT hr = beginChanges(); FAILED(hr)) return hr;
        // The tables find a stream below 4096 bytes in memory and a larger one in sectors.
        HRESULT result = S_OK;
        eachNode(*root, [&](CfNode& node) {
            const uint64_t size = cfStreamSize(node);
            if (FAILED(result) || node.type != STGTY_STREAM) return;
            if (!node.stored.empty() && size < cfMiniCutoff) {
                std::vector<uint8_t> bytes(static_cast<size_t>(size));
                result = read(node, 0, bytes.data(), bytes.size());
                cutRuns(node, 0);
                node.data = std::move(bytes);
            } else if (node.stored.empty() && size >= cfMiniCutoff) {
                result = place(node, size);
            }
        });
        uint64_t total = 0;
        bool ok = SUCCEEDED(result) &&
                  cfWriteTables(*root, taken.size(), [this](uint64_t offset, const uint8_t* data, size_t size) {
                      return put(offset, data, size);
                  }, &total);
        // The file ends with a whole sector.
        static const uint8_t zero = 0;
        const uint64_t length = (total + 1) * cfSectorSize;
        if (ok && fileEnd < length) ok = put(length - 1, &zero, 1);
        if (!ok || !replacement.Commit()) {
            replacement.Abandon();
            return FAILED(result) ? result : STG_E_WRITEFAULT;
        }
        dirty = false;
        inPlace = true;
        return S_OK;
    }

    // The root's last reference: what changed is written, unless the root was made
    // and never committed (the name keeps what it held) or its file is to be removed.
    void close() {
        if (deleteOnRelease) {
            replacement.Abandon();
            if (inPlace) ::unlink(path.c_str());
        } else if (writable && dirty && inPlace) {
            write();
        } else {
            replacement.Abandon();
        }
        source.reset();
    }
};

constexpr DWORD accessOf(DWORD mode) { return mode & 0x3; }

// Elements are opened in direct mode with a known access; the share bits are
// accepted as they are.
HRESULT checkElementMode(DWORD mode) {
    if (accessOf(mode) == 0x3 || (mode & (STGM_TRANSACTED | STGM_SIMPLE | STGM_PRIORITY | STGM_CONVERT)))
        return STG_E_INVALIDFLAG;
    return S_OK;
}

// Reverts the objects of an element and of everything below it.
void markGone(const std::shared_ptr<CfNode>& top) {
    std::vector<CfNode*> pending{top.get()};
    while (!pending.empty()) {
        CfNode* node = pending.back();
        pending.pop_back();
        node->gone = true;
        for (const auto& child : node->children) pending.push_back(child.get());
    }
}

// Whether `wanted` is `top` or lies below it.
bool holds(const CfNode& top, const CfNode* wanted) {
    std::vector<const CfNode*> pending{&top};
    while (!pending.empty()) {
        const CfNode* node = pending.back();
        pending.pop_back();
        if (node == wanted) return true;
        for (const auto& child : node->children) pending.push_back(child.get());
    }
    return false;
}

std::vector<std::shared_ptr<CfNode>>::iterator findChild(CfNode& storage, const OLECHAR* name) {
    return std::find_if(storage.children.begin(), storage.children.end(),
                        [&](const auto& child) { return cfCompareNames(child->name, name) == 0; });
}

template <class F>
HRESULT guarded(F body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
}

class CfStream final : public PFByteStream {
public:
    CfStream(std::shared_ptr<CfDocument> document, std::shared_ptr<CfNode> node, DWORD mode)
        : PFByteStream(mode), document_(std::move(document)), node_(std::move(node)) {}

private:
    std::vector<uint8_t>& bytes() override { return node_->data; }
    uint64_t size() override { return cfStreamSize(*node_); }
    HRESULT readAt(uint64_t at, uint8_t* out, size_t count) override { return document_->read(*node_, at, out, count); }
    HRESULT writeAt(uint64_t at, const uint8_t* data, size_t count) override {
        return guarded([&] { return document_->write(*node_, at, data, count); });
    }
    HRESULT resize(uint64_t size) override { return guarded([&] { return document_->resize(*node_, size); }); }
    HRESULT usable() const override { return node_->gone ? STG_E_REVERTED : S_OK; }
    bool writable() const override { return document_->writable && accessOf(mode_) != STGM_READ; }
    HRESULT mayGrow(uint64_t size) const override { return size > cfMaxStreamSize ? STG_E_MEDIUMFULL : S_OK; }
    void changed() override { document_->dirty = true; }
    const std::u16string* name() const override { return &node_->name; }
    PFByteStream* cloneStream() override { return new CfStream(document_, node_, mode_); }

    std::shared_ptr<CfDocument> document_;
    std::shared_ptr<CfNode> node_;
};

STATSTG statOf(const CfNode& node, DWORD mode) {
    STATSTG record{};
    record.type = node.type;
    if (node.type == STGTY_STREAM) {
        record.cbSize = cfStreamSize(node);
    } else {
        record.mtime = {DWORD(node.modified), DWORD(node.modified >> 32)};
        record.ctime = {DWORD(node.created), DWORD(node.created >> 32)};
        record.clsid = node.clsid;
        record.grfStateBits = node.stateBits;
    }
    record.grfMode = mode;
    return record;
}

class CfStorage {
public:
    CfStorage(std::shared_ptr<CfDocument> document, std::shared_ptr<CfNode> node, DWORD mode, bool isRoot)
        : document_(std::move(document)), node_(std::move(node)), mode_(mode), isRoot_(isRoot) {}
    IStorage* face() { return &face_.iface; }
    static CfStorage* ours(IStorage* storage) {
        return storage && storage->lpVtbl == &methods ? of(storage) : nullptr;
    }

private:
    struct Face {
        IStorage iface;
        CfStorage* self;
    };
    static CfStorage* of(IStorage* s) { return reinterpret_cast<Face*>(s)->self; }

    HRESULT usable() const { return node_->gone ? STG_E_REVERTED : S_OK; }
    bool writable() const { return document_->writable && accessOf(mode_) != STGM_READ; }
    // The checks every change of this storage's elements makes first.
    HRESULT mayChange() const {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        return writable() ? S_OK : STG_E_ACCESSDENIED;
    }
    void changed() { document_->dirty = true; }

    // Takes an element out of the tree; its objects become reverted.
    void remove(std::vector<std::shared_ptr<CfNode>>::iterator at) {
        markGone(*at);
        node_->children.erase(at);
        changed();
    }

    // The shared road of CreateStream and CreateStorage.
    HRESULT create(const OLECHAR* name, DWORD mode, DWORD type, std::shared_ptr<CfNode>& made) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(name); FAILED(hr)) return hr;
        if (HRESULT hr = checkElementMode(mode); FAILED(hr)) return hr;
        if (accessOf(mode) == STGM_READ) return STG_E_INVALIDFLAG;
        auto existing = findChild(*node_, name);
        if (existing != node_->children.end()) {
            if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
            remove(existing);
        }
        made = std::make_shared<CfNode>();
        made->name = name;
        made->type = type;
        node_->children.push_back(made);
        changed();
        return S_OK;
    }

    // The shared road of OpenStream and OpenStorage.
    HRESULT open(const OLECHAR* name, DWORD mode, DWORD type, std::shared_ptr<CfNode>& found) {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(name); FAILED(hr)) return hr;
        if (HRESULT hr = checkElementMode(mode); FAILED(hr)) return hr;
        if (mode & (STGM_CREATE | STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
        auto it = findChild(*node_, name);
        if (it == node_->children.end() || (*it)->type != type) return STG_E_FILENOTFOUND;
        if (accessOf(mode) != STGM_READ && !writable()) return STG_E_ACCESSDENIED;
        found = *it;
        return S_OK;
    }

    HRESULT createStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
        std::shared_ptr<CfNode> node;
        if (HRESULT hr = create(name, mode, STGTY_STREAM, node); FAILED(hr)) return hr;
        *out = (new CfStream(document_, node, mode))->stream();
        return S_OK;
    }

    HRESULT openStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2, IStream** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
        std::shared_ptr<CfNode> node;
        if (HRESULT hr = open(name, mode, STGTY_STREAM, node); FAILED(hr)) return hr;
        if (HRESULT hr = document_->load(*node); FAILED(hr)) return hr;
        *out = (new CfStream(document_, node, mode))->stream();
        return S_OK;
    }

    HRESULT createStorage(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2, IStorage** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (reserved1 || reserved2) return STG_E_INVALIDPARAMETER;
        std::shared_ptr<CfNode> node;
        if (HRESULT hr = create(name, mode, STGTY_STORAGE, node); FAILED(hr)) return hr;
        *out = (new CfStorage(document_, node, mode, false))->face();
        return S_OK;
    }

    HRESULT openStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                        IStorage** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (priority || exclude || reserved) return STG_E_INVALIDPARAMETER;
        std::shared_ptr<CfNode> node;
        if (HRESULT hr = open(name, mode, STGTY_STORAGE, node); FAILED(hr)) return hr;
        *out = (new CfStorage(document_, node, mode, false))->face();
        return S_OK;
    }

    // Whether copying into `destination` would copy into what is being copied.
    bool feedsItself(IStorage* destination, const CfNode& source) const {
        const CfStorage* target = ours(destination);
        return target && holds(source, target->node_.get());
    }

    // Puts a copy of `element` into `destination` under `name`: a stream replaces
    // one of that name; a storage is merged into an existing one, or made.
    static HRESULT copyElement(const CfDocument& document, CfNode& element, IStorage* destination,
                               const OLECHAR* name) {
        const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        if (element.type == STGTY_STREAM) {
            IStream* stream = nullptr;
            HRESULT hr = destination->lpVtbl->CreateStream(destination, name, mode | STGM_CREATE, 0, 0, &stream);
            if (FAILED(hr)) return hr;
            hr = copyBytes(document, element, stream);
            stream->lpVtbl->Release(stream);
            return hr;
        }
        IStorage* storage = nullptr;
        HRESULT hr = destination->lpVtbl->OpenStorage(destination, name, nullptr, mode, nullptr, 0, &storage);
        if (FAILED(hr)) hr = destination->lpVtbl->CreateStorage(destination, name, mode | STGM_CREATE, 0, 0, &storage);
        if (FAILED(hr)) return hr;
        hr = copyContents(document, element, storage, 0, nullptr, nullptr);
        if (SUCCEEDED(hr)) hr = storage->lpVtbl->SetClass(storage, element.clsid);
        if (SUCCEEDED(hr)) hr = storage->lpVtbl->SetStateBits(storage, element.stateBits, 0xFFFFFFFF);
        storage->lpVtbl->Release(storage);
        return hr;
    }

    // The stream's bytes written to `stream` a piece at a time, so that a large one is
    // never held whole. The copy may have replaced the element in its own storage: an
    // element taken out of the tree keeps its sectors until the next commit.
    static HRESULT copyBytes(const CfDocument& document, const CfNode& element, IStream* stream) {
        const uint64_t size = cfStreamSize(element);
        std::vector<uint8_t> piece(size_t(std::min<uint64_t>(size, 1 << 20)));
        for (uint64_t at = 0; at < size;) {
            const ULONG n = ULONG(std::min<uint64_t>(size - at, piece.size()));
            if (HRESULT hr = document.read(element, at, piece.data(), n); FAILED(hr)) return hr;
            ULONG written = 0;
            const HRESULT hr = stream->lpVtbl->Write(stream, piece.data(), n, &written);
            if (FAILED(hr)) return hr;
            if (written != n) return STG_E_MEDIUMFULL;
            at += n;
        }
        return S_OK;
    }

    static bool excluded(const CfNode& element, const IID* iids, DWORD iidCount, SNB names) {
        for (DWORD i = 0; i < iidCount; ++i) {
            if (element.type == STGTY_STREAM && iids[i] == IID_IStream) return true;
            if (element.type == STGTY_STORAGE && iids[i] == IID_IStorage) return true;
        }
        for (SNB name = names; name && *name; ++name)
            if (cfCompareNames(element.name, *name) == 0) return true;
        return false;
    }

    static HRESULT copyContents(const CfDocument& document, const CfNode& source, IStorage* destination,
                                DWORD iidCount, const IID* iids, SNB names) {
        // The list is taken first: the destination may be a storage of the same file.
        const std::vector<std::shared_ptr<CfNode>> elements = source.children;
        for (const auto& element : elements) {
            if (excluded(*element, iids, iidCount, names)) continue;
            if (HRESULT hr = copyElement(document, *element, destination, element->name.c_str()); FAILED(hr))
                return hr;
        }
        return S_OK;
    }

    HRESULT copyTo(DWORD iidCount, const IID* iids, SNB names, IStorage* destination) {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        if (!destination || (iidCount && !iids)) return STG_E_INVALIDPOINTER;
        if (feedsItself(destination, *node_)) return STG_E_ACCESSDENIED;
        return copyContents(*document_, *node_, destination, iidCount, iids, names);
    }

    HRESULT moveElementTo(const OLECHAR* name, IStorage* destination, const OLECHAR* newName, DWORD flags) {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(name); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(newName); FAILED(hr)) return hr;
        if (!destination) return STG_E_INVALIDPOINTER;
        if (flags != STGMOVE_MOVE && flags != STGMOVE_COPY) return STG_E_INVALIDFLAG;
        if (flags == STGMOVE_MOVE && !writable()) return STG_E_ACCESSDENIED;
        auto it = findChild(*node_, name);
        if (it == node_->children.end()) return STG_E_FILENOTFOUND;
        const std::shared_ptr<CfNode> element = *it;
        if (feedsItself(destination, *element)) return STG_E_ACCESSDENIED;
        if (HRESULT hr = copyElement(*document_, *element, destination, newName); FAILED(hr)) return hr;
        if (flags == STGMOVE_MOVE) {
            // The copy may have replaced elements of this storage: look again.
            auto again = std::find(node_->children.begin(), node_->children.end(), element);
            if (again != node_->children.end()) remove(again);
        }
        return S_OK;
    }

    HRESULT commit() {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        if (!document_->writable || !document_->dirty) return S_OK;
        return document_->write();
    }

    HRESULT enumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (reserved1 || reserved2 || reserved3) return STG_E_INVALIDPARAMETER;
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        std::vector<const CfNode*> sorted;
        for (const auto& child : node_->children) sorted.push_back(child.get());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CfNode* a, const CfNode* b) { return cfCompareNames(a->name, b->name) < 0; });
        std::vector<PFStatItem> items;
        for (const CfNode* child : sorted) items.push_back({child->name, statOf(*child, 0)});
        *out = pfStatEnumerator(std::move(items));
        return S_OK;
    }

    HRESULT destroyElement(const OLECHAR* name) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(name); FAILED(hr)) return hr;
        auto it = findChild(*node_, name);
        if (it == node_->children.end()) return STG_E_FILENOTFOUND;
        remove(it);
        return S_OK;
    }

    HRESULT renameElement(const OLECHAR* oldName, const OLECHAR* newName) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(oldName); FAILED(hr)) return hr;
        if (HRESULT hr = cfCheckName(newName); FAILED(hr)) return hr;
        auto it = findChild(*node_, oldName);
        if (it == node_->children.end()) return STG_E_FILENOTFOUND;
        auto clash = findChild(*node_, newName);
        if (clash != node_->children.end() && clash != it) return STG_E_ACCESSDENIED;
        (*it)->name = newName;
        changed();
        return S_OK;
    }

    // A null name sets this storage's own times. Streams keep no times in the file.
    HRESULT setElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* modified) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        CfNode* target = node_.get();
        if (name) {
            if (HRESULT hr = cfCheckName(name); FAILED(hr)) return hr;
            auto it = findChild(*node_, name);
            if (it == node_->children.end()) return STG_E_FILENOTFOUND;
            target = it->get();
        }
        if (target->type == STGTY_STREAM) return S_OK;
        auto value = [](const FILETIME& t) { return uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
        if (created) target->created = value(*created);
        if (modified) target->modified = value(*modified);
        changed();
        return S_OK;
    }

    HRESULT setClass(REFCLSID clsid) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        node_->clsid = clsid;
        changed();
        return S_OK;
    }

    HRESULT setStateBits(DWORD bits, DWORD mask) {
        if (HRESULT hr = mayChange(); FAILED(hr)) return hr;
        node_->stateBits = (node_->stateBits & ~mask) | (bits & mask);
        changed();
        return S_OK;
    }

    HRESULT stat(STATSTG* out, DWORD flags) {
        if (HRESULT hr = usable(); FAILED(hr)) return hr;
        if (!out) return STG_E_INVALIDPOINTER;
        STATSTG record = statOf(*node_, mode_);
        if (!(flags & STATFLAG_NONAME)) {
            const std::u16string& name = isRoot_ ? document_->name : node_->name;
            record.pwcsName = pfTaskStrDup(name.data(), name.size());
            if (!record.pwcsName) return STG_E_INSUFFICIENTMEMORY;
        }
        *out = record;
        return S_OK;
    }

    // The root's last reference: the file gets what was changed (see
    // CfDocument::close), and every object of the tree is reverted.
    void closeRoot() {
        CfDocument& document = *document_;
        if (document.closed) return;
        document.closed = true;
        document.close();
        markGone(document.root);
    }

    static HRESULT queryInterface(IStorage* self, REFIID iid, void** out) {
        return pfQueryInterface(self, iid, out, {&IID_IStorage});
    }
    static ULONG addRef(IStorage* self) { return ++of(self)->references_; }
    static ULONG release(IStorage* self) {
        CfStorage* storage = of(self);
        const ULONG left = --storage->references_;
        if (left) return left;
        if (storage->isRoot_) storage->closeRoot();
        delete storage;
        return 0;
    }

    static const IStorageVtbl methods;
    Face face_{{&methods}, this};
    std::atomic<ULONG> references_{1};
    std::shared_ptr<CfDocument> document_;
    std::shared_ptr<CfNode> node_;
    DWORD mode_;
    bool isRoot_;
};

const IStorageVtbl CfStorage::methods = {
    CfStorage::queryInterface,
    CfStorage::addRef,
    CfStorage::release,
    [](IStorage* s, const OLECHAR* name, DWORD mode, DWORD r1, DWORD r2, IStream** out) {
        return guarded([&] { return of(s)->createStream(name, mode, r1, r2, out); });
    },
    [](IStorage* s, const OLECHAR* name, void* r1, DWORD mode, DWORD r2, IStream** out) {
        return guarded([&] { return of(s)->openStream(name, r1, mode, r2, out); });
    },
    [](IStorage* s, const OLECHAR* name, DWORD mode, DWORD r1, DWORD r2, IStorage** out) {
        return guarded([&] { return of(s)->createStorage(name, mode, r1, r2, out); });
    },
    [](IStorage* s, const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
       IStorage** out) {
        return guarded([&] { return of(s)->openStorage(name, priority, mode, exclude, reserved, out); });
    },
    [](IStorage* s, DWORD iidCount, const IID* iids, SNB names, IStorage* destination) {
        return guarded([&] { return of(s)->copyTo(iidCount, iids, names, destination); });
    },
    [](IStorage* s, const OLECHAR* name, IStorage* destination, const OLECHAR* newName, DWORD flags) {
        return guarded([&] { return of(s)->moveElementTo(name, destination, newName, flags); });
    },
    [](IStorage* s, DWORD) { return guarded([&] { return of(s)->commit(); }); },
    // Direct mode: nothing waits to be reverted.
    [](IStorage* s) { return of(s)->usable(); },
    [](IStorage* s, DWORD r1, void* r2, DWORD r3, IEnumSTATSTG** out) {
        return guarded([&] { return of(s)->enumElements(r1, r2, r3, out); });
    },
    [](IStorage* s, const OLECHAR* name) { return guarded([&] { return of(s)->destroyElement(name); }); },
    [](IStorage* s, const OLECHAR* oldName, const OLECHAR* newName) {
        return guarded([&] { return of(s)->renameElement(oldName, newName); });
    },
    [](IStorage* s, const OLECHAR* name, const FILETIME* created, const FILETIME*, const FILETIME* modified) {
        return guarded([&] { return of(s)->setElementTimes(name, created, modified); });
    },
    [](IStorage* s, REFCLSID clsid) { return of(s)->setClass(clsid); },
    [](IStorage* s, DWORD bits, DWORD mask) { return of(s)->setStateBits(bits, mask); },
    [](IStorage* s, STATSTG* out, DWORD flags) { return of(s)->stat(out, flags); },
};

HRESULT openRoot(std::shared_ptr<CfDocument> document, DWORD mode, IStorage** out) {
    auto root = document->root;
    *out = (new CfStorage(std::move(document), std::move(root), mode, true))->face();
    return S_OK;
}

// The parent directory of a path is missing: the answer of a file that cannot be made there.
HRESULT createFailure(const std::string& path) {
    const size_t slash = path.rfind('/');
    struct stat info;
    if (slash != std::string::npos && slash > 0 && ::stat(path.substr(0, slash).c_str(), &info) != 0)
        return STG_E_PATHNOTFOUND;
    return STG_E_ACCESSDENIED;
}

// The file opened for reading, as a source of its bytes.
HRESULT openSource(const std::string& path, std::unique_ptr<CfSource>& source) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? STG_E_FILENOTFOUND : STG_E_ACCESSDENIED;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return STG_E_ACCESSDENIED;
    }
    source = std::make_unique<FileSource>(fd, uint64_t(info.st_size), false);
    return S_OK;
}

HRESULT createDocfile(const OLECHAR* path, DWORD mode, DWORD reserved, IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (reserved) return STG_E_INVALIDPARAMETER;
    if (HRESULT hr = checkElementMode(mode); FAILED(hr)) return hr;
    if (accessOf(mode) == STGM_READ) return STG_E_INVALIDFLAG;
    auto document = std::make_shared<CfDocument>();
    bool replace = (mode & STGM_CREATE) != 0;
    if (path) {
        document->name = path;
    } else {
        char16_t directory[MAX_PATH], name[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, directory);
        if (length == 0 || length >= MAX_PATH || !GetTempFileNameW(directory, u"~sf", 0, name))
            return STG_E_ACCESSDENIED;
        document->name = name;
        replace = true;
    }
    if (document->name.empty()) return STG_E_INVALIDNAME;
    document->path = pfSystemPath(document->name);
    struct stat info;
    if (!replace && ::stat(document->path.c_str(), &info) == 0) return STG_E_FILEALREADYEXISTS;
    document->writable = true;
    document->deleteOnRelease = (mode & STGM_DELETEONRELEASE) != 0;
    document->root = std::make_shared<CfNode>();
    document->root->name = u"Root Entry";
    document->dirty = true;
    if (FAILED(document->beginChanges())) return createFailure(document->path);
    // A temporary file of its own is a compound file at once; a named one takes the
    // name's place at the first commit.
    if (!path && FAILED(document->write())) return STG_E_ACCESSDENIED;
    return openRoot(std::move(document), mode, out);
}

HRESULT openStorage(const OLECHAR* path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                    IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (priority || exclude) return STG_E_INVALIDFUNCTION;
    if (reserved) return STG_E_INVALIDPARAMETER;
    if (HRESULT hr = checkElementMode(mode); FAILED(hr)) return hr;
    if (mode & (STGM_CREATE | STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
    if (!path || !*path) return STG_E_INVALIDNAME;
    auto document = std::make_shared<CfDocument>();
    document->name = path;
    document->path = pfSystemPath(document->name);
    document->writable = accessOf(mode) != STGM_READ;
    document->inPlace = true;
    if (document->writable && ::access(document->path.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
    if (HRESULT hr = openSource(document->path, document->source); FAILED(hr)) return hr;
    if (HRESULT hr = cfReadTree(*document->source, document->root); FAILED(hr)) return hr;
    return openRoot(std::move(document), mode, out);
}

}  // namespace
}  // namespace pf

HRESULT StgCreateDocfile(const OLECHAR* path, DWORD mode, DWORD reserved, IStorage** out) {
    return pf::guarded([&] { return pf::createDocfile(path, mode, reserved, out); });
}

HRESULT StgOpenStorage(const OLECHAR* path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                       IStorage** out) {
    return pf::guarded([&] { return pf::openStorage(path, priority, mode, exclude, reserved, out); });
}

HRESULT StgIsStorageFile(const OLECHAR* path) {
    if (!path) return STG_E_INVALIDNAME;
    const int fd = ::open(pfSystemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return STG_E_FILENOTFOUND;
    uint8_t start[sizeof pf::cfSignature] = {};
    size_t done = 0;
    while (done < sizeof start) {
        const ssize_t n = ::read(fd, start + done, sizeof start - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    return done == sizeof start && std::memcmp(start, pf::cfSignature, sizeof start) == 0 ? S_OK : S_FALSE;
}
