/*
 * The engine's own storage layout: the one writer and the one reader of the bytes of
 * a storage tree (stg_tree.h), for files and memory images alike. The layout is
 * sequential, every integer a little-endian u32:
 *
 *   signature length (130), the 65-character signature in UTF-16LE,
 *   the root storage record, the end marker 0xE100F17E;
 *   a storage record: type (1, or 3 for the root of a memory image), name length in
 *     bytes and the name (UTF-16LE with its terminator), the sub-storage count, then
 *     one stream record per stream and one storage record per sub-storage, in order;
 *   a stream record: type 2, name length and name, data length and the data.
 *
 * The reader also takes the older 8-bit form (signature length 65, names in code page
 * 1252). It checks every length and count against the bytes that are left and reads
 * no further than they go; a layout that does not hold together fails with E_FAIL and
 * leaves nothing behind.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/com.h"

class TFStgStorage;

constexpr uint32_t TF_STG_SIGNATURE_LENGTH = 130;
constexpr uint32_t TF_STG_OLD_SIGNATURE_LENGTH = 65;
constexpr uint32_t TF_STG_END_MARKER = 0xE100F17Eu;
constexpr uint32_t TF_STG_STREAM_TYPE = 2;

// The signature text the writer puts and the reader compares.
extern const char16_t tfStgSignature[66];

// Receives the layout's bytes in order; answers false when they could not be taken.
using TFStgSink = std::function<bool(const void* data, size_t size)>;

// The bytes the layout of the tree takes.
uint64_t tfStgLayoutSize(const TFStgStorage* root);

// Writes the layout of the tree (the root record's type is the root's kind); false
// when the sink refused bytes.
bool tfStgWriteLayout(const TFStgStorage* root, const TFStgSink& sink);

// The bytes of a layout as they are read: `read` fills `size` bytes and answers
// whether it could; `left` is the number of bytes not yet read.
struct TFStgSource {
    std::function<bool(void* data, size_t size)> read;
    uint64_t left = 0;
};

// Reads a layout into the empty root (its own kind and name stay): S_OK, or E_FAIL,
// after which the caller releases the root with what was read so far.
HRESULT tfStgReadLayout(TFStgStorage* root, TFStgSource& source);
