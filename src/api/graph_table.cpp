/*
 * The graph function table: its one table of slots, the factory and the release.
 */
#include <new>

#include "api/graph_slots.h"
#include "host/shr/heap.h"

namespace tfgraph {
namespace {

const IZV_TF_GraphFunctionTable kTable = {TF_GRAPH_SLOTS(TF_SLOT_ADDRESS)};

#define TF_GRAPH_PLACE(slot, name, result, parameters) TF_TABLE_PLACE(IZV_TF_GraphFunctionTable, slot, name)
TF_GRAPH_SLOTS(TF_GRAPH_PLACE)
#undef TF_GRAPH_PLACE
static_assert(sizeof(IZV_TF_GraphFunctionTable) == TF_GRAPH_SLOT_COUNT * sizeof(void*));

}  // namespace

int32_t Release(TFGr* self) {
    zvshrMemFree(self);
    return 1;
}

}  // namespace tfgraph

TF_EXPORT int32_t CreateGraphFunctions(IZV_TF_GraphFunctions** out) {
    if (!out) return 0;
    void* memory = zvshrMemAlloc(sizeof(IZV_TF_GraphFunctions));
    *out = memory ? new (memory) IZV_TF_GraphFunctions{&tfgraph::kTable} : nullptr;
    return memory ? 1 : 0;
}
