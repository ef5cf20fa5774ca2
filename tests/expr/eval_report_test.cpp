// Functions bound to the report: rows and their status, the current row, crosstab
// values, Describe, display texts, settings files and host calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "eval_fixture.h"
#include "expr/eval_services.h"
#include "expr/values.h"
#include "host/shr/wstr.h"
#include "host/vm/vm.h"

namespace {

// Checks functions that need a report around them, by installing a fake service object and
// evaluating expressions against it. ReportFunctionTest points the report at FakeServices, whose
// fields a test sets before it evaluates, and HostCallTest adds a VM context with a few registered
// functions. Rows come from the items in memory, wrapped in StatusItems where status words matter.
constexpr double kNull = TF_NUMBER_NULL;

// Answers from fields the test sets or by a simple fixed rule. A request it does not know gets
// nullopt, which the tests see as a null result or as a file name left as given.
class FakeServices : public TFReportServices {
public:
    int32_t current = 0;
    std::vector<uint16_t> crosstab;
    int32_t currentRow() const override { return current; }
    std::optional<std::u16string> describe(std::u16string_view request) const override {
        if (request == u"tabulaform.units") return u"1";
        return std::nullopt;
    }
    std::optional<std::u16string> displayText(uint16_t, int32_t row) const override {
        // The row becomes a single digit, so this suits rows 0 to 9 only: row 3 gives "row 3".
        return u"row " + std::u16string(1, char16_t(u'0' + row));
    }
    std::vector<uint16_t> crosstabValueColumns(int32_t n) const override {
        // Only crosstab number 1 has value columns; another number gets an empty list, which
        // crosstabsum(2) relies on.
        return n == 1 ? crosstab : std::vector<uint16_t>{};
    }
    // Resolves the name "settings:" to the file the test names.
    std::optional<std::u16string> resolveFileName(std::u16string_view name) const override {
        if (name == u"settings:" && !resolvedTo.empty()) return resolvedTo;
        return std::nullopt;
    }
    std::u16string resolvedTo;
};

class ReportFunctionTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        report.services = &services;
    }
    FakeServices services;
};

TEST_F(ReportFunctionTest, RowsAndTheirStatus) {
    EXPECT_EQ(number("currentrow()"), kNull);   // no rows
    EXPECT_EQ(number("rowcount()"), 0);
    set(0, "x", 1);
    set(1, "x", 2);
    services.current = 2;
    EXPECT_EQ(number("currentrow()"), 2);
    // getrow() counts from 1 while the helper's row counts from 0; currentrow() gives the
    // service's number unchanged.
    EXPECT_EQ(number("getrow()", 0), 1);
    EXPECT_EQ(number("getrow()", 1), 2);
    EXPECT_EQ(number("rowcount()"), 2);

    StatusItems rows(items);
    // Index 1 is row 2 to the expressions. Row index 0 has no entry and so reads as status 0.
    rows.status[1] = 0x4000 | 0x8000 | 0x0080;
    // Without an argument the function asks about the row being evaluated, here the first. Row 0
    // and the row after the last lie outside the buffer and have to give false, not null.
    const char* cases[][2] = {
        {"isrowmodified()", "0"}, {"isrowmodified(2)", "1"}, {"isrownew(2)", "1"},
        {"isrowmodified(0)", "0"}, {"isrowmodified(rowcount() + 1)", "0"}, {"isrownew(1)", "0"},
        {"isselected(2)", "1"}, {"isselected()", "0"}, {"isselected(0)", "0"},
    };
    for (auto& c : cases) {
        TFEvalContext at{&report, &rows, 0};
        EXPECT_EQ(tfEvalBoolean(expr(c[0]), &at), c[1][0] - '0') << c[0];
    }
}

TEST_F(ReportFunctionTest, CrosstabValuesOfTheRow) {
    services.crosstab = {9, 10, 11};   // a, b, c
    set(0, "x", 0);
    // With no values in the row, the sum and the count are 0 but the average is null.
    EXPECT_EQ(number("crosstabsum(1)"), 0);
    EXPECT_EQ(number("crosstabavg(1)"), kNull);
    EXPECT_EQ(number("crosstabcount(1)"), 0);
    set(0, "a", 2);
    set(0, "c", 6);
    // b is null and left out: 2 + 6 = 8 over two values gives an average of 4, where counting b as
    // zero would give 8 / 3.
    EXPECT_EQ(number("crosstabsum(1)"), 8);
    EXPECT_EQ(number("crosstabavg(1)"), 4);
    EXPECT_EQ(number("crosstabmax(1)"), 6);
    EXPECT_EQ(number("crosstabsum(2)"), 0);

    services.crosstab = {6};   // amount
    // The decimal forms follow the same rule, and the empty sum still shows two decimals.
    EXPECT_EQ(decimal("crosstabsumdec(1)"), "0.00");
    EXPECT_EQ(decimal("crosstabavgdec(1)"), "null");
    setDecimal(0, "amount", "2.50");
    EXPECT_EQ(decimal("crosstabsumdec(1)"), "2.50");
    EXPECT_EQ(decimal("crosstabmaxdec(1)"), "2.50");
}

