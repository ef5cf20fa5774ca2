/*
 * Field-by-field reading and writing of report file streams over the host's buffered
 * reader and writer: each field is one call at its width, little-endian as written; a
 * reader of a stream in the other byte order reverses the fields it is told to. The
 * reader counts the bytes left in its stream, so that a count read from the stream can
 * be checked against what follows before anything is made for it. A short read or a
 * refused write throws, and the operation that runs them turns that into its answer.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/buffered_stream.h"

class TFStream;

// Thrown by a reader for a short read or a field that cannot be right, and by a writer
// whose stream refused bytes.
struct TFTLRBroken {};

class TFTLRReader {
public:
    // Reads a stream just opened, from its start; throws when the stream cannot be read.
    explicit TFTLRReader(TFStream* stream);
    ~TFTLRReader();
    TFTLRReader(const TFTLRReader&) = delete;
    TFTLRReader& operator=(const TFTLRReader&) = delete;

    void setSwapped(bool swapped) { swapped_ = swapped; }
    bool swapped() const { return swapped_; }
    uint64_t left() const { return left_; }

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    void bytes(void* out, uint32_t count);
    void skip(uint32_t count);
    // Throws unless `count` items of `each` bytes can still follow.
    void need(uint64_t count, uint64_t each) const;

private:
    ZVBufferedReader* reader_;
    uint64_t left_;
    bool swapped_ = false;
};

class TFTLRWriter {
public:
    // Writes at the stream's position; throws when no writer can be made.
    explicit TFTLRWriter(TFStream* stream);
    ~TFTLRWriter();
    TFTLRWriter(const TFTLRWriter&) = delete;
    TFTLRWriter& operator=(const TFTLRWriter&) = delete;

    void u8(uint8_t v);
    void u16(uint16_t v);
    void u32(uint32_t v);
    void bytes(const void* data, uint32_t count);
    // Writes out what the buffer holds; the stream is complete.
    void flush();

private:
    ZVBufferedWriter* writer_;
};
