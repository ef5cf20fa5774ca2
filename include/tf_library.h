/*
 * Reports kept compiled, in report libraries (SQLite files of named entries, as the
 * host's library calls keep them) or in memory: a report saves its compiled definition
 * under an entry name and is made again from it without reading definition text.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "tf_export.h"

struct TFHostObject;
struct TFReportRecord;

// Saves the report's compiled definition as the entry `entry` (exactly so named, 1 to
// 255 units) of the library file `library`, which is created when missing; an entry of
// that name is replaced only when the whole save succeeded. A composite report, or one
// holding nested reports, is saved as its written definition compiled afresh. 1, or 0
// (also for a record that is not a live report).
TF_EXPORT int16_t tfSaveLibrary(TFReportRecord* record, const char16_t* library, const char16_t* entry);

// A new report made from the entry `entry` of the first of the `count` libraries that
// holds it; a name without "." is looked up with ".tfo" added. The report keeps the
// host object (its wish for no prompts included), the entry name and, when one of the
// libraries is a library of reports (".tfl", ".zvd", ".dll", ".exe"), the lower-cased
// list of the libraries, where the reports it nests are looked for. Null when no
// library holds the entry or its image is refused. Free it with tfFree.
TF_EXPORT TFReportRecord* tfLoadLibrary(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                        TFHostObject* host);

// Replaces the report's library list by the rule of tfLoadLibrary: 0, or -5 for a
// record that is not a live report or is the child of a nested report.
TF_EXPORT int16_t tfSetLibrary(TFReportRecord* record, const char16_t* const* libraries, int32_t count);

// A new report made from the `size` bytes of a compiled definition held in memory (as
// a library entry holds it). Null when the bytes are refused. Free it with tfFree.
TF_EXPORT TFReportRecord* tfLoadMemory(const void* block, size_t size);
