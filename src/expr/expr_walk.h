/*
 * Walks over compiled expression trees beside evaluation: structural equality (which
 * lets equal aggregate calls share one stored value), storing a row offset in every
 * row-relative node (label styles repeat a detail object for the following rows) and
 * collecting the column references a tree reads (dependency lists).
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "expr/expr_node.h"

// Nonzero when the two trees are structurally equal: same opcodes, same fields, equal
// children in order. Two null trees are equal.
int tfExprEqual(const TFExprNode* a, const TFExprNode* b);

// Stores `offset` in every column reference, GETROW and crosstab function of the tree.
void tfSetExprRowOffset(TFExprNode* node, int16_t offset);

// Appends every column reference node of the tree (24-28, 285) to `out`.
void tfCollectExprColumnRefs(std::vector<const TFExprColumnRef*>* out, const TFExprNode* node);

// Appends every named computed-field reference (204-207, 301) of the tree to `out`.
void tfCollectExprNamedRefs(std::vector<const TFExprNamedRef*>* out, const TFExprNode* node);

// True when some node of the tree has the opcode.
bool tfExprHasOpcode(const TFExprNode* node, int16_t opcode);

// Appends every crosstab function node (191-201, 228-238, 311-314, 327-330) of the
// tree to `out`, without looking inside them.
void tfCollectExprCrosstabRefs(std::vector<const TFExprNode*>* out, const TFExprNode* node);

// Appends, for every host call of the tree, its name followed by ".fun", and walks
// its arguments.
void tfCollectExprFunctionNames(std::vector<std::u16string>* out, const TFExprNode* node);

// Calls `visit` for each direct child of the node in walking order (slots by family;
// the distinct list of an aggregate is not a child; the pointer attribute has none).
template <class Visit>
void tfForEachExprChild(const TFExprNode* node, Visit visit);

#include "expr/expr_walk_children.h"

// A deep copy on the heap and group: operators, references, constants and aggregate
// calls without a distinct list (a text constant gets its own block of count 1).
// Null for a null tree or one holding a node of another family; nothing is left
// allocated then.
TFExprNode* tfCopyExpr(ZVHeap* heap, ZVGroup group, const TFExprNode* node);
