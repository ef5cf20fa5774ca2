/*
 * The host's text reader: a whole file read as UTF-16 text, its encoding told by its
 * byte-order mark (UTF-8, UTF-16 LE or BE) or, without one, UTF-8 when the bytes are
 * valid UTF-8 and the Western ANSI code page (1252) otherwise; and the ANSI code
 * page's bytes turned into UTF-16 for readers of fixed-width records.
 */
#pragma once
#include <cstddef>
#include <string>

#include "host/shr/heap.h"

// Answers of zvshrReadTextFile.
enum : int {
    ZV_TEXT_READ_OK = 0,
    ZV_TEXT_READ_FAILED = -2,   // the file cannot be opened or read
};

// Reads the file at `path` whole into `text` (without its byte-order mark) through
// the file service, its record on the heap and group while it is read. The file is
// read in one piece sized by the file, so its length is bounded by no growth step.
// Answers ZV_TEXT_READ_OK, or ZV_TEXT_READ_FAILED with `text` empty.
int zvshrReadTextFile(ZVHeap* heap, ZVGroup group, const char16_t* path, std::u16string& text);

// The text of bytes in the given encoding without a byte-order mark: UTF-8 when they
// are valid UTF-8, else code page 1252. A leading byte-order mark is told and
// dropped first.
std::u16string zvshrDecodeText(const char* bytes, size_t count);

// The bytes of code page 1252 as UTF-16 (each byte one character; the five bytes
// the code page leaves undefined keep their value as the character).
std::u16string zvshrAnsiToUtf16(const char* bytes, size_t count);
