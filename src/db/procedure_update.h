/*
 * Sending one row of an update as a call of the stored procedure the table block
 * names for the operation, instead of a generated statement: the arguments are taken
 * from the method's argument list and bound, the call runs on the update's
 * transaction, and the procedure's output arguments come back into the row.
 */
#pragma once
#include <cstdint>

struct TFUpdateContext;
struct TFUpdateMethod;
class TFDataBuffer;

// Calls method for the row (kind 'D', 'I' or 'U') and writes its output arguments back
// into the row. Answers TF_ROW_DONE when the call went through or the statement event
// skipped it, TF_ROW_FAILED when the event stopped it, the interface has no
// procedures, an argument cannot be given, the call failed or touched no row, or an
// output could not be stored; the reason is in the interface record's error code and
// text.
int tfSpUpdateRow(TFUpdateContext* ctx, const TFUpdateMethod* method, TFDataBuffer* buffer, uint32_t row, char kind);
