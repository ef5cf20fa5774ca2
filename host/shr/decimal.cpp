/*
 * The host's 16-byte decimal arithmetic; see decimal.h for the layout and contracts.
 *
 * Every operation decodes its operands into a wide unsigned integer (384 bits, enough
 * for a 96-bit mantissa times 10^60, the most any operation needs), works exactly, and
 * brings the exact result back into 96 bits and at most 28 places with a single
 * rounding (half away from zero), so no result is ever rounded twice.
 */
#include "host/shr/decimal.h"
#include "host/shr/digit_fields.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <iterator>

#include "platform/little_endian.h"

namespace {

using u128 = unsigned __int128;

// ---------------------------------------------------------------- wide integers

constexpr int kLimbs = 12;

struct Wide {
    uint32_t w[kLimbs] = {};
};

bool isZero(const Wide& a) {
    for (uint32_t limb : a.w)
        if (limb != 0) return false;
    return true;
}

int topLimb(const Wide& a) {
    for (int i = kLimbs - 1; i >= 0; --i)
        if (a.w[i] != 0) return i;
    return -1;
}

int bitLength(const Wide& a) {
    int top = topLimb(a);
    if (top < 0) return 0;
    return top * 32 + (32 - __builtin_clz(a.w[top]));
}

int compare(const Wide& a, const Wide& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

void addTo(Wide& a, const Wide& b) {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        carry += uint64_t(a.w[i]) + b.w[i];
        a.w[i] = uint32_t(carry);
        carry >>= 32;
    }
}

// a -= b; a must not be below b.
void subtractFrom(Wide& a, const Wide& b) {
    int64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
        int64_t v = int64_t(a.w[i]) - b.w[i] - borrow;
        borrow = v < 0 ? 1 : 0;
        a.w[i] = uint32_t(v + (borrow << 32));
    }
}

void addSmall(Wide& a, uint32_t v) {
    uint64_t carry = v;
    for (int i = 0; i < kLimbs && carry != 0; ++i) {
        carry += a.w[i];
        a.w[i] = uint32_t(carry);
        carry >>= 32;
    }
}

void multiplySmall(Wide& a, uint32_t m) {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        carry += uint64_t(a.w[i]) * m;
        a.w[i] = uint32_t(carry);
        carry >>= 32;
    }
}

// a /= d (d > 0); answers the remainder.
uint32_t divideSmall(Wide& a, uint32_t d) {
    uint64_t rem = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        uint64_t cur = (rem << 32) | a.w[i];
        a.w[i] = uint32_t(cur / d);
        rem = cur % d;
    }
    return uint32_t(rem);
}

// 10^n for n up to 9, the largest power of ten one 32-bit limb step takes.
uint32_t smallPow10(int n) { return uint32_t(zvshr_digits::kTens[size_t(n)]); }

void multiplyPow10(Wide& a, int n) {
    for (; n >= 9; n -= 9) multiplySmall(a, smallPow10(9));
    if (n > 0) multiplySmall(a, smallPow10(n));
}

Wide pow10(int n) {
    Wide p;
    p.w[0] = 1;
    multiplyPow10(p, n);
    return p;
}

Wide multiply(const Wide& a, const Wide& b) {
    Wide r;
    int ta = topLimb(a), tb = topLimb(b);
    for (int i = 0; i <= ta; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j <= tb && i + j < kLimbs; ++j) {
            carry += uint64_t(a.w[i]) * b.w[j] + r.w[i + j];
            r.w[i + j] = uint32_t(carry);
            carry >>= 32;
        }
        if (i + tb + 1 < kLimbs) r.w[i + tb + 1] = uint32_t(carry);
    }
    return r;
}

u128 toU128(const Wide& a) {
    return u128(a.w[0]) | u128(a.w[1]) << 32 | u128(a.w[2]) << 64 |
           u128(a.w[3]) << 96;
}

