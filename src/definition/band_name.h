/*
 * The parser of a layout object's "band=" value: the band the object is placed in.
 */
#pragma once

struct TFParseContext;
struct TFBandRecord;

// Reads the band name: "detail", "header", "footer", "summary", "background",
// "foreground" (both made on first use), "header.N" and "trailer.N" (the header and
// trailer band of group level N, counted from 1 while compiling, else the group with
// index N - 1), or a name with "[N]": the header band numbered N. Answers the band,
// or null with *err set to 1 when no band matches or the text is malformed.
TFBandRecord* tfParseBandName(TFParseContext* ctx, int* err);
