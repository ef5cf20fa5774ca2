/*
 * A report's whole state in one memory block: its definition, file information and
 * the rows of its three buffers with their row headers (status, identifier, change
 * count) and original values, as a report file in a storage of the engine's own
 * layout, flattened into a block; and a report made again from such a block.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/storage.h"

class TFTabulaform;
struct TFHostObject;
struct TFReportRecord;

// Saves the report into a new block on its heap (`*block`; the caller frees it with
// zvshrPoolFree on the report's heap) and answers the block's size; `*saveResult`
// gets the save's answer, the primary row count. -1, with the outs null and 0, when
// the report cannot be saved.
int64_t tfSaveToMemoryBlock(TFTabulaform* report, void** block, int32_t* saveResult);

// A new report (`*out`) from the `size` bytes of such a block, with the host object;
// `*storage` is the storage the block was opened into, which holds the rows: the new
// report keeps it (a reference the report gives back when it goes; the caller does
// not release it) and loads the rows from it with tfLoadDataStorage and the full state.
// Answers, against the old report (which may be null): 1 when it has the same column
// types (datetime and date count as one) and the same processing style, and the new
// report then takes over its current row and column and its control style; 2 when the
// columns or the styles differ; 3 without an old report, or when the styles differ and
// the new report is a composite one. -1, with the outs null, when the block holds no
// report.
int32_t tfLoadFromMemoryBlock(TFReportRecord* old, const void* block, TFHostObject* host, size_t size,
                              TFReportRecord** out, IStorage** storage);
