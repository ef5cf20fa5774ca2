/*
 * The cell pool (see value_pool.h). A freed cell holds the link to the next free cell
 * of its size in its first word. Under AddressSanitizer free cells and the unused part
 * of a chunk are poisoned, so that a use of a freed row or text is still caught
 * although the memory stays with the pool.
 */
#include "rows/value_pool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>

#include "host/shr/wstr.h"

namespace {

size_t roundedSize(size_t bytes) { return bytes == 0 ? 8 : (bytes + 7) & ~size_t(7); }

// The first cell of a free list (not empty), taken off it.
void* popFree(void*& head, size_t size) {
    void* cell = head;
    ASAN_UNPOISON_MEMORY_REGION(cell, size);
    std::memcpy(&head, cell, sizeof(void*));
    return cell;
}

// A freed cell put at the head of its free list.
void pushFree(void*& head, void* cell, size_t size) {
    std::memcpy(cell, &head, sizeof(void*));
    head = cell;
    ASAN_POISON_MEMORY_REGION(cell, size);
}

}  // namespace

TFValuePool::TFValuePool(ZVHeap* heap) : heap_(heap), group_(zvshrPoolNewGroup(heap)) {}

TFValuePool::~TFValuePool() {
    for (auto [chunk, bytes] : chunks_) ASAN_UNPOISON_MEMORY_REGION(chunk, bytes);
    zvshrPoolFreeGroup(heap_, group_);
}

void TFValuePool::NewChunk(Cursor& cursor) {
    const size_t chunkBytes =
        chunks_.empty() ? kFirstChunkBytes : std::min(chunks_.back().second * 2, kLargestChunkBytes);
    chunks_.reserve(chunks_.size() + 1);
    void* chunk = zvshrPoolAlloc(heap_, chunkBytes, group_);
    chunks_.emplace_back(chunk, chunkBytes);
    ASAN_POISON_MEMORY_REGION(chunk, chunkBytes);
    leftBehind_ += cursor.left;
    cursor.next = static_cast<char*>(chunk);
    cursor.left = chunkBytes;
}

void* TFValuePool::Carve(Cursor& cursor, size_t bytes) {
    if (cursor.left < bytes) NewChunk(cursor);
    void* cell = cursor.next;
    cursor.next += bytes;
    cursor.left -= bytes;
    ASAN_UNPOISON_MEMORY_REGION(cell, bytes);
    // A fresh chunk comes zero-filled from the heap.
    return cell;
}

void* TFValuePool::Alloc(size_t bytes) {
    size_t size = roundedSize(bytes);
    if (size > kLargestCell) return zvshrPoolAlloc(heap_, size, 0);
    void*& head = free_[size / kStep - 1];
    if (!head) return Carve(cells_, size);
    void* cell = popFree(head, size);
    std::memset(cell, 0, size);
    return cell;
}

void TFValuePool::Free(void* cell, size_t bytes) {
    if (!cell) return;
    size_t size = roundedSize(bytes);
    if (size > kLargestCell) {
        zvshrPoolFree(heap_, cell);
        return;
    }
    pushFree(free_[size / kStep - 1], cell, size);
}

size_t TFValuePool::ChunkBytes() const {
    size_t bytes = 0;
    for (const auto& chunk : chunks_) bytes += chunk.second;
    return bytes;
}

size_t TFValuePool::TextCellSize(size_t bytes) {
    return std::max<size_t>((bytes + kTextStep - 1) & ~(kTextStep - 1), sizeof(void*));
}

void* TFValuePool::TextCell(size_t size) {
    if (size > kLargestCell) return zvshrPoolAlloc(heap_, size, 0);
    if (void*& head = freeTexts_[size / kTextStep - 1]) return popFree(head, size);
    return Carve(texts_, size);
}

void TFValuePool::FreeTextCell(void* cell, size_t size) {
    if (size > kLargestCell) {
        zvshrPoolFree(heap_, cell);
        return;
    }
    pushFree(freeTexts_[size / kTextStep - 1], cell, size);
}

char16_t* TFValuePool::CopyText(const char16_t* text) {
    if (!text) return nullptr;
    const size_t bytes = (wcslen(text) + 1) * sizeof(char16_t);
    void* cell = TextCell(TextCellSize(bytes));
    // Nothing past the terminator is read: the cell is not zeroed first.
    std::memcpy(cell, text, bytes);
    return static_cast<char16_t*>(cell);
}

void TFValuePool::FreeText(char16_t* text) {
    if (!text) return;
    FreeTextCell(text, TextCellSize((wcslen(text) + 1) * sizeof(char16_t)));
}

unsigned char* TFValuePool::CopyNarrowText(const char16_t* text, size_t length) {
    auto* cell = static_cast<unsigned char*>(TextCell(TextCellSize(length + 1)));
    for (size_t i = 0; i < length; ++i) cell[i] = static_cast<unsigned char>(text[i]);
    cell[length] = 0;
    return cell;
}

unsigned char* TFValuePool::CopyNarrowText(const unsigned char* text, size_t length) {
    auto* cell = static_cast<unsigned char*>(TextCell(TextCellSize(length + 1)));
    std::memcpy(cell, text, length);
    cell[length] = 0;
    return cell;
}

void TFValuePool::FreeNarrowText(unsigned char* text) {
    if (!text) return;
    FreeTextCell(text, TextCellSize(std::strlen(reinterpret_cast<const char*>(text)) + 1));
}

char16_t* TFValuePool::WidenNarrowText(const unsigned char* text) {
    const size_t length = std::strlen(reinterpret_cast<const char*>(text));
    auto* cell = static_cast<char16_t*>(TextCell(TextCellSize((length + 1) * sizeof(char16_t))));
    for (size_t i = 0; i <= length; ++i) cell[i] = char16_t(text[i]);
    return cell;
}
