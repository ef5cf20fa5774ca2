/*
 * The cell pool of a table's rows: row records, their kept originals and the texts of
 * text items are small blocks made and freed by the million, so they are carved out
 * of large chunks of the report's heap instead of being heap blocks of their own (a
 * heap block carries a header larger than most values). Freed cells of one size are
 * kept on a free list of that size and handed out again. Chunks double in size from
 * 64 KB to 4 MB, so that a small report stays small and a large one takes few chunks
 * (which the heap maps on their own, on large pages); they form an allocation group of
 * their own and go back to the heap with the pool in one group free.
 *
 * Cells are zero-filled, 8-byte aligned and rounded up to a multiple of 8 bytes; a
 * cell larger than the largest size class is an ordinary heap block. The caller gives
 * a cell back with the size it asked for. Texts are carved apart from the other cells,
 * 2-byte aligned and rounded up to a whole character (at least 8 bytes), so that a
 * short text wastes no room to alignment (8-byte steps under AddressSanitizer, whose
 * poisoning is exact only there). A text kept one byte a unit (base/narrow_text.h)
 * takes a text cell of its bytes rounded up the same way, so every text lies at an
 * even address.
 */
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "host/shr/heap.h"

class TFValuePool {
public:
    explicit TFValuePool(ZVHeap* heap);
    ~TFValuePool();
    TFValuePool(const TFValuePool&) = delete;
    TFValuePool& operator=(const TFValuePool&) = delete;

    // A zero-filled cell of at least `bytes` bytes; throws std::bad_alloc when the heap
    // has no room.
    void* Alloc(size_t bytes);
    // Gives back a cell of Alloc(bytes); null does nothing.
    void Free(void* cell, size_t bytes);

    // A pooled copy of a zero-terminated text; null for null.
    char16_t* CopyText(const char16_t* text);
    void FreeText(char16_t* text);
    // A pooled copy, one byte a unit with a zero byte ending it, of the first `length`
    // units of a text that all fit a byte (tfFitsNarrow); at an even address.
    unsigned char* CopyNarrowText(const char16_t* text, size_t length);
    // A pooled copy of the first `length` bytes of a text kept one byte a unit, with a
    // zero byte ending it.
    unsigned char* CopyNarrowText(const unsigned char* text, size_t length);
    void FreeNarrowText(unsigned char* text);
    // A pooled UTF-16 copy of a text kept one byte a unit (each byte one unit).
    char16_t* WidenNarrowText(const unsigned char* text);

    ZVHeap* heap() const { return heap_; }
    // Bytes of the chunks taken from the heap so far, and of those the bytes cut into
    // cells and texts (freed ones included: they stay with the pool).
    size_t ChunkBytes() const;
    size_t CarvedBytes() const { return ChunkBytes() - cells_.left - texts_.left - leftBehind_; }

private:
    static constexpr size_t kStep = 8;
    static constexpr size_t kLargestCell = 1024;
    static constexpr size_t kFirstChunkBytes = 64 * 1024;
    // 4 MB less the heap's block header, so that the heap's mapping is 4 MB whole.
    static constexpr size_t kLargestChunkBytes = 4 * 1024 * 1024 - 64;
    static constexpr size_t kClasses = kLargestCell / kStep;

#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kTextStep = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr size_t kTextStep = 8;
#else
    static constexpr size_t kTextStep = 2;
#endif
#else
    static constexpr size_t kTextStep = 2;
#endif
    static constexpr size_t kTextClasses = kLargestCell / kTextStep;

    // The unused rest of a chunk cells are cut from; a new chunk when it is too short.
    struct Cursor {
        char* next = nullptr;
        size_t left = 0;
    };
    void* Carve(Cursor& cursor, size_t bytes);
    // Starts the cursor on a new chunk (any cell fits one; the rest of the old one is
    // left behind). Kept out of Carve, which runs for every cell.
    [[gnu::noinline]] void NewChunk(Cursor& cursor);
    static size_t TextCellSize(size_t bytes);
    // A text cell of TextCellSize bytes (not zeroed), and its giving back.
    void* TextCell(size_t size);
    void FreeTextCell(void* cell, size_t size);

    ZVHeap* heap_;
    ZVGroup group_;             // the chunks
    void* free_[kClasses] = {};
    void* freeTexts_[kTextClasses] = {};
    std::vector<std::pair<void*, size_t>> chunks_;   // with their sizes
    Cursor cells_;              // rows, originals and other cells
    Cursor texts_;
    size_t leftBehind_ = 0;     // the ends of chunks too short for the cell that came next
};
