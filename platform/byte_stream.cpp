/*
 * The IStream methods of PFByteStream (see byte_stream.h): one table of function
 * pointers shared by every stream over bytes, each method finding its object from
 * the interface it was called on.
 */
#include "platform/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// CopyTo moves bytes in pieces of this size, so that a large copy never needs a
// second copy of the whole stream.
constexpr uint64_t copyPiece = 1 << 20;

}  // namespace

// Turns calls made through an IStream table into operations on a PFByteStream and the subclass
// behind it. Apart from QueryInterface and the reference calls, the methods ask usable() and hand
// back its failure code before touching the bytes. Reads, writes and copies share position_, while
// the bytes themselves are reached through the virtual size, readAt, writeAt and resize. Growth
// must be allowed by mayGrow beforehand, and changed() runs after a write or resize has gone
// through.
struct PFByteStreamMethods {
    // The cast holds because iface is the first member of Face, so both have the same address;
    // self then leads to the object. Moving iface within Face would break every method here.
    static PFByteStream* of(IStream* self) { return reinterpret_cast<PFByteStream::Face*>(self)->self; }

    static HRESULT queryInterface(IStream* self, REFIID iid, void** out) {
        // IUnknown is answered too, by pfQueryInterface itself, and all three identifiers yield
        // this same pointer.
        return pfQueryInterface(self, iid, out, {&IID_ISequentialStream, &IID_IStream});
    }

    static ULONG addRef(IStream* self) { return ++of(self)->references_; }

    static ULONG release(IStream* self) {
        PFByteStream* stream = of(self);
        // The result of the atomic decrement is kept, since reading references_ again could see
        // another thread's change; one caller alone gets zero and deletes.
        const ULONG left = --stream->references_;
        if (left == 0) delete stream;
        return left;
    }

    static HRESULT read(IStream* self, void* data, ULONG count, ULONG* read) {
        PFByteStream* stream = of(self);
        if (read) *read = 0;
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        if (!data) return STG_E_INVALIDPOINTER;
        const uint64_t size = stream->size();
        const uint64_t position = stream->position_;
        // A seek may have left the position past the end, where the unsigned subtraction would
        // wrap. With size 10 and position 8, a request for 5 finds 2 available and reads 2, still
        // with S_OK; at the end it reads 0.
        const uint64_t available = position < size ? size - position : 0;
        const ULONG n = ULONG(std::min<uint64_t>(count, available));
        if (n) {
            if (HRESULT hr = stream->readAt(position, static_cast<uint8_t*>(data), n); FAILED(hr)) return hr;
        }
        stream->position_ += n;
        if (read) *read = n;
        return S_OK;
    }

    static HRESULT write(IStream* self, const void* data, ULONG count, ULONG* written) {
        PFByteStream* stream = of(self);
        if (written) *written = 0;
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        if (!data && count) return STG_E_INVALIDPOINTER;
        if (!stream->writable()) return STG_E_ACCESSDENIED;
        // An empty write ends here, so it neither fills a gap after a seek past the end nor calls
        // changed().
        if (count == 0) return S_OK;
        const uint64_t end = stream->position_ + count;
        // Only a write that reaches past the end needs permission to grow. With size 10, position
        // 12 and count 3, end is 15: mayGrow is asked for 15, and bytes 10 and 11 become zeros.
        if (end > stream->size()) {
            if (HRESULT hr = stream->mayGrow(end); FAILED(hr)) return hr;
        }
        if (HRESULT hr = stream->writeAt(stream->position_, static_cast<const uint8_t*>(data), count); FAILED(hr))
            return hr;
        // The position moves only after writeAt has succeeded, so a failed write leaves it where
        // it was.
        stream->position_ = end;
        stream->changed();
        if (written) *written = count;
        return S_OK;
    }

    static HRESULT seek(IStream* self, int64_t move, DWORD origin, uint64_t* position) {
        PFByteStream* stream = of(self);
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        int64_t base;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = int64_t(stream->position_); break;
        case STREAM_SEEK_END: base = int64_t(stream->size()); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        int64_t target;
        // The target is worked out apart from position_, so a refused seek changes nothing. With
        // size 10, moving -3 from the end gives 7, while -11 gives -1 and is refused. A target
        // past the end is accepted.
        if (__builtin_add_overflow(base, move, &target) || target < 0) return STG_E_INVALIDFUNCTION;
        stream->position_ = uint64_t(target);
        if (position) *position = stream->position_;
        return S_OK;
    }

    static HRESULT setSize(IStream* self, uint64_t size) {
        PFByteStream* stream = of(self);
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        if (!stream->writable()) return STG_E_ACCESSDENIED;
        const uint64_t old = stream->size();
        // An unchanged size returns early, without calling resize or changed().
        if (size == old) return S_OK;
        if (size > old) {
            if (HRESULT hr = stream->mayGrow(size); FAILED(hr)) return hr;
        }
        if (HRESULT hr = stream->resize(size); FAILED(hr)) return hr;
        stream->changed();
        return S_OK;
    }

