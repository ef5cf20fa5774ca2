/*
 * The one entry that runs an import: it picks the importer by the format bits of
 * the options (or, for a file whose format follows from its extension, by ".txt",
 * ".csv", ".dbf" and ".xml"), runs its import loop on the report and deletes it.
 * The renderer front end's import operation calls it with the report in scope
 * (a nested child's bound instance); the crosstab refusal and the scope are the
 * caller's.
 */
#pragma once
#include <cstdint>

#include "import/import_data.h"

struct TFReportRecord;

// The format bits (TF_IMPORT_TAB, _CSV, _DBASE, _XML) for the file name's
// extension, in any case; 0 for another extension or none.
uint16_t tfImportFormatByExtension(const char16_t* path);

// Imports into the report: the number of rows imported, or a negative answer of
// the importer (TF_IMPORT_*, TF_IMPORT_XML_*). A file by extension whose extension
// names no format answers TF_IMPORT_BAD_RANGE.
int32_t tfImportRows(TFReportRecord* record, const TFImportOptions& options);
