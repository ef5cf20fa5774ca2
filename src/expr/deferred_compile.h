/*
 * The deferred compile of attribute values. A value that does not compile while the
 * definition is read (it names a column or computed field defined later) is replaced
 * by a constant of its kind marked to compile later and listed here. At the end of
 * the definition the list is compiled again until a full pass changes nothing; a
 * value that now compiles is overwritten in place, so every holder sees the compiled
 * form. Values that never compile stay constants of their kind.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFAttrValue;
struct TFExprContext;
struct TFDeferredAttrs;

// A new, empty list in the group; it goes when the group is freed.
TFDeferredAttrs* tfNewDeferredAttrs(ZVHeap* heap, ZVGroup group);

// The stand-in constant for ctx->text of the kind (tfNewExprConstant), marked to
// compile later and appended to the list when there is one.
TFAttrValue* tfDeferAttr(TFExprContext* ctx, TFDeferredAttrs* list, int kind);

// Compiles the waiting values again (split unless the kind is 34, 35 or 175), pass
// after pass until one changes nothing. Answers the number of values that still do
// not compile; they stay in the list.
uint32_t tfCompileDeferredAttrs(TFExprContext* ctx, TFDeferredAttrs* list);
