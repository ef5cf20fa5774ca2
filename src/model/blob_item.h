/*
 * The blob item: the value of a table-blob column in a row. The object's data are
 * kept in a temporary file of the item's own; the item also holds the host's
 * container of the object, where its row lies, the rectangle of its last paint and
 * its state. Rows carry the item in their value slot when they move between the
 * primary, delete and filter buffers.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

struct TFReportRecord;

// The item's flags.
enum : uint16_t {
    TF_BLOBF_KEPT_LOADED = 0x08,   // fetched or opened: the object stays loaded after drawing
    TF_BLOBF_BUSY = 0x10,          // being painted or loaded: change notifications do not repaint
    TF_BLOBF_SAVED = 0x20,         // the file holds the object's data (only such items are painted)
    TF_BLOBF_CHANGED = 0x80,       // written to the database at the next update
};

// Zero-filled on the report's heap when made.
struct TFBlobItem {
    TFReportRecord* record;
    uint32_t container;   // the host's container, 0 for none
    int32_t row;          // in its buffer, from 0
    char16_t* file;       // on the report's heap; the object's data
    int16_t column;       // from 1
    uint16_t buffer;      // 0 primary, 1 delete, 2 filter
    RECT rect;            // client coordinates of the last paint
    uint16_t flags;
};

// The bytes of the item's file; false when it has no file or the file cannot be
// read whole (an empty file reads as no bytes).
bool tfBlobItemBytes(const TFBlobItem* item, std::vector<uint8_t>* bytes);
