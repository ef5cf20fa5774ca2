/*
 * Item values of report file streams (see tlr_items.h).
 */
#include "reportfile/tlr_items.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/swap.h"
#include "platform/little_endian.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_layout.h"

namespace {

constexpr uint32_t kTimestampBytes = 64;
constexpr uint32_t kTimestampUnits = kTimestampBytes / 2;

// Code page 1252 at 0x80 to 0x9F; the other bytes are the code points themselves.
constexpr char16_t kAnsiHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Fixes the 12-byte record by offset: microseconds at 0 to 3, year at 4 and 5, then one byte per
// field. The multi-byte fields go out low byte first whatever the host, and getDateTime reads the
// same offsets, so the two must change together.
void putDateTime(uint8_t* at, const TFDateTime& d) {
    pfPutU32(at, d.microseconds);
    pfPutU16(at + 4, uint16_t(d.year));
    at[6] = d.month;
    at[7] = d.day;
    at[8] = d.hour;
    at[9] = d.minute;
    at[10] = d.second;
    at[11] = d.extra;
}

// Reads as little-endian and then turns only the two multi-byte fields for a stream of the other
// byte order; single bytes have no order. Year 2024 (0x07E8) stored as 07 E8 is first read as
// 0xE807 and swapped back to 0x07E8.
TFDateTime getDateTime(const uint8_t* at, bool swapped) {
    TFDateTime d{};
    d.microseconds = pfGetU32(at);
    d.year = int16_t(pfGetU16(at + 4));
    if (swapped) {
        d.microseconds = zvshrSwap32(d.microseconds);
        d.year = int16_t(zvshrSwap16(uint16_t(d.year)));
    }
    d.month = at[6];
    d.day = at[7];
    d.hour = at[8];
    d.minute = at[9];
    d.second = at[10];
    d.extra = at[11];
    return d;
}

// `units` includes the terminator when the caller wants one written; nothing is added here.
void writeText(TFTLRWriter& out, const char16_t* text, uint32_t units) {
    if constexpr (std::endian::native == std::endian::little) {
        out.bytes(text, units * 2);
    } else {
        for (uint32_t i = 0; i < units; ++i) out.u16(text[i]);
    }
}

[[noreturn]] void refuse() { throw TFTLRBroken{}; }

void expect(uint32_t length, uint32_t wanted) {
    if (length != wanted) refuse();
}

} // namespace

// Each byte gives one unit: 0x80 becomes 0x20AC from the table, 0xE9 stays 0x00E9. NUL bytes are
// converted too, so a caller that wants the text to end at the first one cuts it itself.
std::u16string tfTLRFromAnsi(const uint8_t* bytes, uint32_t count) {
    std::u16string text(count, u'\0');
    for (uint32_t i = 0; i < count; ++i)
        text[i] = bytes[i] >= 0x80 && bytes[i] < 0xA0 ? kAnsiHigh[bytes[i] - 0x80] : char16_t(bytes[i]);
    return text;
}

// Narrower than tfTLRCarriesValues: types 6 and 11 to 13 are carried as column items but not in
// argument lists.
bool tfKeptTypeCarried(uint8_t type) {
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 5 || type == 10;
}

// Writer and reader both ask this: the writer turns a value of another type into a null item, and
// the reader refuses a non-null item of such a type. A type added here also needs its own case in
// both, or it falls into their 4-byte default.
bool tfTLRCarriesValues(uint8_t type) {
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 10: case 11: case 12: case 13:
        return true;
    default:
        return false;
    }
}

void tfTLRWriteItem(TFTLRWriter& out, uint8_t type, const void* value) {
    if (!value || !tfTLRCarriesValues(type)) {
        out.u32(TF_TLR_NULL_ITEM);
        return;
    }
    uint8_t bytes[16];
    switch (type) {
    case 1: {
        const auto* text = static_cast<const char16_t*>(value);
        // The length counts the NUL, so an empty text is written as 2 bytes and "abc" as 8. That
        // keeps an empty text apart from a null item, and the reader insists on the terminator.
        const uint32_t units = uint32_t(std::char_traits<char16_t>::length(text)) + 1;
        out.u32(units * 2);
        writeText(out, text, units);
        return;
    }
    case 2:
        pfPutU64(bytes, std::bit_cast<uint64_t>(*static_cast<const double*>(value)));
        out.u32(8);
        out.bytes(bytes, 8);
        return;
    case 3: case 4: case 5:
        putDateTime(bytes, *static_cast<const TFDateTime*>(value));
        out.u32(12);
        out.bytes(bytes, 12);
        return;
    case 6: {
        // The array starts zeroed and the copy stops after 31 units, so the last unit stays 0 and
        // a longer text is cut. Without that terminator TFTLRValue::read would refuse the item.
        char16_t units[kTimestampUnits] = {};
        const auto* text = static_cast<const char16_t*>(value);
        for (uint32_t i = 0; i + 1 < kTimestampUnits && text[i]; ++i) units[i] = text[i];
        out.u32(kTimestampBytes);
        writeText(out, units, kTimestampUnits);
        return;
    }
    case 10:
        out.u32(16);
        out.bytes(value, 16);
        return;
    default:   // 11, 12, 13
        out.u32(4);
        // The three types share one path because only the 32-bit pattern is copied; a real is not
        // converted to an integer.
        out.u32(*static_cast<const uint32_t*>(value));
        return;
    }
}

