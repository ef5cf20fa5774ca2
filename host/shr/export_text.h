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
#include <string>

struct TFDateTime;
struct TFDecimal;

// Room for any of these texts in ASCII characters (what follows a text's end within
// it may be overwritten).
constexpr size_t ZV_EXPORT_TEXT_CHARS = 64;

std::u16string zvshrExportNumberText(double value);
// The same appended to `out`.
void zvshrExportNumberInto(double value, std::u16string& out);
std::u16string zvshrExportDecimalText(const TFDecimal* value);
// By the data writer's kind (data_writer.h): 3 date-time, 4 date, 5 time.
std::u16string zvshrExportDateTimeText(const TFDateTime* value, int32_t kind);
void zvshrExportDateTimeInto(const TFDateTime* value, int32_t kind, std::u16string& out);
// The same texts in ASCII characters at `out`, which has room for
// ZV_EXPORT_TEXT_CHARS; each answers the end of what it wrote. The decimal writes
// nothing for the null decimal.
char* zvshrExportNumberChars(double value, char* out);
char* zvshrExportDecimalChars(const TFDecimal* value, char* out);
char* zvshrExportDateTimeChars(const TFDateTime* value, int32_t kind, char* out);
// The fraction of a second as it follows a time: "" for 0, else "." and the
// microseconds without trailing zeros.
std::u16string zvshrExportFractionText(uint32_t microseconds);
