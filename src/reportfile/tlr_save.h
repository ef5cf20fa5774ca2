/*
 * Writing report files: the data part of a report (the rows of its three buffers with
 * their original values), its definition ("source" text and "object" image), the
 * library of child definitions, and the whole report (file information, definition,
 * children and data) into a storage. A failure anywhere is the answer of the whole
 * write; the operations that save into files (tlr_file_saves.h) then leave the file as
 * it was.
 */
#pragma once
#include <cstdint>

class TFStorage;
class TFTLRFile;
struct TFReportRecord;

// The data part: "data" and "neststg", for rows of the delete and filter buffers their
// streams and nest storages, and the original values of each buffer that holds rows
// ("original_data" always). Rows carry their 18-byte headers when `fullState`.
// 0, or -8 (1 from a file object that writes nothing).
int16_t tfTLRWriteReportData(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState);

// The empty data structure: "data" of four zero bytes and an empty "neststg", and an
// empty "olestg" when asked. 0, or -8.
int16_t tfTLRWriteEmptyData(TFStorage* storage, bool withOle);

// The definition part: an empty "olestg", "source" (the text in UTF-16 without its
// terminator), "object" (the report's compiled image) and, when asked, the empty
// "RSM". 1 written; 0 when "source" or "object" could not be made or written; -8 when
// "olestg" could not be made; -5 without a storage.
int16_t tfTLRWriteDefinition(TFStorage* storage, const char16_t* text, TFReportRecord* record, bool withRsm);

// The library of child definitions: "tfstg" with its "tflookup" (empty while the report
// holds no nested or drop-down children). 0, or -8.
int16_t tfTLRSaveChildLibrary(TFStorage* storage, TFReportRecord* record);

// The whole report: "FSInfo", the definition part with "RSM", the child library and
// the data part. The primary row count, -1 on any failure, -5 without storage or
// record.
int32_t tfTLRSaveReport(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState);
