/*
 * PFByteStream: one implementation of the IStream methods over bytes that a
 * subclass keeps (a vector, or the sectors of a compound file written in direct
 * mode), so that every stream of this layer and of the host (the streams of
 * compound files, the host's memory streams) reads, writes, seeks, copies and
 * reports itself alike. The subclass says where the bytes are, whether
 * the stream may still be used and written, how far it may grow, and how it is
 * cloned.
 *
 * Semantics: a read copies what lies between the seek position and the end and
 * advances the position; a write puts its bytes at the position (zeros fill a gap
 * left by a seek past the end) and answers STG_E_MEDIUMFULL, with nothing written,
 * when the stream may not grow that far; SetSize cuts or zero-extends without
 * moving the position; CopyTo copies from the position, never past the end;
 * regions are not locked (STG_E_INVALIDFUNCTION); Commit and Revert have nothing to
 * do. A stream whose element is gone answers STG_E_REVERTED to everything but
 * QueryInterface, AddRef and Release.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage.h"

class PFByteStream {
public:
    // The interface; the object starts with one reference, held by its creator.
    IStream* stream() { return &face_.iface; }
    // The object behind an interface, null for a stream of another kind.
    static PFByteStream* from(IStream* stream);

protected:
    explicit PFByteStream(DWORD mode) : mode_(mode) {}
    virtual ~PFByteStream() = default;
    PFByteStream(const PFByteStream&) = delete;
    PFByteStream& operator=(const PFByteStream&) = delete;

    // The bytes of a stream held in memory. A stream whose bytes may lie elsewhere
    // overrides size, readAt, writeAt and resize, which reach them through here.
    virtual std::vector<uint8_t>& bytes() = 0;
    virtual uint64_t size() { return bytes().size(); }
    // Copies `count` bytes from `at`, all of them within the size.
    virtual HRESULT readAt(uint64_t at, uint8_t* out, size_t count);
    // Puts `count` bytes at `at`, the size grown to their end when that lies past it,
    // zeros filling a gap; mayGrow allowed that size.
    virtual HRESULT writeAt(uint64_t at, const uint8_t* data, size_t count);
    // Cuts or zero-extends the bytes to `size`; mayGrow allowed a larger one.
    virtual HRESULT resize(uint64_t size);
    // S_OK while the stream can be used; else the answer to every call.
    virtual HRESULT usable() const { return S_OK; }
    virtual bool writable() const { return true; }
    // S_OK when the bytes may grow to `size`, else the code to answer.
    virtual HRESULT mayGrow(uint64_t size) const = 0;
    // Called after the bytes changed.
    virtual void changed() {}
    // The name of statistics records; null for a stream without one.
    virtual const std::u16string* name() const { return nullptr; }
    // A new stream over the same bytes, with one reference; null when none can be made.
    virtual PFByteStream* cloneStream() = 0;

    uint64_t position_ = 0;
    DWORD mode_;

private:
    friend struct PFByteStreamMethods;
    struct Face {
        IStream iface;
        PFByteStream* self;
    };
    Face face_{{&methods}, this};
    std::atomic<ULONG> references_{1};
    static const IStreamVtbl methods;
};
