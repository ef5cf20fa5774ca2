/*
 * Buffered reading and writing of a stream (IStream, platform/storage.h) through a
 * buffer of 64,000 bytes, for readers and writers that move a stream field by
 * field: every field is one call, and a call that moves fewer bytes than asked is
 * a failure. A reader or writer holds a reference to its stream while it lives.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"

constexpr uint32_t ZV_BUFFERED_SIZE = 64000;

struct ZVBufferedReader;
struct ZVBufferedWriter;

// A reader from the stream's position; null without a stream.
ZVBufferedReader* zvshrBufferedReaderCreate(IStream* stream);
void zvshrBufferedReaderDestroy(ZVBufferedReader* reader);
// Copies the next `count` bytes into `data`; answers how many there were: fewer
// than `count` at the end of the stream or when the stream failed (every later
// read then answers 0).
uint32_t zvshrBufferedRead(ZVBufferedReader* reader, void* data, uint32_t count);

// A writer at the stream's position; null without a stream.
ZVBufferedWriter* zvshrBufferedWriterCreate(IStream* stream);
// Drops bytes not yet flushed: a writer is flushed by a write of no bytes.
void zvshrBufferedWriterDestroy(ZVBufferedWriter* writer);
// Takes `count` bytes; a `count` of 0 writes out what the buffer holds. Answers
// `count`, or -1 when the stream did not take every byte handed to it (every
// later write then answers -1 too).
int64_t zvshrBufferedWrite(ZVBufferedWriter* writer, const void* data, uint32_t count);
