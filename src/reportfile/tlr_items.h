/*
 * Item values of report file streams by column type: a length (0xFFFFFFFF for null)
 * and the value's bytes. char: the UTF-16 text with its NUL (8-bit text in the ANSI
 * form); number: the 8-byte double; datetime, date, time: the 12-byte date-time record;
 * timestamp: its text in 64 bytes (32 UTF-16 units, NUL-terminated, zero-filled);
 * decimal: the 16-byte decimal (the host's older layout in data versions below 105);
 * real, long, ulong: 4 bytes. Blob types and the type without values are written null.
 * A value read must have the length its type gives, or it refuses the stream.
 */
#pragma once
#include <cstdint>
#include <string>

class TFTLRReader;
class TFTLRWriter;

// How a stream's values are read: the form of its texts and its decimal layout.
struct TFTLRValueForm {
    bool ansi = false;          // 8-bit texts in code page 1252
    bool oldDecimals = false;   // data version below 105
};

// A value read, in memory form.
class TFTLRValue {
public:
    bool null() const { return null_; }
    // The value as the row store takes it (null for null).
    const void* memory() const;

    // Reads the item's `length` bytes of a column of the type; the length was read.
    void read(TFTLRReader& in, uint8_t type, uint32_t length, const TFTLRValueForm& form);

private:
    bool null_ = true;
    bool isText_ = false;
    std::u16string text;
    alignas(8) uint8_t fixed_[16] = {};
};

// Whether single values of the argument type are written in an argument list (1 to 5
// and 10); others are written null.
bool tfKeptTypeCarried(uint8_t type);
// Whether values of the type are carried (not blobs, not the type without values).
bool tfTLRCarriesValues(uint8_t type);
// Writes the item of a column of the type: its length and bytes, or the null length
// (also for a type whose values are not carried).
void tfTLRWriteItem(TFTLRWriter& out, uint8_t type, const void* value);
// The 8-bit text of code page 1252 in UTF-16.
std::u16string tfTLRFromAnsi(const uint8_t* bytes, uint32_t count);
