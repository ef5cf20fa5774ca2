/*
 * Sending one generated statement of an update: the statement event, then the text
 * run directly or prepared, bound and executed; the rows-touched check; the identity
 * value an INSERT made on the server and the storing of server-made values.
 */
#pragma once
#include <cstdint>

struct TFUpdateContext;
struct ZVDbiTransaction;
class TFDataBuffer;

// Kinds of statement: 'D', 'I', 'U'.
// Answers TF_ROW_DONE when sent, TF_ROW_SKIPPED when the statement event skipped it,
// TF_ROW_FAILED when the event refused it or the interface failed.
int tfUpdateExecStatement(TFUpdateContext* ctx, char kind);
// A generated UPDATE or DELETE must touch exactly one row: none is message 88, more
// than one (or a count the interface cannot give) message 89, written as the
// interface's error with code -3. True when the check passes.
bool tfUpdateCheckRowCount(TFUpdateContext* ctx);
// After an INSERT: when the table has an identity column whose item is null, asks the
// interface for the value the server gave it and stores it. False on an interface
// error.
bool tfUpdateFetchIdentity(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);
// Stores a value the server made into the item of the buffer's row (from 0): block
// is a value block of the report's heap (null for null), taken as
// TFDataBuffer::SetItem takes it. The value from before is remembered so that a
// failed update gives it back; the row's change count goes up and the site repaints
// the item. False, with the item unchanged, when the value could not be stored.
bool tfUpdateStoreServerValue(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, uint32_t column,
                              void* block);
// Ends the run of rows that reuse one prepared statement.
void tfUpdateEndBatch(TFUpdateContext* ctx);
// Writes an engine-detected failure into the interface record as its error.
void tfUpdateSetEngineError(TFUpdateContext* ctx, int16_t messageId);
// Writes a failure with the given interface code and the text of a message of the
// string table (0: no text) into the interface record.
void tfUpdateSetError(ZVDbiTransaction* t, int32_t code, int16_t messageId);
