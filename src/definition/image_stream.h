/*
 * The byte stream of a compiled definition image, as a library entry or a memory
 * block holds it: a 12-byte header (the letters "ZTF", the version digits "1100", a
 * byte-order byte that is 0 as written here, the block count as a u32), then for each
 * block in order its length as a u32 and its bytes. A reader whose byte order differs
 * from the writer's (byte-order byte not 0) reverses the count, the lengths and every
 * numeric field of the blocks. Binary blocks may follow the numbered ones (the stored
 * data of OLE objects): their count as a u32, then each block's length as a u32 and
 * its bytes; an image that ends after its numbered blocks carries none.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "definition/image_load.h"
#include "definition/image_save.h"

constexpr uint32_t TF_IMAGE_HEADER_SIZE = 12;
constexpr uint32_t TF_IMAGE_VERSION = 1100;

// Receives the stream's bytes in order; answers false when it could not take them.
using TFImageSink = std::function<bool(const void* data, size_t size)>;

// Writes the header and the blocks through the sink, each block (its length and its
// bytes) in one piece, freeing each block from the save's heap once it is written,
// then the binary blocks when there are any. False as soon as the sink refuses bytes.
bool tfImageWriteStream(TFImageSaveContext& ctx, const TFImageSink& sink);

// The blocks of a stream of `size` bytes and its binary blocks, in place, and whether
// they were written in the other byte order. False for another signature, version
// digits that are no number of at least 1100, a count or a length that runs past the
// bytes, and bytes after the numbered blocks that are no whole binary part.
struct TFImageStream {
    bool swapped = false;
    std::vector<TFImageBlockBytes> blocks;
    std::vector<TFImageBlockBytes> binary;
};
bool tfImageReadStream(const uint8_t* data, size_t size, TFImageStream* out);
