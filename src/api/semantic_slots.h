/*
 * The functions behind the semantic table's slots (tf_semantic_functions.h), one per
 * slot, declared from the slot list; the table in semantic_table.cpp points at them.
 */
#pragma once

#include "api/slot_call.h"
#include "tf_semantic_functions.h"

namespace tfsemantic {
// The rich-text slots are the exported functions themselves (tf_rich_text.h).
#define TF_DECLARE_EXPORTED_SLOT(slot, name, result, parameters) TF_EXPORT result name parameters;
TF_RICH_TEXT_SLOTS(TF_DECLARE_EXPORTED_SLOT)
#undef TF_DECLARE_EXPORTED_SLOT
TF_SEMANTIC_SLOTS(TF_DECLARE_SLOT)
}  // namespace tfsemantic