// Long division; d must not be zero.
void divide(const Wide& n, const Wide& d, Wide& q, Wide& r) {
    q = Wide{};
    r = Wide{};
    if (topLimb(d) == 0) {
        q = n;
        r.w[0] = divideSmall(q, d.w[0]);
        return;
    }
    if (topLimb(d) < 3) {
        // Below 2^96 the running remainder shifted by one limb still fits 128 bits.
        u128 divisor = toU128(d), rem = 0;
        for (int i = kLimbs - 1; i >= 0; --i) {
            u128 cur = (rem << 32) | n.w[i];
            q.w[i] = uint32_t(cur / divisor);
            rem = cur % divisor;
        }
        for (int i = 0; i < 4; ++i) r.w[i] = uint32_t(rem >> (32 * i));
        return;
    }
    for (int bit = bitLength(n) - 1; bit >= 0; --bit) {
        for (int i = kLimbs - 1; i > 0; --i) r.w[i] = (r.w[i] << 1) | (r.w[i - 1] >> 31);
        r.w[0] = (r.w[0] << 1) | ((n.w[bit / 32] >> (bit % 32)) & 1);
        if (compare(r, d) >= 0) {
            subtractFrom(r, d);
            q.w[bit / 32] |= 1u << (bit % 32);
        }
    }
}

bool fits96(const Wide& a) { return topLimb(a) < 3; }

// ---------------------------------------------------------------- the layout

struct Parts {
    Wide mantissa;
    int scale = 0;
    bool negative = false;
};

Parts decode(const TFDecimal& d) {
    Parts p;
    for (int i = 0; i < 3; ++i) {
        p.mantissa.w[i] = uint32_t(d.bytes[4 * i]) | uint32_t(d.bytes[4 * i + 1]) << 8 |
                          uint32_t(d.bytes[4 * i + 2]) << 16 | uint32_t(d.bytes[4 * i + 3]) << 24;
    }
    p.scale = d.bytes[15] & 0x1F;
    p.negative = (d.bytes[14] & 0x01) != 0;
    return p;
}

// The mantissa must fit 96 bits; a zero is never negative.
TFDecimal encode(const Wide& mantissa, int scale, bool negative) {
    TFDecimal d{};
    for (int i = 0; i < 3; ++i) {
        d.bytes[4 * i] = uint8_t(mantissa.w[i]);
        d.bytes[4 * i + 1] = uint8_t(mantissa.w[i] >> 8);
        d.bytes[4 * i + 2] = uint8_t(mantissa.w[i] >> 16);
        d.bytes[4 * i + 3] = uint8_t(mantissa.w[i] >> 24);
    }
    d.bytes[14] = (negative && !isZero(mantissa)) ? 0x01 : 0x00;
    d.bytes[15] = uint8_t(scale);
    return d;
}

TFDecimal nullDecimal() {
    TFDecimal d{};
    d.bytes[14] = 0x02;
    return d;
}

int fail(TFDecimal* out, int status) {
    *out = nullDecimal();
    return status;
}

// Writes the exact value value / 10^scale as a decimal: drops at least minDrop digits
// and as many more as needed to reach 28 places and a 96-bit mantissa, rounding once,
// half away from zero, on the first dropped digit.
int reduceToFit(TFDecimal* out, const Wide& value, int scale, bool negative, int minDrop) {
    int drop = minDrop;
    if (scale - ZV_DECIMAL_MAX_SCALE > drop) drop = scale - ZV_DECIMAL_MAX_SCALE;
    int bits = bitLength(value);
    if (bits > 96) {
        // A lower bound of the digits too many: value >= 2^(bits-1).
        int excess = int((bits - 97) * 0.30102);
        if (excess > drop) drop = excess;
    }
    for (; drop <= scale; ++drop) {
        Wide q = value;
        if (drop > 0) {
            Wide r;
            divide(value, pow10(drop), q, r);
            Wide half = pow10(drop - 1);
            multiplySmall(half, 5);
            if (compare(r, half) >= 0) addSmall(q, 1);
        }
        if (fits96(q)) {
            *out = encode(q, scale - drop, negative);
            return ZV_DECIMAL_OK;
        }
    }
    return fail(out, ZV_DECIMAL_OVERFLOW);
}

