/*
 * The client script library file: the template's library sections, expanded with
 * every client feature on, written as an ASCII file with CR LF line ends that
 * generated pages load instead of carrying the run-time inline (tfGenJSFile).
 */
#pragma once
#include <cstdint>

constexpr int32_t TF_E_FAIL = int32_t(0x80004005);
constexpr int32_t TF_E_WRITE = int32_t(0x80000000);

// Writes the file; `options` as tfGenJSFile takes them. 0, TF_E_FAIL (no name, no
// template) or TF_E_WRITE (the file could not be written; an old one stays).
int32_t tfWriteJSFile(const char16_t* fileName, const int32_t* options);

// The library file group (0 common, 1 date, 2 number, 3 string) whose file holds the
// template section of that name, or -1 for a section no library file holds.
int32_t tfScriptFileGroupOf(const char16_t* section);
