/*
 * The wide-string runtime over char16_t (UTF-16 code units). The engine's text is
 * UTF-16 everywhere; wchar_t is 32 bits on this platform, so these overloads stand
 * in for the runtime's wide-string functions. Case-insensitive comparison lowers
 * each code unit with ICU (no locale is consulted).
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

size_t wcslen(const char16_t* s);
char16_t* wcscpy(char16_t* dst, const char16_t* src);
char16_t* wcsncpy(char16_t* dst, const char16_t* src, size_t n);
char16_t* wcscat(char16_t* dst, const char16_t* src);
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, size_t n);
const char16_t* wcschr(const char16_t* s, char16_t c);
char16_t* wcschr(char16_t* s, char16_t c);
const char16_t* wcsrchr(const char16_t* s, char16_t c);
const char16_t* wcsstr(const char16_t* s, const char16_t* needle);
int _wcsicmp(const char16_t* a, const char16_t* b);
int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n);
char16_t* _wcslwr(char16_t* s);
char16_t* _wcsupr(char16_t* s);
// Leading blanks, an optional sign, then decimal digits; 0 when there are none.
// Saturates instead of overflowing.
int _wtoi(const char16_t* s);
long _wtol(const char16_t* s);

// Case mapping of one UTF-16 code unit.
char16_t zvshrCharToLower(char16_t c);
char16_t zvshrCharToUpper(char16_t c);

// Conversions between UTF-8 and UTF-16 for the edges (files, command line, tests).
std::u16string zvshrUtf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string zvshrUtf16ToUtf8(std::u16string_view utf16);
// The same, appended to out.
void zvshrAppendUtf8(std::string& out, std::u16string_view utf16);
