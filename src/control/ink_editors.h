/*
 * Ink edit editors: every ink edit column of a report shares one slot whose editor is
 * the host's ink edit control (platform/ink_edit.h), set up for the column on each
 * binding and for the column and row on each move of the current item. Where the
 * system has no ink support the column edits in a plain edit instead.
 */
#pragma once
#include <cstdint>

struct TFColumnRecord;
struct TFReportRecord;

// Binds an ink edit column to the shared ink slot, making the ink editor on first
// use (a window-less report binds the slot without one). False when the ink editor
// cannot be made: the column has then become a plain edit column, to be bound as one.
bool tfSetUpInkEdit(TFReportRecord* record, TFColumnRecord* column);
// Sets the shared ink editor up for an ink column and the row (0-based) it now
// edits: its styles, lock, background, direction, recognition and ink settings.
// Nothing for another column or without a current ink editor.
void tfApplyInkEditSettings(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
