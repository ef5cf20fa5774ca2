/*
 * The report saved as a picture file: the whole report drawn into an enhanced
 * metafile (save type 21), or that metafile turned into a placeable Windows metafile
 * (save type 13), which picture programs take without a size of their own.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// Writes the report drawn whole into `path`, an enhanced metafile when `enhanced`,
// else a placeable Windows metafile. The primary row count, or -1 when the report
// cannot be drawn (larger than 32767 pixels) or the file cannot be written; a failed
// save leaves an old file as it was.
int32_t tfSaveReportAsMetafile(TFReportRecord* record, const std::u16string& path, bool enhanced);
