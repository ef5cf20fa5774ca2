/*
 * The text of the current item's editor: the item's value loaded into it by edit
 * style, the edited text read back as the item's data text (what acceptance takes),
 * its length, the text limit and the first selection of a freshly loaded editor, and
 * whether Enter stays in the editor as a new line. A window-less report has no
 * editor windows; its current slot's pending text stands for the editor's content.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFEditorSlot;
struct TFReportRecord;

// Puts a text for the current item (null: the null value) into the current editor;
// an edit mask reads it as a value of the column's type (one that does not read is
// the null value).
void tfLoadEditorText(TFReportRecord* record, const char16_t* text);
// Puts the current item's own value into the current editor.
void tfLoadItemIntoEditor(TFReportRecord* record);
// The editor's content as the item's data text, on the report heap (the caller frees
// it with zvshrPoolFree), or null for the null value or without a current column.
char16_t* tfGetEditText(TFReportRecord* record);
// The text limit of the current editor, for the styles that type text.
void tfSetEditLimit(TFReportRecord* record, uint16_t limit);
// The selection a freshly loaded editor starts with.
void tfSetInitialSelection(TFReportRecord* record);
// 1 when Enter is to stay in the editor as a new line, else 0.
int tfWantsReturn(TFReportRecord* record);
// The whole text of an editor window.
std::u16string tfWindowText(HWND window);
// Whether the report's editor is a window (false: the pending texts of its slots).
bool tfEditorsHaveWindows(const TFReportRecord* record);
