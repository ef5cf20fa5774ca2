/*
 * The texts of saved values, locale-free, as every data format and the text data
 * renderer write them: a number the shortest text that reads back the same double
 * (in plain digits from 0.00001 to below 1e16, with an exponent outside),
 * a decimal with all its digits, "." always; a date "yyyy-mm-dd", a time
 * "hh:mm:ss", a date-time both separated by a blank, each time followed by the
 * fraction of its second when there is one (".12" for 120000 microseconds).
 */
#pragma once
#include <cstdint>
#include <cstddef>

struct TFDateTime;
struct TFDecimal;

// Room for any of these texts in ASCII characters (what follows a text's end within
// it may be overwritten).
constexpr size_t ZV_EXPORT_TEXT_CHARS = 64;

// The texts in ASCII characters at `out`, which has room for ZV_EXPORT_TEXT_CHARS;
// each answers the end of what it wrote. The decimal writes nothing for the null
// decimal; the date-time writes by the data writer's kind (data_writer.h): 3
// date-time, 4 date, 5 time.
char* zvshrExportNumberChars(double value, char* out);
char* zvshrExportDecimalChars(const TFDecimal* value, char* out);
char* zvshrExportDateTimeChars(const TFDateTime* value, int32_t kind, char* out);
