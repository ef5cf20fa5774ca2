/*
 * The built-in conversions; see builtin_convert.h. Number texts are rewritten by the
 * host into the C form and read here without any locale; display formats are
 * compiled for the value's kind and applied by the host's formatters.
 */
#include "expr/builtin_convert.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "expr/format_compile.h"
#include "host/shr/display_format.h"
#include "host/shr/number_text.h"
#include "host/shr/regional.h"

namespace {

// Rewritten number texts and formatted results live in buffers of these sizes.
constexpr size_t kNumberTextCapacity = 256;
constexpr uint32_t kStringCapacity = 511;   // 512 units with the terminator
constexpr size_t kDecimalTextLimit = 1023;

// The value of a C-form number text ("-1234.5e-3"); the empty text is 0. Magnitudes
// beyond the double's range are infinite, below it 0, as the C library reads them.
double readCForm(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        if (c > 0x7F) break;
        narrow.push_back(char(c));
    }
    double value = 0;
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec == std::errc::result_out_of_range) {
        bool negative = !narrow.empty() && narrow[0] == '-';
        size_t e = narrow.find_first_of("eE");
        bool tiny = e != std::string::npos && e + 1 < narrow.size() && narrow[e + 1] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return read.ec == std::errc() ? value : 0;
}

using Rewrite = int (*)(char16_t*, size_t, const char16_t*);

// The text rewritten into the C form by `rewrite`, empty when it is not a number.
std::u16string cForm(std::u16string_view s, Rewrite rewrite) {
    std::u16string text(s);
    char16_t out[kNumberTextCapacity];
    if (rewrite(out, kNumberTextCapacity, text.c_str()) != ZV_NUMBER_TEXT_OK) return {};
    return std::u16string(out);
}

// A format text compiled for the kind; empty when it does not compile.
std::vector<char16_t> compileFormat(std::u16string_view format, int kind) {
    return tfCompileFormatBlock(std::u16string(format).c_str(), kind, ZV_FORMAT_MODE_DISPLAY);
}

// Compiles the format for the kind and hands it to `apply`, which writes into a
// result buffer; null when the format does not compile.
template <class Apply>
TFTextResult formatted(std::u16string_view format, int kind, Apply apply) {
    std::vector<char16_t> compiled = compileFormat(format, kind);
    if (compiled.empty()) return std::nullopt;
    char16_t out[kStringCapacity + 1];
    int status = 0;
    apply(out, compiled.data(), &status);
    if (status == ZV_FORMAT_REFUSED) return std::nullopt;
    return std::u16string(out);
}

bool isMidnight(const TFDateTime& d) {
    return d.hour == 0 && d.minute == 0 && d.second == 0 && d.microseconds == 0;
}

}  // namespace

double tfFnNumber(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    return readCForm(cForm(*s, zvshrNumberTextToC));
}

double tfFnReal(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    std::u16string text(*s);
    if (!zvshrIsNumberText(text.c_str())) return 0;
    return readCForm(cForm(*s, zvshrNumberTextToC));
}

double tfFnLong(TFText s) {
    if (!s) return TF_NUMBER_NULL;
    std::u16string text(*s);
    if (!zvshrIsNumberText(text.c_str())) return 0;
    std::u16string c = cForm(*s, zvshrNumberTextNormalize);
    if (c.find_first_of(u".eE") != std::u16string::npos) return TF_NUMBER_NULL;
    double value = readCForm(c);
    if (value < -2147483648.0 || value > 2147483647.0) return 0;
    return value;
}

double tfFnInteger(TFText s) {
    double value = tfFnLong(s);
    if (tfNumberIsNull(value)) return value;
    if (value < -32768 || value > 32767) return 0;
    return value;
}

int16_t tfFnIsNumber(TFText s) {
    if (!s) return 0;
    std::u16string text(*s);
    return zvshrIsNumberText(text.c_str()) ? 1 : 0;
}