TEST_F(ReportFunctionTest, DescribeAndDisplayTexts) {
    set(0, "x", 1);
    EXPECT_EQ(string("describe('tabulaform.units')"), "1");
    EXPECT_EQ(string("describe('nothing')"), std::nullopt);
    EXPECT_EQ(string("lookupdisplay(x)", 0), "row 0");
    // The fake service would answer "row 3" here, so the null has to come from a check of the row
    // before the service is used.
    EXPECT_EQ(string("lookupdisplay(x)", 3), std::nullopt);   // outside the buffer
}

TEST_F(ReportFunctionTest, ProfileStringGivesItsDefaultAndCutsAt255) {
    std::string path = ::testing::TempDir() + "tf_profile_test.ini";
    {
        // The inner block closes the stream, so the whole file is written before an expression
        // reads it.
        std::ofstream f(path);
        f << "[app]\nname=Tabulaform\nlong=" << std::string(300, 'y') << "\nsize=42\n";
    }
    // The path is put in quotes to stand as a text literal in the expressions.
    std::string p = "'" + path + "'";
    EXPECT_EQ(string("profilestring(" + p + ", 'app', 'name', 'none')"), "Tabulaform");
    EXPECT_EQ(string("profilestring(" + p + ", 'app', 'missing', 'none')"), "none");
    // The stored value has 300 characters and comes back cut to 255.
    EXPECT_EQ(string("profilestring(" + p + ", 'app', 'long', '')")->size(), 255u);
    EXPECT_EQ(number("profileint(" + p + ", 'app', 'size', 7)"), 42);
    EXPECT_EQ(number("profileint(" + p + ", 'app', 'gone', 7)"), 7);
    // The resolver's answer replaces the name; a name it leaves is read as given.
    services.resolvedTo = zvshrUtf8ToUtf16(path);
    EXPECT_EQ(string("profilestring('settings:', 'app', 'name', 'none')"), "Tabulaform");
    EXPECT_EQ(number("profileint('settings:', 'app', 'size', 7)"), 42);
    services.resolvedTo.clear();
    EXPECT_EQ(string("profilestring('settings:', 'app', 'name', 'none')"), "none");
    std::remove(path.c_str());
}

class HostCallTest : public ReportFunctionTest {
protected:
    void SetUp() override {
        ReportFunctionTest::SetUp();
        vm = zvvmContextCreate();
        // The function has to carry the null flag over itself; without that line, twice(x) for a
        // row without x would not come out as null.
        zvvmRegisterFunction(vm, u"twice", ZVVM_NUMBER, {ZVVM_NUMBER}, [](const ZVVMValue* a, size_t) {
            ZVVMValue v;
            v.type = ZVVM_NUMBER;
            v.isNull = a[0].isNull;
            v.number = a[0].number * 2;
            return v;
        });
        zvvmRegisterFunction(vm, u"nothing", ZVVM_TEXT, {}, [](const ZVVMValue*, size_t) {
            ZVVMValue v;
            v.isNull = true;
            return v;
        });
        zvvmRegisterFunction(vm, u"greet", ZVVM_TEXT, {ZVVM_TEXT}, [](const ZVVMValue* a, size_t) {
            ZVVMValue v;
            v.text = u"hi " + a[0].text;
            return v;
        });
        // A host boolean that answers -1 for true.
        zvvmRegisterFunction(vm, u"yes", ZVVM_BOOLEAN, {}, [](const ZVVMValue*, size_t) {
            ZVVMValue v;
            v.type = ZVVM_BOOLEAN;
            v.number = -1;
            return v;
        });
        tfExprContextSetHostCalls(ctx, vm);
    }
    void TearDown() override {
        // The context lets go of the VM first, and the VM is destroyed last, after the base
        // TearDown has freed the trees that name its functions.
        tfExprContextSetHostCalls(ctx, nullptr);
        ReportFunctionTest::TearDown();
        zvvmContextDestroy(vm);
    }
    ZVVMContext* vm = nullptr;
};

TEST_F(HostCallTest, ResultsAndNulls) {
    set(0, "x", 4);
    set(1, "a", 1);
    EXPECT_EQ(number("twice(x) + 1", 0), 9);
    EXPECT_EQ(number("twice(x)", 1), kNull);
    EXPECT_EQ(string("nothing()"), std::nullopt);
    // One null part makes the whole joined text null.
    EXPECT_EQ(string("'(' + nothing() + ')'"), std::nullopt);
    EXPECT_EQ(string("greet('you')"), "hi you");
    // The host's -1 counts as plain true: it is answered as 1, its negation is 0, and it combines
    // with a comparison.
    EXPECT_EQ(boolean("yes()"), 1);
    EXPECT_EQ(boolean("not yes()"), 0);
    EXPECT_EQ(boolean("yes() and x = 4"), 1);
}

}  // namespace
