/*
 * The task allocator and the interface identifiers of the component-object
 * basics (see com.h) and of structured storage (storage.h).
 */
#include "platform/com.h"

#include <cstdlib>
#include <cstring>

#include "platform/storage.h"

// Defines the identifiers that interface queries compare against, and a task allocator built on
// malloc, so that memory can be handed out here and freed by a caller elsewhere.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

bool IsEqualGUID(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// Asks for at least one byte, so a null answer means failure even for size zero.
void* CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
// A zero size passed on to realloc might free the block.
void* CoTaskMemRealloc(void* block, size_t size) { return std::realloc(block, size ? size : 1); }
void CoTaskMemFree(void* block) { std::free(block); }

OLECHAR* pfTaskStrDup(const char16_t* text, size_t length) {
    // One extra unit holds the terminator: 3 units of text take 8 bytes.
    auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((length + 1) * sizeof(OLECHAR)));
    if (!copy) return nullptr;
    if (length) std::memcpy(copy, text, length * sizeof(OLECHAR));
    copy[length] = 0;
    return copy;
}
