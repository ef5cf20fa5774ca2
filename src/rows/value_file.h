/*
 * Item values in memory and in the large-value file. A table with disk storage keeps
 * its values in a temporary file of the report and only offsets in its rows:
 *   bytes 0..3  the signature "TFTM";
 *   then records appended at the end and never rewritten: a text (char, timestamp) is
 *   a u32 byte count n, little-endian, and n bytes of UTF-16LE text without
 *   terminator; any other value is the bytes of its memory form (8, 12, 16 or 4).
 * A row's cell holds the offset of the record (of the byte count for a text), so
 * offset 0 stays free to mean null. Blob values (types 7 and 8) stay in memory in both
 * storages.
 *
 * The file is made as the engine's temporary files are (tfTempFileName: a new file
 * "ZVT<hex>.TMP" in the platform's temporary directory) and unlinked as soon as it is
 * open, so it disappears when closed (or when the process ends) and no other program
 * can open it by name. Every write and read is checked: a value that could not be written
 * or read back is an error for the caller, never a value silently turned into null.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "rows/row.h"

struct TFReportRecord;
struct TFTableBlock;

struct TFValueFile {
    int fd;
    uint64_t end;                 // where the next record goes
    char16_t* name;               // the name it was made under (already unlinked)
};

// Makes the table's file when its storage is 1 and it has none; a storage word other
// than 0 and 1 becomes 0. When the file cannot be made the table stays in memory
// storage. Answers true when the table ends with the storage it asked for.
bool tfCreateValueFile(TFReportRecord* record);
// Closes the table's file (which removes it) and forgets it.
void tfCloseValueFile(TFReportRecord* record);
// Cuts the file back to its signature (all rows were discarded).
void tfTruncateValueFile(TFReportRecord* record);

// The value of a cell word in memory form: the word itself as a pointer with memory
// storage, column 0 or a blob column; a fresh copy read from the file with disk
// storage. A record that cannot be read throws TFOperationFailure (message 3250),
// so that no operation goes on with the value taken for null. Give the value back
// with tfReleaseItemValue with the same arguments.
const void* tfLoadItemValue(TFReportRecord* record, uint32_t column, uint16_t storage, TFItemSlot value);
void tfReleaseItemValue(TFReportRecord* record, uint32_t column, uint16_t storage, const void* value);

// Appends the record of a value of the column's type; answers its offset, 0 when the
// write failed.
uint64_t tfValueFileWriteItem(TFReportRecord* record, uint32_t column, const void* value);
// Reads count bytes at the offset; false when they cannot all be read.
bool tfValueFileRead(const TFValueFile* file, uint64_t offset, size_t count, void* buffer);
// Appends count bytes at the end; answers where they went, 0 on failure (the end
// offset is kept).
uint64_t tfValueFileAppend(TFValueFile* file, const void* data, size_t count);

// Switches the table between memory (0) and disk (1) storage, converting every value
// and kept original of the three buffers (each row record is made again in the
// layout of the new storage). Answers 0, or -1 when the file could not be made,
// written or read: the table then keeps its storage with every value as it was.
int tfSetDataStorage(TFReportRecord* record, uint16_t storage);

// The file of the record's table, or null.
TFValueFile* tfValueFileOf(const TFReportRecord* record);