    // Copies from the position, piece by piece, until `count` bytes, the end of the
    // stream or a destination that takes less.
    static HRESULT copyTo(IStream* self, IStream* destination, uint64_t count, uint64_t* read,
                          uint64_t* written) {
        PFByteStream* stream = of(self);
        if (read) *read = 0;
        if (written) *written = 0;
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        if (!destination) return STG_E_INVALIDPOINTER;
        const uint64_t size = stream->size();
        // Fixed before the first write, so bytes the destination adds to this same stream do not
        // lengthen the copy. Taking the minimum with what remains also lets a caller pass a huge
        // count to mean everything.
        uint64_t left = stream->position_ < size ? std::min(count, size - stream->position_) : 0;
        std::vector<uint8_t> piece;
        HRESULT result = S_OK;
        try {
            // One buffer serves all pieces: 2.5 MiB goes out as 1 MiB, 1 MiB and 0.5 MiB, and a
            // short copy allocates just its own length.
            piece.resize(size_t(std::min(left, copyPiece)));
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        while (left) {
            // The piece is taken out first: the destination may be this very stream.
            const ULONG n = ULONG(std::min(left, copyPiece));
            if (HRESULT hr = stream->readAt(stream->position_, piece.data(), n); FAILED(hr)) return hr;
            ULONG took = 0;
            result = destination->lpVtbl->Write(destination, piece.data(), n, &took);
            // The destination's count is capped at n, so that an excessive answer cannot push the
            // position or the totals beyond the bytes offered.
            took = std::min(took, n);
            // Position and totals are updated before the result is examined, so bytes taken by a
            // write that then failed are still counted.
            stream->position_ += took;
            if (read) *read += took;
            if (written) *written += took;
            if (FAILED(result)) break;
            if (took < n) {
                result = STG_E_MEDIUMFULL;
                break;
            }
            left -= n;
        }
        return result;
    }

    static HRESULT commit(IStream* self, DWORD) { return of(self)->usable(); }
    static HRESULT revert(IStream* self) { return of(self)->usable(); }

    // Fills both the lock and the unlock slot of the table, whose signatures are the same.
    static HRESULT lockRegion(IStream* self, uint64_t, uint64_t, DWORD) {
        if (HRESULT hr = of(self)->usable(); FAILED(hr)) return hr;
        return STG_E_INVALIDFUNCTION;
    }

    static HRESULT stat(IStream* self, STATSTG* out, DWORD flags) {
        PFByteStream* stream = of(self);
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        if (!out) return STG_E_INVALIDPOINTER;
        // Built in a local record, so a failure leaves the caller's structure untouched. Fields
        // not set below stay zero, including the name pointer when no name is wanted or there is
        // none.
        STATSTG record{};
        const std::u16string* name = stream->name();
        if (name && !(flags & STATFLAG_NONAME)) {
            // The copy comes from the task allocator and passes to the caller, who frees it with
            // CoTaskMemFree.
            record.pwcsName = pfTaskStrDup(name->data(), name->size());
            if (!record.pwcsName) return STG_E_INSUFFICIENTMEMORY;
        }
        record.type = STGTY_STREAM;
        record.cbSize = stream->size();
        record.grfMode = stream->mode_;
        *out = record;
        return S_OK;
    }

    static HRESULT clone(IStream* self, IStream** out) {
        PFByteStream* stream = of(self);
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        if (HRESULT hr = stream->usable(); FAILED(hr)) return hr;
        PFByteStream* copy = nullptr;
        try {
            copy = stream->cloneStream();
        } catch (const std::bad_alloc&) {
            copy = nullptr;
        }
        if (!copy) return STG_E_INSUFFICIENTMEMORY;
        // The clone starts at this position, but each object has its own position_ and they move
        // independently afterwards. The clone's initial reference passes to the caller.
        copy->position_ = stream->position_;
        *out = copy->stream();
        return S_OK;
    }
};

HRESULT PFByteStream::readAt(uint64_t at, uint8_t* out, size_t count) {
    // No bounds check here: the callers above keep at + count within size().
    std::memcpy(out, bytes().data() + at, count);
    return S_OK;
}

HRESULT PFByteStream::writeAt(uint64_t at, const uint8_t* data, size_t count) {
    std::vector<uint8_t>& held = bytes();
    try {
        // Only ever enlarges, so overwriting in the middle keeps the tail. The data pointer is
        // fetched after this, because growing may move the buffer; if memory runs out, the vector
        // keeps its old contents.
        if (at + count > held.size()) held.resize(size_t(at + count));
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
    std::memcpy(held.data() + at, data, count);
    return S_OK;
}

HRESULT PFByteStream::resize(uint64_t size) {
    try {
        bytes().resize(size_t(size));
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
    return S_OK;
}

PFByteStream* PFByteStream::from(IStream* stream) {
    // The table's address identifies the kind of stream; it has to be compared before of(), whose
    // cast is valid only for a Face.
    return stream && stream->lpVtbl == &methods ? PFByteStreamMethods::of(stream) : nullptr;
}

// The entries are positional and must follow the slot order of IStreamVtbl.
const IStreamVtbl PFByteStream::methods = {
    PFByteStreamMethods::queryInterface, PFByteStreamMethods::addRef,   PFByteStreamMethods::release,
    PFByteStreamMethods::read,           PFByteStreamMethods::write,    PFByteStreamMethods::seek,
    PFByteStreamMethods::setSize,        PFByteStreamMethods::copyTo,   PFByteStreamMethods::commit,
    PFByteStreamMethods::revert,         PFByteStreamMethods::lockRegion, PFByteStreamMethods::lockRegion,
    PFByteStreamMethods::stat,           PFByteStreamMethods::clone,
};
