/*
 * The machine itself: making and freeing it, its heap, its counts, and the
 * small services it keeps for the engine (library list, modules, bindings);
 * see machine.h.
 */
#include "host/vm/machine.h"

#include <unordered_set>

#include "host/vm/machine_state.h"

namespace {

// Makes and frees machines, and answers the engine's requests about their heap, counts, library
// lists, modules and bindings. The pointers of live machines stand in one process-wide set,
// entered by zvvmCreate and left in zvvmDestroy, so that zvvmFromWord can test a word against
// them. Value blocks come from the machine's slabs where possible and otherwise from its heap,
// where vm->blocks remembers them; freeing looks in the same two places.
std::unordered_set<const ZVVM*>& liveMachines() {
    static std::unordered_set<const ZVVM*> live;
    return live;
}

} // namespace

namespace zvvm {

CallState* currentCall(ZVVM* vm) { return vm->calls.empty() ? nullptr : vm->calls.back().get(); }

// A size the slabs do not serve comes back null and falls through to the heap.
void* ownBlock(ZVVM* vm, size_t size) {
    // Sanitizer builds keep every block on the heap, which then catches a use after free.
    if (blocksInChunks())
        if (void* slot = vm->slabs.allocate(size)) return slot;
    void* block = zvshrPoolAlloc(vm->heap, size, vm->group);
    vm->blocks.insert(block);
    return block;
}

bool ownsBlock(const ZVVM* vm, const void* p) { return vm->slabs.owns(p) || vm->blocks.contains(p); }

// A block found in neither place is left untouched and answered with false. Erasing from the set
// before freeing means a heap block given back twice is refused the second time.
bool freeBlock(ZVVM* vm, void* block) {
    if (vm->slabs.release(block)) return true;
    if (!vm->blocks.erase(block)) return false;
    zvshrPoolFree(vm->heap, block);
    return true;
}

} // namespace zvvm

ZVVM* zvvmCreate() {
    auto* vm = new ZVVM;
    vm->heap = zvshrHeapCreate(0);
    vm->group = zvshrPoolNewGroup(vm->heap);
    zvshrPoolNameGroup(vm->heap, vm->group, u"zvvm");
    liveMachines().insert(vm);
    return vm;
}

void zvvmDestroy(ZVVM* vm) {
    if (!vm) return;
    // Out of the set first, so that zvvmFromWord no longer answers a machine that is being taken
    // apart.
    liveMachines().erase(vm);
    zvshrHeapDestroy(vm->heap);
    delete vm;
}

ZVVM* zvvmFromWord(uintptr_t word) {
    auto* vm = reinterpret_cast<ZVVM*>(word);
    // Compares the pointer's value and reads nothing behind it, so any word may be asked about.
    return liveMachines().count(vm) ? vm : nullptr;
}

ZVHeap* zvvmHeap(ZVVM* vm) { return vm ? vm->heap : nullptr; }
ZVGroup zvvmGroup(ZVVM* vm) { return vm ? vm->group : 0; }

ZVVMCounts zvvmCounts(const ZVVM* vm) {
    ZVVMCounts c;
    if (!vm) return c;
    // Three sources in one number: 5 heap blocks, 3 live slots and 1 array store give 9.
    c.heapBlocks = zvshrHeapBlockCount(vm->heap) + vm->slabs.live() + vm->arrays.storeBlocks();
    c.objects = vm->objects.size();
    c.arrays = vm->arrays.size();
    c.structures = vm->structures.size();
    c.errors = vm->errors.size();
    c.references = vm->cells.size();
    c.servers = vm->servers.size();
    c.entered = vm->entered.size();
    c.calls = vm->calls.size();
    c.libraryLists = vm->libraryLists.size();
    return c;
}

void zvvmSetClassDestroyFunction(ZVVM* vm, uint16_t classCode, ZVVMHostFunction fn) {
    if (!vm) return;
    // An empty function removes the entry, and destroying an object of that class then runs no
    // call.
    if (fn) vm->destroyFunctions[classCode] = std::move(fn);
    else vm->destroyFunctions.erase(classCode);
}

void zvvmSetLibraryList(ZVVM* vm, std::vector<std::u16string> libraries) {
    if (vm) vm->libraries = std::move(libraries);
}

char16_t** zvvmGetLibraryList(ZVVM* vm, uint32_t* count) {
    if (count) *count = 0;
    if (!vm || vm->libraries.empty()) return nullptr;
    // Remembers the pointer array and each text, so two libraries make three blocks to free.
    std::vector<void*> blocks;
    auto** list = static_cast<char16_t**>(zvshrPoolAlloc(vm->heap, vm->libraries.size() * sizeof(char16_t*), vm->group));
    blocks.push_back(list);
    for (size_t i = 0; i < vm->libraries.size(); ++i) {
        list[i] = zvshrPoolStrDup(vm->heap, vm->libraries[i].c_str(), vm->group);
        blocks.push_back(list[i]);
    }
    vm->libraryLists[list] = std::move(blocks);
    if (count) *count = uint32_t(vm->libraries.size());
    return list;
}

void zvvmFreeLibraryList(ZVVM* vm, char16_t** list) {
    if (!vm) return;
    auto it = vm->libraryLists.find(list);
    // A pointer that was not given out, or was freed already, is ignored.
    if (it == vm->libraryLists.end()) return;
    for (void* block : it->second) zvshrPoolFree(vm->heap, block);
    vm->libraryLists.erase(it);
}

int32_t zvvmRegisterModule(ZVVM* vm, HINSTANCE module) {
    if (vm) vm->modules.push_back(module);
    return 0;
}

std::vector<HINSTANCE> zvvmRegisteredModules(const ZVVM* vm) { return vm ? vm->modules : std::vector<HINSTANCE>{}; }

int32_t zvvmBindControl(uintptr_t firstWord, uintptr_t secondWord, HWND window, void* record) {
    ZVVM* vm = zvvmFromWord(firstWord);
    if (!vm) return 0;
    vm->bindings.push_back(ZVVMBinding{firstWord, secondWord, window, record});
    return 1;
}

std::vector<ZVVMBinding> zvvmBindings(const ZVVM* vm) { return vm ? vm->bindings : std::vector<ZVVMBinding>{}; }
