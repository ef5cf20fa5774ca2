/*
 * The ink item: the value of an ink picture's column in a row. It holds the row's
 * ink (in memory up to 10,240 bytes, past that in a private temporary file of its
 * own), the file of its background picture, the report's shared ink container,
 * where its row lies, the rectangle and drawing cache of its last paint and its
 * state. Rows carry the item in their value slot when they move between the
 * primary, delete and filter buffers; the ink site manager (src/com) makes, fills
 * and frees it.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

struct TFReportRecord;

// Ink of more bytes than these is kept in the item's data file.
constexpr uint32_t TF_INK_IN_MEMORY = 10240;

// The item's flags.
enum : uint16_t {
    TF_INKF_BUSY = 0x10,      // being painted
    TF_INKF_CHANGED = 0x80,   // the ink is written to the database at the next update
};

// Zero-filled on the report's heap when made; the texts and the block on the same
// heap.
struct TFInkItem {
    TFReportRecord* record;
    uint32_t container;          // the column's shared ink container, 0 for none
    int32_t row;                 // in its buffer, from 0; renewed by each paint
    int16_t column;              // from 1
    uint16_t buffer;             // 0 primary, 1 delete, 2 filter
    RECT rect;                   // client coordinates of the last paint
    uint32_t dataInFile;         // the ink lies in dataFile, not in inkData
    char16_t* dataFile;          // or null
    void* inkData;               // {u32 n, n bytes}, or null for none
    char16_t* backgroundFile;    // the background picture, or null for none
    uint32_t cache[3];           // the ink container's drawing cache
    uint16_t flags;
};

// The ink containers made for a report, oldest first.
struct TFInkContainers {
    std::vector<uint32_t> handles;
};

// The item's ink, from memory or its data file; false when the file cannot be read
// whole (no ink reads as no bytes).
bool tfInkItemBytes(const TFInkItem* item, std::vector<uint8_t>* bytes);
// The bytes of the item's background file; false when it cannot be read (no
// background reads as no bytes).
bool tfInkBackgroundBytes(const TFInkItem* item, std::vector<uint8_t>* bytes);
