/*
 * The functions behind the graph table's slots (tf_graph_functions.h), one per slot,
 * declared from the slot list; the table in graph_table.cpp points at them.
 */
#pragma once

#include "api/slot_call.h"
#include "tf_graph_functions.h"

namespace tfgraph {
TF_GRAPH_SLOTS(TF_DECLARE_SLOT)
}  // namespace tfgraph

// The graph engine's save type for the host's: 1 and 3 to 10 as they are, 15 to 11,
// 17 to 12, 20 to 13, 19 to 14 (PDF), every other type to 2.
int32_t tfGraphEngineSaveType(int32_t hostType);
