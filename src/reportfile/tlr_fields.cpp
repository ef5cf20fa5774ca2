/*
 * Field-by-field reading and writing of report file streams (see tlr_fields.h).
 */
#include "reportfile/tlr_fields.h"

#include "host/shr/swap.h"
#include "platform/little_endian.h"
#include "storage/storage_wrapper.h"

// The destructor does not run when a constructor throws; at both throws reader_ is null, so
// nothing is left to destroy.
TFTLRReader::TFTLRReader(TFStream* stream) : reader_(nullptr), left_(0) {
    STATSTG stat{};
    if (!stream || stream->Stat(&stat, STATFLAG_NONAME) != S_OK) throw TFTLRBroken{};
    // This is the size of the whole stream, so the count is right only when reading begins at the
    // start.
    left_ = stat.cbSize;
    reader_ = zvshrBufferedReaderCreate(stream->stream());
    if (!reader_) throw TFTLRBroken{};
}

TFTLRReader::~TFTLRReader() { zvshrBufferedReaderDestroy(reader_); }

void TFTLRReader::bytes(void* out, uint32_t count) {
    // The count is checked before the read, and left_ drops only after a full one.
    if (count > left_ || zvshrBufferedRead(reader_, out, count) != count) throw TFTLRBroken{};
    left_ -= count;
}

// Skipped bytes are read and discarded in pieces, 600 as 256, 256 and 88, so skipping past the end
// throws as well.
void TFTLRReader::skip(uint32_t count) {
    uint8_t scrap[256];
    while (count > 0) {
        const uint32_t part = count < sizeof(scrap) ? count : uint32_t(sizeof(scrap));
        bytes(scrap, part);
        count -= part;
    }
}

void TFTLRReader::need(uint64_t count, uint64_t each) const {
    // Dividing avoids the overflow that count * each could have. With 10 bytes left and items of
    // 4, 10 / 4 is 2, so 3 items are refused; items of size 0 pass with any count.
    if (each != 0 && count > left_ / each) throw TFTLRBroken{};
}

uint8_t TFTLRReader::u8() {
    uint8_t v;
    bytes(&v, 1);
    return v;
}

uint16_t TFTLRReader::u16() {
    uint8_t b[2];
    bytes(b, 2);
    const uint16_t v = pfGetU16(b);
    // Bytes 12 34 (hex) are read as 0x3412, and swapping gives 0x1234.
    return swapped_ ? zvshrSwap16(v) : v;
}

uint32_t TFTLRReader::u32() {
    uint8_t b[4];
    bytes(b, 4);
    const uint32_t v = pfGetU32(b);
    return swapped_ ? zvshrSwap32(v) : v;
}

TFTLRWriter::TFTLRWriter(TFStream* stream) : writer_(stream ? zvshrBufferedWriterCreate(stream->stream()) : nullptr) {
    if (!writer_) throw TFTLRBroken{};
}

TFTLRWriter::~TFTLRWriter() { zvshrBufferedWriterDestroy(writer_); }

void TFTLRWriter::bytes(const void* data, uint32_t count) {
    // An empty write must not reach the host's writer, where a count of 0 is the flush request
    // that flush() sends.
    if (count == 0) return;
    if (zvshrBufferedWrite(writer_, data, count) != int64_t(count)) throw TFTLRBroken{};
}

void TFTLRWriter::u8(uint8_t v) { bytes(&v, 1); }

void TFTLRWriter::u16(uint16_t v) {
    uint8_t b[2];
    pfPutU16(b, v);
    bytes(b, 2);
}

void TFTLRWriter::u32(uint32_t v) {
    uint8_t b[4];
    pfPutU32(b, v);
    bytes(b, 4);
}

// Call it after the last field: a refusal of bytes still buffered shows up here as a negative
// result.
void TFTLRWriter::flush() {
    if (zvshrBufferedWrite(writer_, nullptr, 0) < 0) throw TFTLRBroken{};
}
