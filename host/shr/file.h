/*
 * The host's file service: whole files opened for reading or created for writing,
 * raw bytes and UTF-16 text written in a chosen encoding, and file removal. Paths
 * are zero-terminated UTF-16 and reach the system as UTF-8.
 *
 * A file record lives on the heap and group the caller names. Closing ends the
 * system handle; releasing frees the record.
 *
 * Creating a file replaces it whole: the bytes go to a temporary file beside it,
 * which a complete close flushes to the disk and renames over the old one. Until
 * then, and whenever the save fails, the old file (or its absence) stays as it was,
 * byte for byte, and no half-written file is left behind.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/shr/heap.h"

struct ZVFile;

// Encoding codes of text writes (the codes of the save dialog's encoding box).
enum : int32_t {
    ZV_ENCODING_ANSI = 2,       // the Western ANSI code page (1252); unmappable characters become "?"
    ZV_ENCODING_UTF8 = 4,
    ZV_ENCODING_UTF16LE = 8,
    ZV_ENCODING_UTF16BE = 9,
};

// Opens an existing file for reading. Null when it cannot be opened (missing,
// not readable, a directory).
ZVFile* zvshrFileOpen(ZVHeap* heap, ZVGroup group, const char16_t* path);
// Starts replacing the file at `path` (or making it new): writes go to a new empty
// temporary file in its directory, which takes the old file's permissions. A
// symbolic link is followed and stays. Null when the temporary file cannot be made
// (a missing directory, no right to write there) or `path` names a directory.
ZVFile* zvshrFileCreate(ZVHeap* heap, ZVGroup group, const char16_t* path);

// The file's size in bytes; -1 when it cannot be told or the file is closed.
int64_t zvshrFileSize(ZVFile* file);
// Reads up to `count` bytes; answers the bytes read (fewer at the end of the file
// or on an error; 0 for a closed file).
size_t zvshrFileRead(ZVFile* file, void* data, size_t count);
// Writes `count` bytes; answers the bytes written (fewer only on an error, which also
// keeps a created file from replacing the old one).
size_t zvshrFileWrite(ZVFile* file, const void* data, size_t count);
// Writes `length` UTF-16 code units converted to `encoding` (ZV_ENCODING_*), with
// no byte-order mark. Answers true when all of it was written; false on a short
// write, a closed file or an unknown encoding code.
bool zvshrFileWriteText(ZVFile* file, const char16_t* text, size_t length, int32_t encoding);

// The bytes of `length` UTF-16 code units in `encoding` (ZV_ENCODING_*), without a
// byte-order mark; false for an unknown encoding code.
bool zvshrEncodeText(const char16_t* text, size_t length, int32_t encoding, std::string& out);

// Ends the system handle. For a file made by zvshrFileCreate, `complete` true
// flushes the new bytes to the disk and renames them over the old file; it answers
// true only when the file now holds them, and on false (a write fell short, the
// flush, close or rename failed) the old file is untouched. `complete` false marks a
// failed save: the temporary file is removed and the old file kept. Otherwise
// answers true when the file closed cleanly (false also for a file already closed).
// The record stays until released.
bool zvshrFileClose(ZVFile* file, bool complete);
// Frees the record; a file still open is closed first as complete. Null is allowed.
void zvshrFileRelease(ZVFile* file);

// Removes a file; answers true when it was removed.
bool zvshrFileDelete(const char16_t* path);
