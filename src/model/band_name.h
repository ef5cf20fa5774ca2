/*
 * The parser of a layout object's "band=" value: the band the object is placed in.
 * Object blocks of a definition and the objects a Modify creates read it alike; and
 * the header band of a number, which the bracket form names.
 */
#pragma once
#include <cstdint>

struct TFParseContext;
struct TFBandRecord;
struct TFReportRecord;

// Reads the band name (any case): "detail", "header", "footer", "summary",
// "background" and "foreground" (both made on first use, and announced to the report
// object when it exists), "header.N" and "trailer.N" (the header and trailer band of
// group level N: the level as written while compiling, else the group with index
// N - 1, which is the same group), or "header[N]": the header band numbered N.
// An operator other than "[" after the word is taken and ignored. Answers the band,
// or null with *err set to 1 when no band matches or the text is malformed.
TFBandRecord* tfParseBandName(TFParseContext* ctx, int* err);
// The band a whole text names in the same words, outside a compile (groups counted
// from 1, "header[N]" without blanks); null when it names none.
TFBandRecord* tfBandOfName(TFReportRecord* record, const char16_t* text);
// The header band numbered n ("header[n]"; the first is 1), or null.
TFBandRecord* tfFindBandByNumber(const TFReportRecord* record, int32_t n);
