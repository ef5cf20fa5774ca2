/*
 * Report files: a report kept whole in a structured storage (a platform compound file
 * or the engine's own layout, include/tf_storage.h): its definition as text ("source")
 * and compiled ("object"), the rows of its primary, delete and filter buffers with the
 * values they had when retrieved, and the library of its child definitions. The data
 * part alone (the rows) is saved, copied and loaded by the data calls.
 *
 * Answers: -5 for a missing path, storage, window or report; -8 for a file, storage or
 * stream that cannot be opened, made, read or written; other answers as each call says.
 * A save that fails leaves a file it was to change byte for byte as it was; a data load
 * that fails leaves the report's rows as they were.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"
#include "tf_export.h"
#include "tf_save_rows.h"

struct HWND__;
struct TFHostObject;
struct TFReportRecord;
struct ZVHeap;


// A new report from the report file at `path`: built from its compiled image, or
// compiled from its definition text when the image is not one this engine takes.
// A file holding a child library binds the report to it (tfLoadTF). Null on failure.
TF_EXPORT TFReportRecord* tfLoadFile(const char16_t* path, TFHostObject* host);
// The same from a storage (no file information, no binding).
TF_EXPORT TFReportRecord* tfLoadStorage(IStorage* storage, TFHostObject* host);
// A new report from the child definition `name` of the file the report is bound to;
// null when it is not bound or the file holds no such child.
TF_EXPORT TFReportRecord* tfLoadTF(TFReportRecord* record, const char16_t* name);

// Puts the rows of the file's data part in place of the report's: 0, -5, -8; 0 also
// when the file holds no "data" stream.
TF_EXPORT int16_t tfLoadData(const char16_t* path, HWND__* window);
TF_EXPORT int16_t tfLoadDataProg(const char16_t* path, TFReportRecord* record);
// The same from a storage; with `fullState` nonzero the rows carry their statuses and
// identifiers. An unbound report answers 0 and reads nothing when the storage holds no
// "data"; a bound one -8.
TF_EXPORT int16_t tfLoadDataStorage(IStorage* storage, TFReportRecord* record, int32_t fullState);
// Loads the data of the report's OLE objects from the file (the report holds none yet:
// nothing is read).
TF_EXPORT void tfLoadDataOle(const char16_t* path, TFReportRecord* record);
// The data version of the file's "data" stream (110 as this engine writes it); -1 when
// the file, the stream or its 12-byte header cannot be read.
TF_EXPORT int32_t tfGetTlrDataVersion(const char16_t* path);

// Saves the definition `text` and the report's compiled image into a new compound file
// at `path` holding "source", "object" and an empty "olestg"; the file takes the place
// of one that exists only once complete. 1; 0 when a stream could not be made or
// written; -1 when the file cannot be created; -8 without "olestg". The last two
// values are not looked at.
TF_EXPORT int16_t tfSaveFile(const char16_t* path, const char16_t* text, TFReportRecord* record, int32_t,
                             int32_t);
// The same into a storage, with an empty "RSM"; nothing is committed.
TF_EXPORT int16_t tfSaveStorage(IStorage* storage, const char16_t* text, TFReportRecord* record, int32_t, int32_t);
// Saves the data part of the window's report into the existing file at `path` and
// commits it; without a window the empty data structure ("data" of four zero bytes,
// "neststg", "olestg"). 0, -5, -8.
TF_EXPORT int16_t tfSaveData(const char16_t* path, HWND__* window);
// The rows of the primary buffer into the storage's "data" (its "neststg" must exist);
// without a window the empty data structure. Nothing is committed. 0, -5, -8.
TF_EXPORT int16_t tfSaveDataStorage(IStorage* storage, HWND__* window);
// Copies "data" and, when there, "neststg" of the file `source` into the existing file
// `destination`, which is changed only when the whole copy succeeds. 0, -5, -8. The heap
// and group are not looked at.
TF_EXPORT int16_t tfSaveDataCopy(const char16_t* destination, const char16_t* source, ZVHeap* heap, uint32_t group);
// The same between storages, with "tfstg" and "olestg" too; nothing is committed.
TF_EXPORT int16_t tfSaveDataCopyStorage(IStorage* destination, IStorage* source, ZVHeap* heap, uint32_t group);
// Saves the library of child definitions of the window's report into the file. 0, -5,
// -8.
TF_EXPORT int16_t tfSaveObjects(const char16_t* path, HWND__* window);
// Saves the data of the window's report's OLE objects into the file's "olestg" (the
// report holds none yet). 0, -5, -8.
TF_EXPORT int16_t tfSaveOle(const char16_t* path, HWND__* window);
