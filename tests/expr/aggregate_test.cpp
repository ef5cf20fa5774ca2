// Aggregates over row ranges: their null and distinct rules, the order-based
// functions, cumulative sums, rows being deleted, slot sharing and recomputation
// through the stores.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "eval_fixture.h"
#include "expr/aggregate_bind.h"
#include "expr/aggregate_store.h"
#include "expr/attr_value.h"
#include "expr/expr_walk.h"

namespace {

// Compared with == through EXPECT_EQ in the tests below, so the null number has to be an ordinary
// value. A NaN would equal nothing, itself included.
constexpr double kNull = TF_NUMBER_NULL;

// The tests fill the memory rows by column name, then evaluate an expression text against them.
// The helpers write one column at a time, so columns of the same row are lined up by their
// position in the lists.
class AggregateTest : public EvalTest {
protected:
    // Puts a new row store, built from each column's stored kind, in place of the old one. Columns
    // are numbered from 1, hence the extra entry, and entry 0 stays 0. Assigning through the
    // pointer keeps the store's address, so whatever already points at it sees the new rows.
    void clearRows() {
        std::vector<uint8_t> kinds(ctx->columnCount + 1u, 0);
        for (uint16_t c = 1; c <= ctx->columnCount; ++c) kinds[c] = ctx->columns[c].storedKind;
        *items = MemoryItems(kinds);
    }
    // x of the rows; NAN stands for a null item.
    void rows(const char* column, std::vector<double> values) {
        for (size_t i = 0; i < values.size(); ++i) {
            // A null is never written, the row is merely made to exist. So {4, NAN} gives two
            // rows, the second without a value. A row that is already there is left as it is,
            // which means NAN does not clear a value set earlier.
            if (std::isnan(values[i])) {
                while (items->rowCount() <= int32_t(i)) items->addRow();
                continue;
            }
            set(int32_t(i), column, values[i]);
        }
    }
};

// Nulls are skipped, and an aggregate with no values left gives 0 for sum and count but null for
// avg, var and stdev. A single value has a spread of 0. For varp of 1 to 4 the mean is 2.5 and the
// squares add up to 5, so 5 / 4 = 1.25. A mode needs a repeated value, and in the tie between 2
// and 5 the result is 2. An even count makes the median the mean of the middle two, (2 + 3) / 2.
TEST_F(AggregateTest, NullRulesOfTheMomentFunctions) {
    struct Case {
        std::vector<double> x;
        const char* expr;
        double expected;
    } cases[] = {
        {{NAN, NAN}, "sum(x for all)", 0},      {{NAN, NAN}, "avg(x for all)", kNull},
        {{NAN, NAN}, "count(x for all)", 0},    {{NAN, 4}, "stdev(x for all)", 0},
        {{4, NAN}, "var(x for all)", 0},        {{NAN, NAN}, "stdev(x for all)", kNull},
        {{NAN, NAN}, "var(x for all)", kNull},  {{1, 2, 3, 4}, "varp(x for all)", 1.25},
        {{2, 4, 4, 4, 5, 5, 7, 9}, "stdevp(x for all)", 2},
        {{1, NAN, 3}, "avg(x for all)", 2},     {{1, NAN, 3}, "count(x for all)", 2},
        {{1, 2, 3}, "mode(x for all)", kNull},  {{2, 2, 5, 5, 7}, "mode(x for all)", 2},
        {{1, 2, 3, 10}, "median(x for all)", 2.5},
        {{NAN, 1, 2, NAN, 3, 10}, "median(x for all)", 2.5},
        {{7, NAN, 3}, "first(x for all)", 7},   {{7, 3, NAN}, "last(x for all)", 3},
        {{7, 3, 9}, "max(x for all)", 9},       {{7, 3, 9}, "min(x for all)", 3},
    };
    for (const Case& c : cases) {
        // The cases differ in length. Without a fresh store, a two-row case would still see the
        // later rows of the longer case before it.
        clearRows();
        rows("x", c.x);
        EXPECT_EQ(number(c.expr), c.expected) << c.expr;
    }
}

TEST_F(AggregateTest, LargeAndSmallReturnTheValueAtTheRankedRow) {
    // a is returned, b orders the rows.
    rows("a", {10, 20, 30, 40, 50});
    // By falling b the rows give a = 10, 30, 50, 40, 20, so rank 2 is the row holding 30. By
    // rising b the first row is the one with b = 1, where a is 20.
    rows("b", {5, 1, 4, 2, 3});
    EXPECT_EQ(number("large(a, b, 2)"), 30);     // b = 4
    EXPECT_EQ(number("large(a, b, 2.9)"), 30);   // the position is truncated
    EXPECT_EQ(number("small(a, b, 1)"), 20);
    // Ranks run from 1 to the number of rows, here 5. A rank on either side of that gives null and
    // is not clamped to the nearest row.
    EXPECT_EQ(number("small(a, b, 6)"), kNull);
    EXPECT_EQ(number("large(a, b, 0)"), kNull);
}

// 'a' is 0x61 and 'B' is 0x42, so the lower-case letter is the greater one. An alphabetical order
// that ignores case would swap the two results.
TEST_F(AggregateTest, TextMaxComparesCodeUnits) {
    setText(0, "name", u"a");
    setText(1, "name", u"B");
    EXPECT_EQ(string("max(name for all)"), "a");
    EXPECT_EQ(string("min(name for all)"), "B");
}

// The keys left are 1, 2 and 3, which add up to 6. Without distinct the sum would be 9.
TEST_F(AggregateTest, DistinctCountsEachKeyOnceAndNeverANull) {
    rows("x", {1, 2, 1, NAN, NAN, 2, 3});
    EXPECT_EQ(number("count(x for all distinct)"), 3);
    EXPECT_EQ(number("sum(x for all distinct)"), 6);
}

// Run together, every one of these key pairs would read "123" and the count would be 1. Two
// distinct keys come out only if the boundary between the parts belongs to the key, for numbers
// and for texts alike.
TEST_F(AggregateTest, DistinctKeysKeepTheirPartsApart) {
    rows("a", {1, 12, 1});
    rows("b", {23, 3, 23});
    EXPECT_EQ(number("count(a for all distinct a, b)"), 2);
    const char16_t* parts[][2] = {{u"1", u"23"}, {u"12", u"3"}, {u"1", u"23"}};
    for (int r = 0; r < 3; ++r) {
        setText(r, "name", parts[r][0]);
        setText(r, "Emp_Name", parts[r][1]);
    }
    EXPECT_EQ(number("count(a for all distinct name, Emp_Name)"), 2);
}

TEST_F(AggregateTest, CumulativeSumAndDeletedRows) {
    rows("x", {1, NAN, 3, 5});
    const TFExprNode* e = expr("cumulativesum(x for all)");
    // Evaluates the one compiled tree at each row of the source it is given, so the same
    // expression can be run over the plain rows and over the wrapped ones.
    auto run = [&](const TFItemSource* source) {
        std::vector<double> out;
        for (int32_t r = 0; r < source->rowCount(); ++r) {
            TFEvalContext c{&report, source, r};
            out.push_back(tfEvalDouble(e, &c));
        }
        return out;
    };
    // The null in the second row adds nothing and repeats the total so far: 1, 1, 1 + 3, 1 + 3 +
    // 5.
    EXPECT_EQ(run(items), (std::vector<double>{1, 1, 4, 9}));
    // A row on its way out no longer counts and the rows after it move up one place.
    StatusItems deleting(items);
    deleting.status[2] = 0x2000;
    // Row 3 takes the place of row 2; the last place is left at 0.
    EXPECT_EQ(run(&deleting), (std::vector<double>{1, 1, 6, 0}));
    TFEvalContext c{&report, &deleting, 0};
    // The plain sum leaves the marked row out as well: 1 + 5, without the 3.
    EXPECT_EQ(tfEvalDouble(expr("sum(x for all)"), &c), 6);
}

// Evaluates aggregates through stores attached to the report, which keep computed values until
// Changed() reports an edit. A test binds its expressions with bound(), reads them with at(), and
// must call Changed() after editing a row it has already read.
class AggregateStoreTest : public AggregateTest {
protected:
    void SetUp() override {
        AggregateTest::SetUp();
        stores = std::make_unique<TFAggregateStores>(heap, ctx->group);
        report.aggregates = stores.get();
    }
    // Undoes SetUp in reverse. The bound values go first, while the stores they were bound to
    // still exist, then the report's plain pointer is cleared before the stores are destroyed. The
    // base comes last because freeing the values needs its heap.
    void TearDown() override {
        for (TFAttrValue* v : held) tfFreeExpr(heap, v);
        held.clear();
        report.aggregates = nullptr;
        stores.reset();
        AggregateTest::TearDown();
    }
    // Compiles and binds the expression to the stores.
    const TFExprNode* bound(const std::string& text) {
        TFAttrValue* v = compile(text);
        EXPECT_NE(v, nullptr) << error();
        // Binding can replace the root node itself: a lone sum(...) becomes an aggregate result
        // node. The returned tree therefore has to go back into the value, so that freeing the
        // value frees the tree now in use.
        v->expr = tfCollectExprRefs(stores.get(), v->expr);
        held.push_back(v);
        return v->expr;
    }
    double at(const TFExprNode* e, int32_t row = 0) {
        TFEvalContext c{&report, items, row};
        return tfEvalDouble(e, &c);
    }

