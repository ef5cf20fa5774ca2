/*
 * Attribute values: constants, expressions and the tab form per kind, lists, the
 * stand-in constants, sharing of equal texts and the deferred compile.
 */
#include <gtest/gtest.h>

#include "expr/deferred_compile.h"
#include "expr/expr_sharing.h"
#include "expr_fixture.h"
#include "host/shr/wstr.h"
#include "platform/prompt.h"

namespace {

using AttrValues = ExprTest;

// Makes texts comparable and readable in failure messages. A null pointer becomes "(null)", so a
// missing text fails the comparison and is not dereferenced.
std::string text(const char16_t* s) { return s ? zvshrUtf16ToUtf8(s) : "(null)"; }

// A tab splits an attribute text into the constant before it and the expression after it. With the
// last argument true, a text without a tab is taken as the constant alone, so "10" has no
// expression.
TEST_F(AttrValues, WholeNumberWithConstantAndExpression) {
    TFAttrValue* v = compile("10\tx + 1", TF_ATTR_WHOLE, true);
    ASSERT_NE(v, nullptr) << error();
    EXPECT_EQ(v->opcode, TF_OP_ATTR_WHOLE);
    EXPECT_EQ(v->constant.whole, 10);
    // In a dump, a node is its opcode followed by its operands in brackets, and c1 is column 1.
    // This reads as x + 1.
    EXPECT_EQ(dump(v->expr), "49(c1,1)");
    // The whole source text is kept, with the tab and the constant part.
    EXPECT_EQ(text(v->text), "10\tx + 1");
    EXPECT_EQ(v->stale, 1);
    EXPECT_EQ(ctx->valueKind, 2);

    v = compile("10", TF_ATTR_WHOLE, true);
    ASSERT_NE(v, nullptr) << error();
    EXPECT_EQ(v->constant.whole, 10);
    EXPECT_EQ(v->expr, nullptr);

    // A tab with nothing after it gives no value but leaves the message empty, so callers cannot
    // take an empty message as a sign of success.
    EXPECT_EQ(compile("10\t", TF_ATTR_WHOLE, true), nullptr);
    EXPECT_EQ(error(), "");
}

TEST_F(AttrValues, ConstantsPerKind) {
    struct Case {
        const char* text;
        int kind;
        int opcode;       // or 0 for an error
        const char* error;
    };
    // When an expression's type does not fit the attribute, the message names the type the
    // expression has: "\tx + 1" for a text attribute reports NUMBER, and "0\tname" for a whole
    // number reports STRING. A decimal expression is accepted for a whole number and changes the
    // opcode to 299, while a text attribute refuses it.
    const Case cases[] = {
        {"TRUE", TF_ATTR_BOOLEAN, 34, ""},
        {"true", TF_ATTR_BOOLEAN, 34, ""},
        {"1", TF_ATTR_BOOLEAN, 34, ""},
        {"on", TF_ATTR_BOOLEAN, 34, ""},
        {"abc", TF_ATTR_NUMBER, 0, "Expecting NUMBER expression."},
        {"12.5", TF_ATTR_NUMBER, 35, ""},
        {"\tx + 1", TF_ATTR_TEXT, 0, "Expecting NUMBER expression."},
        {"x + 1", TF_ATTR_TEXT, 37, ""},
        {"0\tname", TF_ATTR_WHOLE, 0, "Expecting STRING expression."},
        {"1\tx > 1", TF_ATTR_TEXT, 0, "Expecting TRUE/FALSE expression."},
        {"\tstart", TF_ATTR_DATETIME, 0, "Expecting TIME expression."},
        {"\thired", TF_ATTR_TIME, 0, "Expecting DATETIME expression."},
        {"\tamount", TF_ATTR_TEXT, 0, "Expecting NUMBER expression."},
        {"\tamount", TF_ATTR_WHOLE, 299, ""},
        {"a\tname", TF_ATTR_FORMAT, 38, ""},
        {"arrow!\tname", TF_ATTR_POINTER, 43, ""},
        {"\thired", TF_ATTR_DATETIME, 41, ""},
        {"\tx", TF_ATTR_PICTURE, 0, "Expecting NUMBER expression."},
        {"\tbitmap(name)", TF_ATTR_TEXT, 0, "Expecting BITMAP expression."},
        {"\tbitmap(name)", TF_ATTR_PICTURE, 42, ""},
    };
    for (const Case& c : cases) {
        TFAttrValue* v = compile(c.text, c.kind, true);
        // A refused text must give both no value and the exact message. There is then nothing to
        // check an opcode on.
        if (c.opcode == 0) {
            EXPECT_EQ(v, nullptr) << c.text;
            EXPECT_EQ(error(), c.error) << c.text;
            continue;
        }
        ASSERT_NE(v, nullptr) << c.text << ": " << error();
        EXPECT_EQ(v->opcode, c.opcode) << c.text;
    }
    EXPECT_EQ(compile("TRUE", TF_ATTR_BOOLEAN, true)->constant.boolean, 1);
    EXPECT_EQ(compile("1", TF_ATTR_BOOLEAN, true)->constant.boolean, 1);
    // "on" is accepted as a boolean text, yet its constant is 0. Among the texts checked here,
    // "TRUE" and "1" give 1.
    EXPECT_EQ(compile("on", TF_ATTR_BOOLEAN, true)->constant.boolean, 0);
    EXPECT_EQ(compile("12.5", TF_ATTR_NUMBER, true)->constant.number, 12.5);
    // The text constant ends before the tab, and the expression part is not in it.
    EXPECT_EQ(text(compile("a\tname", TF_ATTR_FORMAT, true)->constant.text), "a");
}

// With no fixed kind, the opcode follows the type of the expression. Decimal times decimal stays
// decimal (299), but a plain number as one operand turns the product into a number (35).
TEST_F(AttrValues, AnyKindTakesTheExpressionsType) {
    const std::pair<const char*, int> cases[] = {
        {"amount * amount", 299}, {"amount * 2", 35}, {"x > 1", 34}, {"name", 37}, {"start", 40}, {"stamp", 41}, {"x", 35},
    };
    for (auto [t, opcode] : cases) {
        TFAttrValue* v = compile(t, TF_ATTR_ANY);
        ASSERT_NE(v, nullptr) << t;
        EXPECT_EQ(v->opcode, opcode) << t;
    }
    // The context describes the latest compile, here that of "x". It has to be read before the
    // next compile overwrites it.
    EXPECT_EQ(ctx->valueKind, 2);
    compile("name", TF_ATTR_ANY);
    EXPECT_EQ(ctx->widthBound, 40u);
}

// Each item of a list is compiled as a value of its own and keeps its own text without the blanks
// around it: "b + 1 " becomes "b + 1". The list itself keeps the full text as it was given.
TEST_F(AttrValues, ListsKeepEachItemsText) {
    TFAttrValue* list = compile("a, b + 1 ,c", TF_ATTR_LIST);
    ASSERT_NE(list, nullptr) << error();
    EXPECT_EQ(list->opcode, TF_OP_EXPR_LIST);
    // The item count is asserted because the lines below index the items.
    ASSERT_EQ(list->itemCount, 3);
    EXPECT_EQ(text(list->items[0]->text), "a");
    EXPECT_EQ(text(list->items[1]->text), "b + 1");
    EXPECT_EQ(text(list->items[2]->text), "c");
    EXPECT_EQ(dump(list->items[1]->expr), "49(c10,1)");
    EXPECT_EQ(text(list->text), "a, b + 1 ,c");
    EXPECT_EQ(tfExprNodeSize(list), 24u);
    EXPECT_EQ(tfExprResultType(list), TF_TYPE_NUMBER);

    // Items may differ in type, and each opcode follows its own expression: text, boolean and
    // decimal.
    list = compile("name, x > 1, amount", TF_ATTR_LIST);
    ASSERT_NE(list, nullptr) << error();
    EXPECT_EQ(list->items[0]->opcode, 37);
    EXPECT_EQ(list->items[1]->opcode, 34);
    EXPECT_EQ(list->items[2]->opcode, 299);
    EXPECT_EQ(ctx->valueKind, 1);

    // A comma must be followed by an item, and two items need a comma between them. Both cases
    // report an error, whereas an empty text gives no value and no message.
    EXPECT_EQ(compile("a, ", TF_ATTR_LIST), nullptr);
    EXPECT_EQ(error(), "Expression is not valid.");
    EXPECT_EQ(compile("a b", TF_ATTR_LIST), nullptr);
    EXPECT_EQ(error(), "Expression is not valid.");
    EXPECT_EQ(compile("", TF_ATTR_LIST), nullptr);
    EXPECT_EQ(error(), "");
}

TEST_F(AttrValues, StandInConstants) {
    struct Case {
        int kind;
        int opcode;
        uint16_t valueKind;
        uint32_t width;
    };
    const Case cases[] = {
        {34, 34, 1, 10}, {36, 36, 2, 8}, {37, 37, 1, 10}, {175, 247, 2, 8}, {299, 299, 10, 8},
    };
    // The text is stored with the value and not compiled: the expression stays null although
    // "later + 1" reads like one.
    ctx->text = u"later + 1";
    for (const Case& c : cases) {
        TFAttrValue* v = tfNewExprConstant(ctx, c.kind);
        EXPECT_EQ(v->opcode, c.opcode);
        EXPECT_EQ(v->stale, 1);
        EXPECT_EQ(v->expr, nullptr);
        EXPECT_EQ(text(v->text), "later + 1");
        EXPECT_EQ(ctx->valueKind, c.valueKind);
        EXPECT_EQ(ctx->widthBound, c.width);
        // The constant is read through the member that belongs to the kind, so these two checks
        // apply to one row of the table each. Kind 175 is the one row whose opcode differs from
        // the kind asked for.
        if (c.kind == 34) {
            EXPECT_EQ(v->constant.boolean, 1);
        }
        if (c.kind == 299) {
            EXPECT_EQ(v->constant.decimal.bytes[15], 2);
        }
    }
}

TEST_F(AttrValues, EqualTextsShareOneValue) {
    TFExprShareTable* table = tfNewExprShareTable(heap, ctx->group);
    // Only the returned pointer may be used after sharing, as it can be an earlier value with the
    // same content. The second call returns the first value, while changing one literal from 1 to
    // 2 is enough to keep two values apart.
    TFAttrValue* first = tfShareExpr(table, compile("0\tif(x > 1, 255, 0)", TF_ATTR_WHOLE, true));
    TFAttrValue* second = tfShareExpr(table, compile("0\tif(x > 1, 255, 0)", TF_ATTR_WHOLE, true));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->shared, 1);
    TFAttrValue* other = tfShareExpr(table, compile("0\tif(x > 2, 255, 0)", TF_ATTR_WHOLE, true));
    EXPECT_NE(other, first);
    // A text with an expression and the same text as a constant are not the same value.
    TFAttrValue* withExpr = tfShareExpr(table, compile("name", TF_ATTR_TEXT, false));
    TFAttrValue* constant = tfShareExpr(table, compile("name", TF_ATTR_TEXT, true));
    EXPECT_NE(withExpr, constant);
    // A shared value survives tfFreeExpr; clearing its mark lets it go.
    tfFreeExpr(heap, first);
    EXPECT_EQ(first->opcode, TF_OP_ATTR_WHOLE);
}

