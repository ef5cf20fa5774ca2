/*
 * The byte blob and its iterator: a growable buffer behind a 10-byte header
 * (00 0A "MIBLOB" 00 01), written through typed big-endian writes, and a cursor that
 * reads it back with the matching reads. The change blob of a report is built and
 * read with them. Both are reference-counted: the creator calls AddRef once and
 * Release when done.
 *
 * Sizes are computed in 64 bits: a write that would carry the blob past 4 GiB - 1
 * bytes writes nothing and marks the blob overflowed. Reads check every count against
 * the bytes left and never move on a failure of one value.
 */
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "host/shr/heap.h"

class TFBlobIterator;

// Answers of the blob's operations.
enum : uint32_t {
    TF_BLOB_OK = 0,
    TF_BLOB_NO_INTERFACE = 0x80004002,
    TF_BLOB_END = 0x80042801,        // fewer bytes remain than the read needs
    TF_BLOB_NOT_WIDE = 0x80042802,   // a text read from a blob without the character flag
    TF_BLOB_MALFORMED = 0x80042803,  // a text of count 0 or without its final 0 unit
    TF_BLOB_TOO_LARGE = 0x8007000E,  // the blob would pass 4 GiB - 1 bytes
};

constexpr uint32_t TF_BLOB_HEADER = 10;

class TFByteBlob {
public:
    // A 4096-byte buffer holding the header; the position is 10.
    TFByteBlob();
    TFByteBlob(const TFByteBlob&) = delete;
    TFByteBlob& operator=(const TFByteBlob&) = delete;

    uint32_t QueryInterface(const void* interfaceId, void** out);
    uint32_t AddRef();
    // At 0 the blob destroys itself; answers 0.
    uint32_t Release();

    uint32_t GetLength() const { return length_; }
    // A new iterator at 0 (the first header byte) with one reference; the blob must
    // outlive it.
    TFBlobIterator* CreateIterator();
    // Position to 10, then room for n bytes.
    void Restart(uint32_t n);
    void Rewind() { position_ = TF_BLOB_HEADER; }
    // Later writes go from 0 and overwrite the header.
    void BeginRaw();
    bool IsRaw() const { return raw_ != 0; }
    // The address of the byte at the position after room for n bytes (none when n is
    // 0); null when the room would pass 4 GiB - 1.
    unsigned char* GetWritePointer(uint32_t n);
    // Room for n bytes, then the position moves past them.
    uint32_t Advance(uint32_t n);
    // Takes header bytes 8 and 9 as the flags; a new iterator at 10.
    TFBlobIterator* CreateIteratorFromHeader();
    bool IsWide() const { return (charFlag_ & 1) != 0; }
    // Room for n bytes at the position: the capacity grows in steps of 8192 bytes (by
    // at least half beyond 1 MiB), the new bytes zeroed; the length rises to the end of
    // the room. False, with nothing changed, past 4 GiB - 1.
    bool Reserve(uint64_t n);

    void WriteByte(uint8_t b);
    void WriteBool(uint32_t v) { WriteByte(v != 0 ? 1 : 0); }
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteDouble(double d);
    // Null: the u32 0xFFFFFFFF; else the count of units with the terminator, then the
    // units.
    void WriteString(const char16_t* text);
    void WriteString(const char16_t* text, size_t length);
    // Eight 16-bit words in memory order, each big-endian.
    void WriteDecimal(const void* decimal16);
    // The u32 at offset 0, the u16 at offset 4, the bytes at offsets 6 to 10.
    void WriteDateTime(const void* record12);
    // A block that starts with its byte count n (u32, machine order), then n bytes.
    void WriteCountedBlock(const void* block);
    void WriteBytes(const void* data, size_t n);

    uint32_t capacity() const { return capacity_; }
    uint32_t position() const { return position_; }
    const unsigned char* data() const { return buffer_; }
    // A write was refused because the blob would pass 4 GiB - 1 bytes.
    bool overflowed() const { return overflowed_; }

private:
    ~TFByteBlob();
    // The position's address after room for n bytes, or null (the blob overflowed).
    unsigned char* claim(uint64_t n);

    std::atomic<uint32_t> refs_{0};
    unsigned char* buffer_ = nullptr;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
    uint32_t position_ = 0;
    uint32_t raw_ = 0;
    uint8_t charFlag_ = 1;
    uint8_t byte8Flag_ = 0;
    bool overflowed_ = false;
};

class TFBlobIterator {
public:
    TFBlobIterator(TFByteBlob* blob, uint32_t position, bool wide);
    // An iterator over bytes that are no blob's (a change block handed in), from 0;
    // they must outlive it.
    TFBlobIterator(const unsigned char* bytes, uint32_t length, bool wide);
    TFBlobIterator(const TFBlobIterator&) = delete;
    TFBlobIterator& operator=(const TFBlobIterator&) = delete;

    uint32_t QueryInterface(const void* interfaceId, void** out);
    uint32_t AddRef() { return ++refs_; }
    // At 0 the iterator destroys itself (the blob stays); answers 0.
    uint32_t Release();

    uint32_t GetLength() const { return length_; }
    uint32_t Rewind() { return Seek(TF_BLOB_HEADER); }
    const unsigned char* GetPointer() const { return at(); }
    uint32_t Skip(uint32_t n) { return Seek(uint64_t(position_) + n); }
    // A position at or past the length answers TF_BLOB_END without moving.
    uint32_t Seek(uint64_t position);
    uint32_t GetPosition() const { return position_; }
    uint32_t Remaining() const { return length_ - position_; }

    uint32_t ReadChar(uint16_t* out);
    // A text of the report's heap and group (the global allocator when heap is null),
    // null for the count 0xFFFFFFFF. The count must be at least 1, fit the bytes left
    // and end in a 0 unit.
    uint32_t ReadString(ZVHeap* heap, ZVGroup group, char16_t** out);
    // The same without allocating: the units (big-endian, terminator included) stay in
    // the blob; *units is null for a null text. *count is the count without the
    // terminator.
    uint32_t ReadStringInPlace(const unsigned char** units, uint32_t* count);
    uint32_t ReadByte(uint8_t* out);
    // 1 when the byte is 1, else 0.
    uint32_t ReadBool(uint32_t* out);
    uint32_t ReadShort(uint16_t* out) { return ReadU16(out); }
    uint32_t ReadU16(uint16_t* out);
    uint32_t ReadLong(uint32_t* out) { return ReadU32(out); }
    uint32_t ReadU32(uint32_t* out);
    uint32_t ReadFloatBits(uint32_t* out) { return ReadU32(out); }
    uint32_t ReadDouble(double* out);
    uint32_t ReadDecimal(void* decimal16);
    // A block of n + 5 bytes from the heap: n (u32, machine order), then the n bytes.
    uint32_t ReadCountedBlock(ZVHeap* heap, ZVGroup group, void** out);
    // n bytes into a new block of n bytes from the heap.
    uint32_t ReadBytes(ZVHeap* heap, ZVGroup group, void** out, uint32_t n);
    // 11 bytes into a 12-byte record (its last byte is left as it is).
    uint32_t ReadDateTime(void* record12);

    // An iterator of its own (a view on the stack) may also just go out of scope.
    ~TFBlobIterator() = default;

private:
    bool has(uint64_t n) const { return uint64_t(length_) - position_ >= n; }
    const unsigned char* at() const { return (view_ ? view_ : blob_->data()) + position_; }

    uint32_t refs_ = 0;
    TFByteBlob* blob_ = nullptr;
    const unsigned char* view_ = nullptr;
    uint32_t length_;
    uint32_t position_;
    uint32_t wide_;
};
