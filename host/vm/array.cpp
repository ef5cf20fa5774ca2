/*
 * Arrays and structures; see array.h.
 */
#include "host/vm/array.h"

#include <algorithm>

#include "host/vm/machine_state.h"

namespace {

// The index is flat: it counts from the first dimension's lower bound through all the elements,
// and the other dimensions' lower bounds play no part. With bounds 1..3 and 0..1 there are 6
// elements, so 1 to 6 are accepted and 7 gives null. The 64-bit subtraction cannot wrap for
// extreme indexes.
ZVVMHostValue* element(ZVVMArray* a, int32_t index) {
    int64_t at = int64_t(index) - a->bounds[0].lower;
    if (at < 0 || at >= int64_t(a->count)) return nullptr;
    return &a->elements[size_t(at)];
}

// A structure's value carries the array flag too, so the type tells the two apart, and the handle
// is looked up in the structures table before use.
ZVVMStructure* structureOf(ZVVM* vm, const ZVVMHostValue* value) {
    if (!vm || !value || !(value->flags & ZVVM_FLAG_ARRAY) || value->type != ZVVM_STRUCT) return nullptr;
    return zvvm::find(vm->structures, reinterpret_cast<const void*>(value->value));
}

} // namespace

namespace zvvm {

void dropArray(ZVVM* vm, ZVVMArray* array) {
    if (--array->references > 0) return;
    // The record goes first: what the elements own may lead back to the table.
    ZVVMHostValue* elements = array->elements;
    // Copied out because the record must not be read once it is erased below.
    const uint32_t count = array->count;
    const ElementsHome home = array->elementsHome;
    const bool ownNothing = array->elementsOwnNothing;
    ArrayStore* store = array->store;
    array->elements = nullptr;
    array->count = 0;
    vm->arrays.erase(array);
    if (!ownNothing) {
        for (uint32_t i = 0; i < count; ++i) {
            // Data in the store's room is the store's, freed with it.
            const ZVVMHostValue& e = elements[i];
            if (store && zvvmPointsAtValue(e) && store->holdsData(reinterpret_cast<const void*>(e.value))) continue;
            releaseOwned(vm, &elements[i]);
        }
    }
    // Elements with any other home are not freed on their own here.
    if (home == ElementsHome::Slot) vm->elementSlots.release(elements);
    else if (home == ElementsHome::Own) delete[] elements;
    // Last, since the loop above still asks the store which data it holds.
    if (store) vm->arrays.releaseStore(store);
}

void dropStructure(ZVVM* vm, ZVVMStructure* structure) {
    if (--structure->references > 0) return;
    // The fields are moved out because erasing ends the record that holds them; they are released
    // only when the table no longer has it.
    std::vector<ZVVMHostValue> fields = std::move(structure->fields);
    vm->structures.erase(structure);
    for (ZVVMHostValue& f : fields) releaseOwned(vm, &f);
}

} // namespace zvvm

ZVVMArray* zvvmCreateArray(ZVVM* vm, uint16_t elementType, uint16_t dimensions, const ZVVMArrayBounds* bounds,
                           uint16_t flags) {
    if (!vm || dimensions == 0 || dimensions > ZVVM_MAX_DIMENSIONS || !bounds) return nullptr;
    uint64_t count = 1;
    for (uint16_t d = 0; d < dimensions; ++d) {
        // Both bounds count, so 1..3 gives 3. An upper bound one below the lower gives 0, a valid
        // empty array; anything lower is refused.
        int64_t extent = int64_t(bounds[d].upper) - bounds[d].lower + 1;
        if (extent < 0) return nullptr;
        count *= uint64_t(extent);
        // Tested after every dimension, so the product is back within the limit before the next
        // multiplication.
        if (count > zvvm::kMostArrayElements) return nullptr;
    }
    const size_t bytes = size_t(count) * sizeof(ZVVMHostValue);
    // A null slot, whether chunks are off or none was given, falls back to new[].
    void* slot = !zvvm::blocksInChunks() ? nullptr : vm->elementSlots.allocate(bytes);
    ZVVMHostValue* elements = slot ? static_cast<ZVVMHostValue*>(slot) : new ZVVMHostValue[size_t(count)];
    // Every element starts as a null of the element type, so dropping the array never meets an
    // unset value.
    std::fill(elements, elements + count, zvvmNullValue(elementType));
    ZVVMArray* array = nullptr;
    try {
        // Until the record takes the elements, nothing else owns them, so a throw here has to free
        // them the way they were obtained.
        array = vm->arrays.make();
    } catch (...) {
        if (slot) vm->elementSlots.release(slot);
        else delete[] elements;
        throw;
    }
    array->elementType = elementType;
    array->flags = flags;
    array->dimensions = dimensions;
    std::copy(bounds, bounds + dimensions, array->bounds);
    array->count = uint32_t(count);
    // Tells dropArray how to free the elements.
    array->elementsHome = slot ? zvvm::ElementsHome::Slot : zvvm::ElementsHome::Own;
    array->elements = elements;
    return array;
}

