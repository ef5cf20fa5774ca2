/*
 * The named readers of date and time texts: one for each road a text takes into a
 * date, time or datetime value, each built over the parsers of datetime.h with the
 * one fallback chain written beside it, so that a text one road takes is not refused
 * by the next. Each reads `text` as the parse kind (ZV_DATETIME_KIND_*) and answers
 * ZV_DATETIME_OK with *out filled, or ZV_DATETIME_REFUSED with *out as it was.
 *
 * The chains:
 * - user text: the canonical forms (zvshrParseDateTime), then the forms a person
 *   types (zvshrParseDateTimeEx, mode 1: the numeric date in the regional short-date
 *   order, two-digit years, month and day names, 12-hour times);
 * - program text: the canonical forms, then the same free forms with numeric dates
 *   read year first only (zvshrParseDateTimeEx, mode 0), so that what a definition or
 *   a command line holds reads the same whatever the regional settings.
 */
#pragma once

#include "host/shr/datetime.h"

// User text: typed into the editor or taken as typed (a column's accepted text).
int zvshrReadTypedDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: the data values of a code table (a column's values list, an edit mask's
// code table).
int zvshrReadCodeTableDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a column's initial value.
int zvshrReadInitialValueDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a retrieval argument given as text.
int zvshrReadArgumentDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a value of a query-mode criterion.
int zvshrReadCriteriaDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a text cell of a host data array.
int zvshrReadDataArrayDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a report item set from a text (the item setters given a string).
int zvshrReadReportItemDateTime(TFDateTime* out, const char16_t* text, int kind);
// User text: a date literal or a text converted by an expression.
int zvshrReadExpressionDateTime(TFDateTime* out, const char16_t* text, int kind);
// Program text: a value of a definition's data( block.
int zvshrReadDataBlockDateTime(TFDateTime* out, const char16_t* text, int kind);
// Program text: a value the host program is given on its command line.
int zvshrReadHostProgramDateTime(TFDateTime* out, const char16_t* text, int kind);
