/*
 * The byte blob's growth, typed big-endian writes and header, and the iterator's
 * checked reads (byte_blob.h).
 */
#include "base/byte_blob.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Stores values as big-endian bytes in a growable buffer and reads them back through a
// bounds-checked cursor. The typed writes go through claim, which lets Reserve make room and then
// moves the position, so a value is written whole or not at all. Growth may move the buffer, so a
// pointer into it holds only until the next growth. An iterator over a blob fixes its length when
// created but looks up the buffer address at each access; it survives growth yet does not see
// bytes appended later.
constexpr uint64_t kLimit = 0xFFFFFFFFu;
constexpr uint32_t kStep = 8192;
constexpr uint32_t kLarge = 1u << 20;
constexpr unsigned char kHeader[TF_BLOB_HEADER] = {0x00, 0x0A, 'M', 'I', 'B', 'L', 'O', 'B', 0x00, 0x01};

void putU16(unsigned char* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void putU32(unsigned char* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
uint16_t getU16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t getU32(const unsigned char* p) {
    // The casts come before the shifts because a byte promotes to int, where a top byte of 0x80 or
    // more would reach the sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Without a heap the block comes from the global allocator and the group plays no part, so the
// caller must release it the matching way.
void* allocate(ZVHeap* heap, ZVGroup group, size_t size) {
    return heap ? zvshrPoolAlloc(heap, size, group) : zvshrMemAlloc(size);
}

}  // namespace

TFByteBlob::TFByteBlob() {
    buffer_ = static_cast<unsigned char*>(zvshrMemAlloc(4096));
    capacity_ = 4096;
    std::memcpy(buffer_, kHeader, TF_BLOB_HEADER);
    length_ = TF_BLOB_HEADER;
    position_ = TF_BLOB_HEADER;
}

TFByteBlob::~TFByteBlob() { zvshrMemFree(buffer_); }

uint32_t TFByteBlob::QueryInterface(const void*, void** out) {
    if (out) *out = nullptr;
    return TF_BLOB_NO_INTERFACE;
}

uint32_t TFByteBlob::AddRef() { return refs_.fetch_add(1) + 1; }

uint32_t TFByteBlob::Release() {
    // fetch_sub answers the count before the decrement, so 1 marks the last holder, and only one
    // thread can see it.
    if (refs_.fetch_sub(1) == 1) delete this;
    return 0;
}

TFBlobIterator* TFByteBlob::CreateIterator() {
    TFBlobIterator* it = new TFBlobIterator(this, 0, IsWide());
    it->AddRef();
    return it;
}

void TFByteBlob::Restart(uint32_t n) {
    // Only the position goes back. Reserve raises length_ but never lowers it, so the length keeps
    // its earlier maximum after a shorter rewrite.
    position_ = TF_BLOB_HEADER;
    Reserve(n);
}

void TFByteBlob::BeginRaw() {
    raw_ = 1;
    position_ = 0;
}

unsigned char* TFByteBlob::GetWritePointer(uint32_t n) {
    // The position stays put, so the caller fills the bytes and then calls Advance. The length
    // already counts the room: at position 10, asking for 100 bytes makes it at least 110.
    if (n != 0 && !Reserve(n)) return nullptr;
    return buffer_ + position_;
}

uint32_t TFByteBlob::Advance(uint32_t n) {
    if (!Reserve(n)) return TF_BLOB_TOO_LARGE;
    position_ += n;
    return TF_BLOB_OK;
}

TFBlobIterator* TFByteBlob::CreateIteratorFromHeader() {
    // The buffer never has fewer than 4096 bytes, so both header bytes can be read. They must be
    // taken before IsWide is asked below, since it tests the low bit of byte 9.
    byte8Flag_ = buffer_[8];
    charFlag_ = buffer_[9];
    TFBlobIterator* it = new TFBlobIterator(this, TF_BLOB_HEADER, IsWide());
    it->AddRef();
    return it;
}

bool TFByteBlob::Reserve(uint64_t n) {
    // The sum is formed in 64 bits, so a 32-bit position plus a large count is caught by the limit
    // instead of wrapping.
    const uint64_t end = uint64_t(position_) + n;
    if (end > kLimit) {
        overflowed_ = true;
        return false;
    }
    if (end > capacity_) {
        // Rounds the shortfall up to whole steps. From capacity 4096, an end of 12288 gives one
        // step and 12288; an end of 12289 gives two and 20480.
        uint64_t grown = capacity_ + (end - capacity_ - 1) / kStep * kStep + kStep;
        // Large blobs grow by half at least, so that filling one costs linear time.
        if (capacity_ >= kLarge) grown = std::max<uint64_t>(grown, uint64_t(capacity_) + capacity_ / 2);
        if (grown > kLimit) grown = kLimit;
        buffer_ = static_cast<unsigned char*>(zvshrMemRealloc(buffer_, size_t(grown)));
        // Zeroes only the added part, which starts at the old capacity; capacity_ must therefore
        // be updated after this line.
        std::memset(buffer_ + capacity_, 0, size_t(grown - capacity_));
        capacity_ = uint32_t(grown);
    }
    // The length is a high-water mark: overwriting earlier bytes does not shorten it.
    if (end > length_) length_ = uint32_t(end);
    return true;
}

unsigned char* TFByteBlob::claim(uint64_t n) {
    if (!Reserve(n)) return nullptr;
    unsigned char* p = buffer_ + position_;
    position_ += uint32_t(n);
    return p;
}

void TFByteBlob::WriteByte(uint8_t b) {
    // A refused claim skips the write without an answer; the caller learns of it from
    // overflowed().
    if (unsigned char* p = claim(1)) *p = b;
}

void TFByteBlob::WriteU16(uint16_t v) {
    if (unsigned char* p = claim(2)) putU16(p, v);
}

void TFByteBlob::WriteU32(uint32_t v) {
    if (unsigned char* p = claim(4)) putU32(p, v);
}

void TFByteBlob::WriteDouble(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    if (unsigned char* p = claim(8)) {
        // The high half goes first, so 1.0 is stored as 3F F0 followed by six zero bytes.
        putU32(p, uint32_t(bits >> 32));
        putU32(p + 4, uint32_t(bits));
    }
}

void TFByteBlob::WriteString(const char16_t* text) {
    if (!text) {
        // This count marks a null text and keeps it apart from an empty one, which has count 1 for
        // its terminator.
        WriteU32(0xFFFFFFFFu);
        return;
    }
    size_t length = 0;
    while (text[length]) ++length;
    WriteString(text, length);
}

void TFByteBlob::WriteString(const char16_t* text, size_t length) {
    if (!text) {
        WriteU32(0xFFFFFFFFu);
        return;
    }
    const uint64_t count = uint64_t(length) + 1;
    // A count of 0xFFFFFFFF would read back as the null marker, so it is refused before any room
    // is made.
    if (count >= kLimit) {
        overflowed_ = true;
        return;
    }
    // Count and units are claimed together. The text "AB" has count 3 and takes 4 + 6 = 10 bytes.
    unsigned char* p = claim(4 + 2 * count);
    if (!p) return;
    putU32(p, uint32_t(count));
    p += 4;
    for (size_t i = 0; i < length; ++i, p += 2) putU16(p, uint16_t(text[i]));
    putU16(p, 0);
}

void TFByteBlob::WriteDecimal(const void* decimal16) {
    const unsigned char* d = static_cast<const unsigned char*>(decimal16);
    unsigned char* p = claim(16);
    if (!p) return;
    for (int i = 0; i < 8; ++i) {
        uint16_t word;
        // memcpy lets the source lie at any alignment.
        std::memcpy(&word, d + 2 * i, 2);
        putU16(p + 2 * i, word);
    }
}

void TFByteBlob::WriteDateTime(const void* record12) {
    const unsigned char* r = static_cast<const unsigned char*>(record12);
    unsigned char* p = claim(11);
    if (!p) return;
    uint32_t word;
    uint16_t half;
    std::memcpy(&word, r, 4);
    std::memcpy(&half, r + 4, 2);
    putU32(p, word);
    putU16(p + 4, half);
    // The last five bytes are single values without byte order and are copied as they stand.
    std::memcpy(p + 6, r + 6, 5);
}

void TFByteBlob::WriteCountedBlock(const void* block) {
    uint32_t n;
    std::memcpy(&n, block, 4);
    // Widening n first keeps the sum from wrapping: 4 + 0xFFFFFFFF would be 3 in 32 bits.
    unsigned char* p = claim(4 + uint64_t(n));
    if (!p) return;
    putU32(p, n);
    std::memcpy(p + 4, static_cast<const unsigned char*>(block) + 4, n);
}

void TFByteBlob::WriteBytes(const void* data, size_t n) {
    if (n == 0 || !data) return;
    if (unsigned char* p = claim(n)) std::memcpy(p, data, n);
}

TFBlobIterator::TFBlobIterator(TFByteBlob* blob, uint32_t position, bool wide)
    : blob_(blob), length_(blob->GetLength()), position_(position), wide_(wide ? 1 : 0) {}

// blob_ stays null here; at() prefers view_ and so never touches it.
TFBlobIterator::TFBlobIterator(const unsigned char* bytes, uint32_t length, bool wide)
    : view_(bytes), length_(length), position_(0), wide_(wide ? 1 : 0) {}

uint32_t TFBlobIterator::QueryInterface(const void*, void** out) {
    if (out) *out = nullptr;
    return TF_BLOB_NO_INTERFACE;
}

uint32_t TFBlobIterator::Release() {
    if (--refs_ == 0) delete this;
    return 0;
}

uint32_t TFBlobIterator::Seek(uint64_t position) {
    // The end itself is refused too: in a blob of length 10, Rewind answers TF_BLOB_END and the
    // position stays.
    if (position >= length_) return TF_BLOB_END;
    position_ = uint32_t(position);
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadChar(uint16_t* out) {
    if (!wide_) return TF_BLOB_NOT_WIDE;
    return ReadU16(out);
}

uint32_t TFBlobIterator::ReadStringInPlace(const unsigned char** units, uint32_t* count) {
    if (!wide_) return TF_BLOB_NOT_WIDE;
    uint32_t c;
    // TF_BLOB_OK is 0, so any nonzero answer is a failure to pass on.
    if (uint32_t failed = ReadU32(&c)) return failed;
    if (c == 0xFFFFFFFFu) {
        *units = nullptr;
        *count = 0;
        return TF_BLOB_OK;
    }
    if (!has(2 * uint64_t(c))) return TF_BLOB_END;
    const unsigned char* p = at();
    // The zero test must come first, as c - 1 would otherwise index far outside the text.
    if (c == 0 || getU16(p + 2 * (uint64_t(c) - 1)) != 0) return TF_BLOB_MALFORMED;
    // The check above bounds 2 * c by the bytes left, so this 32-bit product cannot overflow.
    position_ += 2 * c;
    *units = p;
    *count = c - 1;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadString(ZVHeap* heap, ZVGroup group, char16_t** out) {
    const unsigned char* units;
    uint32_t count;
    if (uint32_t failed = ReadStringInPlace(&units, &count)) return failed;
    if (!units) {
        *out = nullptr;
        return TF_BLOB_OK;
    }
    char16_t* text = static_cast<char16_t*>(allocate(heap, group, 2 * (size_t(count) + 1)));
    // Running through i == count copies the terminator as well, which ReadStringInPlace has
    // already found to be 0.
    for (uint32_t i = 0; i <= count; ++i) text[i] = char16_t(getU16(units + 2 * i));
    *out = text;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadByte(uint8_t* out) {
    if (!has(1)) return TF_BLOB_END;
    *out = *at();
    ++position_;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadBool(uint32_t* out) {
    uint8_t b;
    if (uint32_t failed = ReadByte(&b)) return failed;
    *out = b == 1 ? 1 : 0;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadU16(uint16_t* out) {
    if (!has(2)) return TF_BLOB_END;
    *out = getU16(at());
    position_ += 2;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadU32(uint32_t* out) {
    if (!has(4)) return TF_BLOB_END;
    *out = getU32(at());
    position_ += 4;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadDouble(double* out) {
    if (!has(8)) return TF_BLOB_END;
    const unsigned char* p = at();
    *out = std::bit_cast<double>((uint64_t(getU32(p)) << 32) | getU32(p + 4));
    position_ += 8;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadDecimal(void* decimal16) {
    if (!has(16)) return TF_BLOB_END;
    const unsigned char* p = at();
    unsigned char* d = static_cast<unsigned char*>(decimal16);
    for (int i = 0; i < 8; ++i) {
        const uint16_t word = getU16(p + 2 * i);
        std::memcpy(d + 2 * i, &word, 2);
    }
    position_ += 16;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadCountedBlock(ZVHeap* heap, ZVGroup group, void** out) {
    uint32_t n;
    if (uint32_t failed = ReadU32(&n)) return failed;
    if (!has(n)) return TF_BLOB_END;
    unsigned char* block = static_cast<unsigned char*>(allocate(heap, group, size_t(n) + 5));
    // The count returns to machine order, giving the layout that WriteCountedBlock takes.
    std::memcpy(block, &n, 4);
    std::memcpy(block + 4, at(), n);
    position_ += n;
    *out = block;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadBytes(ZVHeap* heap, ZVGroup group, void** out, uint32_t n) {
    if (!has(n)) return TF_BLOB_END;
    // A count of 0 still asks for one byte, so the allocator is never asked for an empty block.
    void* block = allocate(heap, group, n ? n : 1);
    std::memcpy(block, at(), n);
    position_ += n;
    *out = block;
    return TF_BLOB_OK;
}

uint32_t TFBlobIterator::ReadDateTime(void* record12) {
    if (!has(11)) return TF_BLOB_END;
    const unsigned char* p = at();
    unsigned char* r = static_cast<unsigned char*>(record12);
    // Undoes WriteDateTime: 4 + 2 bytes change order and 5 are copied, which makes the 11
    // consumed.
    const uint32_t word = getU32(p);
    const uint16_t half = getU16(p + 4);
    std::memcpy(r, &word, 4);
    std::memcpy(r + 4, &half, 2);
    std::memcpy(r + 6, p + 6, 5);
    position_ += 11;
    return TF_BLOB_OK;
}
