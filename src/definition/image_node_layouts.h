/*
 * The layouts of expression nodes in the compiled definition image: one field table
 * per node family (and per attribute kind), at the offsets of the stored nodes, whose
 * sizes are those of tfExprNodeSize. The fixed part is tfImageNodeLayout's
 * (image_layout.h); the items that follow a value list, a case, a host call or an
 * expression list are these entries.
 */
#pragma once
#include "definition/image_layout.h"

// The entries after the fixed part of a node of the opcode (none for most).
TFImageEntries tfImageNodeEntries(int opcode);
