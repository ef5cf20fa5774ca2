/*
 * Writing and reading the byte stream of a compiled definition image (see
 * image_stream.h).
 */
#include "definition/image_stream.h"

#include "host/shr/heap.h"
#include "host/shr/swap.h"
#include "platform/little_endian.h"

namespace {

constexpr char kSignature[3] = {'Z', 'T', 'F'};
constexpr char kVersion[4] = {'1', '1', '0', '0'};
constexpr uint8_t kOwnByteOrder = 0;

}  // namespace

// Works once per context, because the numbered blocks are freed as they go out. When the sink
// refuses, the blocks not yet freed stay on the heap for the caller to release with the group.
bool tfImageWriteStream(TFImageSaveContext& ctx, const TFImageSink& sink) {
    const std::vector<TFImageBlock>& blocks = ctx.blocks();
    uint8_t header[TF_IMAGE_HEADER_SIZE];
    for (int i = 0; i < 3; ++i) header[i] = uint8_t(kSignature[i]);
    for (int i = 0; i < 4; ++i) header[3 + i] = uint8_t(kVersion[i]);
    header[7] = kOwnByteOrder;
    pfPutU32(header + 8, uint32_t(blocks.size()));
    if (!sink(header, sizeof header)) return false;
    for (const TFImageBlock& block : blocks) {
        // The length goes into the room before the bytes, so the two are one write.
        uint8_t* start = block.bytes - 4;
        pfPutU32(start, block.size);
        if (!sink(start, 4 + size_t(block.size))) return false;
        // The allocation begins at the length word, so `start` is what must be freed, not
        // block.bytes.
        zvshrPoolFree(ctx.heap(), start);
    }
    const std::vector<TFImageBlock>& binary = ctx.binaryBlocks();
    // No count is written for an empty list; the reader takes the end of the data here as no
    // binary blocks.
    if (binary.empty()) return true;
    uint8_t word[4];
    pfPutU32(word, uint32_t(binary.size()));
    if (!sink(word, sizeof word)) return false;
    for (const TFImageBlock& block : binary) {
        // Binary bytes are borrowed and have no room before them, so the length is a write of its
        // own. An unused index is just a zero length.
        pfPutU32(word, block.size);
        if (!sink(word, sizeof word)) return false;
        if (block.size && !sink(block.bytes, block.size)) return false;
    }
    return true;
}

// The entries point into `data`, which must outlive them. After false, `out` may hold some of the
// blocks and is not to be used.
bool tfImageReadStream(const uint8_t* data, size_t size, TFImageStream* out) {
    out->blocks.clear();
    out->binary.clear();
    if (!data || size < TF_IMAGE_HEADER_SIZE) return false;
    for (int i = 0; i < 3; ++i)
        if (data[i] != uint8_t(kSignature[i])) return false;
    uint32_t version = 0;
    for (int i = 3; i < 7; ++i) {
        if (data[i] < '0' || data[i] > '9') return false;
        version = version * 10 + uint32_t(data[i] - '0');
    }
    if (version < TF_IMAGE_VERSION) return false;
    out->swapped = data[7] != kOwnByteOrder;
    // Does no bounds check: each use comes after a test that four bytes are there.
    auto word = [&](size_t at) {
        const uint32_t v = pfGetU32(data + at);
        return out->swapped ? zvshrSwap32(v) : v;
    };
    const uint32_t count = word(8);
    // Each block takes at least its length word.
    if (count > (size - TF_IMAGE_HEADER_SIZE) / 4) return false;
    out->blocks.reserve(count);
    size_t at = TF_IMAGE_HEADER_SIZE;
    for (uint32_t i = 0; i < count; ++i) {
        if (size - at < 4) return false;
        const uint32_t length = word(at);
        at += 4;
        // Compared with what is left rather than by adding to `at`, so a huge length cannot wrap
        // around. As `at` never passes `size`, the subtraction cannot wrap either.
        if (length > size - at) return false;
        out->blocks.push_back({data + at, length});
        at += length;
    }
    if (at == size) return true;
    // Each binary block takes at least its length word.
    if (size - at < 4) return false;
    const uint32_t binaryCount = word(at);
    at += 4;
    if (binaryCount > (size - at) / 4) return false;
    out->binary.reserve(binaryCount);
    for (uint32_t i = 0; i < binaryCount; ++i) {
        if (size - at < 4) return false;
        const uint32_t length = word(at);
        at += 4;
        if (length > size - at) return false;
        out->binary.push_back({data + at, length});
        at += length;
    }
    return at == size;
}
