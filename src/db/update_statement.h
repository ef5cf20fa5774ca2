/*
 * The generated statements of an update: one DELETE, INSERT or UPDATE per row, built
 * from the table's update settings, with every value written either as a literal in
 * the database's syntax or as a bound parameter, then sent (update_send.h).
 */
#pragma once
#include <cstdint>
#include <string>

struct TFBoundValue;
struct TFUpdateContext;
struct TFTableColumn;
class TFDataBuffer;

// Gets the transaction (the host's, or one connected and begun here), reads the
// interface's answers about literals and binding, and quotes the table and column
// names. False when no transaction could be had (already reported) or, with the
// interface's error in the transaction, when a name is not a valid SQL name.
bool tfUpdatePrepare(TFUpdateContext* ctx);

// Build and send one row's statement (rows of one shape after the first take the text
// built for it and bind only their values): TF_ROW_DONE (also when nothing had to be sent
// or the statement event skipped it) or TF_ROW_FAILED, the reason being in the
// interface record's error code and text.
int tfSqlDelete(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);
int tfSqlInsert(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);
int tfSqlUpdate(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row);

// Appends one value of the row (its original when asked and kept), as a parameter
// marker when the context binds and binding is allowed; false when it cannot be
// written (a date the interface refuses, a number that is not finite).
bool tfAppendSqlValue(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, uint32_t column, bool original,
                      bool allowBind);
// Adds one parameter of the column's type holding value (null when value is null) to
// the context's bound values; the caller writes its marker.
void tfBindValue(TFUpdateContext* ctx, const TFTableColumn& col, const void* value);
// Fills b with the column's value (null when value is null) as the interface takes a
// value, bound or written as a literal; b's entry points into b itself.
void tfBoundValueOf(TFBoundValue& b, const TFTableColumn& col, const void* value);

// The column part of a database name as it is written ("emp.name" gives "name",
// "t.\"Id\"" gives "\"Id\"", a dot inside quotes kept), for zvshrDbiQuoteName.
std::u16string tfColumnNamePart(const char16_t* name);
