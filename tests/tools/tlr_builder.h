// A builder of report file data streams written from the stream layout alone, for
// fixtures the engine's writer cannot make: either text form (UTF-16 or 8-bit), either
// byte order, any data version, with or without row headers. Every field is appended
// at its width in the order the layout gives; "swapped" writes every count, length and
// number in the other byte order (texts stay little-endian UTF-16 or 8-bit).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TLRDataBuilder {
public:
    TLRDataBuilder(int version, bool ansi, bool swapped) : version_(version), ansi_(ansi), swapped_(swapped) {}

    // The 12-byte header: "DAT", the version digits, the byte-order byte, the argument
    // flag, the column count (column 0 included).
    TLRDataBuilder& header(uint32_t columns, bool arguments = false) {
        const std::string digits = std::to_string(version_);
        bytes_.insert(bytes_.end(), {'D', 'A', 'T'});
        for (size_t i = 0; i < 3; ++i) bytes_.push_back(i < digits.size() ? uint8_t(digits[i]) : 0);
        bytes_.push_back(swapped_ ? 1 : 0);
        bytes_.push_back(arguments ? 1 : 0);
        return u32(columns);
    }
    // A column record: the name field of the record size the version gives, the length
    // word, the type code and the decimals.
    TLRDataBuilder& column(const std::u16string& name, uint32_t length, uint8_t type, uint8_t places) {
        const bool longRecords = version_ >= 81 || version_ == 61 || version_ == 71;
        const size_t units = longRecords ? 262 : 41;
        for (size_t i = 0; i < units; ++i) {
            const char16_t c = i < name.size() ? name[i] : 0;
            if (ansi_) {
                bytes_.push_back(uint8_t(c));
            } else {
                bytes_.push_back(uint8_t(c));
                bytes_.push_back(uint8_t(c >> 8));
            }
        }
        u32(length);
        bytes_.push_back(type);
        bytes_.push_back(places);
        return *this;
    }
    TLRDataBuilder& rowHeader(uint16_t status, uint32_t id, uint32_t second, uint32_t changes, uint32_t fourth) {
        u16(status);
        u32(id);
        u32(second);
        u32(changes);
        return u32(fourth);
    }
    TLRDataBuilder& null() { return u32(0xFFFFFFFF); }
    // A char item: the text with its NUL in the stream's text form.
    TLRDataBuilder& text(const std::u16string& value) {
        u32(uint32_t((value.size() + 1) * (ansi_ ? 1 : 2)));
        for (char16_t c : value + u'\0') {
            bytes_.push_back(uint8_t(c));
            if (!ansi_) bytes_.push_back(uint8_t(c >> 8));
        }
        return *this;
    }
    TLRDataBuilder& number(double v) {
        u32(8);
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return u64(bits);
    }
    TLRDataBuilder& longItem(int32_t v) {
        u32(4);
        return u32(uint32_t(v));
    }
    // A decimal item of the given 16 bytes (the layout the version asks for).
    TLRDataBuilder& decimal(const uint8_t* sixteen) {
        u32(16);
        bytes_.insert(bytes_.end(), sixteen, sixteen + 16);
        return *this;
    }
    // An item of any bytes.
    TLRDataBuilder& raw(uint32_t length, const std::vector<uint8_t>& bytes) {
        u32(length);
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    TLRDataBuilder& u16(uint16_t v) {
        if (swapped_) v = uint16_t(v << 8 | v >> 8);
        bytes_.push_back(uint8_t(v));
        bytes_.push_back(uint8_t(v >> 8));
        return *this;
    }
    TLRDataBuilder& u32(uint32_t v) {
        if (swapped_) v = __builtin_bswap32(v);
        for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    TLRDataBuilder& u64(uint64_t v) {
        if (swapped_) v = __builtin_bswap64(v);
        for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    TLRDataBuilder& u8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    int version_;
    bool ansi_;
    bool swapped_;
    std::vector<uint8_t> bytes_;
};
