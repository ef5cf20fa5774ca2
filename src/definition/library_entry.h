/*
 * Library entries: a compiled definition image kept as a named entry of a report
 * library (host/shr/report_library.h), written in the entry's one transaction and
 * found again across a list of libraries.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Writes the entry `entry` (named exactly so) of the library at `path`, created when
// missing: `produce` hands its bytes to the sink it gets. The entry replaces the old
// one only when every byte was taken; a failure anywhere leaves the old entry as it
// was. Names of more than 255 units are refused, never cut. False on any failure.
bool tfWriteLibraryEntry(const char16_t* path, const char16_t* entry,
                         const std::function<bool(const std::function<bool(const void*, size_t)>&)>& produce);

// Reads the entry `entry` from the first of the `count` libraries that holds it; a
// name without "." is looked up with ".tfo" added. Its companion, the entry of the
// same name with ".bin" in place of everything from the first "." (or added), is read
// too when the library has one. False when no library holds the entry, or when the
// entry or a companion that is there cannot be read.
bool tfReadLibraryEntry(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                        std::vector<uint8_t>* bytes, std::vector<uint8_t>* companion);
