/*
 * The arguments of one stored-procedure call of an update: the bound values taken
 * from the method's argument list for the row being sent (column values, computed
 * fields, expressions, unused placeholders), the result columns that receive the
 * output arguments, and the writing of those outputs back into the row. What an
 * output replaced is remembered so that a failed update can put it back.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "host/db/dbi.h"

struct TFUpdateContext;
struct TFUpdateMethod;
class TFDataBuffer;

// The result column of one output (out or inout) column argument, with its block.
struct TFSpOutput {
    uint16_t argument;             // index into the method's arguments
    ZVDbiResultColumn column;
    std::vector<uint8_t> block;    // indicator prefix and value buffer; column.valueBlock
                                   // is pointed at it by whoever hands the column on
};

// Fills the context's bound values, one per method argument in order, for the row and
// describes the outputs. False, with the interface record's error written, for an
// argument that cannot be given.
bool tfSpBuildArgs(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row,
                   std::vector<TFSpOutput>& outputs);

// Writes the values the call gave back into their columns of the row, without status
// changes (the row and item stay unmodified). False, with the error written and the
// row's items as they were, when a value cannot be stored.
bool tfSpStoreOutArgs(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row,
                      std::vector<TFSpOutput>& outputs);

