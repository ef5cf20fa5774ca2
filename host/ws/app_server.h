/*
 * The application server's two libraries as this host has them: the dispatch
 * library "libvdispatch.dll" (the Vor* entries through which a report running inside
 * the server sends its rows as the server's result set) and the character-set
 * library "libvcs.dll" (cs_ctx_global, cs_convert: decimal texts into the server's
 * decimal). There is no server here: the dispatch library writes what it is given
 * into the file ZV_APPSERVER_RESULTS names (host/README.md gives the lines), and
 * answers that the code runs inside the server only while that variable names one.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline constexpr char16_t kZvDispatchModule[] = u"libvdispatch.dll";
inline constexpr char16_t kZvCharsetModule[] = u"libvcs.dll";

// The answer of every dispatch entry but VorInVorlund that did its work.
inline constexpr int32_t kVorSucceeded = 1000;

// The dispatch entries' types, in the order the engine looks them up.
using VorInVorlundEntry = int32_t (*)();
using VorBeginResultsEntry = int32_t (*)(int32_t columns);
using VorDescribeColEntry = int32_t (*)(int32_t column, int32_t reserved, const char16_t* name, int32_t type,
                                        int32_t maxLength, int32_t precision, int32_t scale, int32_t nullable);
using VorBindColEntry = int32_t (*)(int32_t column, int32_t reserved, int32_t type, void* buffer, int32_t length,
                                    int32_t* lengthWord, int16_t* indicator);
using VorSendDataEntry = int32_t (*)();
using VorEndResultsEntry = int32_t (*)(int32_t rows);

// The server types the engine binds.
enum : int32_t {
    ZV_SERVER_CHAR = 0,        // one-byte text of up to 255 bytes
    ZV_SERVER_LONGCHAR = 2,    // one-byte text beyond 255 bytes
    ZV_SERVER_INT = 8,         // 32-bit integer
    ZV_SERVER_REAL = 9,        // 4-byte floating point
    ZV_SERVER_FLOAT = 10,      // 8-byte floating point
    ZV_SERVER_DATETIME = 12,   // i32 days since 1900-01-01, u32 time of day in 1/300 s
    ZV_SERVER_DECIMAL = 17,    // the 35-byte decimal below
};

// The server's decimal, 35 bytes: byte 0 the precision, byte 1 the scale, byte 2
// the sign (0 positive, 1 negative), bytes 3 to 34 the magnitude's 32 decimal digits,
// one digit (0 to 9) a byte, most significant first; the value is the digits as an
// integer divided by 10 to the scale.
inline constexpr size_t kServerDecimalBytes = 35;
inline constexpr size_t kServerDecimalDigits = 32;

// The conversion records of cs_convert: 172 bytes each, zero but the 32-bit words at
// these offsets (the type 0 for text or 17 for decimal, the format word, the most
// bytes, the scale and precision of a decimal, the count).
inline constexpr size_t kCsFormatBytes = 172;
enum : size_t {
    ZV_CS_FORMAT_TYPE = 136,
    ZV_CS_FORMAT_FORMAT = 140,
    ZV_CS_FORMAT_MAXLENGTH = 144,
    ZV_CS_FORMAT_SCALE = 148,
    ZV_CS_FORMAT_PRECISION = 152,
    ZV_CS_FORMAT_COUNT = 160,
};
struct ZVCsFormat {
    uint8_t bytes[kCsFormatBytes];
};
inline void zvcsSetFormatWord(ZVCsFormat* format, size_t offset, int32_t value) {
    std::memcpy(format->bytes + offset, &value, sizeof value);
}
inline int32_t zvcsFormatWord(const ZVCsFormat* format, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, format->bytes + offset, sizeof value);
    return value;
}

// The character-set entries: the global context of a version (1 for 1100, else 0
// and no context), and a conversion of a decimal text (the source record of type 0)
// into the server's decimal of the destination record's scale and precision,
// rounded half away from zero to the scale: 1, or 0 for a text that is no decimal
// or does not fit 32 digits (nothing written). `written` gets the bytes when given.
using CsCtxGlobalEntry = int32_t (*)(int32_t version, void** context);
using CsConvertEntry = int32_t (*)(void* context, const ZVCsFormat* source, const void* sourceData,
                                   const ZVCsFormat* destination, void* destinationData, int32_t* written);
extern "C" int32_t cs_ctx_global(int32_t version, void** context);
extern "C" int32_t cs_convert(void* context, const ZVCsFormat* source, const void* sourceData,
                              const ZVCsFormat* destination, void* destinationData, int32_t* written);

// The text of a server decimal: "-" for a negative value, the integer digits
// (at least one), then "." and the scale's digits when the scale is not 0.
std::string zvcsServerDecimalText(const uint8_t* decimal);

// Registers both libraries under their names (done by zvwsRegisterModules).
void zvwsRegisterAppServerModules();

// For tests: the dispatch entry of that name answers `answer` from now on instead
// of doing its work (kVorSucceeded gives it its work back); the reset gives every
// entry its work back and forgets the bindings.
void zvwsDispatchSetAnswer(const char* entry, int32_t answer);
void zvwsDispatchReset();
