/*
 * The row focus indicator of a report: what marks the current row (nothing, a focus
 * rectangle, the library's hand bitmap or a bitmap of the host's) and where.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

enum : uintptr_t { TF_FOCUS_NONE = 0, TF_FOCUS_RECTANGLE = 1, TF_FOCUS_HAND = 2 };

// Sets the indicator: mode 0, 1, 2 or a GDI bitmap handle (or, with a name, the
// name of a bitmap found when it is drawn) at the x offset (-1 counts as 0). A
// bitmap the indicator loaded itself is deleted first. Answers 1; -5 for a nested
// child, or for a mode that is no bitmap handle (the indicator stays as it was).
int16_t tfSetRowFocusIndicator(TFReportRecord* record, int32_t offsetX, uintptr_t mode, const char16_t* name);
// Deletes the bitmap the indicator loaded itself and frees its name.
void tfReleaseRowFocusIndicator(TFReportRecord* record);
