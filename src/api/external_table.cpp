/*
 * The external function table: its one table of slots, the factory the host calls
 * and the two slots that end the object (slot 0 runs the destructor of slot 1).
 */
#include <new>

#include "api/external_slots.h"
#include "host/shr/heap.h"

namespace tfexternal {
namespace {

const IZV_TF_ExternalFunctionTable kTable = {TF_EXTERNAL_SLOTS(TF_SLOT_ADDRESS)};

#define TF_EXTERNAL_PLACE(slot, name, result, parameters) TF_TABLE_PLACE(IZV_TF_ExternalFunctionTable, slot, name)
TF_EXTERNAL_SLOTS(TF_EXTERNAL_PLACE)
#undef TF_EXTERNAL_PLACE
static_assert(sizeof(IZV_TF_ExternalFunctionTable) == TF_EXTERNAL_SLOT_COUNT * sizeof(void*));

}  // namespace

int32_t Release(TFExt* self) {
    if (self) self->table->Destroy(self, 1);
    return 1;
}

int32_t Destroy(TFExt* self, uint32_t flag) {
    if (self && (flag & 1)) zvshrMemFree(self);
    return 1;
}

// Slots the table keeps free: they do nothing.
int32_t Reserved138(TFExt*) { return 0; }
int32_t Reserved139(TFExt*) { return 0; }
int32_t Reserved140(TFExt*) { return 0; }
int32_t Reserved141(TFExt*) { return 0; }
int32_t Reserved142(TFExt*) { return 0; }
int32_t Reserved143(TFExt*) { return 0; }

}  // namespace tfexternal

TF_EXPORT IZV_TF_ExternalFunctions* CreateExternalFunctions() {
    void* memory = zvshrMemAlloc(sizeof(IZV_TF_ExternalFunctions));
    if (!memory) return nullptr;
    return new (memory) IZV_TF_ExternalFunctions{&tfexternal::kTable};
}
