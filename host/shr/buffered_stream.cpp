/*
 * The 64,000-byte buffered reader and writer of streams (see buffered_stream.h).
 * Fields that fill the buffer on their own go to and from the stream directly,
 * after what the buffer holds, so the order of the bytes never changes.
 */
#include "host/shr/buffered_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

struct ZVBufferedReader {
    IStream* stream;
    std::unique_ptr<uint8_t[]> buffer{new uint8_t[ZV_BUFFERED_SIZE]};
    uint32_t start = 0;   // the next byte to hand out
    uint32_t end = 0;     // past the last byte read into the buffer
    bool failed = false;
};

struct ZVBufferedWriter {
    IStream* stream;
    std::unique_ptr<uint8_t[]> buffer{new uint8_t[ZV_BUFFERED_SIZE]};
    uint32_t used = 0;
    bool failed = false;
};

namespace {

// Copies one field; those of the widths of numbers without a library call.
inline void copyField(uint8_t* to, const uint8_t* from, uint32_t count) {
    switch (count) {
    case 2: std::memcpy(to, from, 2); return;
    case 4: std::memcpy(to, from, 4); return;
    case 8: std::memcpy(to, from, 8); return;
    default: std::memcpy(to, from, count); return;
    }
}

// Reads up to `count` bytes from the stream itself; fewer only at its end or on a failure.
uint32_t readStream(ZVBufferedReader& reader, uint8_t* data, uint32_t count) {
    uint32_t done = 0;
    while (done < count && !reader.failed) {
        ULONG n = 0;
        if (FAILED(reader.stream->lpVtbl->Read(reader.stream, data + done, count - done, &n))) reader.failed = true;
        if (n == 0) break;
        done += std::min<ULONG>(n, count - done);
    }
    return done;
}

bool writeStream(ZVBufferedWriter& writer, const uint8_t* data, uint32_t count) {
    ULONG n = 0;
    const HRESULT hr = writer.stream->lpVtbl->Write(writer.stream, data, count, &n);
    if (FAILED(hr) || n != count) writer.failed = true;
    return !writer.failed;
}

bool flush(ZVBufferedWriter& writer) {
    const uint32_t used = writer.used;
    writer.used = 0;
    return used == 0 || writeStream(writer, writer.buffer.get(), used);
}

}  // namespace

ZVBufferedReader* zvshrBufferedReaderCreate(IStream* stream) {
    if (!stream) return nullptr;
    auto* reader = new ZVBufferedReader{stream};
    stream->lpVtbl->AddRef(stream);
    return reader;
}

void zvshrBufferedReaderDestroy(ZVBufferedReader* reader) {
    if (!reader) return;
    reader->stream->lpVtbl->Release(reader->stream);
    delete reader;
}

uint32_t zvshrBufferedRead(ZVBufferedReader* reader, void* data, uint32_t count) {
    if (!reader || reader->failed || (!data && count)) return 0;
    auto* out = static_cast<uint8_t*>(data);
    // The common case: a field the buffer holds whole.
    if (count > 0 && count <= reader->end - reader->start) {
        copyField(out, reader->buffer.get() + reader->start, count);
        reader->start += count;
        return count;
    }
    uint32_t done = 0;
    while (done < count) {
        if (reader->start == reader->end) {
            const uint32_t wanted = count - done;
            if (wanted >= ZV_BUFFERED_SIZE) return done + readStream(*reader, out + done, wanted);
            reader->start = 0;
            reader->end = readStream(*reader, reader->buffer.get(), ZV_BUFFERED_SIZE);
            if (reader->end == 0) break;
        }
        const uint32_t n = std::min(count - done, reader->end - reader->start);
        std::memcpy(out + done, reader->buffer.get() + reader->start, n);
        reader->start += n;
        done += n;
    }
    return done;
}

ZVBufferedWriter* zvshrBufferedWriterCreate(IStream* stream) {
    if (!stream) return nullptr;
    auto* writer = new ZVBufferedWriter{stream};
    stream->lpVtbl->AddRef(stream);
    return writer;
}

void zvshrBufferedWriterDestroy(ZVBufferedWriter* writer) {
    if (!writer) return;
    writer->stream->lpVtbl->Release(writer->stream);
    delete writer;
}

int64_t zvshrBufferedWrite(ZVBufferedWriter* writer, const void* data, uint32_t count) {
    if (!writer || writer->failed || (!data && count)) return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (count == 0) return flush(*writer) ? 0 : -1;
    if (count <= ZV_BUFFERED_SIZE - writer->used) {
        copyField(writer->buffer.get() + writer->used, bytes, count);
        writer->used += count;
        return count;
    }
    if (!flush(*writer)) return -1;
    if (count >= ZV_BUFFERED_SIZE) return writeStream(*writer, bytes, count) ? count : -1;
    std::memcpy(writer->buffer.get(), bytes, count);
    writer->used = count;
    return count;
}