// Both magnitudes scaled to the larger of the two scales.
int align(const Parts& a, const Parts& b, Wide& x, Wide& y) {
    int scale = a.scale > b.scale ? a.scale : b.scale;
    x = a.mantissa;
    y = b.mantissa;
    multiplyPow10(x, scale - a.scale);
    multiplyPow10(y, scale - b.scale);
    return scale;
}

// ---------------------------------------------------------------- number texts

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The significant digits of a number text: enough are kept for any rounding the
// layout can need (the first dropped digit lies within the first 31).
struct DigitText {
    static constexpr int kKept = 40;
    uint8_t digits[kKept] = {};
    int count = 0;         // significant digits, those not kept included
    int64_t exponent = 0;  // value = all count digits * 10^exponent
    bool negative = false;
};

template <typename Char>
bool scanNumber(const Char* s, DigitText& t) {
    while (isBlank(char32_t(*s))) ++s;
    if (*s == '+' || *s == '-') t.negative = (*s++ == '-');
    bool anyDigit = false;
    int64_t fractionDigits = 0;
    auto take = [&](char32_t c, bool fraction) {
        anyDigit = true;
        if (fraction) ++fractionDigits;
        if (c == '0' && t.count == 0) return;
        if (t.count < DigitText::kKept) t.digits[t.count] = uint8_t(c - '0');
        ++t.count;
    };
    while (true) {
        if (isDigit(char32_t(*s))) {
            take(char32_t(*s++), false);
        } else if (*s == ',' && anyDigit && isDigit(char32_t(s[1]))) {
            ++s;
        } else {
            break;
        }
    }
    if (*s == '.') {
        ++s;
        while (isDigit(char32_t(*s))) take(char32_t(*s++), true);
    }
    if (!anyDigit) return false;
    int64_t exponent = 0;
    if (*s == 'e' || *s == 'E') {
        ++s;
        bool negativeExponent = false;
        if (*s == '+' || *s == '-') negativeExponent = (*s++ == '-');
        if (!isDigit(char32_t(*s))) return false;
        while (isDigit(char32_t(*s))) {
            if (exponent < 1000000) exponent = exponent * 10 + (*s - '0');
            ++s;
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (isBlank(char32_t(*s))) ++s;
    if (*s != 0) return false;
    t.exponent = exponent - fractionDigits;
    return true;
}

// The first count - drop digits as an integer, rounded on the first dropped digit.
Wide roundedDigits(const DigitText& t, int drop) {
    Wide v;
    int keep = t.count - drop;
    for (int i = 0; i < keep; ++i) {
        multiplySmall(v, 10);
        addSmall(v, t.digits[i]);
    }
    if (keep >= 0 && keep < t.count && keep < DigitText::kKept && t.digits[keep] >= 5) addSmall(v, 1);
    return v;
}

int fromDigits(TFDecimal* out, const DigitText& t) {
    if (t.count == 0) {
        int64_t scale = -t.exponent;
        if (scale < 0) scale = 0;
        if (scale > ZV_DECIMAL_MAX_SCALE) scale = ZV_DECIMAL_MAX_SCALE;
        *out = encode(Wide{}, int(scale), false);
        return ZV_DECIMAL_OK;
    }
    if (t.exponent >= 0) {
        // An integer: t.count + exponent digits, of which 29 at most can fit.
        if (t.count + t.exponent > 29) return fail(out, ZV_DECIMAL_OVERFLOW);
        Wide v = roundedDigits(t, 0);
        multiplyPow10(v, int(t.exponent));
        if (!fits96(v)) return fail(out, ZV_DECIMAL_OVERFLOW);
        *out = encode(v, 0, t.negative);
        return ZV_DECIMAL_OK;
    }
    int64_t scale = -t.exponent;
    if (t.count - scale > 29) return fail(out, ZV_DECIMAL_OVERFLOW);
    int64_t drop = scale - ZV_DECIMAL_MAX_SCALE;
    if (t.count - 30 > drop) drop = t.count - 30;
    if (drop < 0) drop = 0;
    if (drop > t.count) {
        // Every digit lies below the last place kept.
        *out = encode(Wide{}, ZV_DECIMAL_MAX_SCALE, false);
        return ZV_DECIMAL_OK;
    }
    for (; drop <= scale; ++drop) {
        Wide v = roundedDigits(t, int(drop));
        if (fits96(v)) {
            *out = encode(v, int(scale - drop), t.negative);
            return ZV_DECIMAL_OK;
        }
    }
    return fail(out, ZV_DECIMAL_OVERFLOW);
}

// The digits of a mantissa, most significant first, without terminator; answers the count.
int mantissaDigits(u128 v, char* out) {
    // Most mantissas fit 64 bits, whose digits come without a 128-bit division each.
    if (v <= UINT64_MAX) return int(std::to_chars(out, out + 40, uint64_t(v)).ptr - out);
    char reversed[40];
    int n = 0;
    do {
        reversed[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    return n;
}
int mantissaDigits(const Wide& mantissa, char* out) { return mantissaDigits(toU128(mantissa), out); }

// "digits" or "-digitsE-scale": a text std::from_chars reads exactly.
size_t scientificText(const Parts& p, char* out) {
    size_t n = 0;
    if (p.negative) out[n++] = '-';
    n += size_t(mantissaDigits(p.mantissa, out + n));
    out[n++] = 'e';
    out[n++] = '-';
    if (p.scale >= 10) out[n++] = char('0' + p.scale / 10);
    out[n++] = char('0' + p.scale % 10);
    return n;
}

}  // namespace

void zvshrDecimalInit(TFDecimal* d, int mode) {
    *d = mode == 0 ? encode(Wide{}, 2, false) : nullDecimal();
}

int zvshrDecimalFromText(TFDecimal* out, const char16_t* text) {
    DigitText t;
    if (text == nullptr || !scanNumber(text, t)) return fail(out, ZV_DECIMAL_BAD_TEXT);
    return fromDigits(out, t);
}

int zvshrDecimalFromTextPlaces(TFDecimal* out, const char16_t* text, int places) {
    TFDecimal d;
    int status = zvshrDecimalFromText(&d, text);
    if (status != ZV_DECIMAL_OK) return fail(out, status);
    zvshrDecimalSetPlaces(&d, places);
    *out = d;
    return ZV_DECIMAL_OK;
}

int zvshrDecimalFromDouble(TFDecimal* out, double v) {
    if (v != v || v == DBL_MAX || v > DBL_MAX || v < -DBL_MAX) return fail(out, ZV_DECIMAL_NULL);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = 0;
    DigitText t;
    scanNumber(buf, t);
    return fromDigits(out, t);
}

int zvshrDecimalFromReal(TFDecimal* out, float v) {
    if (v != v || v == FLT_MAX || v > FLT_MAX || v < -FLT_MAX) return fail(out, ZV_DECIMAL_NULL);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = 0;
    DigitText t;
    scanNumber(buf, t);
    return fromDigits(out, t);
}

void zvshrDecimalFromShort(TFDecimal* out, int16_t v) { zvshrDecimalFromLong(out, v); }

void zvshrDecimalFromLong(TFDecimal* out, int32_t v) {
    Wide m;
    m.w[0] = v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v);
    *out = encode(m, 0, v < 0);
}

void zvshrDecimalFromULong(TFDecimal* out, uint32_t v) {
    Wide m;
    m.w[0] = v;
    *out = encode(m, 0, false);
}

double zvshrDecimalToDouble(const TFDecimal* d) {
    if (tfDecimalIsNull(*d)) return DBL_MAX;
    // A mantissa of at most 53 bits over a power of ten that a double holds exactly:
    // the one division rounds as the text would. Its fields are read straight from the
    // layout (as decode reads them): a save converts one a decimal cell.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const uint64_t low = pfGetU64(d->bytes);
    const int scale = d->bytes[15] & 0x1F;
    if (pfGetU32(d->bytes + 8) == 0 && low <= (uint64_t(1) << 53) && scale < int(std::size(kExactPowers))) {
        const double magnitude = double(low) / kExactPowers[scale];
        return (d->bytes[14] & 0x01) != 0 ? -magnitude : magnitude;
    }
    char buf[64];
    size_t n = scientificText(decode(*d), buf);
    double v = 0;
    std::from_chars(buf, buf + n, v);
    return v;
}

float zvshrDecimalToReal(const TFDecimal* d) {
    if (tfDecimalIsNull(*d)) return FLT_MAX;
    char buf[64];
    size_t n = scientificText(decode(*d), buf);
    float v = 0;
    std::from_chars(buf, buf + n, v);
    return v;
}

// The magnitude truncated toward zero, as an unsigned 128-bit integer.
static u128 truncatedMagnitude(const Parts& p) {
    Wide q = p.mantissa;
    for (int s = p.scale; s > 0; s -= 9) divideSmall(q, smallPow10(s > 9 ? 9 : s));
    return toU128(q);
}

int zvshrDecimalToLong(const TFDecimal* d, int32_t* out) {
    if (tfDecimalIsNull(*d)) return ZV_DECIMAL_NULL;
    Parts p = decode(*d);
    u128 m = truncatedMagnitude(p);
    if (m > (p.negative ? u128(2147483648u) : u128(2147483647u))) return ZV_DECIMAL_OVERFLOW;
    *out = p.negative ? int32_t(-int64_t(m)) : int32_t(m);
    return ZV_DECIMAL_OK;
}

int zvshrDecimalToULong(const TFDecimal* d, uint32_t* out) {
    if (tfDecimalIsNull(*d)) return ZV_DECIMAL_NULL;
    Parts p = decode(*d);
    u128 m = truncatedMagnitude(p);
    if (m > 0xFFFFFFFFu || (p.negative && m != 0)) return ZV_DECIMAL_OVERFLOW;
    *out = uint32_t(m);
    return ZV_DECIMAL_OK;
}

char* zvshrDecimalChars(const TFDecimal* d, char* out) {
    // The fields read straight from the layout (as decode reads them), without the
    // wide integer of the arithmetic: a save writes one text a decimal cell.
    const u128 mantissa = u128(pfGetU32(d->bytes + 8)) << 64 | pfGetU64(d->bytes);
    const int scale = d->bytes[15] & 0x1F;
    const bool negative = (d->bytes[14] & 0x01) != 0 && mantissa != 0;
    char* at = out;
    if (negative) *at++ = '-';
    if (mantissa <= UINT64_MAX && scale < 20) {
        // The common decimal: its integer part and places from one 64-bit division,
        // the places two digits at a time from the end.
        const uint64_t unit = zvshr_digits::kTens[size_t(scale)];
        const uint64_t places = uint64_t(mantissa) % unit;
        at = zvshrPutUnsigned(at, uint64_t(mantissa) / unit);
        if (scale == 0) return at;
        *at = '.';
        char* const end = at + 1 + scale;
        zvshr_digits::putLastDigits(end, places, scale);
        return end;
    }
    char digits[40];
    const int n = mantissaDigits(mantissa, digits);
    const int integerDigits = n - scale;
    // The integer part (at least "0"), point and places.
    if (integerDigits <= 0) {
        *at++ = '0';
    } else {
        for (int i = 0; i < integerDigits; ++i) *at++ = digits[i];
    }
    if (scale > 0) {
        *at++ = '.';
        for (int i = integerDigits; i < 0; ++i) *at++ = '0';
        for (int i = integerDigits < 0 ? 0 : integerDigits; i < n; ++i) *at++ = digits[i];
    }
    return at;
}

int zvshrDecimalToAscii(char* out, size_t capacity, const TFDecimal* d) {
    if (capacity > 0) out[0] = 0;
    if (tfDecimalIsNull(*d)) return ZV_DECIMAL_NULL;
    // Written in place when the room holds any text, else beside it first.
    char text[ZV_DECIMAL_TEXT_CAPACITY];
    char* const target = capacity >= sizeof text ? out : text;
    const size_t length = size_t(zvshrDecimalChars(d, target) - target);
    if (length + 1 > capacity) return ZV_DECIMAL_BUFFER_TOO_SMALL;
    if (target != out) std::memcpy(out, text, length);
    out[length] = 0;
    return ZV_DECIMAL_OK;
}

int zvshrDecimalToText(char16_t* out, size_t capacity, const TFDecimal* d) {
    char text[ZV_DECIMAL_TEXT_CAPACITY];
    const int status = zvshrDecimalToAscii(text, std::min(capacity, sizeof text), d);
    if (status != ZV_DECIMAL_OK) {
        if (capacity > 0) out[0] = 0;
        return status;
    }
    size_t i = 0;
    for (; text[i]; ++i) out[i] = char16_t(text[i]);
    out[i] = 0;
    return ZV_DECIMAL_OK;
}

int zvshrDecimalCompare(const TFDecimal* a, const TFDecimal* b) {
    bool nullA = tfDecimalIsNull(*a), nullB = tfDecimalIsNull(*b);
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    Parts pa = decode(*a), pb = decode(*b);
    bool negA = pa.negative && !isZero(pa.mantissa);
    bool negB = pb.negative && !isZero(pb.mantissa);
    if (negA != negB) return negA ? -1 : 1;
    Wide x, y;
    align(pa, pb, x, y);
    int c = compare(x, y);
    return negA ? -c : c;
}

// a + b, or a - b when subtract is set.
static int addOrSubtract(TFDecimal* out, const TFDecimal* a, const TFDecimal* b, bool subtract) {
    if (tfDecimalIsNull(*a) || tfDecimalIsNull(*b)) return fail(out, ZV_DECIMAL_NULL);
    Parts pa = decode(*a), pb = decode(*b);
    if (subtract) pb.negative = !pb.negative;
    Wide x, y;
    int scale = align(pa, pb, x, y);
    if (pa.negative == pb.negative) {
        addTo(x, y);
        return reduceToFit(out, x, scale, pa.negative, 0);
    }
    if (compare(x, y) >= 0) {
        subtractFrom(x, y);
        return reduceToFit(out, x, scale, pa.negative, 0);
    }
    subtractFrom(y, x);
    return reduceToFit(out, y, scale, pb.negative, 0);
}

int zvshrDecimalAdd(TFDecimal* out, const TFDecimal* a, const TFDecimal* b) { return addOrSubtract(out, a, b, false); }

int zvshrDecimalSubtract(TFDecimal* out, const TFDecimal* a, const TFDecimal* b) {
    return addOrSubtract(out, a, b, true);
}

int zvshrDecimalMultiply(TFDecimal* out, const TFDecimal* a, const TFDecimal* b) {
    if (tfDecimalIsNull(*a) || tfDecimalIsNull(*b)) return fail(out, ZV_DECIMAL_NULL);
    Parts pa = decode(*a), pb = decode(*b);
    Wide product = multiply(pa.mantissa, pb.mantissa);
    return reduceToFit(out, product, pa.scale + pb.scale, pa.negative != pb.negative, 0);
}

int zvshrDecimalDivide(TFDecimal* out, const TFDecimal* a, const TFDecimal* b) {
    if (tfDecimalIsNull(*a) || tfDecimalIsNull(*b)) return fail(out, ZV_DECIMAL_NULL);
    Parts pa = decode(*a), pb = decode(*b);
    if (isZero(pb.mantissa)) return fail(out, ZV_DECIMAL_DIVIDE_BY_ZERO);
    int natural = pa.scale - pb.scale;
    if (natural < 0) natural = 0;
    // The truncated quotient with one place more than the layout keeps: rounding on
    // that digit is exact for half away from zero, whatever the remainder was.
    constexpr int kWorkScale = ZV_DECIMAL_MAX_SCALE + 1;
    int shift = kWorkScale - pa.scale + pb.scale;
    Wide n = pa.mantissa, d = pb.mantissa;
    if (shift >= 0) multiplyPow10(n, shift);
    else multiplyPow10(d, -shift);
    Wide q, r;
    divide(n, d, q, r);
    TFDecimal result;
    int status = reduceToFit(&result, q, kWorkScale, pa.negative != pb.negative, 1);
    if (status != ZV_DECIMAL_OK) return fail(out, status);
    Parts pr = decode(result);
    while (pr.scale > natural) {
        Wide t = pr.mantissa;
        if (divideSmall(t, 10) != 0) break;
        pr.mantissa = t;
        --pr.scale;
    }
    *out = encode(pr.mantissa, pr.scale, pr.negative);
    return ZV_DECIMAL_OK;
}

int zvshrDecimalMod(TFDecimal* out, const TFDecimal* a, const TFDecimal* b) {
    if (tfDecimalIsNull(*a) || tfDecimalIsNull(*b)) return fail(out, ZV_DECIMAL_NULL);
    Parts pa = decode(*a), pb = decode(*b);
    if (isZero(pb.mantissa)) return fail(out, ZV_DECIMAL_DIVIDE_BY_ZERO);
    Wide x, y;
    int scale = align(pa, pb, x, y);
    Wide q, r;
    divide(x, y, q, r);
    return reduceToFit(out, r, scale, pa.negative, 0);
}

int zvshrDecimalNegate(TFDecimal* out, const TFDecimal* a) {
    if (tfDecimalIsNull(*a)) return fail(out, ZV_DECIMAL_NULL);
    Parts p = decode(*a);
    return reduceToFit(out, p.mantissa, p.scale, !p.negative, 0);
}

int zvshrDecimalAbs(TFDecimal* out, const TFDecimal* a) {
    if (tfDecimalIsNull(*a)) return fail(out, ZV_DECIMAL_NULL);
    Parts p = decode(*a);
    return reduceToFit(out, p.mantissa, p.scale, false, 0);
}

int zvshrDecimalSetPlaces(TFDecimal* d, int places) {
    if (tfDecimalIsNull(*d)) return ZV_DECIMAL_NULL;
    if (places < 0 || places > ZV_DECIMAL_MAX_SCALE) return ZV_DECIMAL_OK;
    Parts p = decode(*d);
    if (places < p.scale) return reduceToFit(d, p.mantissa, p.scale, p.negative, p.scale - places);
    while (p.scale < places) {
        Wide t = p.mantissa;
        multiplySmall(t, 10);
        if (!fits96(t)) break;
        p.mantissa = t;
        ++p.scale;
    }
    *d = encode(p.mantissa, p.scale, p.negative);
    return ZV_DECIMAL_OK;
}

TFDecimal zvshrSwapDecimal(TFDecimal d) {
    TFDecimal s = d;
    for (int i = 0; i < 12; ++i) s.bytes[i] = d.bytes[11 - i];
    s.bytes[12] = d.bytes[13];
    s.bytes[13] = d.bytes[12];
    return s;
}

int zvshrOldDecimalToText(const uint8_t* old, char16_t* out, size_t capacity) {
    if (capacity > 0) out[0] = 0;
    if (old[0] > ZV_DECIMAL_MAX_SCALE || (old[1] != 0 && old[1] != 0x80) || old[2] != 0 || old[3] != 0)
        return ZV_DECIMAL_BAD_TEXT;
    TFDecimal d{};
    std::memcpy(d.bytes, old + 4, 12);
    d.bytes[14] = old[1] == 0x80 ? 0x01 : 0x00;
    d.bytes[15] = old[0];
    return zvshrDecimalToText(out, capacity, &d);
}
