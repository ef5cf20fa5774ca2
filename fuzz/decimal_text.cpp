/*
 * Fuzz target of the decimal: reads two texts (split at the first newline) as
 * decimals, runs every operation on them and on a raw stored 16-byte value, and
 * checks what must always hold: results are null or well formed, a result's text
 * reads back to the same bytes, comparison is antisymmetric, byte swap is undone,
 * and the C form of any number text is a text the decimal reader accepts.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/shr/decimal.h"
#include "host/shr/number_text.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkWellFormed(const TFDecimal& d) {
    if (tfDecimalIsNull(d)) return;
    check(d.bytes[12] == 0 && d.bytes[13] == 0);
    check((d.bytes[14] & ~0x01) == 0);
    check(d.bytes[15] <= ZV_DECIMAL_MAX_SCALE);
    char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
    check(zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, &d) == ZV_DECIMAL_OK);
    TFDecimal back;
    check(zvshrDecimalFromText(&back, text) == ZV_DECIMAL_OK);
    check(std::memcmp(back.bytes, d.bytes, 16) == 0);
    (void)zvshrDecimalToDouble(&d);
}

void exercise(const TFDecimal& a, const TFDecimal& b) {
    using Op = int (*)(TFDecimal*, const TFDecimal*, const TFDecimal*);
    for (Op op : {zvshrDecimalAdd, zvshrDecimalSubtract, zvshrDecimalMultiply, zvshrDecimalDivide, zvshrDecimalMod}) {
        TFDecimal r;
        int status = op(&r, &a, &b);
        check((status == ZV_DECIMAL_OK) != tfDecimalIsNull(r));
        checkWellFormed(r);
    }
    check(zvshrDecimalCompare(&a, &b) == -zvshrDecimalCompare(&b, &a));
    TFDecimal r;
    zvshrDecimalNegate(&r, &a);
    checkWellFormed(r);
    TFDecimal s = a;
    zvshrDecimalSetPlaces(&s, 3);
    checkWellFormed(s);
    TFDecimal twice = zvshrSwapDecimal(zvshrSwapDecimal(a));
    check(std::memcmp(twice.bytes, a.bytes, 16) == 0);
    int32_t l;
    uint32_t u;
    (void)zvshrDecimalToLong(&a, &l);
    (void)zvshrDecimalToULong(&a, &u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string first, second;
    size_t i = 0;
    for (; i < size && data[i] != '\n'; ++i) first.push_back(char16_t(data[i]));
    for (++i; i < size; ++i) second.push_back(char16_t(data[i]));
    char16_t c[256];
    if (zvshrNumberTextNormalize(c, 256, first.c_str()) == ZV_NUMBER_TEXT_OK) {
        TFDecimal n;
        check(zvshrDecimalFromText(&n, c) != ZV_DECIMAL_BAD_TEXT);
    }
    TFDecimal a, b;
    zvshrDecimalFromText(&a, first.c_str());
    zvshrDecimalFromText(&b, second.c_str());
    checkWellFormed(a);
    checkWellFormed(b);
    exercise(a, b);
    if (size >= 16) {
        // A stored value as it may come from a damaged file.
        TFDecimal raw;
        std::memcpy(raw.bytes, data, 16);
        exercise(raw, a);
        exercise(b, raw);
    }
    return 0;
}
