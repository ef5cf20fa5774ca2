/*
 * The one road by which the control side loads a report from a library entry: the
 * compiled-image loader's tfLoadLibrary (a list of libraries, the entry name, the
 * host context, no further option).
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The report of the entry, a live record, or null when no library of the list holds
// an entry of that name that loads.
TFReportRecord* tfLoadLibraryEntry(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                   uintptr_t hostContext);