// Deferred values are handed out at once and filled in later. Of those listed, the first needs
// bonus, the second needs total, the third names a field that is never defined, and the fourth is
// total itself. The first pass can compile all but the second and third, and the next pass the
// second.
TEST_F(AttrValues, DeferredValuesCompileAtTheEnd) {
    TFDeferredAttrs* list = tfNewDeferredAttrs(heap, ctx->group);
    // tfDeferAttr takes its text from the context, so the text has to be set before each call.
    ctx->text = u"0\tbonus * 2";
    TFAttrValue* colour = tfDeferAttr(ctx, list, TF_ATTR_WHOLE);
    ctx->text = u"total + 1";
    TFAttrValue* total2 = tfDeferAttr(ctx, list, TF_ATTR_ANY);
    ctx->text = u"nothing + 1";
    TFAttrValue* never = tfDeferAttr(ctx, list, TF_ATTR_ANY);
    // Set while the value is still waiting, and checked again after the compile. The value is
    // filled in place, so this pointer and its unit stay good.
    colour->unit = TF_UNIT_VERTICAL;
    EXPECT_TRUE(tfAttrIsCompileLater(colour));
    ctx->text = u"bonus + salary";
    // "total" names "bonus", which comes later still: two passes are needed.
    TFAttrValue* total = tfDeferAttr(ctx, list, TF_ATTR_ANY);
    // The field is registered while its own value is still uncompiled, which is why an expression
    // naming it may have to wait for a later pass.
    tfExprContextAddComputedField(ctx, u"total", total);
    ctx->text = u"salary / 10";
    char16_t error[TF_EXPR_ERROR_SIZE];
    tfExprContextAddComputedField(ctx, u"bonus", tfCompileExpr(ctx, TF_ATTR_ANY, false, error));

    // Returns the number of values still waiting. Here that is the one naming an unknown field.
    EXPECT_EQ(tfCompileDeferredAttrs(ctx, list), 1u);
    EXPECT_FALSE(tfAttrIsCompileLater(colour));
    EXPECT_EQ(colour->opcode, TF_OP_ATTR_WHOLE);
    EXPECT_EQ(colour->unit, TF_UNIT_VERTICAL);
    // 204 with a name is a reference to a computed field, and c3 is the salary column. The field's
    // own expression is not copied into the tree.
    EXPECT_EQ(dump(colour->expr), "48(204:bonus,2)");
    EXPECT_EQ(dump(total->expr), "49(204:bonus,c3)");
    EXPECT_EQ(dump(total2->expr), "49(204:total,1)");
    EXPECT_TRUE(tfAttrIsCompileLater(never));
    EXPECT_EQ(never->opcode, TF_OP_ATTR_ANY);
    EXPECT_EQ(tfCompileDeferredAttrs(ctx, list), 1u) << "the value that never compiles stays listed";
}

