/*
 * Sharing of compiled attribute values within one definition: identical attribute
 * texts of kinds 36 to 43 are compiled once and the value is used by every object
 * that names it. Shared values belong to the report heap; objects never free them.
 */
#pragma once
#include "host/shr/heap.h"

struct TFAttrValue;
struct TFExprShareTable;

// A new, empty table in the group; it goes when the group is freed.
TFExprShareTable* tfNewExprShareTable(ZVHeap* heap, ZVGroup group);

// Enters a compiled value, or answers an equal value already entered (the new one
// is then freed, and the kept one marked shared for kinds 36, 37, 38 and 43).
// Values marked to compile later, and a null table, answer the value unchanged.
TFAttrValue* tfShareExpr(TFExprShareTable* table, TFAttrValue* value);
