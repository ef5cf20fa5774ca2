/*
 * The change blob: the changed rows of a report's three buffers, with their statuses
 * and original values, as one block of big-endian bytes (byte_blob.h) that another
 * report of the same columns, in this process or another, merges into its buffers as
 * if the edits had been made there.
 *
 * Block layout: the text "Zelvantorium ChangeBlob", a version text, the descriptor
 * count, 17 and 4 for slot 0, one type code per column, then the sections "DATA",
 * "DELETE" and "FILTER", each a row count and its row records; 10 bytes of padding
 * end the block. A row record is status u16, identifier u32 twice, change count u32,
 * a spare u32 0, then either the deletion mark 5 (status 0x0800) or one item per
 * column: a null flag, the value, an original marker (2 the original follows, 3 it
 * is null, 4 none is kept) and the original. A blob column carries its items only when
 * a table blob or an ink picture shows it: a presence byte (0 data, 1 none), L (the
 * byte count + 4, 0xFFFFFFFF for none), then the byte count little-endian, the bytes
 * and a spare byte.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFTableBlock;

// Answers of the apply.
enum : int32_t {
    TF_CHANGES_OK = 0,
    TF_CHANGES_BAD = -1,        // a size of 0, a wrong text, a read past the end, a value out of range,
                                // a value the large-value file refused
    TF_CHANGES_COLUMNS = -3,    // the columns do not match the report's
    TF_CHANGES_NO_BLOCK = -5,
};

// Writes the rows of the three buffers that carry a status (every row of the delete
// buffer) into a block of the report's heap: answers its size (the meaningful bytes
// and 10 of padding) with *block and *rowCount, or -1 with a null block and 0 rows
// when no row changed or the block would pass 2 GiB - 1 bytes. The block goes back
// with tfFreeChangeBlock.
int32_t tfBuildChangeBlob(TFReportRecord* record, void** block, int32_t* rowCount);

// Merges a block made by tfBuildChangeBlob: rows are found by identifier in the three
// buffers (none are searched when the report has no rows), take the values and
// originals the block carries and move to the buffer of their section; rows not found
// are added. The whole block is read and checked first, and a value the large-value
// file refuses while merging undoes the merge: any failure answers its code with
// nothing changed. Then the rows are sorted, filtered and grouped again.
int32_t tfApplyChangeBlob(TFReportRecord* record, const void* block, uint32_t size);

// Gives a block of tfBuildChangeBlob back to the report's heap.
void tfFreeChangeBlock(TFReportRecord* record, void* block);

