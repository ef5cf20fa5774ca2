/*
 * Temporary files of the engine (crosstab sources, spooled images): a new, empty,
 * uniquely named file in the system's temporary directory; the files that hold
 * embedded objects' data are made in a folder only this process can enter.
 *
 * The heap and group are those of the report record that keeps the name.
 */
#pragma once
#include "host/shr/heap.h"

// Creates an empty file "ZVT<hex>.TMP" (the prefix "ZVTF" cut to its first three
// characters by the system) in the temporary directory and answers its full path
// on `heap` in `group`. Null when the directory cannot be determined (it does not
// fit 260 characters) or no file could be made there.
char16_t* tfTempFileName(ZVHeap* heap, ZVGroup group);

// The folder of the process's private temporary files ("ZVP" and six random
// characters in the temporary directory, mode 0700), made at the first call; an
// empty text when it could not be made.
const char16_t* tfPrivateTempFolder();
// A new, empty file made exclusively (mode 0600) in the private folder, its full
// path on `heap` in `group`; null when no file could be made.
char16_t* tfPrivateTempFileName(ZVHeap* heap, ZVGroup group);

// Removes a file made by tfTempFileName; answers true when it was removed.
bool tfRemoveTempFile(const char16_t* path);
