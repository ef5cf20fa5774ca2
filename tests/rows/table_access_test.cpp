// Describe and Modify of the table block's attributes.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/describe_context.h"
#include "model/modify_context.h"
#include "model/report_record.h"
#include "model/table.h"
#include "model/table_block.h"
#include "tabulaform.h"

namespace {

// Compiles small table blocks and drives their Describe and Modify entry points by attribute name,
// comparing both the answer and the status. Each compile replaces the shared record, and describe
// and modify work on whatever record is current, so a test must compile first. Changes made
// through modify stay in the record, which lets a later describe show whether a refused change
// left the old value. In the cases here status 1 means done, 0 a name that is known but gives no
// answer or refuses the change, and -1 an unknown name.
class TableAccess : public ::testing::Test {
protected:
    // Frees the previous record first, so one test can compile several blocks in turn. A failed
    // ASSERT here returns from this helper only, not from the calling test.
    void compile(const std::u16string& table) {
        tfFree(record);
        std::u16string text = u"release 11;\r\n" + table;
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    }
    void TearDown() override { tfFree(record); }
    TFTable& table() { return *record->table->tableObject; }

    // The answer is allocated from the record's heap, so it is copied by its explicit length and
    // then freed to that same heap. An answer without text becomes an empty string.
    std::u16string describe(const char16_t* attribute, int* status = nullptr) {
        TFDescribeContext ctx{};
        ctx.record = record;
        ctx.answer.heap = record->heap;
        int s = table().Describe(ctx, attribute);
        if (status) *status = s;
        std::u16string answer(ctx.answer.text ? ctx.answer.text : u"", ctx.answer.length);
        zvshrPoolFree(record->heap, ctx.answer.text);
        return answer;
    }

    // rest is what follows the attribute name, including the equals sign, for example "= 3". The
    // lexer is created in the group, so it is destroyed before the group is freed.
    int modify(const char16_t* attribute, const char16_t* rest) {
        TFModifyContext ctx{};
        ctx.heap = record->heap;
        ctx.group = zvshrPoolNewGroup(record->heap);
        ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, rest);
        ctx.record = record;
        ctx.exprContext = record->exprContext;
        int status = table().Modify(ctx, attribute);
        zvshrLexDestroy(ctx.lexer);
        zvshrPoolFreeGroup(ctx.heap, ctx.group);
        return status;
    }

    // Owned by the fixture: compile replaces it and TearDown frees the last one.
    TFReportRecord* record = nullptr;
};

TEST_F(TableAccess, EveryDescribeAttributeAnswers) {
    compile(u"table(column=(type=long name=a dbname=\"t.a\") column=(type=char(5) dbname=\"t.b\")"
            u" retrieve=\"select a, b from t where a = :x\" arguments=((\"x\", number) (\"y\", stringlist))"
            u" update=\"t\" updatewhere=2 insert.type=sp insert.method=\"ins_t\" crosstabdata=\"c0\")");
    struct Case { const char16_t* attribute; const char16_t* answer; };
    // Three kinds of answer are told apart: a value, "?" for a setting that has none, and "!"
    // where the attribute does not apply, such as procedure on a select source. The unnamed second
    // column answers with a name built from its number, column_0002, and delete.type answers SQL
    // although no delete method was given.
    const Case cases[] = {
        {u"arguments", u"x\tnumber\ny\tstringlist"},
        {u"columns", u"a\tcolumn_0002"},
        {u"crosstabdata", u"c0"},
        {u"crosstabdata(1)", u"?"},
        {u"data.storage", u"memory"},
        {u"filter", u"?"},
        {u"procedure", u"!"},
        {u"insert.method", u"\"ins_t\""},
        {u"delete.method", u"!"},
        {u"insert.arguments", u"!"},
        {u"insert.type", u"SP"},
        {u"delete.type", u"SQL"},
        {u"gridcolumns", u"?"},
        {u"language", u"?"},
        {u"select", u"select a, b from t where a = :x"},
        {u"sqlselect", u"select a, b from t where a = :x"},
        {u"select.attribute", u"select a, b from t where a = :x"},
        {u"sort", u"?"},
        {u"update", u"t"},
        {u"updatetable", u"t"},
        {u"updatewhere", u"2"},
        {u"updatekeyinplace", u"no"},
        {u"webservice", u"!"},
    };
    for (const Case& c : cases) {
        int status = 0;
        EXPECT_EQ(describe(c.attribute, &status), c.answer) << zvshrUtf16ToUtf8(c.attribute);
        EXPECT_EQ(status, 1) << zvshrUtf16ToUtf8(c.attribute);
    }
    int status = 0;
    describe(u"column", &status);
    EXPECT_EQ(status, 0);
    describe(u"width", &status);
    EXPECT_EQ(status, -1);
}

