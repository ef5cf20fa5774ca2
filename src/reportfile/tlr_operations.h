/*
 * The loads and saves of report files and storages as the exports run them
 * (include/tf_report_file.h): each takes the file object of the report's binding, or
 * one that suits the file, opens the file or storage and runs the readers and writers.
 *
 * A save into a file writes into a copy of the file's elements and puts the copy into
 * the file, committed, only when every write succeeded: on any failure the file stays
 * byte for byte as it was. tfSaveFile builds its new compound file beside the old one
 * and puts it in the old one's place once complete.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"

struct TFHostObject;
struct TFReportRecord;

TFReportRecord* tfLoadFileBody(const char16_t* path, TFHostObject* host);
TFReportRecord* tfLoadStorageBody(IStorage* storage, TFHostObject* host);
int16_t tfLoadDataStorageBody(IStorage* storage, TFReportRecord* record, bool fullState);
int16_t tfLoadDataBody(const char16_t* path, TFReportRecord* record);
// The OLE objects' data of the report file at the path; nothing when it cannot be read.
void tfLoadOleStorageBody(const char16_t* path, TFReportRecord* record);

int16_t tfSaveFileBody(const char16_t* path, const char16_t* text, TFReportRecord* record);
int16_t tfSaveStorageBody(IStorage* storage, const char16_t* text, TFReportRecord* record);
int16_t tfSaveDataBody(const char16_t* path, TFReportRecord* record);
int16_t tfSaveDataStorageBody(IStorage* storage, TFReportRecord* record);
int16_t tfSaveDataCopyBody(const char16_t* destination, const char16_t* source);
int16_t tfSaveDataCopyStorageBody(IStorage* destination, IStorage* source);
int16_t tfSaveObjectsBody(const char16_t* path, TFReportRecord* record);
int16_t tfSaveOleBody(const char16_t* path, TFReportRecord* record);
// The save as a report file: the whole report, full state off, into a new file of the
// engine's own layout at `path`. The primary row count; 0 when the file cannot be
// made; -1 when the report cannot be saved (nothing is then written to the file).
// `made`, when given, tells a saved report without rows from a file not made.
int32_t tfSaveAsReportFile(TFReportRecord* record, const char16_t* path, bool* made = nullptr);
// The whole report into a storage (the host's save as a report file: full state off;
// a state save: on); the primary row count, -1, or -5.
int32_t tfSaveReportToStorage(IStorage* storage, TFReportRecord* record, bool fullState);
