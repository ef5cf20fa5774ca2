/*
 * Describe and Modify of a band's attributes (color, height, height.autosize,
 * pointer, text), shared by the report's bands.
 */
#pragma once
#include "model/band_keywords.h"

struct TFBandRecord;
struct TFDescribeContext;
struct TFModifyContext;

// Appends the attribute's answer: 1, or -1 when the band's table lacks it.
int tfDescribeBandAttribute(TFBandRecord* band, TFBandTable table, TFDescribeContext& ctx, const char16_t* attribute);

// Reads "=" and the value from the request and changes the attribute: 1 done, 0 for
// a missing "=" or a value that cannot be read or used (a negative height included),
// -1 when the band's table lacks the attribute. A failure changes nothing.
int tfModifyBandAttribute(TFBandRecord* band, TFBandTable table, TFModifyContext& ctx, const char16_t* attribute);
