/*
 * Loading report files: a report made from a report file's definition (its "object"
 * image, or its "source" text when the image is not one this engine takes), bound to
 * the file when it holds a child library; the rows of a report file's data part put
 * into a report; the definition of a child from the library of the file a report is
 * bound to; the data version of a file.
 *
 * A data load reads every stream into fresh buffers first: the report's rows are
 * replaced only when all of them were read, and a failed load leaves them as they were.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"

class TFStorage;
class TFTLRFile;
struct TFHostObject;
struct TFReportRecord;

// A new report from the storage's definition. With `bindPath` (the file's path, or
// an empty text for a storage) the report reads "FSInfo" for its name and, when the
// storage holds "tfstg", is bound to the file: the binding then takes the file object
// (`*file` is set to null) and reads the child lookup. Null when no report can be
// made (or the lookup is damaged).
TFReportRecord* tfTLRLoadReportFromStorage(TFTLRFile** file, TFStorage* storage, TFHostObject* host,
                                           const char16_t* bindPath);

// Reads the storage's data part into the report, with row headers when `fullState`.
// 0; -8 when "data" is missing or any stream cannot be read (the rows then stay as
// they were).
int16_t tfTLRLoadData(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState);


// A new report from the child definition `name` of the library of the file the
// parent is bound to (of the memory block it was made from); null when the parent is
// not bound or the library has no such child.
TFReportRecord* tfTLRLoadChild(TFReportRecord* parent, const char16_t* name);

// A crosstab's source rows read from the stream of the storage (looked for again
// without the "_" after its first eight characters): a source report made of the
// stream's columns takes them and the crosstab is built from them as after a
// retrieve. 0 (also for a stream without rows, which leaves the crosstab as it is),
// or -8 when the stream is missing or does not read; the crosstab is then unchanged.
int16_t tfTLRReadCrosstabRows(TFTLRFile* file, TFStorage* storage, const char16_t* stream, TFReportRecord* record);

// The data version of the file's "data" stream; -1 when it cannot be read.
int32_t tfTLRDataVersion(const char16_t* path);

// Removes every "_" after the first eight characters of the name.
void tfStripUnderscores(char16_t* name);
