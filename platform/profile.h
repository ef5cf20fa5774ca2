/*
 * The system profile the engine reads with GetProfileStringW: the "devices"
 * section that lists the printers ("Name=driver,port") and the other sections
 * a host keeps. The layer owns no settings of its own: the host program
 * installs a reader over its settings (host/shr does so when it is loaded),
 * and a test installs one over a table. Without a reader every key is missing.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32_types.h"

// Every key of a section with its value, in the host's order.
using PFProfileReader = std::function<std::vector<std::pair<std::u16string, std::u16string>>(const char16_t* section)>;

// Installs the reader (an empty one removes it); answers the previous one.
PFProfileReader pfSetProfileReader(PFProfileReader reader);
// The keys of a section with their values (the reader's, then those written in this
// process); empty without either.
std::vector<std::pair<std::u16string, std::u16string>> pfProfileSection(const char16_t* section);

// The value of section/key (keys match ignoring case), or the default, copied
// into the buffer cut to size - 1 and terminated. A null key copies the names
// of the section's keys, each terminated, with one more terminator at the end.
// Answers the characters copied without the last terminator.
DWORD GetProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                        char16_t* buffer, DWORD size);
// The value read as a decimal integer (leading digits), or the default.
UINT GetProfileIntW(const char16_t* section, const char16_t* key, int defaultValue);
// Writes section/key for the rest of the process, over the reader's value (a null
// value removes what was written). The host's settings are not changed.
BOOL WriteProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value);