// The pointer leads into this object, so it holds only until the next read or the end of the
// object. An empty text gives a pointer to a NUL, not null.
const void* TFTLRValue::memory() const {
    if (null_) return nullptr;
    return isText_ ? static_cast<const void*>(text.c_str()) : static_cast<const void*>(fixed_);
}

// The null length is accepted for every type, before the type is checked, since the writer uses it
// for types it does not carry. When a read refuses, null_ is already false and the content may be
// old or partial, so the value is not to be used after the exception.
void TFTLRValue::read(TFTLRReader& in, uint8_t type, uint32_t length, const TFTLRValueForm& form) {
    null_ = length == TF_TLR_NULL_ITEM;
    isText_ = false;
    if (null_) return;
    if (!tfTLRCarriesValues(type)) refuse();
    // Done before the text case sizes a buffer from `length`, which is a number taken from the
    // stream.
    in.need(length, 1);
    const bool swapped = in.swapped();
    switch (type) {
    case 1:
        isText_ = true;
        if (form.ansi) {
            // The smallest text is its NUL alone. Bytes 'A', 'B', 0 have length 3, and the first
            // two are converted.
            if (length == 0) refuse();
            std::string bytes(length, '\0');
            in.bytes(bytes.data(), length);
            if (bytes.back() != 0) refuse();
            text = tfTLRFromAnsi(reinterpret_cast<const uint8_t*>(bytes.data()), length - 1);
        } else {
            // Whole units only, with at least the NUL: 6 bytes make 3 units, of which the last
            // must be 0 and is dropped, leaving 2.
            if (length < 2 || length % 2) refuse();
            text.resize(length / 2);
            in.bytes(text.data(), length);
            if constexpr (std::endian::native != std::endian::little)
                for (char16_t& c : text) c = char16_t(pfGetU16(reinterpret_cast<const uint8_t*>(&c)));
            if (text.back() != 0) refuse();
            text.pop_back();
        }
        // Cuts at an embedded NUL, so the string's size agrees with what a reader of the pointer
        // from memory() sees.
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
        return;
    case 2: {
        expect(length, 8);
        uint8_t b[8];
        in.bytes(b, 8);
        uint64_t bits = pfGetU64(b);
        if (swapped) bits = zvshrSwap64(bits);
        const double v = std::bit_cast<double>(bits);
        std::memcpy(fixed_, &v, 8);
        return;
    }
    case 3: case 4: case 5: {
        expect(length, 12);
        uint8_t b[12];
        in.bytes(b, 12);
        const TFDateTime d = getDateTime(b, swapped);
        std::memcpy(fixed_, &d, 12);
        return;
    }
    case 6: {
        expect(length, kTimestampBytes);
        char16_t units[kTimestampUnits];
        in.bytes(units, kTimestampBytes);
        // Finding no NUL gives n = 32, which is refused; so a text has at most 31 units, the same
        // limit the writer keeps.
        const size_t n = size_t(std::find(units, units + kTimestampUnits, u'\0') - units);
        if (n == kTimestampUnits) refuse();
        isText_ = true;
        text.assign(units, n);
        return;
    }
    case 10: {
        expect(length, 16);
        uint8_t b[16];
        in.bytes(b, 16);
        TFDecimal d{};
        if (form.oldDecimals) {
            // Reverses bytes 4 to 15 as one 12-byte run (4 with 15, up to 9 with 10) and leaves
            // bytes 0 to 3 alone.
            if (swapped)
                for (int i = 0; i < 6; ++i) std::swap(b[4 + i], b[15 - i]);
            // The old layout is converted by way of its decimal digits rather than bit by bit; a
            // failure in either direction refuses the item.
            char16_t digits[ZV_DECIMAL_TEXT_CAPACITY];
            if (zvshrOldDecimalToText(b, digits, ZV_DECIMAL_TEXT_CAPACITY) != ZV_DECIMAL_OK ||
                zvshrDecimalFromText(&d, digits) != ZV_DECIMAL_OK)
                refuse();
        } else {
            std::memcpy(d.bytes, b, 16);
            if (swapped) d = zvshrSwapDecimal(d);
        }
        std::memcpy(fixed_, &d, 16);
        return;
    }
    default: {   // 11, 12, 13
        expect(length, 4);
        const uint32_t v = in.u32();
        std::memcpy(fixed_, &v, 4);
        return;
    }
    }
}