TFDecimal tfFnDecOfText(TFText s) {
    if (!s) return tfDecimalNullValue();
    std::u16string text(*s);
    if (!zvshrIsNumberText(text.c_str())) return tfDecimalNullValue();
    std::shared_ptr<const ZVRegionalSettings> regional = zvshrRegionalSettings();
    const char16_t decimalChar = regional->decimalChar();
    const char16_t thousandChar = regional->thousandChar();
    if (decimalChar != u'.' || thousandChar != u',') {
        // Swap the regional separators for the program-text ones in one pass, so a
        // "." that was a thousands separator does not turn into a decimal point.
        if (text.size() > kDecimalTextLimit) text.resize(kDecimalTextLimit);
        for (char16_t& c : text) {
            if (c == decimalChar) {
                c = u'.';
            } else if (thousandChar != 0 && c == thousandChar) {
                c = u',';
            }
        }
    }
    TFDecimal out = tfDecimalNullValue();
    if (zvshrDecimalFromText(&out, text.c_str()) != ZV_DECIMAL_OK) return tfDecimalNullValue();
    return out;
}

TFTextResult tfFnStringOfNumber(double x) {
    if (tfNumberIsNull(x)) return std::nullopt;
    return tfFnStringOfNumber(x, std::u16string_view(u"[GENERAL]"));
}

TFTextResult tfFnStringOfNumber(double x, TFText format) {
    if (!format) return std::nullopt;
    int nullFlag = tfNumberIsNull(x) ? ZV_FORMAT_NULL : 0;
    return formatted(*format, ZV_FORMAT_KIND_NUMBER, [&](char16_t* out, const char16_t* compiled, int* status) {
        zvshrFormatNumber(out, kStringCapacity, compiled, x, nullFlag, status);
    });
}

TFTextResult tfFnStringOfDecimal(const TFDecimal& x) {
    if (tfDecimalIsNull(x)) return std::nullopt;
    return tfFnStringOfDecimal(x, std::u16string_view(u"[GENERAL]"));
}

TFTextResult tfFnStringOfDecimal(const TFDecimal& x, TFText format) {
    if (!format) return std::nullopt;
    int nullFlag = tfDecimalIsNull(x) ? ZV_FORMAT_NULL : 0;
    return formatted(*format, ZV_FORMAT_KIND_DECIMAL, [&](char16_t* out, const char16_t* compiled, int* status) {
        zvshrFormatDecimal(out, kStringCapacity, compiled, &x, nullFlag, status);
    });
}

TFTextResult tfFnStringOfDate(const TFDateTime& d) {
    if (tfDateIsNull(d)) return std::nullopt;
    bool general = tfTimeIsNull(d) || isMidnight(d);
    return tfFnStringOfDate(d, std::u16string_view(general ? u"[GENERAL]" : u"[shortdate] [time]"));
}

TFTextResult tfFnStringOfDate(const TFDateTime& d, TFText format) {
    if (!format || tfDateIsNull(d)) return std::nullopt;
    return formatted(*format, ZV_FORMAT_KIND_DATETIME, [&](char16_t* out, const char16_t* compiled, int* status) {
        zvshrFormatDateTime(out, kStringCapacity, compiled, &d, 0, status);
    });
}

TFTextResult tfFnStringOfTime(const TFDateTime& t) {
    return tfFnStringOfTime(t, std::u16string_view(u"[time]"));
}

TFTextResult tfFnStringOfTime(const TFDateTime& t, TFText format) {
    if (!format || tfTimeIsNull(t)) return std::nullopt;
    return formatted(*format, ZV_FORMAT_KIND_TIME, [&](char16_t* out, const char16_t* compiled, int* status) {
        zvshrFormatDateTime(out, kStringCapacity, compiled, &t, 0, status);
    });
}

TFTextResult tfFnStringOfText(TFText s) {
    if (!s) return std::nullopt;
    return std::u16string(*s);
}

TFTextResult tfFnStringOfText(TFText s, TFText format) {
    if (!format) return std::nullopt;
    std::u16string text = s ? std::u16string(*s) : std::u16string();
    int nullFlag = s ? 0 : ZV_FORMAT_NULL;
    std::vector<char16_t> compiled = compileFormat(*format, ZV_FORMAT_KIND_TEXT);
    if (compiled.empty()) return std::nullopt;
    uint32_t capacity = s ? uint32_t(2 * text.size()) : 100;
    if (capacity < kStringCapacity) capacity = kStringCapacity;
    std::vector<char16_t> out(capacity + 1);
    int status = 0;
    zvshrFormatString(out.data(), capacity, compiled.data(), text.c_str(), nullFlag, &status);
    if (status == ZV_FORMAT_REFUSED) return std::nullopt;
    return std::u16string(out.data());
}
