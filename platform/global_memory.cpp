/*
 * Global memory blocks (see kernel.h): each handle names a block of bytes with
 * its lock count; the handles are the process's, as a host's clipboard and
 * picture handles are.
 */
#include <map>
#include <vector>

#include "platform/kernel.h"

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    UINT flags = 0;
    int locks = 0;
};

std::map<HGLOBAL, Block>& blocks() {
    static std::map<HGLOBAL, Block> b;
    return b;
}

Block* find(HGLOBAL handle) {
    auto it = blocks().find(handle);
    return it == blocks().end() ? nullptr : &it->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    static uintptr_t next = 0x10000;
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(next += 0x10);
    Block& b = blocks()[handle];
    // Every block starts zeroed; GMEM_ZEROINIT asks no more than that here.
    b.bytes.assign(bytes ? bytes : 1, 0);
    b.flags = flags;
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    Block* b = find(handle);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* b = find(handle);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) { return blocks().erase(handle) ? nullptr : handle; }

size_t GlobalSize(HGLOBAL handle) {
    Block* b = find(handle);
    return b ? b->bytes.size() : 0;
}
