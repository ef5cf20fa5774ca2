/*
 * The row version of a table with a timestamp column, brought back after the update
 * wrote the row: the server changes the version with every write, and the next
 * update of the row compares with it, so the report must hold the server's new text
 * or that update would be taken for a change by someone else.
 */
#pragma once
#include <cstdint>

struct TFUpdateContext;
class TFDataBuffer;

// After a sent UPDATE that passed its rows-touched check: asks the interface for the
// row's new version and, when it has none to give, reads it back with
// tfUpdateReselectTimestamp. The version becomes the timestamp item's value of the
// buffer's row (from 0). True when the table has no timestamp column or the version
// was stored; false, with the error in the interface record, otherwise.
bool tfUpdateNewTimestamp(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);

// Reads the row's version back on the update's transaction (so it sees the row the
// update has just written) by the current values of its key columns, written as
// literals, and stores it as tfUpdateNewTimestamp does. True when the table has no
// timestamp column or the version was stored; false, with the error in the interface
// record, when the select failed or found no row.
bool tfUpdateReselectTimestamp(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);