void zvvmArrayRelease(ZVVM* vm, ZVVMArray* array) {
    if (ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr) zvvm::dropArray(vm, a);
}

uint32_t zvvmArrayCount(ZVVM* vm, const ZVVMArray* array) {
    const ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    return a ? a->count : 0;
}

void zvvmArrayNoCopy(ZVVM* vm, ZVVMArray* array) {
    if (ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr) a->noCopy = true;
}

int32_t zvvmArrayDescribe(ZVVM* vm, const ZVVMArray* array, ZVVMArrayDescriptor* out) {
    const ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    if (!a || !out) return -1;
    *out = ZVVMArrayDescriptor{};
    out->dimensions = a->dimensions;
    out->elementType = a->elementType;
    out->flags = a->flags;
    out->noCopy = a->noCopy;
    std::copy(a->bounds, a->bounds + a->dimensions, out->bounds);
    return 0;
}

ZVVMHostValue* zvvmArrayItem(ZVVM* vm, ZVVMArray* array, int32_t index) {
    ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    ZVVMHostValue* e = a ? element(a, index) : nullptr;
    if (e) a->elementsOwnNothing = false;   // what the caller puts there is the array's
    return e;
}

// Copies the value out without taking a reference, and leaves elementsOwnNothing as it is, unlike
// zvvmArrayItem.
int32_t zvvmGetArrayElement(ZVVM* vm, const ZVVMArray* array, int32_t index, ZVVMHostValue* out) {
    ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    ZVVMHostValue* e = a ? element(a, index) : nullptr;
    if (!e || !out) return -1;
    *out = *e;
    return 0;
}

// An unknown array sets the count to 0 as well, so a loop over the result runs zero times.
const ZVVMHostValue* zvvmArrayElements(ZVVM* vm, const ZVVMArray* array, uint32_t* count) {
    const ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    if (count) *count = a ? a->count : 0;
    return a ? a->elements : nullptr;
}

ZVVMArray* zvvmArgToArray(ZVVM* vm, const ZVVMHostValue* value) {
    if (!vm || !value || !(value->flags & ZVVM_FLAG_ARRAY)) return nullptr;
    return zvvm::find(vm->arrays, reinterpret_cast<const void*>(value->value));
}

uint16_t zvvmGetIndexCount(ZVVM* vm, const ZVVMArray* array) {
    const ZVVMArray* a = vm ? zvvm::find(vm->arrays, array) : nullptr;
    return a ? a->dimensions : 0;
}

ZVVMHostValue zvvmCreateStruct(ZVVM* vm, int32_t base, uint32_t count) {
    if (!vm || count > zvvm::kMostArrayElements) return zvvmNullValue(ZVVM_STRUCT);
    // Built before the record is made, so a failed allocation leaves no half-made structure in the
    // table.
    std::vector<ZVVMHostValue> fields(count, zvvmNullValue(ZVVM_ANY));
    ZVVMStructure* s = vm->structures.make();
    s->base = base;
    s->fields = std::move(fields);
    return ZVVMHostValue{reinterpret_cast<intptr_t>(s), ZVVM_FLAGS_ARRAY, ZVVM_STRUCT};
}

int32_t zvvmIsStructValue(ZVVM* vm, const ZVVMHostValue* value) { return structureOf(vm, value) ? 1 : 0; }

int32_t zvvmStructFieldBase(ZVVM* vm, const ZVVMHostValue* value) {
    ZVVMStructure* s = structureOf(vm, value);
    return s ? s->base : 0;
}

// One past the last field: base 2 with 3 fields gives 5. Base and limit are both 0 for a value
// that is no structure.
int32_t zvvmStructFieldLimit(ZVVM* vm, const ZVVMHostValue* value) {
    ZVVMStructure* s = structureOf(vm, value);
    return s ? s->base + int32_t(s->fields.size()) : 0;
}

// Fields are numbered from the base: with base 2, field 4 is the third entry and field 1 gives
// null.
ZVVMHostValue* zvvmStructField(ZVVM* vm, const ZVVMHostValue* value, int32_t field) {
    ZVVMStructure* s = structureOf(vm, value);
    if (!s) return nullptr;
    int64_t at = int64_t(field) - s->base;
    if (at < 0 || at >= int64_t(s->fields.size())) return nullptr;
    return &s->fields[size_t(at)];
}
