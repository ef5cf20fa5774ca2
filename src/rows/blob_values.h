/*
 * The bytes of a blob column's value, whichever form the value takes: a table-blob
 * column's value is a blob item holding its object's data in a file of its own
 * (model/blob_item.h), an ink picture's a block {u32 n, n bytes, a spare zero}.
 * Report files and change blobs carry the bytes alone.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFReportRecord;

// The value's bytes; false when the item's file cannot be read.
bool tfBlobValueBytes(TFReportRecord* record, uint32_t column, const void* value, std::vector<uint8_t>* bytes);
// A new value of the column holding the bytes, for the row (from 0) of the buffer;
// null when no item file could be made for them.
void* tfBlobValueFromBytes(TFReportRecord* record, uint32_t column, int32_t row, uint16_t buffer,
                           const uint8_t* bytes, uint32_t count);
