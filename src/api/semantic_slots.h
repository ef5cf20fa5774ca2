/*
 * The functions behind the semantic table's slots (tf_semantic_functions.h), one per
 * slot, declared from the slot list; the table in semantic_table.cpp points at them.
 */
#pragma once

#include "api/slot_call.h"
#include "tf_semantic_functions.h"

namespace tfsemantic {
TF_SEMANTIC_SLOTS(TF_DECLARE_SLOT)
}  // namespace tfsemantic
