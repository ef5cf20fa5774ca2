/*
 * Conversions between the back ends' cells and the interface's value forms: fetched
 * cells into result-column buffers by interface type, bind entries into parameters,
 * and the ISO text forms in which both back ends exchange dates and times.
 */
#pragma once
#include <string>
#include <string_view>

#include "host/db/backend.h"

// Kinds of a date-time text.
enum class ZVDbiTimeKind { Date, Time, DateTime };

// Reads a date, time or datetime text as a back end gives it ("YYYY-MM-DD",
// "HH:MM:SS[.ffffff]", "YYYY-MM-DD[ T]HH:MM:SS[.ffffff]", a UTC zone suffix "Z", "+00"
// or "+00:00" allowed) with the host's reader (zvshrParseDateTime of the kind: a date
// drops a time after it, a time a date before it, a datetime without a time is at
// midnight). Fraction digits past microseconds are dropped.
bool zvdbiParseDateTime(std::string_view text, ZVDbiTimeKind kind, TFDateTime* out);
// The ISO text of the parts the kind holds ("YYYY-MM-DD HH:MM:SS", a fraction only when
// the microseconds are not 0). False when the needed part is null or out of range.
bool zvdbiIsoText(const TFDateTime& value, ZVDbiTimeKind kind, std::string& out);
// The kind a record stands for: no time part a date, no date part a time.
ZVDbiTimeKind zvdbiKindOf(const TFDateTime& value);
// The kind of an interface date, time or datetime type (a column's or a bind
// entry's: both number them alike).
ZVDbiTimeKind zvdbiKindOfType(int type);

// Stores a cell into the column's value block by its interface type; false with a
// message when it does not fit the type (a 64-bit value into a 32-bit long, a text that
// is no number or date) or a text does not fit the buffer (it is never cut).
bool zvdbiStoreCell(const ZVDbiCell& cell, ZVDbiResultColumn& column, std::string& error);

// The one decimal-to-SQL conversion, for a decimal's literal and for its bound value
// alike: the text of a decimal that is not null ("-12.50"); false with a message for
// one that has no text (more places than a decimal carries).
bool zvdbiDecimalText(const TFDecimal& value, std::string& out, std::string& error);

// A bind entry as a parameter; false with a message for an unknown bind type or a
// value that has no SQL form (a decimal as zvdbiDecimalText refuses it).
bool zvdbiParamFromBind(const ZVDbiBind& bind, ZVDbiParam& out, std::string& error);
// The value of a whole-number bind entry (ZV_DBI_BIND_LONG read signed,
// ZV_DBI_BIND_ULONG unsigned) that is not null.
int64_t zvdbiWholeNumber(const ZVDbiBind& bind);

// Interface type and column type of an SQL type name as declared (SQLite's rules);
// sets type, columnType, length and places of info. An empty name sets nothing.
void zvdbiTypeFromDeclared(std::string_view declared, ZVDbiColumnInfo& info);

// Interface type and column type of a wanted type (dbi.h) of a fetched kind (text,
// number, decimal with its places, date, time, datetime, real, long, ulong); a type
// code of no such kind sets nothing.
void zvdbiTypeFromWanted(const ZVDbiWantedType& wanted, ZVDbiColumnInfo& info);

// The buffer bytes a text-typed result column needs for the cell (its UTF-16 text or
// hexadecimal digits, with the terminator); 0 for a null.
int32_t zvdbiTextBufferBytes(const ZVDbiCell& cell, const ZVDbiResultColumn& column);
// The UTF-16 code units of a UTF-8 text.
size_t zvdbiUtf16Length(const char* text, size_t size);

// UTF-8 into UTF-16 in a buffer of capacity code units (terminated, cut to fit);
// answers the code units written.
size_t zvdbiUtf8ToUtf16(const char* text, size_t size, char16_t* out, size_t capacity);
std::string zvdbiUtf8(std::u16string_view text);
std::u16string zvdbiUtf16(std::string_view text);
