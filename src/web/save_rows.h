/*
 * A report's rows saved as data through the host's table-data writer
 * (host/shr/data_writer.h): every format of the save dialog that holds rows
 * (text, CSV, Excel 2, SYLK, WKS, WK1, DIF, dBase, SQL, the clipboard, Excel 5 and
 * 8). The columns and values come from the save context; an SQL save formats its
 * dates through the report's database when it has one.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// Saves the primary rows into `path` (none for the clipboard) in the writer format,
// with ZV_DATA_* flags and the encoding code. The number of rows written, or -1 when
// nothing was saved (no column to write, the format's limits passed, a file or value
// that could not be written); a failed save leaves an old file as it was.
int32_t tfSaveRowsAsData(TFReportRecord* record, const std::u16string& path, int32_t format, uint32_t flags,
                         int32_t encoding);
