/*
 * The expression parser, case by case: each text and the tree it compiles to (in
 * the prefix form of the fixture), or the message it gives.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "expr/expr_literals.h"
#include "expr/expr_walk.h"
#include "expr_fixture.h"
#include "host/vm/vm.h"

namespace {

// `expected` holds one of three things: the tree in prefix form, the message after "error: ", or
// "none" for a text that is empty or all blanks. In the prefix form an opcode number stands before
// its operands, and `cN` is column N, so "x = 1" reads `3(c1,1)`. A number in braces after an
// aggregate's opcode is its range: -1 for the default or `all`, -2 for `page`, -3 for `crosstab`,
// and otherwise the group counted from zero, so `for group 2` gives {1}.
struct ParseCase {
    const char* text;
    const char* expected;
};

// A case by its text in test listings, not by its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// A test name of the case: its number and its text's letters and digits.
std::string caseName(const ::testing::TestParamInfo<ParseCase>& info) {
    // gtest requires the names within a suite to be unique, and letters and digits alone don't
    // make them so: "a + b * c" and "(a + b) * c" both shrink to "abc". With the index in front
    // they become Case6abc and Case7abc.
    std::string name = "Case" + std::to_string(info.index);
    // Parameter names may not hold blanks or punctuation, so everything but letters and digits is
    // dropped. The cast is needed because `isalnum` is undefined for a negative `char`.
    for (const char* c = info.param.text; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// Columns: 1 x number, 2 name text, 3 salary real, 4 hired date, 5 start time,
// 6 amount decimal, 7 stamp datetime, 8 Emp_Name text, 9 a, 10 b, 11 c numbers,
// 12 pic blob; two groups.
const ParseCase kCases[] = {
    // Binding and grouping.
    {"x = 1 or x = 2 and x = 3", "44(45(3(c1,1),3(c1,2)),3(c1,3))"},
    {"not x = 1 and x = 2", "46(44(3(c1,1),3(c1,2)))"},
    {"-2 ^ 2", "159(47(2),2)"},
    {"2 ^ 3 ^ 2", "159(159(2,3),2)"},
    {"2 ^ 3", "159(2,3)"},
    {"a - b - c", "50(50(c9,c10),c11)"},
    {"a + b * c", "49(c9,48(c10,c11))"},
    {"(a + b) * c", "48(49(c9,c10),c11)"},
    {"x = 1 and 2", "error: Expecting TRUE/FALSE expression."},
    // NOT before an operator.
    {"x not between 1 and 5", "46(254(c1,1,5))"},
    {"x not < 3", "5(c1,3)"},
    {"x not >= 3", "0(c1,3)"},
    {"x not = 3", "2(c1,3)"},
    {"x not + 1", "error: Expression is not valid."},
    {"name not like 'A%'", "46(248(c2,'A%',-))"},
    {"x not in (1, amount)", "46(249(c1,[1,c6]))"},
    // BETWEEN bounds and LIKE patterns are arithmetic expressions.
    {"x between 1 and 2 + 8", "254(c1,1,49(2,8))"},
    {"x between a and b + 1", "254(c1,c9,49(c10,1))"},
    {"x between a * 2 and b ^ 2 - 1", "254(c1,48(c9,2),50(159(c10,2),1))"},
    {"x between 1 and 5 and a > 2", "44(254(c1,1,5),4(c9,2))"},
    {"x between 1 and 5 or x = 9", "45(254(c1,1,5),3(c1,9))"},
    {"name like 'A%' and salary > 5000", "44(248(c2,'A%',-),4(c3,5000))"},
    {"name like 'A' + '%'", "248(c2,94('A','%'),-)"},
    {"name like 'A!%' escape '!' or x = 1", "45(248(c2,'A!%','!'),3(c1,1))"},
    {"name between 'a' and 'm'", "255(c2,'a','m')"},
    {"x between 'a' and 'm'", "error: Expression is not valid."},
    {"x between 1 and 'm'", "error: Expression is not valid."},
    {"x like 'a'", "error: Expecting STRING expression."},
    {"x in (1, 2, 3)", "249(c1,[1,2,3])"},
    {"name in ('a', 1)", "error: Expression is not valid."},
    {"x in 1", "error: Expression is not valid."},
    // Typing of operators.
    {"'a' + 1", "94('a',1)"},
    {"1 + 'a'", "94(1,'a')"},
    {"x + amount", "49(c1,c6)"},
    {"amount + amount", "294(c6,c6)"},
    {"amount / amount", "296(c6,c6)"},
    {"hired + 1", "error: Expecting NUMBER expression."},
    {"'a' - 1", "error: Expecting NUMBER expression."},
    {"-name", "error: Expecting NUMBER expression."},
    {"-amount", "292(c6)"},
    {"name = 'abc'", "271(c2,'abc')"},
    {"'abc' = name", "271(c2,'abc')"},
    {"name < 'abc'", "6(c2,'abc')"},
    {"hired = stamp", "21(c4,c7)"},
    {"start > start", "16(c5,c5)"},
    {"amount = amount", "289(c6,c6)"},
    {"x < amount", "0(c1,c6)"},
    {"x = name", "error: Expression types must match."},
    {"(x = 1) = (x = 2)", "error: Expecting NUMBER expression."},
    {"1 < 2 = 1", "error: Expression types must match."},
    {"name = (x = 1)", "error: Expression types must match."},
    // Aggregates, ranges and distinct lists.
    {"sum(x for group 3)", "error: Group level specified is not valid."},
    {"sum(x for group 0)", "error: Group level specified is not valid."},
    {"sum(x for group 2)", "53{1}(c1)"},
    {"sum(x for crosstab)", "53{-3}(c1)"},
    {"sum(x for page)", "53{-2}(c1)"},
    {"sum(x for every)", "error: Expression is not valid."},
    {"sum(amount)", "300{-1}(c6)"},
    {"sum(name)", "error: Expecting NUMBER expression."},
    {"percent(x for crosstab)", "error: Crosstab is not allowed with the percent function."},
    {"percent(x)", "51(c1,53{-1}(c1))"},
    {"cumulativepercent(x for page)", "51(59{-2}(c1),53{-2}(c1))"},
    {"sum(sum(x))", "error: Aggregate functions cannot be nested with an aggregate function."},
    {"sum(x + max(a))", "error: Aggregate functions cannot be nested with an aggregate function."},
    {"cumcount(x)", "error: Invalid argument to function."},
    {"previous(x)", "error: Invalid argument to function."},
    {"count(x for all distinct)", "55{-1 distinct}(c1)"},
    {"count(x for all distinct a, b)", "55{-1 distinct c9 c10}(c1)"},
    {"count(x distinct)", "error: Expression is not valid."},
    {"count(x for all unique)", "error: Invalid argument to function."},
    {"count(name)", "56{-1}(c2)"},
    {"max(hired)", "85{-1}(c4)"},
    {"min(amount)", "316{-1}(c6)"},
    {"large(x, salary, 3)", "209{-1}(c1,c3,3)"},
    {"small(name, salary, 2 for group 1)", "214{0}(c2,c3,2)"},
    // CASE.
    {"case(x when 1, 2 then 't1' when is > 5 then 't2' else 't3')",
     "259(c1 when [1,2] then 't1' when [265(5)] then 't2' else 't3')"},
    {"case(x when 1 then 't1' else 2)", "error: Invalid argument to function."},
    {"case(x when 1 to 3 then 1 else amount)", "258(c1 when [262(1,3)] then 1 else c6)"},
    {"case(amount when 1 then amount)", "317(c6 when [1] then c6)"},
    {"case(x when 'a' then 1)", "error: Invalid argument to function."},
    {"case(x when 1 then 1 when 'a' then 2)", "error: ')' expected to close expression after function."},
    {"case(x when 1 then 1 when 'a' else 2)", "error: ')' expected to close expression after function."},
    {"case(x when 1 then 1 when 2 else 2)", "error: ')' expected to close expression after function."},
    {"case(x when 1, 'a' then 1)", "error: Expression is not valid."},
    {"case(x when 1 then x > 1)", "error: Invalid argument to function."},
    // Columns.
    {"#3.original[-1]", "c3.o[-1]"},
    {"#3[2]", "c3[2]"},
    {"#0", "error: Column number is not valid."},
    {"#13", "error: Column number is not valid."},
    {"#12", "error: Column number is not valid."},
    {"#3.first", "error: Column number is not valid."},
    {"x[-2]", "c1[-2]"},
    {"x[1] + 1", "49(c1[1],1)"},
    {"x[a]", "error: Column number is not valid."},
    {"x.original", "c1.o"},
    {"t.x", "c1"},
    {"t.x.original", "c1.o"},
    {"t.x.y", "error: Expression is not valid."},
    {"emp_name", "c8"},
    {"EMP_NAME", "c8"},
    {"Emp_Name", "c8"},
    // Functions and their signatures.
    {"year", "error: '(' expected after function name."},
    {"year(hired)", "131(c4)"},
    {"year(x)", "error: Expecting DATETIME expression."},
    {"hour(x)", "error: Expecting TIME expression."},
    {"abs(amount)", "310(c6)"},
    {"mod(amount, amount)", "324(c6,c6)"},
    {"mod(x, 2)", "115(c1,2)"},
    {"mid(name, 2)", "100(c2,2,-)"},
    {"mid(name, 2, 3)", "100(c2,2,3)"},
    {"left(name 2)", "error: Comma missing."},
    {"left(name, 2", "error: ')' expected to close expression after function."},
    {"(x + 1", "error: Missing closing parenthesis."},
    {"string(hired)", "140(c4,-)"},
    {"string(x, '0.00')", "139(c1,'0.00')"},
    {"date(2024, 1, 31)", "177(2024,1,31)"},
    {"date(stamp)", "176(c7)"},
    {"date(start)", "error: Invalid argument to function."},
    {"datetime(hired, start)", "179(c4,c5)"},
    {"isnull(name)", "152(c2)"},
    {"isnull(start)", "153(c5)"},
    {"if(x > 1, 'a', 'b')", "144(4(c1,1),'a','b')"},
    {"if(x > 1, 'a', 1)", "error: Second and third arguments of IF must be same type."},
    {"if(x > 1, amount, 1)", "143(4(c1,1),c6,1)"},
    {"replace(name, 1, 2, 'x')", "102(c2,1,2,'x')"},
    {"lookupdisplay(name)", "189(c2)"},
    {"lookupdisplay('a')", "error: Invalid argument to function."},
    {"getrow()", "148"},
    {"isrownew()", "246(-)"},
    {"isselected(amount)", "error: Expecting NUMBER expression."},
    {"crosstabsum(1)", "191:1"},
    {"crosstabsum(1, 2, 'x')", "228:1,2,x"},
    {"crosstabsumdec(1, 2, 'x')", "327:1,2,x"},
    {"nosuch(1)", "error: Expression is not valid."},
    // Literals and leftovers.
    {"1.5 * 2", "48(1.5,2)"},
    {"1e3", "1000"},
    {"", "none"},
    {"   ", "none"},
    {"x foo", "error: Expression is not valid."},
    {"x +", "error: Expression is not valid."},
    {"x )", "error: Expression is not valid."},
};

// Joins the shared expression fixture to the table's parameter. gtest builds a new fixture object
// for each case, so a case should not depend on one before it.
class ParseTable : public ExprTest, public ::testing::WithParamInterface<ParseCase> {};

// One comparison covers accepted and refused texts alike, because the fixture's `tree` answers
// with either the tree or the error. The expected trees also pin down rewrites made while
// compiling. "x not < 3" becomes the opposite comparison, `5(c1,3)`, with no NOT node around it,
// while "x not between 1 and 5" keeps one, `46(254(c1,1,5))`. "percent(x)" has no opcode of its
// own and becomes x divided by its sum, `51(c1,53{-1}(c1))`.
TEST_P(ParseTable, CompilesToTree) {
    EXPECT_EQ(tree(GetParam().text), GetParam().expected) << GetParam().text;
}

// The index in each name is the row's place in `kCases`, so a row put in the middle renames every
// case after it. New rows at the end keep existing test filters valid.
INSTANTIATE_TEST_SUITE_P(Cases, ParseTable, ::testing::ValuesIn(kCases), caseName);

using ExprParser = ExprTest;

// Depth is limited, and three different shapes of text must all run into that limit: parentheses,
// a long operator chain and repeated prefixes. Width has its own, much higher limit. The two are
// tested together because a guard on the length of the text would confuse them.
TEST_F(ExprParser, RefusesTreesTooDeepOrTooWide) {
    // 2000 open parentheses around a single literal: the finished tree would be tiny, but the
    // parser has to descend once for each parenthesis.
    std::string nested = std::string(2000, '(') + "1" + std::string(2000, ')');
    EXPECT_EQ(tree(nested), "error: Expression is not valid.");
    // No nesting shows in this text, yet operators group to the left, as "a - b - c" does in the
    // table. Each " + 1" therefore puts one more node on top, and 2000 of them make a tree about
    // 2000 levels deep. Whatever walks the tree recursively would go just as deep.
    std::string chain = "1";
    for (int i = 0; i < 2000; ++i)
        chain += " + 1";
    EXPECT_EQ(tree(chain), "error: Expression is not valid.");
    // Each NOT takes the rest of the condition as its operand, so this chain grows downwards
    // without a parenthesis or a second operand.
    std::string nots;
    for (int i = 0; i < 2000; ++i)
        nots += "not ";
    EXPECT_EQ(tree(nots + "x > 1"), "error: Expression is not valid.");
    // Wide is fine: many items in one list or many branches.
    std::string wide = "x in (1";
    // 3001 items with the first one. They are siblings in one list and add no depth, so the limit
    // that refuses 2000 nested levels must not count them.
    for (int i = 0; i < 3000; ++i)
        wide += ", 1";
    EXPECT_NE(compile(wide + ")"), nullptr) << error();
    // The lower side of the depth limit: 200 levels must still compile. Together with the refusals
    // above, this leaves the exact limit free to move between 200 and 2000.
    EXPECT_NE(compile(std::string(200, '(') + "1" + std::string(200, ')')), nullptr) << error();
    // Item counts are 16-bit.
    std::string huge = "x in (1";
    // The first item plus 65535 more makes 65536, one above the largest 16-bit count. A counter
    // that wrapped would store 0 and lose the whole list, so the parser has to refuse the text.
    for (int i = 0; i < 65535; ++i)
        huge += ",1";
    EXPECT_EQ(tree(huge + ")"), "error: Expression is not valid.");
}

// Compiling has a side effect on the context: it marks the columns that the expression reads,
// whether they are given by name or by number. `columns` is indexed by the column number itself,
// counted from 1, so `a`, column 9, is at index 9.
TEST_F(ExprParser, MarksReferencedColumns) {
    ASSERT_NE(compile("a + #11"), nullptr);
    EXPECT_EQ(ctx->columns[9].referenced, 1);
    // Column 10, `b`, lies between the two columns used and must stay unmarked. This would catch a
    // mark set one place off.
    EXPECT_EQ(ctx->columns[10].referenced, 0);
    EXPECT_EQ(ctx->columns[11].referenced, 1);
}

// The literal is stored as a whole number and a count of decimals, not as a double, so the final
// zero survives: "12.50D" is 1250 with 2 decimals, not 125 with 1.
TEST_F(ExprParser, DecimalLiteralKeepsItsDigits) {
    TFAttrValue* v = compile("12.50D");
    ASSERT_NE(v, nullptr);
    // The opcode tells which node type is behind `expr`, so it has to be asserted before the
    // `static_cast` below; a cast to the wrong type would read unrelated memory.
    ASSERT_EQ(v->expr->opcode, TF_OP_CONST_DECIMAL);
    const TFDecimal& d = static_cast<const TFExprDecimal*>(v->expr)->value;
    // The low byte comes first: 1250 is 0x04E2, so `bytes[0]` is 0xE2 and `bytes[1]` is 0x04.
    EXPECT_EQ(d.bytes[0] | (d.bytes[1] << 8), 1250);
    // The last byte holds the number of decimals.
    EXPECT_EQ(d.bytes[15], 2);
    // The result type kept beside the tree has to be decimal as well, not just the constant inside
    // it.
    EXPECT_EQ(v->opcode, TF_OP_ATTR_DECIMAL);
}

TEST_F(ExprParser, DateLiteralsAndInvalidDates) {
    TFAttrValue* v = compile("hired < 2024-01-31");
    ASSERT_NE(v, nullptr) << error();
    // "<" compiles to a node with two operands; the column is on the left and the literal on the
    // right.
    auto* cmp = static_cast<const TFExprBinary*>(v->expr);
    ASSERT_EQ(cmp->right->opcode, TF_OP_CONST_DATE);
    const TFDateTime& d = static_cast<const TFExprDateTime*>(cmp->right)->value;
    // The year is stored as an offset from 1900 (2024 - 1900 = 124) and the month counts from 0,
    // so January is 0. The day counts from 1.
    EXPECT_EQ(d.year, 124);
    EXPECT_EQ(d.month, 0);
    EXPECT_EQ(d.day, 31);
    // A literal of the right shape that names no real day is a null date.
    v = compile("hired < 2024-02-30");
    // February 2024 has 29 days. The text still compiles without an error, so a caller learns of
    // the bad date only from the null value in the tree.
    ASSERT_NE(v, nullptr) << error();
    cmp = static_cast<const TFExprBinary*>(v->expr);
    EXPECT_TRUE(tfDateIsNull(static_cast<const TFExprDateTime*>(cmp->right)->value));
}

TEST_F(ExprParser, NumberLiteralsIgnoreTheLocale) {
    // These values have an exact binary form, so plain equality is right here. The decimal
    // separator is a point whatever the locale says.
    EXPECT_EQ(tfExprNumberFromText(u"1.25"), 1.25);
    // Too large for a double. The result is the largest finite double instead of infinity, and
    // that is the very value `tfNumberIsNull` takes for a null number.
    EXPECT_EQ(tfExprNumberFromText(u"1e400"), 1.7976931348623157e308);
    EXPECT_EQ(tfExprNumberFromText(u".5"), 0.5);
}

// Names that are not columns of the data are added to the context before an expression can use
// them. The compiled node carries the name for a computed field, or the argument's position
// counted from zero: `since` was added first and gives `241:0`, `ids` second and gives `240:1`.
TEST_F(ExprParser, ComputedFieldsAndRetrievalArguments) {
    // `tfCompileExpr` is called directly here because the field needs the compiled tree itself; it
    // reads its source from `ctx->text`, which must therefore be set first.
    ctx->text = u"salary * 2";
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* bonus = tfCompileExpr(ctx, TF_ATTR_ANY, false, error);
    ASSERT_NE(bonus, nullptr);
    tfExprContextAddComputedField(ctx, u"Bonus", bonus);
    // Only a kind is given, with no tree. That is enough to type an expression that uses the
    // field: `label + 'x'` compiles as a joining of texts, opcode 94.
    tfExprContextAddComputedKind(ctx, u"label", TF_KIND_TEXT);
    tfExprContextAddArgument(ctx, u"since", TF_KIND_DATE, false);
    tfExprContextAddArgument(ctx, u"ids", TF_KIND_NUMBER, true);
    // A second name for column 3. It leaves no trace in the tree, which shows plain `c3`.
    tfExprContextAddColumnObject(ctx, u"pay", 3);
    EXPECT_EQ(tree("bonus + 1"), "49(204:bonus,1)");
    EXPECT_EQ(tree("label + 'x'"), "94(205:label,'x')");
    EXPECT_EQ(tree("hired > SINCE"), "22(c4,241:0)");
    EXPECT_EQ(tree("ids"), "240:1");
    EXPECT_EQ(tree("pay"), "c3");
    // A computed field still to be compiled cannot be named.
    ctx->text = u"zzz";
    // Any tree would do for this field; what matters is the flag set next, which has to be there
    // before the name is looked up.
    TFAttrValue* later = tfNewExprConstant(ctx, TF_ATTR_NUMBER);
    later->flags |= TF_NODE_COMPILE_LATER;
    tfExprContextAddComputedField(ctx, u"later", later);
    // The same message as for a name that does not exist.
    EXPECT_EQ(tree("later"), "error: Expression is not valid.");
}

// With host calls attached, a function name the parser does not know itself is looked up in the
// host's table, and the number of arguments is checked against the registration. The callbacks
// return an empty value because only the trees and the messages are examined.
TEST_F(ExprParser, HostFunctionCalls) {
    ZVVMContext* vm = zvvmContextCreate();
    zvvmRegisterFunction(vm, u"Discount", ZVVM_NUMBER, {ZVVM_NUMBER, ZVVM_TEXT},
                         [](const ZVVMValue*, size_t) { return ZVVMValue{}; });
    zvvmRegisterFunction(vm, u"today_text", ZVVM_TEXT, {}, [](const ZVVMValue*, size_t) { return ZVVMValue{}; });
    // `odd` takes no arguments, just like `today_text`, so the refusal of "odd()" below can come
    // only from its return type, 99.
    zvvmRegisterFunction(vm, u"odd", 99, {}, [](const ZVVMValue*, size_t) { return ZVVMValue{}; });
    tfExprContextSetHostCalls(ctx, vm);
    EXPECT_EQ(tree("discount(salary, name) * 2"), "48(185:discount(c3,c2),2)");
    EXPECT_EQ(tree("TODAY_TEXT()"), "183:today_text()");
    // In the table, without host calls, the same text gives "Expression is not valid."; the
    // attached table changes the message.
    EXPECT_EQ(tree("nosuch(1)"), "error: User function was not found.");
    EXPECT_EQ(tree("discount(1)"), "error: Invalid argument to function.");
    EXPECT_EQ(tree("odd()"), "error: Invalid argument to function.");
    // Both arguments are there and fit, so the parser gets as far as the missing parenthesis and
    // reports that.
    EXPECT_EQ(tree("discount(1, 'a'"), "error: ')' expected to close expression after function.");
    // A deployed report names the host functions it calls, each call once, arguments too.
    TFAttrValue* calls = compile("discount(len(today_text()), 'a') + discount(2, 'b')");
    ASSERT_TRUE(calls) << error();
    std::vector<std::u16string> names;
    tfCollectExprFunctionNames(&names, calls->expr);
    // A call is listed before the calls in its arguments, and operands go from left to right.
    // `discount` appears twice because repeats are kept, and `len` is absent because it is built
    // in.
    EXPECT_EQ(names, std::vector<std::u16string>({u"discount.fun", u"today_text.fun", u"discount.fun"}));
    tfFreeExpr(heap, calls);
    // `ctx` belongs to the fixture and outlives this body, so it must let go of `vm` before `vm`
    // is destroyed, or it would be left with a dangling pointer.
    tfExprContextSetHostCalls(ctx, nullptr);
    zvvmContextDestroy(vm);
}

}  // namespace
