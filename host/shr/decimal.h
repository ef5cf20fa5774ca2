/*
 * The host's 16-byte decimal. Byte layout (it is stored in compiled images, change
 * blobs and report files as it stands):
 *   bytes 0..11  unsigned 96-bit mantissa, little-endian
 *   bytes 12..13 zero
 *   byte 14      flags: 0x01 negative, 0x02 null
 *   byte 15      scale (power of ten, 0..28) in the low 5 bits
 * The zero the engine builds has bytes 0..14 clear and byte 15 equal to 2.
 *
 * The value is mantissa / 10^scale, with the sign. Every operation is exact where the
 * result fits and otherwise rounds half away from zero to the most places that fit
 * (at most 28). A result beyond the 96-bit range, a division by zero and an operand
 * that is null all give the null decimal; the answer says which.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFDecimal {
    uint8_t bytes[16];
};
static_assert(sizeof(TFDecimal) == 16);

inline bool tfDecimalIsNull(const TFDecimal& d) { return (d.bytes[14] & 0x02) != 0; }

// Answers of the decimal services. Every answer but ZV_DECIMAL_OK leaves the null
// decimal in the result (ToText leaves an empty text).
enum ZVDecimalStatus : int {
    ZV_DECIMAL_OK = 0,
    ZV_DECIMAL_NULL = 1,              // an operand was null
    ZV_DECIMAL_OVERFLOW = -1,         // the result lies beyond the 96-bit mantissa
    ZV_DECIMAL_DIVIDE_BY_ZERO = -2,   // division or mod by zero
    ZV_DECIMAL_BAD_TEXT = -3,         // the text is not a number
    ZV_DECIMAL_BUFFER_TOO_SMALL = -4, // the text does not fit the caller's buffer
};

// The most places a decimal carries.
constexpr int ZV_DECIMAL_MAX_SCALE = 28;
// Room for any decimal's text with its terminator ("-0." and 31 digits at most).
constexpr size_t ZV_DECIMAL_TEXT_CAPACITY = 40;

// mode 0: the engine's zero (0.00); mode 1 (any other mode): the null decimal
// (all bytes clear but the null flag).
void zvshrDecimalInit(TFDecimal* d, int mode);

// Reads a locale-free number: blanks, an optional sign, digits (an integer part may
// carry "," between digits, which is ignored), an optional "." with more digits and an
// optional exponent ("e" or "E", a sign, digits), blanks. More than 28 places, or more
// digits than the mantissa holds, are rounded half away from zero.
int zvshrDecimalFromText(TFDecimal* out, const char16_t* text);
// The same, then brought to the given number of places (zvshrDecimalSetPlaces);
// places outside 0..28 keep the places of the text.
int zvshrDecimalFromTextPlaces(TFDecimal* out, const char16_t* text, int places);

// The shortest text that reads back to the same double (resp. float), as a decimal:
// 0.1 gives 0.1 exactly. NaN, infinities and the null number (the largest finite
// double) give null (ZV_DECIMAL_NULL); magnitudes beyond the range overflow.
int zvshrDecimalFromDouble(TFDecimal* out, double v);
int zvshrDecimalFromReal(TFDecimal* out, float v);
void zvshrDecimalFromShort(TFDecimal* out, int16_t v);
void zvshrDecimalFromLong(TFDecimal* out, int32_t v);
void zvshrDecimalFromULong(TFDecimal* out, uint32_t v);

// The nearest double (resp. float); the null decimal gives the null number (the
// largest finite double, resp. float).
double zvshrDecimalToDouble(const TFDecimal* d);
float zvshrDecimalToReal(const TFDecimal* d);
// The value truncated toward zero. *out is written only on ZV_DECIMAL_OK; a value
// outside the integer's range answers ZV_DECIMAL_OVERFLOW, null ZV_DECIMAL_NULL.
int zvshrDecimalToLong(const TFDecimal* d, int32_t* out);
int zvshrDecimalToULong(const TFDecimal* d, uint32_t* out);

// The decimal's text with all its places and "." as point ("-12.50", "0.00"). The
// null decimal writes an empty text and answers ZV_DECIMAL_NULL. A buffer with less
// room than the text and its terminator gets an empty text (when it has any room) and
// ZV_DECIMAL_BUFFER_TOO_SMALL.
int zvshrDecimalToText(char16_t* out, size_t capacity, const TFDecimal* d);
// The same text in ASCII characters, with its terminator, for writers of 8-bit output.
int zvshrDecimalToAscii(char* out, size_t capacity, const TFDecimal* d);
// The same text of a decimal that is not null at `out`, which has room for
// ZV_DECIMAL_TEXT_CAPACITY characters, without a terminator; answers its end.
char* zvshrDecimalChars(const TFDecimal* d, char* out);

// -1, 0 or 1 as a is below, equal to or above b; places do not matter (1.5 = 1.50).
// A null decimal sorts before every other, two nulls are equal.
int zvshrDecimalCompare(const TFDecimal* a, const TFDecimal* b);

// out = a op b. out may be the same object as an operand. A null operand gives null.
// Sums and differences keep the larger scale of the operands, products the sum of
// their scales, both rounded when that does not fit; quotients carry up to 28 places
// with the trailing zeros beyond the operands' places dropped (1/4 = 0.25, 1/3 has 28
// places). mod is the remainder of the truncated quotient and has the sign of a.
int zvshrDecimalAdd(TFDecimal* out, const TFDecimal* a, const TFDecimal* b);
int zvshrDecimalSubtract(TFDecimal* out, const TFDecimal* a, const TFDecimal* b);
int zvshrDecimalMultiply(TFDecimal* out, const TFDecimal* a, const TFDecimal* b);
int zvshrDecimalDivide(TFDecimal* out, const TFDecimal* a, const TFDecimal* b);
int zvshrDecimalMod(TFDecimal* out, const TFDecimal* a, const TFDecimal* b);
int zvshrDecimalNegate(TFDecimal* out, const TFDecimal* a);
int zvshrDecimalAbs(TFDecimal* out, const TFDecimal* a);

// Brings d to exactly `places` places (0..28): fewer places round half away from
// zero, more places append zeros as far as the mantissa holds them. Places outside
// 0..28 leave d as it is. A null decimal stays null (ZV_DECIMAL_NULL).
int zvshrDecimalSetPlaces(TFDecimal* d, int places);

// Reverses the byte order of each field (the 96-bit mantissa, the 16-bit reserved
// word; the flag and scale bytes stay), for stored values of the other byte order.
// Swapping twice gives the value back.
TFDecimal zvshrSwapDecimal(TFDecimal d);

// The older stored decimal layout, which report files of data versions below 105 hold
// (16 bytes): byte 0 the scale 0..28, byte 1 the sign (0x00 positive, 0x80 negative),
// bytes 2..3 zero, bytes 4..15 the unsigned 96-bit mantissa, little-endian. Writes the
// value's text as zvshrDecimalToText does; ZV_DECIMAL_BAD_TEXT (empty text) for bytes
// that are no such value (a scale above 28, another sign byte, nonzero bytes 2..3).
int zvshrOldDecimalToText(const uint8_t* old, char16_t* out, size_t capacity);
