/*
 * Moving a layout object between bands and in the drawing order of its band.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Moves the named object into the band the text names ("detail", "header[2]",
// "trailer.1" ...; any other name or none keeps its band), at the end of the band's
// list (drawn in front) when toFront is nonzero, else at its start. Answers 0; -5 for
// a nested child or a name that names no object.
int16_t tfPositionObject(TFReportRecord* record, const char16_t* name, const char16_t* band, int32_t toFront);