// The same attributes answer differently by source: without a select text, select.attribute gives
// "?" for the unbound table but "!" for the procedure.
TEST_F(TableAccess, DescribeOfOtherSources) {
    compile(u"table(column=(type=long name=a dbname=\"a\") unbound=\"yes\")");
    EXPECT_EQ(describe(u"select.attribute"), u"?");
    EXPECT_EQ(describe(u"select"), u"!");
    compile(u"table(column=(type=long name=a dbname=\"a\") procedure=\"1 exec p :k\" arguments=((\"k\", string))"
            u" update.type=WS)");
    EXPECT_EQ(describe(u"procedure"), u"1 exec p :k");
    EXPECT_EQ(describe(u"select.attribute"), u"!");
    // No update table is set here; the update method alone makes the answer "Method".
    EXPECT_EQ(describe(u"update"), u"Method");
    EXPECT_EQ(describe(u"columns"), u"a");
    // With no columns the list is empty text, while missing arguments answer "?".
    compile(u"table()");
    EXPECT_EQ(describe(u"columns"), u"");
    EXPECT_EQ(describe(u"arguments"), u"?");
}

TEST_F(TableAccess, ModifyChangesOnlyWhatIsValid) {
    compile(u"table(column=(type=long name=a dbname=\"a\") retrieve=\"select a from t\" arguments=((\"x\", number))"
            u" updatewhere=1)");
    // A refused value gives 0 and must leave the old setting in place, hence the describe after
    // it.
    EXPECT_EQ(modify(u"updatewhere", u"= 3"), 0);
    EXPECT_EQ(describe(u"updatewhere"), u"1");
    EXPECT_EQ(modify(u"updatewhere", u"= 2"), 1);
    EXPECT_EQ(describe(u"updatewhere"), u"2");

    // :nope is not among the declared arguments, so the new select is refused whole; :x is
    // declared, and its single reference is then counted.
    EXPECT_EQ(modify(u"select", u"= \"select a from t where a = :nope\""), 0);
    EXPECT_EQ(describe(u"select"), u"select a from t");
    EXPECT_EQ(modify(u"select", u"= \"select a from t where a = :x\""), 1);
    EXPECT_EQ(describe(u"select"), u"select a from t where a = :x");
    EXPECT_EQ(record->table->argumentRefCount, 1);

    EXPECT_EQ(modify(u"filter", u"= \"nosuch > 1\""), 0);
    EXPECT_EQ(describe(u"filter"), u"?");
    EXPECT_EQ(modify(u"filter", u"= \"a > 1\""), 1);
    EXPECT_EQ(describe(u"filter"), u"a > 1");

    // The order matters: the delete method exists only once delete.type has been set, after which
    // the same delete.method change succeeds.
    EXPECT_EQ(modify(u"delete.method", u"= \"del\""), 0) << "no delete method to change";
    EXPECT_EQ(modify(u"delete.type", u"= ws"), 0);
    EXPECT_EQ(modify(u"delete.type", u"= sp"), 1);
    EXPECT_EQ(modify(u"delete.method", u"= \"del\""), 1);
    EXPECT_EQ(describe(u"delete.method"), u"\"del\"");

    EXPECT_EQ(modify(u"update.arguments", u"= ((\"p\", column(\"a\", new, in)))"), 0) << "no update method";
    // One bad argument refuses the whole list: p is valid, but q's expression names an unknown
    // column, so nothing is stored.
    EXPECT_EQ(modify(u"delete.arguments", u"= ((\"p\", column(\"a\", orig, in)) (\"q\", expression(\"nosuch\")))"), 0);
    EXPECT_EQ(describe(u"delete.arguments"), u"!");
    EXPECT_EQ(modify(u"delete.arguments", u"= ((\"p\", column(\"a\", orig, in)), (\"q\", expression(\"a + 1\")))"), 1);
    // The answer is normalised rather than echoed: keywords come back in upper case and with an
    // equals sign.
    EXPECT_EQ(describe(u"delete.arguments"),
              u"( ( \"p\", COLUMN=(\"a\", ORIG, IN)), ( \"q\", EXPRESSION=(\"a + 1\")) )");
    // methods[0] is the delete method, and column numbers start at 1.
    EXPECT_EQ(record->table->methods[0]->args[0].column, 1);

    // Setting the second crosstab entry leaves the first one unset.
    EXPECT_EQ(modify(u"crosstabdata(2)", u"= \"c2\""), 1);
    EXPECT_EQ(describe(u"crosstabdata(2)"), u"c2");
    EXPECT_EQ(describe(u"crosstabdata(1)"), u"?");
    EXPECT_EQ(modify(u"updatekeyinplace", u"= yes"), 1);
    EXPECT_EQ(describe(u"updatekeyinplace"), u"yes");
    // columns can be described but not changed, so it gives 0; a name that is not an attribute at
    // all gives -1.
    EXPECT_EQ(modify(u"columns", u"= \"a\""), 0);
    EXPECT_EQ(modify(u"nonsense", u"= 1"), -1);
}

} // namespace
