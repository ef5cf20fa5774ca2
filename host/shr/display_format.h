/*
 * The host's display formats: a format text ("#,##0.00", "mm/dd/yyyy", "(###) ###-####"
 * ...) is compiled once for a value kind into a block the caller owns, then applied to
 * values many times. The language is described in host/README.md, "Display formats".
 *
 * The compiled block is a run of UTF-16 code units that can be copied as it stands
 * (the engine keeps heap copies of its default formats). It lives in memory only and
 * is never written to a file. A block compiled with a regional-settings context keeps
 * a pointer to it: the context must outlive the block.
 *
 * Capacities of compiled blocks are in code units. Capacities of output texts are in
 * characters excluding the terminator: the output buffer holds capacity + 1 units.
 */
#pragma once
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

struct ZVRegionalSettings;

// Value kinds a format is compiled for.
enum : int {
    ZV_FORMAT_KIND_TEXT = 1,
    ZV_FORMAT_KIND_NUMBER = 2,
    ZV_FORMAT_KIND_DATETIME = 3,
    ZV_FORMAT_KIND_DATE = 4,
    ZV_FORMAT_KIND_TIME = 5,
    ZV_FORMAT_KIND_DECIMAL = 10,
    ZV_FORMAT_KIND_REAL = 11,
    ZV_FORMAT_KIND_LONG = 12,
    ZV_FORMAT_KIND_ULONG = 13,
};

// Modes: the display form, and the edit-mask form (text kinds read "#", "a", "x",
// "!" and "^" as mask characters; other kinds read the display language).
enum : int { ZV_FORMAT_MODE_DISPLAY = 0, ZV_FORMAT_MODE_EDIT = 1 };

// Compile options.
enum : uint32_t {
    // Print the regional decimal and thousands separators instead of "." and ",".
    ZV_FORMAT_REGIONAL_SEPARATORS = 0x1,
};

// Answers of the compilers and statuses of the formatters.
enum : int {
    ZV_FORMAT_OK = 0,
    ZV_FORMAT_TOO_SMALL = 1,   // the buffer is too small (a formatter wrote the cut text)
    ZV_FORMAT_REFUSED = 2,     // not a valid format text, kind or compiled block
};

// The null flag of the formatters: bit 0 set means the value is null (missing). The
// other bits are the caller's and are ignored, so 4 is a present value and 5 a null.
enum : int { ZV_FORMAT_NULL = 1 };

// Compiles `pattern` for values of `kind` into `buffer` (capacity in code units).
// Answers 0 (done), 1 (buffer too small: grow it and compile again) or 2 (refused:
// a null pattern, an unknown kind, an unclosed quote or bracket, an unknown keyword,
// more than four sections). `regional` is the regional-settings context, null for the
// process's settings; the keywords that follow it are read again at every use.
int zvshrFormatCompile(char16_t* buffer, const char16_t* pattern, uint32_t capacity, int kind,
                       int mode, const ZVRegionalSettings* regional, uint32_t options);

// The compiler under the names its callers use.
// Numbers (kinds 2, 10..13): the separators follow `regional` when one is given.
int zvshrCompileNumberFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                             const ZVRegionalSettings* regional);
int zvshrCompileNumberMaskFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                                 const ZVRegionalSettings* regional);
// Numbers with the locale-free "." and ",".
int zvshrFormatCompileNumber(char16_t* buffer, const char16_t* pattern, uint32_t capacity);
// Numbers with the separators of `regional` (the process's settings when null).
int zvshrFormatCompileNumberIntl(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                                 const ZVRegionalSettings* regional);
// Dates and times (kind 3, 4 or 5: "[GENERAL]" depends on it).
int zvshrCompileDateFormat(char16_t* buffer, const char16_t* pattern, uint32_t capacity,
                           const ZVRegionalSettings* regional, int kind);
int zvshrFormatCompileDateTime(char16_t* buffer, const char16_t* pattern, uint32_t capacity);
// Texts (kind 1, display mode).
int zvshrFormatCompileString(char16_t* buffer, const char16_t* pattern, uint32_t capacity);

// The formatters. Each writes the value's text through the compiled `format` into
// `out` (room for capacity + 1 units, always terminated) and answers the colour of
// the section used (a COLORREF, 0 when the section names none). `*status` (when not
// null) receives 0, 1 when the text was cut to the capacity, or 2 when `format` is not
// a compiled format (the text is then empty). A null value prints the format's null
// section, or the empty text when it has none.
uint32_t zvshrFormatNumber(char16_t* out, uint32_t capacity, const char16_t* format,
                           double value, int nullFlag, int* status);
// The decimal is also null when its own null bit is set.
uint32_t zvshrFormatDecimal(char16_t* out, uint32_t capacity, const char16_t* format,
                            const TFDecimal* value, int nullFlag, int* status);
// A 32-bit real, with the digits that read back to the same single.
uint32_t zvshrFormatValue32(char16_t* out, uint32_t capacity, const char16_t* format,
                            float value, int nullFlag, int* status);
uint32_t zvshrFormatDateTime(char16_t* out, uint32_t capacity, const char16_t* format,
                             const TFDateTime* value, int nullFlag, int* status);
uint32_t zvshrFormatString(char16_t* out, uint32_t capacity, const char16_t* format,
                           const char16_t* value, int nullFlag, int* status);

// The export formatters: as above, with the regional decimal and thousands separators
// when `localeWord` is nonzero, whatever the format was compiled with.
uint32_t zvshrExportFormatDouble(char16_t* out, uint32_t capacity, const char16_t* format,
                                 double value, int nullFlag, int localeWord);
uint32_t zvshrExportFormatDecimal(char16_t* out, uint32_t capacity, const char16_t* format,
                                  const TFDecimal* value, int nullFlag, int localeWord);
uint32_t zvshrExportFormatReal(char16_t* out, uint32_t capacity, const char16_t* format,
                               float value, int nullFlag, int localeWord);
uint32_t zvshrExportFormatDate(char16_t* out, uint32_t capacity, const char16_t* format,
                               const TFDateTime* value, int nullFlag);

// The shortest text that reads back to the same double ("0.30000000000000004",
// "1e+20"), locale-free: for SQL literals and saved data, never for display. Writes
// at most capacity characters plus the terminator; answers the length, or -1 when
// the capacity is too small (the empty text is written).
int zvshrDoubleToRoundTripText(double value, char16_t* out, uint32_t capacity);
