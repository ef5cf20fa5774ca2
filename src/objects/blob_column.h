/*
 * What the two objects that present a blob column share (the table blob and the ink
 * picture): the check that their id names a blob column of the report's table, the
 * column's presenting object, and the table and key clause strings read, described
 * and written escaped.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/text_buffer.h"

struct TFParseContext;
struct TFModifyContext;
struct TFReportRecord;
struct TFObjectRecord;
struct TFTableColumn;

// Column `id` of the report's table when it holds large binary values (type 7 or 8);
// null without a table, for a number out of range or another type.
TFTableColumn* tfBlobColumnOf(TFReportRecord* record, uint16_t id);

// The kind of the object that presents a blob column (TF_OBJ_TABLEBLOB or
// TF_OBJ_INKPIC), or 0 for a column of another type or shown by neither: only the
// items of such columns carry blob data.
uint16_t tfBlobPresenterKind(const TFTableColumn& column);

// The end of a presenting object's compile. When every required attribute was read
// (`complete`) and column `columnId` holds blobs, the object is linked and becomes
// the column's presenter: 0, `*out` the object. Otherwise its name, the `owned`
// strings and the record itself are freed: 1.
int tfLinkBlobPresenter(TFParseContext* ctx, void* record, TFObjectRecord* header, uint16_t columnId,
                        bool complete, std::initializer_list<void*> owned, TFObjectRecord** out);

// Clears the column's presenting object when it is the removed object.
void tfBlobPresenterRemoved(TFReportRecord* record, TFObjectRecord* object);

// The next string token of a Modify replaces the stored string: 0, or 1 without one.
int tfModifyStoredString(TFModifyContext& ctx, char16_t** slot);

// name="escaped text" and a blank, the text empty when there is none.
void tfWriteStoredString(TFTextBuffer* out, const char16_t* name, const char16_t* text);
// The text escaped for definition text.
void tfDescribeStoredString(TFTextBuffer* answer, const char16_t* text);
