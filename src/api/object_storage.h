/*
 * The records behind property objects: how far a property path is resolved (the
 * report, the path text so far, the layout object, the rows and columns and the
 * buffer and version words met). Records live on the script machine's heap, zeroed
 * when made; a property object (class 0x409D) holds one in its field 1.
 */
#pragma once
#include <cstdint>
#include <string>

struct HWND__;
struct TFObjectRecord;
struct TFReportRecord;
struct ZVVM;
struct ZVVMObject;

// Words of a record's flags.
enum : uint16_t {
    TF_OS_NESTED_CHILD = 0x0001,   // the record is a nested child bound by "object" to the nested row
    TF_OS_PRIMARY = 0x0010,
    TF_OS_CURRENT = 0x0020,
    TF_OS_WHOLE_BUFFER = 0x0040,
    TF_OS_SELECTED = 0x0080,
    TF_OS_ORIGINAL = 0x0100,
    TF_OS_FILTER = 0x0200,
    TF_OS_DELETE = 0x0400,
    TF_OS_NESTED_ROW = 0x0800,
    TF_OS_COMPUTE = 0x1000,
    TF_OS_COLUMN = 0x2000,
    TF_OS_DATA = 0x4000,
    TF_OS_OLE = 0x8000,
};

struct TFObjectStorage {
    HWND__* window;               // the report's control window, null without one
    TFReportRecord* record;       // set: the report to use; null: the window's
    char16_t* path;               // "tabulaform" or a name, then ".name..."; null at the root
    TFObjectRecord* object;       // the layout object the path names, or null
    uint32_t firstRow;            // the range, rows from 0, columns from 1
    int16_t firstColumn;
    uint32_t lastRow;
    int16_t lastColumn;
    uint32_t nestedRow;           // the parent row chosen for a nested report object
    int16_t column;               // the column the name found (by name or "#n"), 0 none
    uint16_t flags;
};

// A zeroed record on the machine's heap (null when it cannot be made).
TFObjectStorage* tfAllocObjectStorage(ZVVM* vm);
// A zeroed record of the report on the machine's heap: the report's window, or the
// record itself for a report without one; the report keeps the host object as its
// script object and the machine as its own. Null when it cannot be made.
TFObjectStorage* tfAllocReportStorage(TFReportRecord* record, ZVVMObject* host, ZVVM* vm);
// A new record on the machine's heap with the fields of `from` and no path.
TFObjectStorage* tfCopyObjectStorage(ZVVM* vm, const TFObjectStorage& from);
// Sets the record's path (a copy on the machine's heap), freeing the one before.
void tfSetStoragePath(ZVVM* vm, TFObjectStorage* storage, const std::u16string& path);
// Frees the record's path, leaving none.
void tfClearStoragePath(ZVVM* vm, TFObjectStorage* storage);
// Frees the record and its path.
void tfFreeObjectStorage(ZVVM* vm, TFObjectStorage* storage);
// The report the record addresses: its own record, else the record its window
// shows; null when that is no live report.
TFReportRecord* tfStorageReport(const TFObjectStorage& storage);
// A new property object holding the record (which passes to it); null when it cannot
// be made (the record is then freed).
ZVVMObject* tfWrapObjectStorage(ZVVM* vm, TFObjectStorage* storage);
