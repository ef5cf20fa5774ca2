/*
 * The parser of a layout object's "band=" value: the band the object is placed in.
 * Object blocks of a definition and the objects a Modify creates read it alike; and
 * the header band of a number, which the bracket form names.
 */
#pragma once
#include <cstdint>
#include <string_view>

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

// A group band's name as every reader takes it: "header." or "trailer." in any case,
// then the group level in decimal digits (from 1, within a signed 32-bit number), and
// what follows a "." after it (a property path; empty when the name ends with the
// level).
struct TFGroupBandName {
    bool header;
    int32_t level;
    std::u16string_view rest;
};
// The one reader of those names; false for a text that is no such name (another
// word, no digits, a sign, a blank, a level of 0 or beyond the range, anything but
// "." after the digits).
bool tfReadGroupBandName(std::u16string_view text, TFGroupBandName* out);
