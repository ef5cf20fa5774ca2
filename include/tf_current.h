/*
 * The current item, finding rows and moving rows and objects at the exported
 * interface. Rows and columns count from 1; buffer 0 is the primary buffer, 1 the
 * delete buffer, 2 the filter buffer. A window without a report answers -5 in the
 * export's width.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct POINT;
struct ZVVMObject;

// The current row and column (0 without a current column): 0, or -3 without rows,
// without column objects in the tab order or for a nested child.
TF_EXPORT int16_t tfGetCurrentRowCol(HWND__* window, int32_t* row, int32_t* column);
// The current column's number, or with wantName a pointer to its name (the report's
// own text); 0 without rows or a current column.
TF_EXPORT intptr_t tfGetCurrentCol(HWND__* window, int32_t wantName);
// Makes the row's item of the column current through its editor: the pending text is
// accepted first (a refusal keeps the item), then the editor shows the new item.
// Column 0 (or a report without a tab order) moves the row only. 0, -1 for a row
// outside 1..row count or when the move could not finish (the pending text or the
// row change was refused: the item stays where it was), -2 for a column out of
// range, -3 for a nested child or a crosstab, -4 when the column has no object in
// the tab order.
TF_EXPORT int16_t tfSetCurrentRowCol(HWND__* window, int32_t row, int32_t column);
// Puts the text into the current item's editor as if typed (it counts as changed
// until accepted, message 0x53A): 0, or -3 without a current item.
TF_EXPORT int16_t tfSetCurrentText(HWND__* window, const char16_t* text);
// Copies the current editor's text, as the item's data text, into the buffer of
// length characters (ended by a 0): 0, -3 without a current item, -6 for the null
// value, -5 without a buffer.
TF_EXPORT int32_t tfGetCurrentText(HWND__* window, char16_t* buffer, int32_t length);
// The length of that text (-3 without a current item, -6 for the null value).
TF_EXPORT int32_t tfGetCurrentTextLength(HWND__* window);
// The first row from start toward end (down when start > end) for which the
// expression holds; 0 when none does, -5 when the expression does not compile.
TF_EXPORT int32_t tfFind(HWND__* window, const char16_t* expression, int32_t start, int32_t end);
// From the row down, the first row that starts a group of a level from 1 to level;
// 0 when none does.
TF_EXPORT int32_t tfFindGroupChange(HWND__* window, int32_t row, int32_t level);
// The first modified row of the buffer after the row (0: from the first); 0 when none.
TF_EXPORT int32_t tfGetNextModifiedRow(HWND__* window, int32_t after, int32_t buffer);
// Moves the named object into the band the text names ("detail", "header[2]",
// "trailer.1" ...), in front of the band's other objects when toFront is nonzero.
TF_EXPORT int16_t tfPosition(HWND__* window, const char16_t* name, const char16_t* band, int32_t toFront);
// Recalculates the groups and the values computed over rows, and repaints: 0, -5
// for a rich-text report.
TF_EXPORT int16_t tfGroupCalc(HWND__* window);
// Frees rows first to last of the buffer (they are not kept for the update).
TF_EXPORT int16_t tfRowsDiscard(HWND__* window, int32_t first, int32_t last, int32_t buffer);
// Moves (mode bit 0) or copies (bit 1) rows first to last of the buffer before the
// target row of the target window's buffer: 0, or -5 on any refusal, also when the
// target window has no report.
TF_EXPORT int16_t tfRowsMove(HWND__* window, int32_t first, int32_t last, int32_t buffer, HWND__* target,
                             int32_t targetRow, int32_t targetBuffer, int32_t mode);
// The band under the mouse pointer and the row under it (from 1; 0 for none), as
// "detail\t7", "header\t0", "header[2]\t1", "header.1\t3" ("tree.level.1" in a
// tree report), "trailer.1\t4", "footer", "summary", "background" or "foreground",
// cut to capacity - 1 characters and terminated: 1, -5 without a report or buffer.
TF_EXPORT int32_t tfGetBandUnderMouse(HWND__* window, char16_t* buffer, int32_t capacity);
// The name of the object under the mouse pointer and the row, as "salary_obj\t3",
// cut the same way; an empty text when no object is there: 1, -5 as above.
TF_EXPORT int32_t tfGetObjectUnderMouse(HWND__* window, char16_t* buffer, int32_t capacity);

// The row (from 1) and the column of the column object at the client point; both 0
// first: 1 when a row is there, else 0 (also without a report).
TF_EXPORT int32_t tfGetRowColUnderPoint(HWND__* window, int32_t x, int32_t y, int32_t* row, int32_t* column);
// 1 unless the client point lies on an editable item of a row; 0 without a report.
TF_EXPORT int32_t tfIsPointOutsideEditCol(HWND__* window, int32_t x, int32_t y);
// The client point made relative to the named object's top left corner for the row
// (from 1, held to the rows): 0; -6 for no such object, -5 without a point or name.
TF_EXPORT int16_t tfClientToObject(HWND__* window, const char16_t* name, POINT* point, int32_t row);
// The property object of what lies at the client point (the report when no object
// does) and the row there (from 1, 0 none) for a drag the host runs: 0; -5 without
// the outs or a report.
TF_EXPORT int16_t tfDragObjectCreate(HWND__* window, int32_t x, int32_t y, ZVVMObject** object, int32_t* row);
// Lets go of a drag object tfDragObjectCreate made (null: nothing): 0.
TF_EXPORT int16_t tfDragObjectDestroy(HWND__* window, ZVVMObject* object);
// From the row and column given (each an in/out word, rows and columns from 1), the
// next item of the primary (0) or filter (2) buffer that its column object requires
// and that holds no value: its row, column and column object's name (`name` holds a
// column name); 0, 0 and an empty name when there is none. With updatableOnly only
// changed rows and updatable columns count. 0; -5 without a report or a pointer.
TF_EXPORT int16_t tfFindRequired(HWND__* window, int32_t buffer, int32_t* row, int32_t* column, char16_t* name,
                                 int32_t updatableOnly);
// Gives rows first to last (from 1) a detail height of their own in report units: 0;
// -1 for a bad range, -5 when the detail band sizes itself or without a report.
TF_EXPORT int16_t tfSetDetailHeight(HWND__* window, int32_t first, int32_t last, int32_t height);
// The secondary window's report shows this report's rows: 0; -5 when the secondary
// has no report, is this report, or the columns differ.
TF_EXPORT int16_t tfShareData(HWND__* window, HWND__* secondary);
// Ends every sharing of rows the report takes part in: 0.
TF_EXPORT int16_t tfShareDataOff(HWND__* window);
