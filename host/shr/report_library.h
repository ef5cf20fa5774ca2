/*
 * Report libraries: files of named entries (compiled report definitions, their
 * companions), each with its bytes, the time it was last written and a comment.
 * A library is an SQLite database holding one table,
 *   entries(name TEXT COLLATE NOCASE PRIMARY KEY, bytes BLOB, modified INTEGER, comment TEXT),
 * so any SQLite tool reads it. Names are 1 to 255 UTF-16 units and are told
 * apart ignoring ASCII case; `modified` is the local wall-clock time in seconds
 * since 1970-01-01 00:00:00, taken from the injectable clock (platform/clock.h).
 *
 * An entry opened for writing collects its bytes and replaces the old entry of its
 * name in one statement when it is closed as complete: a failure, or a close that
 * is not complete, leaves the old entry as it was.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/heap.h"

struct ZVLibrary;
struct ZVLibEntry;

// Modes of libraries and entries.
enum : int32_t {
    ZV_LIB_READ = 1,
    ZV_LIB_WRITE = 3,
};

// The longest entry name, in UTF-16 units.
constexpr size_t ZV_LIB_NAME_MAX = 255;

// Answers of the entry calls that answer a code; nonzero is failure.
enum : int32_t {
    ZV_LIB_OK = 0,
    ZV_LIB_NOT_FOUND = 1,   // no entry of that name
    ZV_LIB_BAD_NAME = 2,    // no name, an empty one, or one over ZV_LIB_NAME_MAX units
    ZV_LIB_REFUSED = 3,     // an unknown mode, or a change to a library opened for reading
    ZV_LIB_FAILED = 4,      // the database failed (a locked, damaged or full file)
};

// What is known of an entry. The texts belong to the entry (or, for a listing, to
// the library) and stay valid until its next call.
struct ZVLibEntryInfo {
    uint32_t size;              // bytes of the entry (written so far, for a writing entry)
    TFDateTime modified;        // local time of the last write; null (date and time) when not yet written
    const char16_t* comment;    // never null: "" for none
};
struct ZVLibListItem {
    const char16_t* name;
    ZVLibEntryInfo info;
};

// Opens the library at `path`: mode ZV_LIB_READ reads an existing library (null
// for a missing file, or a file without the entries table); ZV_LIB_WRITE also
// writes, creating the file and its table when missing (null for a file that is
// no SQLite database). The heap and the buffer size are the callers' convention:
// the library keeps its own records, and SQLite its own cache.
ZVLibrary* zvshrLibOpen(ZVHeap* heap, const char16_t* path, int32_t mode, uint32_t bufferSize);

// Closes the library; entries still open are closed first, writes not closed as
// complete being dropped. Null is allowed.
void zvshrLibClose(ZVLibrary* library);

// Opens the entry `name` for reading (ZV_LIB_READ: its bytes from the start) or
// for writing (ZV_LIB_WRITE: empty, replacing the entry when closed as complete;
// the library must be open for writing). ZV_LIB_OK with the entry in *out, else a
// failure code and *out null.
int32_t zvshrLibEntryOpen(ZVLibrary* library, const char16_t* name, int32_t mode, ZVLibEntry** out);

// Reads up to `count` bytes from the entry's position; answers the bytes read
// (fewer at its end; 0 for a writing entry).
uint32_t zvshrLibEntryRead(ZVLibEntry* entry, void* data, uint32_t count);

// Appends `count` bytes to a writing entry; answers the bytes taken: `count`, or
// 0 for a reading entry or when the entry would grow past what SQLite stores.
uint32_t zvshrLibEntryWrite(ZVLibEntry* entry, const void* data, uint32_t count);

// The entry's size, time and comment.
int32_t zvshrLibEntryInfo(ZVLibEntry* entry, ZVLibEntryInfo* out);

// Sets the entry's comment (null clears it). A writing entry stores it when it is
// closed; a reading entry of a library open for writing stores it at once. A
// writing entry without a comment of its own keeps the comment of the entry it
// replaces.
int32_t zvshrLibEntrySetComment(ZVLibEntry* entry, const char16_t* comment);

// Ends the entry and frees it. A writing entry closed as `complete` replaces the
// entry of its name (the time is the clock's); ZV_LIB_FAILED when the database
// refused, the old entry then being kept. Not complete: the bytes are dropped.
int32_t zvshrLibEntryClose(ZVLibEntry* entry, bool complete);

// The entries in name order (ASCII case ignored): the first, then each next one.
// False at the end, or when the library cannot be read.
bool zvshrLibListFirst(ZVLibrary* library, ZVLibListItem* out);
bool zvshrLibListNext(ZVLibrary* library, ZVLibListItem* out);
