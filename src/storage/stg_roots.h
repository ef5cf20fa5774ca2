/*
 * The roots of the engine's own structured storage: file roots (kind 1), written in
 * the own layout when committed, and memory roots (kind 3), flattened into a memory
 * block and made again from one. Opening a file also takes the platform's compound
 * files, by handing them to the platform.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/heap.h"
#include "platform/storage.h"

// A new file root for `path`, made as the platform's own create makes a compound
// file: with STGM_CREATE in `mode` an existing file is replaced, without it an
// existing file answers STG_E_FILEALREADYEXISTS. The file is touched only by the
// root's first Commit, so a tree that is never committed leaves it as it was.
// Without a path the file is a new temporary file, named "tfe" and four hex digits
// in the temporary directory, and its path is the root's name. S_OK with the root;
// E_FAIL with out null when the file could not be made there (its folder is
// missing, or it or its folder cannot be written).
HRESULT tfStgCreateFileRoot(const char16_t* path, DWORD mode, IStorage** out);

// Opens the file at `path`: a platform compound file is opened by the platform with
// every argument and its answer is returned as it is; any other file is read whole
// in the own layout into a file root named by the path (the other arguments are not
// looked at). E_FAIL with out null for a file that cannot be read or does not hold
// the layout.
HRESULT tfStgOpenFile(const char16_t* path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                      IStorage** out);

// Reads the file at `path` in the own layout, without asking whether it is a compound
// file, into a new root of the kind named by the path. S_OK, or E_FAIL with out null.
HRESULT tfStgReadFileRoot(const char16_t* path, uint32_t kind, IStorage** out);

// A new, empty memory root named `name` ("Temp" without one); mode and reserved are
// not looked at. Always S_OK.
HRESULT tfCreateTempStorage(const char16_t* name, DWORD mode, DWORD reserved, IStorage** out);

// The layout of the memory or file root's tree in a new block on the heap and group,
// with its size; the caller owns the block. Null and size 0 for a storage that is not
// a root of the own storage.
void* tfStgToMemory(IStorage* root, ZVHeap* heap, ZVGroup group, size_t* size);

// A new memory root named "Temp" holding the tree of the `size` bytes at `block`;
// priority, mode, exclusions and reserved are not looked at. S_OK, or E_FAIL with out
// null when the bytes are no layout (nothing of them is kept).
HRESULT tfStgFromMemory(const void* block, size_t size, IStorage* priority, DWORD mode, SNB exclude,
                        DWORD reserved, IStorage** out);