    std::unique_ptr<TFAggregateStores> stores;
    std::vector<TFAttrValue*> held;
};

TEST_F(AggregateStoreTest, EqualCallsShareOneSlot) {
    rows("x", {1, 2, 3});
    const TFExprNode* a = bound("sum(x for all)");
    const TFExprNode* b = bound("sum(x for all) + 1");
    const TFExprNode* g = bound("sum(x for group 1)");
    // The casts below are unchecked, so the test stops here unless the root has become an
    // aggregate result node.
    ASSERT_EQ(a->opcode, 91);
    auto* right = static_cast<const TFExprAggregateResult*>(static_cast<const TFExprBinary*>(b)->left);
    EXPECT_EQ(right->slot, static_cast<const TFExprAggregateResult*>(a)->slot);
    // No group keys were set in this test, and "for group 1" is then bound to range 0.
    EXPECT_EQ(static_cast<const TFExprAggregateResult*>(g)->range, 0);
    EXPECT_EQ(at(a), 6);
    EXPECT_EQ(at(b), 7);
}

TEST_F(AggregateStoreTest, PercentReleasesItsArgumentOnce) {
    rows("x", {1, 3});
    const TFExprNode* p = bound("percent(x for all)");
    const TFExprNode* q = bound("cumulativepercent(x for all)");
    // The second row's share is 3 / (1 + 3). The cumulative form adds up the shares so far: 1 / 4,
    // then 4 / 4.
    EXPECT_EQ(at(p, 1), 0.75);
    EXPECT_EQ(at(q, 0), 0.25);
    EXPECT_EQ(at(q, 1), 1);
}

TEST_F(AggregateStoreTest, GroupsAreComputedBreakByBreak) {
    rows("a", {1, 1, 2, 2, 2});
    rows("x", {1, 2, 3, 4, 5});
    const TFExprNode* key = expr("a");
    // One group level with the single key a. The five rows fall into two breaks, rows 0 and 1 with
    // the sum 3 and rows 2 to 4 with the sum 12.
    stores->SetGroupKeys({{key}});
    const TFExprNode* s = bound("sum(x for group 1)");
    EXPECT_EQ(at(s, 0), 3);
    EXPECT_EQ(at(s, 4), 12);
    // Taken after both breaks have been read, so any later increase is a recomputation.
    uint64_t before = stores->computations();
    set(0, "x", 10);
    TFEvalContext c{&report, items, 0};
    stores->Changed(&c, 0);
    EXPECT_EQ(at(s, 4), 12);   // the other break keeps its values
    EXPECT_EQ(stores->computations(), before);
    // The edited break is now 10 + 2 = 12, the same as the other one, so the values cannot tell
    // which was recomputed. The counter does: it stands still through Changed() and the read of
    // row 4, and goes up by one when this break is read.
    EXPECT_EQ(at(s, 1), 12);
    EXPECT_EQ(stores->computations(), before + 1);
}

TEST_F(AggregateStoreTest, AChangeRecomputesOnlyTheListsThatReadIt) {
    rows("x", {1, 2});
    rows("a", {5, 5});
    const TFExprNode* s = bound("sum(x for all)");
    EXPECT_EQ(at(s), 3);
    uint64_t before = stores->computations();
    TFEvalContext c{&report, items, 1};
    set(1, "a", 6);
    // A bare column name compiles to a column reference node, which supplies the column number.
    // The sum reads x alone, so an edit of a leaves its stored value in place.
    stores->Changed(&c, 1, static_cast<const TFExprColumnRef*>(expr("a"))->column);
    EXPECT_EQ(at(s), 3);
    EXPECT_EQ(stores->computations(), before);
    set(1, "x", 4);
    stores->Changed(&c, 1, static_cast<const TFExprColumnRef*>(expr("x"))->column);
    EXPECT_EQ(at(s), 5);
    EXPECT_EQ(stores->computations(), before + 1);
}

TEST_F(AggregateTest, WalkersCompareCopyAndOffsetTrees) {
    const TFExprNode* a = expr("sum(x + 1 for group 1) / 2");
    // Each expr() call compiles its own tree, so equality is decided by content. The two lines
    // below differ from the first tree in the range alone and in one constant alone.
    EXPECT_TRUE(tfExprEqual(a, expr("sum(x + 1 for group 1) / 2")));
    EXPECT_FALSE(tfExprEqual(a, expr("sum(x + 1 for all) / 2")));
    EXPECT_FALSE(tfExprEqual(a, expr("sum(x + 2 for group 1) / 2")));

    const TFExprNode* text = expr("'abc' + name");
    TFExprNode* copy = tfCopyExpr(heap, ctx->group, text);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(tfExprEqual(copy, text));
    const ZVRefString* own = static_cast<const TFExprText*>(static_cast<TFExprBinary*>(copy)->left)->text;
    EXPECT_NE(own, static_cast<const TFExprText*>(static_cast<const TFExprBinary*>(text)->left)->text);
    // The copy holds a text block of its own with a single reference, so freeing the copy does not
    // touch the original's text.
    EXPECT_EQ(own->count, 1u);
    // Moves the column references of the copy and leaves the literal alone. Evaluated at row 0,
    // name is then read from row 1, giving "abc1" where the unmoved tree would give "abc0".
    tfSetExprRowOffset(copy, 1);
    std::vector<const TFExprColumnRef*> refs;
    tfCollectExprColumnRefs(&refs, copy);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->rowOffset, 1);
    setText(0, "name", u"0");
    setText(1, "name", u"1");
    TFEvalContext c{&report, items, 0};
    ZVRefString* s = tfEvalString(copy, &c);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::u16string(s->text), u"abc1");   // reads the next row
    // The evaluated string comes with a reference that the caller has to release. The copied tree
    // is the caller's to free too.
    zvshrRefStringRelease(heap, s);
    tfFreeExpr(heap, copy);
}

}  // namespace