// The fixture's columns end at 12, so the two added here are 13 and 14. A column without a name,
// and also one named "_tmp", is written as # and its number. Column 12 exists but gives no value,
// just like the numbers 0 and 99. Column start gives 41 here, while compiling its name with
// TF_ATTR_ANY gives 40.
TEST_F(AttrValues, ColumnReferenceValues) {
    const uint16_t unnamed = tfExprContextAddColumn(ctx, nullptr, TF_KIND_DECIMAL, 0);
    const uint16_t odd = tfExprContextAddColumn(ctx, u"_tmp", TF_KIND_TEXT, 5);
    struct Case {
        uint16_t column;
        int opcode;     // 0: no value
        const char* text;
        const char* tree;
    };
    const Case cases[] = {
        {2, 37, "name", "c2"},       {3, 35, "salary", "c3"},   {5, 41, "start", "c5"},
        {unnamed, 299, "#13", "c13"}, {odd, 37, "#14", "c14"},   {12, 0, "", ""},
        {0, 0, "", ""},              {99, 0, "", ""},
    };
    for (const Case& c : cases) {
        TFAttrValue* v = tfNewColumnRefExpr(ctx, c.column);
        if (c.opcode == 0) {
            EXPECT_EQ(v, nullptr) << c.column;
            continue;
        }
        ASSERT_NE(v, nullptr) << c.column;
        EXPECT_EQ(v->opcode, c.opcode);
        EXPECT_EQ(text(v->text), c.text);
        EXPECT_EQ(dump(v->expr), c.tree);
    }
}

