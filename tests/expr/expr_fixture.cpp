/*
 * The compile context of the expression tests and the printer of trees.
 */
#include "expr_fixture.h"

#include <cstdio>

#include "host/shr/wstr.h"

// Builds the heap and compile context for each expression test, compiles text in them and prints
// the resulting tree. SetUp registers the columns and two groups; compile() keeps the converted
// text and the latest message in members; tree() compiles, prints and frees in one go, while a
// caller of compile() gets the value itself. dump() walks the nodes recursively and chooses the
// form by opcode family. TearDown frees the context before the heap it was made in.
void ExprTest::SetUp() {
    heap = zvshrHeapCreate(0);
    ctx = tfNewExprContext(heap, zvshrPoolNewGroup(heap));
    struct Column {
        const char16_t* name;
        uint8_t kind;
        int32_t width;
    };
    // The order sets the column numbers, from 1: x is 1, amount is 6, and a, b and c are 9 to 11.
    // Tests use these numbers directly, so a new column belongs at the end. Only text columns have
    // a width.
    static const Column kColumns[] = {
        {u"x", TF_KIND_NUMBER, 0},     {u"name", TF_KIND_TEXT, 40},
        {u"salary", TF_KIND_REAL, 0},  {u"hired", TF_KIND_DATE, 0},
        {u"start", TF_KIND_TIME, 0},   {u"amount", TF_KIND_DECIMAL, 0},
        {u"stamp", TF_KIND_DATETIME, 0}, {u"Emp_Name", TF_KIND_TEXT, 30},
        {u"a", TF_KIND_NUMBER, 0},     {u"b", TF_KIND_NUMBER, 0},
        {u"c", TF_KIND_NUMBER, 0},     {u"pic", TF_KIND_BLOB, 0},
    };
    for (const Column& c : kColumns)
        tfExprContextAddColumn(ctx, c.name, c.kind, c.width);
    tfExprContextSetGroupCount(ctx, 2);
}

void ExprTest::TearDown() {
    tfFreeExprContext(ctx);
    zvshrHeapDestroy(heap);
}

TFAttrValue* ExprTest::compile(const std::string& text, int kind, bool split) {
    // The context keeps a bare pointer to the text, so the converted string is a member and stays
    // valid after the return, until the next compile.
    text_ = zvshrUtf8ToUtf16(text);
    ctx->text = text_.c_str();
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* v = tfCompileExpr(ctx, kind, split, error);
    // Each compile replaces the message, so it has to be read before another text is compiled.
    error_ = zvshrUtf16ToUtf8(error);
    return v;
}

std::string ExprTest::tree(const std::string& text) {
    TFAttrValue* v = compile(text);
    if (v == nullptr)
        return error_.empty() ? "none" : "error: " + error_;
    // The tree is printed before the value that holds it is freed.
    std::string out = dump(v->expr);
    tfFreeExpr(heap, v);
    return out;
}

