/*
 * The boxes of the graph pages filled with the names of an enumeration, each in
 * its fixed order. Each filler empties the box first; a name the string table
 * lacks is added as an empty entry.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

enum class BGRBoxKind { Combo, List };

// "String" (when strings are allowed), "Number", "Date", "Time", "DateTime".
void BGRFillDataTypes(HWND box, bool withStrings);
// "Title", "Legend", then "Pie Graph Labels" for a pie graph, else the six axis texts.
void BGRFillTextObjects(HWND box, BGRBoxKind kind, bool pie);
// "(None)", "Bottom", "Top", "Left", "Right".
void BGRFillLegendPositions(HWND box);
// "Linear" alone for a pie graph (answers 0), else the three scale types (answers 1).
int32_t BGRFillScaleTypes(HWND box, bool pie);
// "(None)", "Outside", "Inside", "Straddle".
void BGRFillTicStyles(HWND box);
// The one scale value the graph type allows: cumulative for the stacked types,
// percentage for the pies, actual for the others.
void BGRFillScaleValue(HWND box, int32_t graphType);
// "Unsorted", "Ascending", "Descending".
void BGRFillSorts(HWND box);
// "Normal", "Italic", "Bold", "Bold Italic".
void BGRFillFontStyles(HWND box, BGRBoxKind kind);
// The round-to units of an axis of the data type, selected and enabled as the
// axis page shows them: a string axis "Default" (unit 9) and a number axis
// "Units" alone, selected, the box disabled; a date, time or date-time axis its
// calendar units, then "Default" (unit 0), which is selected, the box enabled.
void BGRFillRoundToUnits(HWND box, int32_t dataType);
