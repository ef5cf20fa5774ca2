/*
 * The expression slots of a layout object: every attribute and node field its kind
 * holds, found through the kind's field table of the compiled image (the same table
 * that writes and reads it), its font and link blocks and a column's edit style
 * included. Walkers that follow or rewrite what an object's expressions read go
 * through here, so a new attribute needs no second list.
 */
#pragma once
#include <functional>

struct TFExprNode;
struct TFObjectRecord;

// Calls `visit` with each slot (a TFAttrValue* or TFExprNode* field) of the object;
// the slot may be null. A column's edit style is visited too unless `editStyle` is false.
void tfForEachObjectExpression(TFObjectRecord* object, const std::function<void(TFExprNode*&)>& visit,
                               bool editStyle = true);
