/*
 * The child order of expression nodes, by layout family, shared by every walker
 * (expr_walk.h). Included from there only.
 */
#pragma once
#include "expr/attr_value.h"

/* Visits direct children only; going deeper is up to the visitor, and nothing it returns can stop
   the walk. Empty slots are passed as null, so a visitor must accept null. tfExprEqual and
   tfCopyExpr pair children by this order. */
template <class Visit>
void tfForEachExprChild(const TFExprNode* node, Visit visit) {
    if (node == nullptr) return;
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_UNARY: visit(static_cast<const TFExprUnary*>(node)->operand); return;
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<const TFExprBinary*>(node);
        visit(b->left);
        visit(b->right);
        return;
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<const TFExprTernary*>(node);
        visit(t->first);
        visit(t->second);
        visit(t->third);
        return;
    }
    case TF_FAMILY_QUATERNARY:
        for (const TFExprNode* n : static_cast<const TFExprQuaternary*>(node)->operand) visit(n);
        return;
    /* The rank slots of the shared layout are not visited for this family. */
    case TF_FAMILY_AGGREGATE: visit(static_cast<const TFExprAggregate*>(node)->argument); return;
    case TF_FAMILY_RANKED: {
        auto* a = static_cast<const TFExprAggregate*>(node);
        visit(a->argument);
        visit(a->rankExpr);
        visit(a->rank);
        return;
    }
    case TF_FAMILY_VALUE_LIST: {
        auto* list = static_cast<const TFExprValueList*>(node);
        for (unsigned i = 0; i < list->count; ++i) visit(list->items()[i]);
        return;
    }
    case TF_FAMILY_CASE: {
        auto* c = static_cast<const TFExprCase*>(node);
        /* The else result comes before the branches. A case with two branches gives six visits:
           tested, else, values 0, result 0, values 1, result 1. */
        visit(c->tested);
        visit(c->elseResult);
        for (unsigned i = 0; i < c->count; ++i) {
            visit(c->branches()[i].values);
            visit(c->branches()[i].result);
        }
        return;
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<const TFExprHostCall*>(node);
        for (unsigned i = 0; i < h->count; ++i) visit(h->args()[i]);
        return;
    }
    case TF_FAMILY_ATTRIBUTE: {
        if (node->opcode == TF_OP_ATTR_POINTER) return;
        auto* a = static_cast<const TFAttrValue*>(node);
        /* An expression list shares the attribute layout but keeps its children in items; the
           other opcodes that get this far have the single expr slot. */
        if (node->opcode == TF_OP_EXPR_LIST) {
            for (unsigned i = 0; i < a->itemCount; ++i) visit(a->items[i]);
            return;
        }
        visit(a->expr);
        return;
    }
    default: return;
    }
}
