/*
 * The root of every graph-engine object: the heap and allocation group it came from,
 * in which it also makes its own sub-objects. A graph's objects all live in the
 * graph's group and are reclaimed with it at once; Destroy releases what an object
 * owns when it goes before its graph does.
 *
 * Objects are made zero-filled in their group and never run a C++ destructor: their
 * members are plain values and pointers into the same group.
 */
#pragma once
#include <cstddef>
#include <new>
#include <utility>

#include "host/shr/heap.h"

// Where an object lives: a heap and one of its groups.
struct BGRPlace {
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
};

class BGRObject {
public:
    explicit BGRObject(BGRPlace place) : heap(place.heap), group(place.group) {}
    BGRObject(const BGRObject&) = delete;
    BGRObject& operator=(const BGRObject&) = delete;

    // The first two slots every engine class keeps.
    virtual void Nothing() {}
    // Releases what the object owns; bit 0 of the flag also frees its own block.
    virtual void Destroy(int flag);

    BGRPlace Place() const { return {heap, group}; }
    // A zero-filled block in the object's group (throws std::bad_alloc).
    void* Alloc(size_t size) const { return zvshrPoolAlloc(heap, size, group); }
    void Free(void* block) const {
        if (block) zvshrPoolFree(heap, block);
    }
    // A new object of class T in this object's group.
    template <class T, class... Args>
    T* Make(Args&&... args) const {
        return MakeIn<T>(Place(), std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    static T* MakeIn(BGRPlace place, Args&&... args) {
        void* block = zvshrPoolAlloc(place.heap, sizeof(T), place.group);
        return new (block) T(place, std::forward<Args>(args)...);
    }

    ZVHeap* heap;
    ZVGroup group;

protected:
    ~BGRObject() = default;
};

// Destroys an object with its own block, when there is one.
inline void bgrDestroy(BGRObject* object) {
    if (object) object->Destroy(1);
}
