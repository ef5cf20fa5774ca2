/*
 * The functions behind the external table's slots (tf_external_functions.h), one per
 * slot, declared from the slot list; the table in external_table.cpp points at them.
 */
#pragma once

#include "api/slot_call.h"
#include "tf_external_functions.h"

namespace tfexternal {
TF_EXTERNAL_SLOTS(TF_DECLARE_SLOT)
}  // namespace tfexternal
