/*
 * The number formatters: doubles, 32-bit reals and decimals are first turned into
 * decimal digits (15 significant digits for a double, the shortest digits that read
 * back for a real, the exact digits of a decimal), then the chosen section of the
 * compiled format lays them out (rounding half away from zero, grouping, percent,
 * exponent, literals). Also the shortest round-trip text of a double.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/format_output.h"
#include "host/shr/format_program.h"
#include "host/shr/shortest_double.h"

namespace zvfmt {
namespace {

// Turns numbers into decimal digits with a separate power of ten and lays those digits out through
// a section of a compiled format. The digitsFrom functions fill a Digits record from the absolute
// value, while the sign travels beside it. formatDigits picks the section by sign or null, and
// renderSection shifts, rounds and writes the digits; putGeneral serves the general element.
// Working on digits instead of binary values keeps percent shifts and rounding exact. Infinities
// and not-a-number leave this path early, and a null never has its value turned into digits.
constexpr int kGeneralDigits = 15;

// A non-negative value as digits: value = 0.d[0]d[1]... x 10^point. No leading zeros;
// count 0 is zero.
struct Digits {
    // The room covers both sources: scientific texts are cut at 40 digits, and a 96-bit mantissa
    // has at most 29.
    char d[48];
    int count = 0;
    int point = 0;
    bool exact = false;   // a decimal: its general form never uses an exponent
};

// Reads the digits and exponent of a scientific text "d.ddde+XX".
void digitsFromScientific(const char* text, const char* end, Digits* v) {
    v->count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && v->count < 40) v->d[v->count++] = *p;
    }
    int exponent = 0;
    bool negative = false;
    if (p < end) ++p;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    // The text has one digit before its point and Digits has none, hence the added 1: "1.50e+02"
    // becomes the digits 15 with point 3, that is 0.15 x 10^3. Trailing zeros are dropped next, so
    // `count` covers significant digits alone.
    v->point = (negative ? -exponent : exponent) + 1;
    while (v->count > 0 && v->d[v->count - 1] == '0') --v->count;
}

// Rounding to 15 significant digits hides binary noise: 0.1 + 0.2 arrives as 3.00000000000000e-01
// and leaves the single digit 3. Zero is set directly because its scientific text would leave the
// point at 1.
void digitsFromDouble(double value, Digits* v) {
    if (value == 0) {
        v->count = 0;
        v->point = 0;
        return;
    }
    char text[40];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                kGeneralDigits - 1);
    digitsFromScientific(text, result.ptr, v);
}

// Converted as a float, without widening: 0.1f gives the digit 1, where the same value as a double
// would show 0.100000001490116.
void digitsFromFloat(float value, Digits* v) {
    if (value == 0) {
        v->count = 0;
        v->point = 0;
        return;
    }
    char text[40];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    digitsFromScientific(text, result.ptr, v);
}

// The digits of a stored decimal (96-bit mantissa, scale in the low 5 bits of byte 15).
void digitsFromDecimal(const TFDecimal& value, Digits* v, bool* negative) {
    unsigned __int128 mantissa = 0;
    // The mantissa is stored with its lowest byte first, so it is gathered from byte 11 down.
    for (int i = 11; i >= 0; --i) mantissa = (mantissa << 8) | value.bytes[i];
    int scale = value.bytes[15] & 0x1F;
    *negative = (value.bytes[14] & 0x01) != 0;
    v->exact = true;
    char reversed[40];
    int n = 0;
    while (mantissa != 0) {
        reversed[n++] = char('0' + int(mantissa % 10));
        mantissa /= 10;
    }
    v->count = n;
    for (int i = 0; i < n; ++i) v->d[i] = reversed[n - 1 - i];
    // Mantissa 12345 with scale 2 has five digits and point 3, which is 123.45; mantissa 5 with
    // scale 3 gets point -2, which is 0.005.
    v->point = n - scale;
    while (v->count > 0 && v->d[v->count - 1] == '0') --v->count;
    if (v->count == 0) v->point = 0;
}

// Rounds to `fraction` digits after the point, half away from zero.
void roundTo(Digits* v, int fraction) {
    // `keep` is how many stored digits survive. For 2.345 with two places it is 3, and the next
    // digit, 5, raises the 4, giving 2.35. If no more digits than that are stored, there is
    // nothing to round.
    int keep = v->point + fraction;
    if (keep >= v->count) return;
    // The first dropped place lies before the first stored digit and is therefore 0, so the value
    // rounds to zero: 0.004 to one place, for example.
    if (keep < 0) {
        v->count = 0;
        return;
    }
    bool up = v->d[keep] >= '5';
    v->count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && v->d[i] == '9') --i;
        // All kept digits were 9, or none were kept, so the carry makes a new leading 1 one place
        // higher: 9.96 to one place becomes 10, and 0.5 to no places becomes 1.
        if (i < 0) {
            v->d[0] = '1';
            v->count = 1;
            ++v->point;
        } else {
            ++v->d[i];
            // The nines after the raised digit have turned into zeros, which Digits does not
            // store, so the count ends here.
            v->count = i + 1;
        }
    }
    while (v->count > 0 && v->d[v->count - 1] == '0') --v->count;
}

// Places outside the stored digits read as 0, which lets callers ask for leading and trailing
// zeros without testing the range.
char digitAt(const Digits& v, int index) {
    return (index >= 0 && index < v.count) ? v.d[index] : '0';
}

void putExponent(FormatOutput& out, int exponent, bool plus, int minDigits) {
    if (exponent < 0) out.put(u'-');
    else if (plus) out.put(u'+');
    char text[12];
    auto result = std::to_chars(text, text + sizeof text, exponent < 0 ? -exponent : exponent);
    for (int pad = int(result.ptr - text); pad < minDigits; ++pad) out.put(u'0');
    for (char* p = text; p < result.ptr; ++p) out.put(char16_t(*p));
}

// The number of digit places the fixed form of the digits shows: the integer places,
// or the zeros after the point and the digits, whichever reaches further.
int fixedPlaces(const Digits& v) {
    // For 0.0123456789012345 the point is -1 with 15 digits, so 16 places are needed and
    // putGeneral takes the exponent form; 1e14 needs 15 and stays fixed.
    if (v.point <= 0) return -v.point + v.count;
    return v.point > v.count ? v.point : v.count;
}

// The general form: up to 15 significant digits (a decimal's exact digits), no
// trailing fractional zeros, and the exponent form only where the fixed form would
// need more than 15 digit places (1e+15, 1e-20; 0.00001 stays fixed).
void putGeneral(FormatOutput& out, Digits v, char16_t decimal) {
    if (v.count == 0) {
        out.put(u'0');
        return;
    }
    // Digits puts the point before the first digit and the exponent form puts it after, so the
    // exponent is one less than `point`.
    int x = v.point - 1;
    if (!v.exact && fixedPlaces(v) > kGeneralDigits) {
        out.put(char16_t(v.d[0]));
        if (v.count > 1) {
            out.put(decimal);
            for (int i = 1; i < v.count; ++i) out.put(char16_t(v.d[i]));
        }
        out.put(u'e');
        putExponent(out, x, true, 2);
        return;
    }
    if (v.point <= 0) {
        out.put(u'0');
        out.put(decimal);
        for (int i = v.point; i < 0; ++i) out.put(u'0');
        for (int i = 0; i < v.count; ++i) out.put(char16_t(v.d[i]));
        return;
    }
    // Runs to the point even past the stored digits: 1500 is held as 15 with point 4, and digitAt
    // supplies the two zeros.
    for (int i = 0; i < v.point; ++i) out.put(char16_t(digitAt(v, i)));
    if (v.count > v.point) {
        out.put(decimal);
        for (int i = v.point; i < v.count; ++i) out.put(char16_t(v.d[i]));
    }
}

bool sectionHas(const uint16_t* section, uint16_t op) {
    const uint16_t* e = section + kSectionUnits;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) {
        if (e[2 * i] == op) return true;
    }
    return false;
}

struct Separators {
    char16_t decimal;
    char16_t thousand;
};

// Lays the digits out through a number section; `negative` asks for a leading minus
// (dropped when the shown value is zero).
void renderSection(FormatOutput& out, const uint16_t* section, Digits v, bool negative,
                   Separators sep) {
    const int intCount = section[S_INT];
    const int fracCount = section[S_FRAC];
    const int fracMin = section[S_FRAC_MIN];
    const uint16_t flags = section[S_FLAGS];
    // Moving the point two places multiplies by 100 without touching the digits: 0.25 becomes 25.
    // It comes before the rounding, so the places are counted on the shown number.
    if (v.count > 0) v.point += 2 * section[S_PERCENT];
    const bool general = sectionHas(section, OP_GENERAL) || sectionHas(section, OP_TEXT_CHAR);
    int exponent = 0;
    if (flags & SF_EXPONENT) {
        if (v.count > 0) {
            // Moves the point so that `intCount` digits stand before it: 12345 with one integer
            // and two fraction places becomes 1.23 with exponent 4.
            exponent = v.point - intCount;
            v.point = intCount;
            roundTo(&v, fracCount);
            // Rounding may carry into a new integer digit: 9.996 to two places becomes 10, which
            // is brought back to 1.00 with the exponent raised by 1.
            if (v.point > intCount) {
                exponent += v.point - intCount;
                v.point = intCount;
            }
        }
    } else if (!general) {
        // General sections skip this rounding, since putGeneral decides itself how many digits
        // appear.
        roundTo(&v, fracCount);
    }
    // Tested after the rounding: -0.004 with two places has no digits left and shows as 0.00
    // without a minus.
    if (negative && v.count > 0) out.put(u'-');

    const int intLength = v.point > 0 ? v.point : 0;
    // Optional places at the end are dropped while they hold 0, down to `fracMin`: 1.5 with three
    // places, one of them required, shows one.
    int visibleFrac = fracCount;
    while (visibleFrac > fracMin && digitAt(v, v.point + visibleFrac - 1) == '0') --visibleFrac;
    const bool grouping = (flags & SF_GROUPING) != 0;
    auto putIntDigit = [&](int position) {   // position 0 is the units digit
        out.put(char16_t(digitAt(v, intLength - 1 - position)));
        // The separator follows the digit at each position divisible by three except the units, so
        // 1234567 gets one after the 1 and one after the 4.
        if (grouping && sep.thousand != 0 && position > 0 && position % 3 == 0) out.put(sep.thousand);
    };

    int intIndex = 0, fracIndex = 0;
    bool inExponent = false, intWritten = false, afterPoint = false;
    const uint16_t* e = section + kSectionUnits;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) {
        uint16_t op = e[2 * i], arg = e[2 * i + 1];
        switch (op) {
            case OP_LITERAL: out.put(char16_t(arg)); break;
            case OP_GENERAL: case OP_TEXT_CHAR: putGeneral(out, v, sep.decimal); break;
            case OP_PERCENT: out.put(u'%'); break;
            case OP_EXPONENT:
                out.put(char16_t(arg & 0xFF));
                // The argument's low byte is the exponent letter, and bit 0x100 asks for a plus
                // sign. All exponent digits are written here, so digit places later in the section
                // are skipped.
                putExponent(out, exponent, (arg & 0x100) != 0, section[S_EXP_MIN] ? section[S_EXP_MIN] : 1);
                inExponent = true;
                break;
            case OP_POINT:
                afterPoint = true;
                // A format without integer places still shows the integer part, written just
                // before the point: 12.5 keeps its 12, while 0.5 starts with the point.
                if (intCount == 0 && !intWritten) {
                    for (int p = intLength - 1; p >= 0; --p) putIntDigit(p);
                    intWritten = true;
                }
                // The point goes away when all the optional fraction places were dropped, but
                // stays in a format that has a point and no fraction places.
                if (visibleFrac > 0 || fracCount == 0) out.put(sep.decimal);
                break;
            case OP_DIGIT_ZERO: case OP_DIGIT_HASH: case OP_DIGIT_SPACE: {
                if (inExponent) break;
                if (!afterPoint && intIndex < intCount) {
                    int position = intCount - 1 - intIndex;
                    if (intIndex == 0) {
                        // The first integer place also writes the digits the format has no places
                        // for: 12345 with three places writes 1 and 2 here, then 3, 4 and 5 in the
                        // places.
                        for (int p = intLength - 1; p > position; --p) putIntDigit(p);
                    }
                    ++intIndex;
                    intWritten = true;
                    // A place beyond the number's length writes 0, nothing or a blank, depending
                    // on its kind.
                    if (position < intLength) putIntDigit(position);
                    else if (op == OP_DIGIT_ZERO) putIntDigit(position);
                    else if (op == OP_DIGIT_SPACE) out.put(u' ');
                    break;
                }
                int index = fracIndex++;
                // The index may be negative for small values: 0.05 has point -1, so its first
                // place reads as 0 and its second as 5.
                if (index < visibleFrac) out.put(char16_t(digitAt(v, v.point + index)));
                else if (op == OP_DIGIT_SPACE) out.put(u' ');
                break;
            }
            default: break;
        }
    }
}

enum class Sign { Negative, Zero, Positive };

// Chooses the section for the value and renders it; answers the colour.
uint32_t formatDigits(FormatOutput& out, const uint16_t* program, const Digits& v, Sign sign,
                      bool isNull, bool regionalSeparators) {
    // The section is chosen by the sign before rounding, so a small negative value uses the
    // negative section even if it then shows as zero.
    Separators sep;
    programSeparators(program, regionalSeparators, &sep.decimal, &sep.thousand);
    const uint16_t* section = nullptr;
    bool minus = false;
    Digits shown = v;
    if (isNull) {
        section = sectionAt(program, 3);
        if (!section) return 0;
        shown.count = 0;
    } else if (sign == Sign::Negative && sectionAt(program, 1)) {
        // `minus` stays false here: a section made for negative values shows a sign only through
        // its own literals. The first section gets the automatic minus when it has to serve a
        // negative value.
        section = sectionAt(program, 1);
    } else if (sign == Sign::Zero && sectionAt(program, 2)) {
        section = sectionAt(program, 2);
    } else {
        section = sectionAt(program, 0);
        minus = sign == Sign::Negative;
    }
    if (!section) return 0;
    renderSection(out, section, shown, minus, sep);
    return section[S_COLOUR_SET] ? sectionColour(section) : 0;
}

uint32_t formatValue(char16_t* out, uint32_t capacity, const char16_t* format, const Digits& v,
                     Sign sign, bool isNull, bool regionalSeparators, int* status) {
    return applyFormat(out, capacity, format, status, [&](FormatOutput& output, const uint16_t* program) {
        return formatDigits(output, program, v, sign, isNull, regionalSeparators);
    });
}

// Infinities and not-a-number have no digits: they are written as words.
bool formatNonFinite(char16_t* out, uint32_t capacity, double value, int* status) {
    // True means the text is done and the caller must not go on to the digits; the format string
    // is not consulted.
    if (std::isfinite(value)) return false;
    int dummy = 0;
    if (!status) status = &dummy;
    if (!out) {
        *status = ZV_FORMAT_REFUSED;
        return true;
    }
    FormatOutput output(out, capacity);
    output.put(std::isnan(value) ? u"NaN" : (value < 0 ? u"-Infinity" : u"Infinity"));
    *status = output.finish();
    return true;
}

Sign signOf(double value) {
    // Negative zero is not below 0, so it counts as Zero and gets no minus.
    if (value < 0) return Sign::Negative;
    return value == 0 ? Sign::Zero : Sign::Positive;
}

uint32_t formatDouble(char16_t* out, uint32_t capacity, const char16_t* format, double value,
                      int nullFlag, bool regionalSeparators, int* status) {
    bool isNull = (nullFlag & ZV_FORMAT_NULL) != 0;
    // The null flag is tested first, so a null whose value happens to be not-a-number still goes
    // to the null section.
    if (!isNull && formatNonFinite(out, capacity, value, status)) return 0;
    Digits v;
    if (!isNull) digitsFromDouble(std::fabs(value), &v);
    return formatValue(out, capacity, format, v, signOf(value), isNull, regionalSeparators, status);
}

uint32_t formatFloat(char16_t* out, uint32_t capacity, const char16_t* format, float value,
                     int nullFlag, bool regionalSeparators, int* status) {
    bool isNull = (nullFlag & ZV_FORMAT_NULL) != 0;
    if (!isNull && formatNonFinite(out, capacity, value, status)) return 0;
    Digits v;
    if (!isNull) digitsFromFloat(std::fabs(value), &v);
    return formatValue(out, capacity, format, v, signOf(value), isNull, regionalSeparators, status);
}

uint32_t formatDecimal(char16_t* out, uint32_t capacity, const char16_t* format, const TFDecimal* value,
                       int nullFlag, bool regionalSeparators, int* status) {
    bool isNull = (nullFlag & ZV_FORMAT_NULL) != 0 || !value || tfDecimalIsNull(*value);
    Digits v;
    bool negative = false;
    if (!isNull) digitsFromDecimal(*value, &v, &negative);
    // The sign comes from the digits first, so a zero decimal counts as Zero even with its sign
    // bit set. For a null the sign is not used.
    Sign sign = v.count == 0 ? Sign::Zero : (negative ? Sign::Negative : Sign::Positive);
    return formatValue(out, capacity, format, v, sign, isNull, regionalSeparators, status);
}

}  // namespace
}  // namespace zvfmt

uint32_t zvshrFormatNumber(char16_t* out, uint32_t capacity, const char16_t* format, double value,
                           int nullFlag, int* status) {
    return zvfmt::formatDouble(out, capacity, format, value, nullFlag, false, status);
}

uint32_t zvshrFormatDecimal(char16_t* out, uint32_t capacity, const char16_t* format,
                            const TFDecimal* value, int nullFlag, int* status) {
    return zvfmt::formatDecimal(out, capacity, format, value, nullFlag, false, status);
}

uint32_t zvshrFormatValue32(char16_t* out, uint32_t capacity, const char16_t* format, float value,
                            int nullFlag, int* status) {
    return zvfmt::formatFloat(out, capacity, format, value, nullFlag, false, status);
}

// The export forms take regional separators when `localeWord` is nonzero and report no status; the
// display forms above always pass false for them.
uint32_t zvshrExportFormatDouble(char16_t* out, uint32_t capacity, const char16_t* format,
                                 double value, int nullFlag, int localeWord) {
    return zvfmt::formatDouble(out, capacity, format, value, nullFlag, localeWord != 0, nullptr);
}

uint32_t zvshrExportFormatDecimal(char16_t* out, uint32_t capacity, const char16_t* format,
                                  const TFDecimal* value, int nullFlag, int localeWord) {
    return zvfmt::formatDecimal(out, capacity, format, value, nullFlag, localeWord != 0, nullptr);
}

uint32_t zvshrExportFormatReal(char16_t* out, uint32_t capacity, const char16_t* format,
                               float value, int nullFlag, int localeWord) {
    return zvfmt::formatFloat(out, capacity, format, value, nullFlag, localeWord != 0, nullptr);
}

int zvshrDoubleToRoundTripText(double value, char16_t* out, uint32_t capacity) {
    if (!out) return -1;
    char text[40];
    auto result = zvshrShortestDouble(text, text + sizeof text, value);
    uint32_t length = uint32_t(result.ptr - text);
    // `capacity` leaves out the terminator, so `out` needs room for one unit more. A text that
    // does not fit leaves an empty string and answers -1.
    if (length > capacity) {
        out[0] = 0;
        return -1;
    }
    for (uint32_t i = 0; i < length; ++i) out[i] = char16_t(text[i]);
    out[length] = 0;
    return int(length);
}
