/*
 * The engine's growable list of object references, 1-based, growing by a fixed step
 * of slots. A list never owns its elements: their owner destroys them before it
 * removes or clears them.
 */
#pragma once
#include <cstdint>

#include "graph/engine/object.h"

class BGRPtrList : public BGRObject {
public:
    static constexpr int32_t kStep = 25;
    explicit BGRPtrList(BGRPlace place) : BGRObject(place) {}
    void Destroy(int flag) override;

    int32_t Count() const { return count; }
    // The element at the position, null outside 1 to count.
    void* At(int32_t position) const;
    // Stores at the position, growing to hold it; 0 below 1, else the position.
    int32_t SetAt(int32_t position, void* element);
    // Position 0 appends; above the count stores there; else moves the rest up.
    int32_t InsertAt(void* element, int32_t position);
    // -1 outside 1 to count; else the rest moves down; 0.
    int32_t RemoveAt(int32_t position);
    // -1 when either position is below 1; grows as needed; 0.
    int32_t Swap(int32_t p, int32_t q);
    void CopyFrom(const BGRPtrList& other);
    void Clear();
    // A stable sort of the elements with a comparison of two elements.
    void SortWithContext(void* context, int (*compare)(void* context, const void* a, const void* b));

private:
    void Grow(int32_t position);

    int32_t count = 0;
    int32_t capacity = 0;
    int32_t step = kStep;
    void** slots = nullptr;
};

// A typed view of a list whose elements are all of class T.
template <class T>
class BGRList : public BGRPtrList {
public:
    using BGRPtrList::BGRPtrList;
    T* At(int32_t position) const { return static_cast<T*>(BGRPtrList::At(position)); }
};
