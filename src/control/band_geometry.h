/*
 * The geometry of the report's header bands in pixels of the screen (each band
 * counts its height plus 1; a band that sizes itself counts its current height), and
 * the bracket number of a band name.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFReportRecord;

// All the header bands together (16-bit).
int16_t tfGetBandsTotalHeight(const TFReportRecord* record);
// The header bands before the band (all of them when it is no header band).
int32_t tfGetBandTop(const TFReportRecord* record, const TFBandRecord* band);
// The header bands after the band; 0 when it is the last or no header band.
int32_t tfGetBandsBelowHeight(const TFReportRecord* record, const TFBandRecord* band);
// The decimal number between "[" and a later "]" into *n, answering 1; else *n = 0
// and 0. The text is not changed.
int tfParseBracketIndex(const char16_t* text, int32_t* n);
