/*
 * The inside of a machine, shared by the files of this folder and by no one
 * else: what each record holds, the tables of live things (so that every call
 * can tell a pointer of the machine from any other without reading it), and the
 * ownership rules of host values in one place.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/vm/array.h"
#include "host/vm/array_table.h"
#include "host/vm/call.h"
#include "host/vm/event.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "host/vm/ole.h"
#include "host/vm/pointer_set.h"
#include "host/vm/record_table.h"
#include "host/vm/value_slabs.h"

struct ZVVMOleServer {
    int32_t references = 1;
    ZVVMOleProperty property;
    ZVVMOleMethod method;
};

struct ZVVMObject {
    uint16_t classCode = 0;
    int32_t references = 1;
    bool dying = false;
    std::map<uint16_t, void*> fields;
    HWND window = nullptr;
    void* record = nullptr;
    ZVVMOleServer* server = nullptr;   // an automation object's server (one reference)
};

struct ZVVMStructure {
    int32_t references = 1;
    int32_t base = 1;
    std::vector<ZVVMHostValue> fields;
};

struct ZVVMError {
    int32_t number = 0;
    std::u16string text;
};


namespace zvvm {

struct CallState {
    ZVVMCallRecord record;   // first: the engine holds the call by its record
    ZVVMObject* target = nullptr;
    bool holdsTarget = false;
    std::vector<ZVVMHostValue> args;
    size_t next = 0;
    bool hasResult = false;
    ZVVMHostValue result{};
    std::optional<ZVVMRaised> raised;
};

struct Event {
    ZVVMObject* object;
    std::u16string name;
    std::vector<ZVVMEventParam> signature;
    ZVVMEventHandler handler;
};

struct Entered {
    ZVVMObject* object;
    ZVVMHostValue* local;
    std::string source;
    int32_t line;
};

} // namespace zvvm

struct ZVVM {
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
    zvvm::ValueSlabs slabs;    // small value data the machine owns (not in sanitizer builds)
    zvvm::ValueSlabs elementSlots;   // the elements of small arrays (not in sanitizer builds)
    zvvm::PointerSet blocks;   // other value data the machine owns, on its heap
    zvvm::Table<ZVVMObject> objects;
    zvvm::ArrayTable arrays;
    zvvm::Table<ZVVMStructure> structures;
    zvvm::Table<ZVVMError> errors;
    zvvm::Table<ZVVMHostValue> cells;
    zvvm::Table<ZVVMOleServer> servers;
    std::vector<std::unique_ptr<zvvm::CallState>> calls;   // innermost last
    uintptr_t callsMade = 0;
    std::map<int32_t, zvvm::Event> events;
    int32_t eventsMade = 0;
    std::vector<zvvm::Entered> entered;
    std::map<uint16_t, ZVVMHostFunction> destroyFunctions;
    std::vector<std::u16string> libraries;
    std::unordered_map<char16_t**, std::vector<void*>> libraryLists;   // list -> its blocks
    std::vector<HINSTANCE> modules;
    std::vector<ZVVMBinding> bindings;
    ZVVMOleUse ole;
    // The graph scripts' answers a test sets (graph_script.h).
    bool restricted = false;
    int32_t graphArgOrder = 1;
    uint16_t resolvedArgType = 0xC000;
};

namespace zvvm {

template <typename T>
T* find(const Table<T>& table, const void* p) {
    return table.find(p);
}
inline ZVVMArray* find(const ArrayTable& table, const void* p) { return table.find(p); }

// The innermost call, or null.
CallState* currentCall(ZVVM* vm);

// Whether small blocks and elements go into the machine's chunks: not in sanitizer
// builds, which keep every block on the heap to catch a use after free. Asked of the
// heap once.
inline bool blocksInChunks() {
    static const bool inChunks = !zvshrHeapChecksEachFree();
    return inChunks;
}

// A zeroed block of the machine that the machine owns: a slot of its value chunks
// when small, else a block of its heap.
void* ownBlock(ZVVM* vm, size_t size);
// Whether p is a block the machine owns.
bool ownsBlock(const ZVVM* vm, const void* p);
// Gives the block back when it is one the machine owns; false (nothing done) otherwise.
bool freeBlock(ZVVM* vm, void* block);

// Drops a reference the machine holds; the last one destroys.
void dropObject(ZVVM* vm, ZVVMObject* object);
void dropArray(ZVVM* vm, ZVVMArray* array);
void dropStructure(ZVVM* vm, ZVVMStructure* structure);
void dropServer(ZVVM* vm, ZVVMOleServer* server);

// The ownership rules of host_value.h: what a value owns given back; a value
// made the holder's own (copies of data, references added).
void releaseOwned(ZVVM* vm, ZVVMHostValue* value);
ZVVMHostValue ownCopy(ZVVM* vm, const ZVVMHostValue& value);
// A value taken over by a holder of the machine (a result): a text that is
// not the machine's yet becomes its block.
void takeOver(ZVVM* vm, const ZVVMHostValue& value);

} // namespace zvvm