std::string ExprTest::dump(const TFExprNode* n) {
    // A missing operand still prints, as "-", so the others keep their places: a ternary node
    // without its third operand ends in ",-)".
    if (n == nullptr)
        return "-";
    // The opcode's number starts most forms; columns, numbers, texts and value lists print without
    // it.
    std::string op = std::to_string(n->opcode);
    auto list = [](std::initializer_list<const TFExprNode*> items) {
        std::string s = "(";
        bool first = true;
        for (const TFExprNode* i : items) {
            s += (first ? "" : ",") + dump(i);
            first = false;
        }
        return s + ")";
    };
    // The casts below are unchecked, so each family has to be paired with the node type that
    // really has its fields.
    switch (tfExprFamily(n->opcode)) {
    case TF_FAMILY_UNARY: return op + list({static_cast<const TFExprUnary*>(n)->operand});
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<const TFExprBinary*>(n);
        return op + list({b->left, b->right});
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<const TFExprTernary*>(n);
        return op + list({t->first, t->second, t->third});
    }
    case TF_FAMILY_QUATERNARY: {
        auto* q = static_cast<const TFExprQuaternary*>(n);
        return op + list({q->operand[0], q->operand[1], q->operand[2], q->operand[3]});
    }
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: {
        // Both families share one node type. Range 1 with distinct on column 9 prints as "{1
        // distinct c9}" after the opcode, and a ranked node then lists three operands where a
        // plain aggregate lists one.
        auto* a = static_cast<const TFExprAggregate*>(n);
        std::string s = op + "{" + std::to_string(a->range);
        if (a->distinct != nullptr) {
            s += " distinct";
            for (unsigned i = 0; i < a->distinct->count; ++i)
                s += " " + dump(a->distinct->items[i].expr);
        }
        s += "}";
        if (tfExprFamily(n->opcode) == TF_FAMILY_RANKED)
            return s + list({a->argument, a->rankExpr, a->rank});
        return s + list({a->argument});
    }
    case TF_FAMILY_COLUMN: {
        // Column 1 read as its original value from the row before prints as "c1.o[-1]"; an offset
        // of 0 is left out.
        auto* c = static_cast<const TFExprColumnRef*>(n);
        std::string s = "c" + std::to_string(c->column);
        if (c->original)
            s += ".o";
        if (c->rowOffset != 0)
            s += "[" + std::to_string(c->rowOffset) + "]";
        return s;
    }
    case TF_FAMILY_NUMBER: {
        char buf[64];
        // %g keeps six significant digits, so 1234567 prints as "1.23457e+06" and numbers that
        // differ only beyond that look the same in a dump.
        std::snprintf(buf, sizeof buf, "%g", static_cast<const TFExprNumber*>(n)->value);
        return buf;
    }
    case TF_FAMILY_TEXT:
        return "'" + zvshrUtf16ToUtf8(static_cast<const TFExprText*>(n)->text->text) + "'";
    case TF_FAMILY_NAMED:
        return op + ":" + zvshrUtf16ToUtf8(static_cast<const TFExprNamedRef*>(n)->name);
    case TF_FAMILY_ARGUMENT:
        return op + ":" + std::to_string(static_cast<const TFExprArgumentRef*>(n)->index);
    case TF_FAMILY_VALUE_LIST: {
        auto* l = static_cast<const TFExprValueList*>(n);
        std::string s = "[";
        for (unsigned i = 0; i < l->count; ++i)
            s += (i ? "," : "") + dump(l->items()[i]);
        return s + "]";
    }
    case TF_FAMILY_CASE: {
        // A case on column 1 with one branch prints like "(c1 when [1] then 'a')" after the
        // opcode. The else part appears only when there is one, so leaving it out does not print
        // "-".
        auto* c = static_cast<const TFExprCase*>(n);
        std::string s = op + "(" + dump(c->tested);
        for (unsigned i = 0; i < c->count; ++i)
            s += " when " + dump(c->branches()[i].values) + " then " + dump(c->branches()[i].result);
        if (c->elseResult != nullptr)
            s += " else " + dump(c->elseResult);
        return s + ")";
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<const TFExprHostCall*>(n);
        std::string s = op + ":" + zvshrUtf16ToUtf8(h->name) + "(";
        for (unsigned i = 0; i < h->count; ++i)
            s += (i ? "," : "") + dump(h->args()[i]);
        return s + ")";
    }
    case TF_FAMILY_CROSSTAB:
        return op + ":" + std::to_string(static_cast<const TFExprCrosstab*>(n)->column);
    case TF_FAMILY_CROSSTAB_RANGE: {
        auto* c = static_cast<const TFExprCrosstabRange*>(n);
        return op + ":" + std::to_string(c->first) + "," + std::to_string(c->second) + "," +
               zvshrUtf16ToUtf8(c->text);
    }
    // Any other family shows its opcode alone, so operands it may have do not appear in the dump.
    default:
        return op;
    }
}