TEST_F(AttrValues, FailedReportCompileShowsItsMessage) {
    std::vector<PFPrompt> shown;
    // The handler records each prompt in a local vector and answers 1, so no real prompt appears
    // during the test.
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(p);
        return 1;
    });
    // Of the four calls, this one alone shows a prompt. The second has an error but passes false
    // for showing it, the third has an empty text, which fails without a message, and the fourth
    // compiles.
    EXPECT_EQ(tfCompileExprShowingError(ctx, u"x +", TF_ATTR_ANY, nullptr, true), nullptr);
    EXPECT_EQ(tfCompileExprShowingError(ctx, u"x + )", TF_ATTR_ANY, u"Orders", false), nullptr);
    EXPECT_EQ(tfCompileExprShowingError(ctx, u"", TF_ATTR_ANY, u"Orders", true), nullptr);
    TFAttrValue* v = tfCompileExprShowingError(ctx, u"5\tx", TF_ATTR_WHOLE, u"Orders", true);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->constant.whole, 5);
    // The handler holds a reference to the local vector, so the previous one is put back before
    // the vector goes away.
    pfSetPromptHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, u"Tabulaform");
    EXPECT_EQ(shown[0].text, u"Expression is not valid.");
    EXPECT_EQ(shown[0].style, 0x2030u);
}

TEST_F(AttrValues, FreeingReleasesEveryBlock) {
    // Taken before the first compile, so after each free the count must be back at exactly this
    // number. The texts cover trees with extra parts, such as case branches, distinct keys, in
    // lists, an escape and text literals. Comparing after each one names the text that left a
    // block behind.
    size_t before = zvshrHeapBlockCount(heap);
    const char* texts[] = {
        "percent(x for group 1)", "cumulativepercent(amount)", "case(x when 1 to 2, is > 3 then name else 'z')",
        "count(name for all distinct a, hired)", "x in (1, 2) and name like 'a%' escape '!'",
        "crosstabsum(1, 2, 'q') + large(x, a, 2)", "'abc' + string(hired)",
    };
    for (const char* t : texts) {
        TFAttrValue* v = compile(t);
        ASSERT_NE(v, nullptr) << t << ": " << error();
        tfFreeExpr(heap, v);
        EXPECT_EQ(zvshrHeapBlockCount(heap), before) << t;
    }
    TFAttrValue* list = compile("a, name, x > 1", TF_ATTR_LIST);
    // Freeing the list has to free its three items and their texts with it.
    tfFreeExpr(heap, list);
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);
}

}  // namespace
