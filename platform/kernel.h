/*
 * The kernel services the engine asks of the system: environment variables, the
 * temporary directory and unique temporary files, and the user's decimal
 * separator. Names and texts are UTF-16; underneath they are the POSIX process
 * environment and file system (UTF-8 paths).
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32_types.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif


// Copies the value of the variable `name` with its terminator into `buffer` of
// `size` characters and answers its length without the terminator. When it does
// not fit, answers the size needed (terminator included) and leaves the buffer
// undefined. Answers 0 when the variable is not set (or is empty).
DWORD GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, DWORD size);

// The temporary directory with a trailing "/": $TMPDIR when it is set and not
// empty, else "/tmp/". Answers its length without the terminator, or, when
// `size` characters do not hold it with its terminator, the size needed.
DWORD GetTempPathW(DWORD size, char16_t* buffer);

// Builds "<directory>/<prefix><hex>.TMP" into `out` (MAX_PATH characters), from
// the first three characters of `prefix` and four hexadecimal digits. With
// `unique` 0 the number is picked so that the name is new and the empty file is
// created (the caller removes it); with another `unique` only the name is built,
// from its low 16 bits. Answers the number used, 0 on failure (directory missing,
// no free name, path longer than MAX_PATH - 1).
UINT GetTempFileNameW(const char16_t* directory, const char16_t* prefix, UINT unique, char16_t* out);

// The system's version: the major version in the low byte (5), the minor in the
// next (1), the build in the high word.
DWORD GetVersion();

// Global memory: blocks handed to a host by handle. GMEM_ZEROINIT clears the
// block (any other flag is taken and kept); GlobalLock answers the block's bytes
// (null for an unknown handle) and counts the lock, GlobalUnlock takes a count off
// and answers whether one is still held; GlobalSize is 0 for an unknown handle;
// GlobalFree answers null when the block went, else the handle.
using HGLOBAL = void*;
constexpr UINT GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040, GMEM_SHARE = 0x2000, GMEM_DDESHARE = 0x2000;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);

// A UTF-16 text as UTF-8, the form the system and its libraries take, and back.
std::string pfUtf8(std::u16string_view text);
std::u16string pfUtf16(std::string_view text);
// A UTF-16 path as the system takes it (UTF-8).
std::string pfSystemPath(std::u16string_view path);
