/*
 * The host's virtual machine as the engine meets it: one machine (ZVVM) with its
 * heap and allocation group, on which the engine keeps what it hands to scripts
 * (property records, texts of results). The other headers of this folder are
 * its parts: host values (host_value.h), calls (call.h), objects (object.h),
 * arrays and structures (array.h), errors (error.h), events (event.h) and OLE
 * (ole.h). This stand-in runs no script: tests play the host's
 * part, making objects, values and calls and reading what the engine did.
 *
 * Every block and object of a machine is counted (zvvmCounts), so a test can
 * assert that a call left nothing behind. Nothing here throws but a failed
 * allocation (std::bad_alloc); a null machine is refused by every call.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "platform/win32_types.h"

struct ZVVM;
struct ZVVMCallRecord;

// A host function: the engine's exported script functions take a call record
// and the argument count and answer a 32-bit result.
using ZVVMHostFunction = std::function<int32_t(ZVVMCallRecord* call, int32_t argumentCount)>;

ZVVM* zvvmCreate();
// Frees the machine and all it holds, without running class destroy functions.
void zvvmDestroy(ZVVM* vm);
// The machine a host word names (a ZVVM* handed around as a word), or null
// when the word is no live machine.
ZVVM* zvvmFromWord(uintptr_t word);

// The machine's heap and the allocation group of its blocks: property records
// and the texts of results live there.
ZVHeap* zvvmHeap(ZVVM* vm);
ZVGroup zvvmGroup(ZVVM* vm);

// What a machine holds now; two snapshots compare equal when nothing was left.
struct ZVVMCounts {
    size_t heapBlocks = 0;    // live blocks of the machine's heap (its own and the engine's), value blocks,
                              // and the stores of arrays built whole with their pages
    size_t objects = 0;       // objects of every class
    size_t arrays = 0;
    size_t structures = 0;
    size_t errors = 0;
    size_t references = 0;    // cells of by-reference arguments
    size_t servers = 0;       // OLE automation servers
    size_t entered = 0;       // event objects entered and not given back
    size_t calls = 0;         // calls begun and not ended
    size_t libraryLists = 0;  // lists given out by zvvmGetLibraryList and not freed
    bool operator==(const ZVVMCounts&) const = default;
};
ZVVMCounts zvvmCounts(const ZVVM* vm);

// The function run when an object of the class is destroyed: a call with the
// object as its target (holding no reference) and no argument. The engine's
// function that frees a property object's record is set for class 0x409D.
void zvvmSetClassDestroyFunction(ZVVM* vm, uint16_t classCode, ZVVMHostFunction fn);

// The host's current list of report libraries. zvvmGetLibraryList answers a
// copy on the machine's heap (an array of `count` texts) or null with count 0
// when the list is empty; the caller gives it back with zvvmFreeLibraryList.
void zvvmSetLibraryList(ZVVM* vm, std::vector<std::u16string> libraries);
char16_t** zvvmGetLibraryList(ZVVM* vm, uint32_t* count);
void zvvmFreeLibraryList(ZVVM* vm, char16_t** list);

// The engine hands the machine the module handle of a library it loaded for
// the host's scripts (the rich-text control's); the machine keeps the handles
// in order. Answers 0.
int32_t zvvmRegisterModule(ZVVM* vm, HINSTANCE module);
std::vector<HINSTANCE> zvvmRegisteredModules(const ZVVM* vm);

// A new report control bound to the host's script: the first host word names
// the machine (zvvmFromWord), the second is the host's own; the machine keeps
// the words, the window and the report record. Answers 1, or 0 when the first
// word is no machine (nothing is kept).
struct ZVVMBinding {
    uintptr_t firstWord;
    uintptr_t secondWord;
    HWND window;
    void* record;
};
int32_t zvvmBindControl(uintptr_t firstWord, uintptr_t secondWord, HWND window, void* record);
std::vector<ZVVMBinding> zvvmBindings(const ZVVM* vm);
