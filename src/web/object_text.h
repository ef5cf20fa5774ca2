/*
 * The text a layout object shows in a row, as the text outputs write it: a text's
 * or a button's text, a computed field through its format, a column's value through
 * its display format, edit mask or code table. Other kinds show no text.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFAttrReport;
struct TFObjectRecord;
struct TFReportRecord;

// The object's text in the 0-based row of the primary buffer; `attrs` evaluates for
// the report's current row, which the caller set to `row`.
std::u16string tfObjectRowText(TFReportRecord* record, TFAttrReport* attrs, TFObjectRecord* object, int32_t row);

// Whether a computed field shows a picture: its expression is a picture expression
// or gives a picture, its text naming the picture's file.
bool tfIsPictureCompute(const TFObjectRecord* object);
