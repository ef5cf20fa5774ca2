/*
 * The bytes of a blob column's value, whichever form the value takes: a table-blob
 * column's value is a blob item holding its object's data in a file of its own
 * (model/blob_item.h), an ink picture's an ink item holding the ink and the file of
 * its background picture (model/ink_item.h); a blob column shown by neither holds a
 * block {u32 n, n bytes, a spare zero}. Report files and change blobs carry the
 * bytes alone; report files carry an ink's background after it.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFReportRecord;

// The value's bytes (an ink item's ink); false when the item's file cannot be read.
bool tfBlobValueBytes(TFReportRecord* record, uint32_t column, const void* value, std::vector<uint8_t>* bytes);
// The background picture's bytes of an ink item (none for another value); false
// when its file cannot be read.
bool tfBlobValueBackground(TFReportRecord* record, uint32_t column, const void* value, std::vector<uint8_t>* bytes);
// A new value of the column holding the bytes, for the row (from 0) of the buffer,
// and, for an ink picture, the background's (null: none); null when no item file
// could be made for them.
void* tfBlobValueFromBytes(TFReportRecord* record, uint32_t column, int32_t row, uint16_t buffer,
                           const uint8_t* bytes, uint32_t count, const std::vector<uint8_t>* background = nullptr);
