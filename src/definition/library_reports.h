/*
 * Reports kept compiled: saved into report library entries and loaded from them or
 * from a memory image, without reading definition text, and the list of libraries a
 * loaded report looks in for the reports it nests. The exported functions of
 * tf_library.h run these at their boundary.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFHostObject;
struct TFReportRecord;

// Saves the report's compiled image as the entry `entry` (exactly so named) of the
// library at `library`, created when missing: 1, or 0 when the report cannot be kept
// as an image or the entry cannot be written (the old entry then stays as it was).
int16_t tfSaveReportToLibrary(TFReportRecord* record, const char16_t* library, const char16_t* entry);

// A new report from the entry of the first of the `count` libraries that holds it (a
// name without "." is looked up with ".tfo" added), on a heap of its own named
// "tfLoadLibrary". The report keeps the host object, the entry name and the library
// list as tfSetReportLibraries keeps it. Null when no library holds the entry or its
// image is refused.
TFReportRecord* tfLoadReportFromLibrary(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                        TFHostObject* host);

// Replaces the report's library list with lower-cased copies of the names, kept only
// when one of them names a library of reports (".tfl", ".zvd", ".dll" or ".exe");
// otherwise the list is empty. 0, or -5 for the child of a nested report.
int16_t tfSetReportLibraries(TFReportRecord* record, const char16_t* const* libraries, int32_t count);

// A new report from the `size` bytes of a compiled image in memory, on a heap of its
// own named "tfLoadMemory"; null when the bytes are refused.
TFReportRecord* tfLoadReportFromMemory(const void* block, size_t size);
