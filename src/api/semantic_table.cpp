/*
 * The semantic function table: its one table of slots, the factory the host calls
 * and the two slots that end the object (slot 0 runs the destructor of slot 179).
 */
#include <new>

#include "api/semantic_slots.h"
#include "host/shr/heap.h"

namespace tfsemantic {
namespace {

const IZV_TF_SemanticFunctionTable kTable = {TF_SEMANTIC_SLOTS(TF_SLOT_ADDRESS)};

#define TF_SEMANTIC_PLACE(slot, name, result, parameters) TF_TABLE_PLACE(IZV_TF_SemanticFunctionTable, slot, name)
TF_SEMANTIC_SLOTS(TF_SEMANTIC_PLACE)
#undef TF_SEMANTIC_PLACE
static_assert(sizeof(IZV_TF_SemanticFunctionTable) == TF_SEMANTIC_SLOT_COUNT * sizeof(void*));

}  // namespace

int32_t Release(TFSem* self) {
    if (self) self->table->Destroy(self, 1);
    return 1;
}

int32_t Destroy(TFSem* self, uint32_t flag) {
    if (self && (flag & 1)) zvshrMemFree(self);
    return 1;
}

}  // namespace tfsemantic

TF_EXPORT IZV_TF_SemanticFunctions* CreateSemanticFunctions() {
    void* memory = zvshrMemAlloc(sizeof(IZV_TF_SemanticFunctions));
    if (!memory) return nullptr;
    return new (memory) IZV_TF_SemanticFunctions{&tfsemantic::kTable};
}
