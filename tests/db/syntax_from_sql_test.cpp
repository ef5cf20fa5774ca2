// Definitions generated from a SELECT on both back ends: the described columns and
// their types, the update target and keys, names that need quoting, statements that
// are no query, and the generated report retrieving the rows of its select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "definition/request_engine.h"
#include "rows/report_items.h"
#include "definition/generate/gen_context.h"
#include "base/text_buffer.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/rich_text_control.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "host/shr/wstr.h"
#include "platform/prompt.h"
#include "tabulaform.h"
#include "tests/db/catalog_tables.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"
#include "tf_syntax.h"

namespace {

// Gives only yes or no, so the checks that use it print the searched text themselves.
bool contains(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }

// Drives the generator and then the report it describes: generate turns a select into a
// definition, retrieve compiles a definition into record and fills it, and rowsAndBack does that
// twice to test the definition the report writes back. The tests share the connection, the heap,
// the last error text and the current record through the members, so the order of calls within a
// test matters.
template <class B>
class SyntaxFromSql : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        heap = zvshrHeapCreate(0);
        // Turns the screen's font measures off, so that the sizes written into a definition do not
        // depend on the machine the test runs on. TearDown turns them on again for whatever runs
        // next in the same process.
        tfGenUseScreenMetrics(false);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        // Catalogue tables left by a stopped run would change the generated definitions, so each
        // test begins without them and creates them itself where it needs them.
        zvtDropCatalogTables(t);
        zvtExec(t, "DROP TABLE IF EXISTS gen_emp");
        // The table's name is gen odd "t", with blanks and with quotes that SQL writes doubled
        // inside a quoted identifier.
        zvtExec(t, "DROP TABLE IF EXISTS \"gen odd \"\"t\"\"\"");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE gen_emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary NUMERIC(10,2))"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE \"gen odd \"\"t\"\"\" (\"first name\" INTEGER PRIMARY KEY, "
                             "\"a\"\"b\" VARCHAR(10), \"select\" NUMERIC(8,3), \"x)y\" DATE)"),
                  0)
            << zvtError(t);
        // Both tables get ids 1 to 5, so a condition such as id > 3 leaves two rows. The date is
        // put together with a fixed 0 before the day, which holds for one-digit values of i only.
        for (int i = 1; i <= 5; ++i) {
            ASSERT_EQ(zvtExec(t, "INSERT INTO gen_emp VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) +
                                     "', " + std::to_string(100 * i) + ".5)"),
                      0);
            ASSERT_EQ(zvtExec(t, "INSERT INTO \"gen odd \"\"t\"\"\" VALUES (" + std::to_string(i) + ", 'v" +
                                     std::to_string(i) + "', 1.25, '2024-01-0" + std::to_string(i) + "')"),
                      0)
                << zvtError(t);
        }
        ASSERT_EQ(zvshrDbiCommit(t), 0);
        // Keeps the text of each prompt and answers 1 at once, so that no test waits for a user.
        // The handler holds this fixture's address, which is why TearDown has to put the earlier
        // one back before the fixture goes away.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
    }
    // The record goes first because it is bound to the connection, and the catalogue tables are
    // dropped while that connection is still open. The heap and the back end's own clean-up come
    // after everything that uses them.
    void TearDown() override {
        if (record) DS_Destroy(record);
        if (t) {
            zvtDropCatalogTables(t);
            zvshrDbiFreeStatement(t);
        }
        pfSetPromptHandler(previous);
        tfGenUseScreenMetrics(true);
        if (heap) zvshrHeapDestroy(heap);
        B::cleanUp();
    }

    // Answers an empty string when the call gives no text and keeps the call's message in error in
    // either case, so a test can check both after one call.
    std::u16string generate(const char16_t* sql, const char16_t* style = u"", const TFSyntaxArgList* args = nullptr) {
        // Starts with a "?" so that an empty error afterwards proves that the call wrote the
        // buffer. Without it, a call that left the buffer alone would look like one that reported
        // nothing.
        char16_t buffer[TF_SYNTAX_ERROR_CHARS] = {u'?'};
        char16_t* text = tfSyntaxFromSQL(heap, 0, t, sql, args, style, buffer);
        error = buffer;
        if (text == nullptr) return u"";
        // The text belongs to the heap and goes back through tfSyntaxFree, so the string has to be
        // copied out before that.
        std::u16string out = text;
        tfSyntaxFree(heap, text);
        return out;
    }

    // Compiles the text as the report of the test, bound to the connection, and
    // retrieves its rows; answers the row count (-2 when it did not compile).
    int32_t retrieve(const std::u16string& text, const TFRetrieveArgBlock* args = nullptr) {
        char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
        // Overwrites the record without releasing an earlier one. A test that retrieves twice has
        // to call DS_Destroy on the first record itself, as rowsAndBack and the procedure test do.
        record = tfCompile(text.c_str(), buffer, nullptr, 0);
        if (record == nullptr) {
            ADD_FAILURE() << zvshrUtf16ToUtf8(buffer) << "\n" << zvshrUtf16ToUtf8(text);
            return -2;
        }
        // The compiled report is set up without a window and bound to the connection before the
        // retrieve, which runs its select on that connection.
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        EXPECT_EQ(DS_SetTrans(record, t), 1);
        return tfDoRetrieve(record, 0, args);
    }

    // The rows the text's report retrieves (each row its first `columns` items joined
    // by "|"); the definition the compiled report writes back must compile and
    // retrieve the same rows.
    std::vector<std::u16string> rowsAndBack(const std::u16string& text, int16_t columns,
                                            const TFRetrieveArgBlock* args = nullptr) {
        // The first pass compiles the given text, the second the definition that the first report
        // wrote. The record of the second pass stays in place on return, so a test that describes
        // objects afterwards asks the report that has been through the round trip.
        std::vector<std::u16string> rows[2];
        std::u16string source = text;
        for (std::vector<std::u16string>& out : rows) {
            if (record) DS_Destroy(record);
            record = nullptr;
            const int32_t count = retrieve(source, args);
            // After a failed compile there is nothing to read and nothing to write back. The
            // failure is already recorded, and the empty answer also fails a caller that expects
            // rows. A negative count from the retrieve just skips the loop below.
            if (record == nullptr) return {};
            for (int32_t r = 1; r <= count; ++r) {
                std::u16string line;
                for (int16_t c = 1; c <= columns; ++c) line += (c > 1 ? u"|" : u"") + item(r, c);
                out.push_back(line);
            }
            // The written text lives in the record's heap. It is copied into source here, because
            // the next pass destroys the record before it compiles that text. After the second
            // pass source serves only the failure message.
            TFTextBuffer written{};
            written.heap = record->heap;
            record->reportObject->WriteSyntax(written);
            source.assign(written.text, written.length);
        }
        EXPECT_EQ(rows[0], rows[1]) << zvshrUtf16ToUtf8(source);
        return rows[0];
    }

    // Reads the item as the report formats it for display, at most what fits the 128 characters;
    // row and column count from 1.
    std::u16string item(int32_t row, int16_t column) {
        char16_t text[128] = {};
        DS_GetItemFormatted(record, row, column, text, 128);
        return text;
    }

    ZVHeap* heap = nullptr;
    ZVDbiTransaction* t = nullptr;
    // The report last compiled, released by TearDown or by the test that wants to compile another
    // one.
    TFReportRecord* record = nullptr;
    std::u16string error;
    // The texts of all prompts so far, printed when an update fails, since that is where the
    // reason would show.
    std::vector<std::string> prompts;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(SyntaxFromSql, Backends);

// The select names the whole key of one table, which is what lets the generator write an update
// target. Column id gets key=yes and name does not, and both dbnames carry the table although the
// select gives bare names.
TYPED_TEST(SyntaxFromSql, AKeyedTableIsUpdatableAndRetrieves) {
    std::u16string text = this->generate(u"select id, name from gen_emp");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    // The two blanks before dbname are part of the generated text; the pieces are compared
    // character by character, so a change in spacing fails as well.
    EXPECT_TRUE(contains(text, u"column=(type=long update=yes key=yes updatewhereclause = yes name=id  dbname=\"gen_emp.id\")"))
        << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(contains(text, u"column=(type=char(20) update=yes updatewhereclause = yes name=name  dbname=\"gen_emp.name\")"));
    EXPECT_TRUE(contains(text, u"\r\n\tupdate=\"gen_emp\" updatewhere=1)"));
    EXPECT_TRUE(contains(text, u"tabsequence=10 ") && contains(text, u"tabsequence=20 "));
    EXPECT_EQ(this->retrieve(text), 5);
    EXPECT_EQ(this->item(5, 2), u"n5");
}

// A form puts a label beside each column inside the detail band, made from the column's name with
// a colon, salary giving "Salary:". That leaves no need for a header band, so none may appear.
TYPED_TEST(SyntaxFromSql, AFreeFormLabelsEachColumn) {
    std::u16string text = this->generate(u"select id, name, salary from gen_emp", u"style(type=form)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"text(band=detail text=\"Salary:\""));
    EXPECT_FALSE(contains(text, u"\r\nheader("));
    EXPECT_EQ(this->retrieve(text), 5);
    EXPECT_EQ(this->item(2, 2), u"n2");
}

// salary * 2 stands for no column of the table, so it is named by its position, compute_0003 for
// the third. The one computed column takes the update marks from id and name too, along with the
// update target and the tab order.
TYPED_TEST(SyntaxFromSql, AComputedColumnMakesTheBlockReadOnly) {
    std::u16string text = this->generate(u"select id, name, salary * 2 from gen_emp");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_FALSE(contains(text, u"update=yes"));
    EXPECT_FALSE(contains(text, u"\tupdate=\""));
    EXPECT_FALSE(contains(text, u"tabsequence="));
    EXPECT_TRUE(contains(text, u"name=compute_0003  dbname=\"compute_0003\")"));
    EXPECT_EQ(this->retrieve(text), 5);
}

// Two kinds of quoting meet here: SQL doubles a quote inside a name, while the definition writes
// it as ~". The bracket in "x)y" must not end an entry, and "select" must stay a column name.
TYPED_TEST(SyntaxFromSql, NamesThatNeedQuotingStayTheirOwn) {
    const char16_t* sql = u"select \"first name\", \"a\"\"b\", \"select\", \"x)y\" from \"gen odd \"\"t\"\"\"\r\n"
                          u"-- a comment ends at its line\r\nwhere \"first name\" > 2";
    std::u16string text = this->generate(sql, u"style(type=grid)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"dbname=\"gen odd ~\"t~\".a~\"b\")"));
    EXPECT_TRUE(contains(text, u"\r\n\tupdate=\"gen odd ~\"t~\"\" updatewhere=1)")) << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(contains(text, u"processing=1 "));
    // Only ids 3, 4 and 5 pass the condition. If the comment in the select ran on past its line it
    // would swallow the WHERE, and five rows would come back.
    EXPECT_EQ(this->retrieve(text), 3);
    EXPECT_EQ(this->item(1, 2), u"v3");
    // The update target is named by identifier quoting when the rows are written back.
    ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, u"w\"3"), 0);
    // Row 1 is the row with "first name" 3. The update has to find the table and columns by quoted
    // names and carry a value that itself holds a quote; the query after the commit reads it back
    // outside the report.
    ASSERT_EQ(tfDoUpdate(this->record, 1, 0), 0) << ::testing::PrintToString(this->prompts);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    EXPECT_EQ(zvtRows(this->t, "select \"a\"\"b\" from \"gen odd \"\"t\"\"\" where \"first name\" = 3"),
              (std::vector<std::vector<std::string>>{{"w\"3"}}));
}

TYPED_TEST(SyntaxFromSql, StatementsThatAreNoQueryAreNeverRun) {
    // rfind with position 0 matches only at the start, so the error has to begin with this
    // sentence and a blank line. That the statements did not run shows in the table afterwards:
    // still five rows, with n1 the smallest name.
    for (const char16_t* sql : {u"delete from gen_emp", u"update gen_emp set name = 'x'", u"drop table gen_emp"}) {
        EXPECT_EQ(this->generate(sql), u"") << zvshrUtf16ToUtf8(sql);
        EXPECT_EQ(this->error.rfind(u"Only a query can be described.\n\n", 0), 0u) << zvshrUtf16ToUtf8(this->error);
    }
    EXPECT_EQ(zvtRows(this->t, "select count(*), min(name) from gen_emp"),
              (std::vector<std::vector<std::string>>{{"5", "n1"}}));
    EXPECT_EQ(this->generate(u""), u"");
    EXPECT_EQ(this->error, u"Empty string is not a valid SQL Select.");
    EXPECT_EQ(this->generate(u"select id from gen_emp", u"style(type=bogus)"), u"");
    EXPECT_EQ(this->error, u"Style string 'style(type=bogus)' is not valid.");
    EXPECT_EQ(this->generate(u"select nothing from nowhere_at_all"), u"");
    // This text is a query, only one on a table that does not exist. The message has to be another
    // one than for a statement that is no query, and the check after it makes sure that there is a
    // message at all.
    EXPECT_EQ(this->error.rfind(u"Only a query", 0), std::u16string::npos);
    EXPECT_NE(this->error, u"");
}

TYPED_TEST(SyntaxFromSql, RetrievalArgumentsAreDeclaredAndBound) {
    TFSyntaxArg argument{};
    std::u16string name = u"minid";
    // copy writes no terminating zero; the name ends properly because argument{} set the whole
    // structure to zero beforehand.
    name.copy(argument.name, name.size());
    argument.type = TF_SYNTAX_ARG_NUMBER;
    TFSyntaxArgList list{0, 1, &argument};
    std::u16string text = this->generate(u"select id, name, salary from gen_emp where id > :minid", u"", &list);
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"\r\narguments=((\"minid\", number)))"));
    // The value is passed by address, so minid has to live until the retrieve is over. With 3 the
    // condition id > :minid leaves the rows 4 and 5.
    double minid = 3;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    EXPECT_EQ(this->retrieve(text, &block), 2);
    EXPECT_EQ(this->generate(u"select id from gen_emp where id > :undeclared", u"", &list), u"");
    EXPECT_EQ(this->error, u"Arguments for select are invalid or incomplete.");
}

// An argument list as the designer hands it over.
struct ArgumentList {
    // list points into this vector, so the object has to outlive every call that gets the list,
    // and a copy of it would still point at the entries of the first.
    std::vector<TFSyntaxArg> entries;
    TFSyntaxArgList list{};
    ArgumentList(std::initializer_list<std::pair<std::u16string_view, uint8_t>> arguments) {
        for (const auto& [name, type] : arguments) {
            TFSyntaxArg entry{};
            name.copy(entry.name, name.size());
            entry.type = type;
            entries.push_back(entry);
        }
        // Filled only after the loop, since a push_back may move the entries and leave an earlier
        // pointer behind.
        list = {0, int16_t(entries.size()), entries.data()};
    }
};

TYPED_TEST(SyntaxFromSql, ArgumentReferencesAreDescribedWithTheDefaultsOfTheirTypes) {
    // The names are chosen to catch sloppy matching: d, dt and dtl begin alike, so a reference has
    // to be read to its end, and "Dec" is referenced as :dec and "nl" as :NL, so letter case must
    // not count.
    const ArgumentList args{{u"n", TF_SYNTAX_ARG_NUMBER},         {u"nl", TF_SYNTAX_ARG_NUMBERLIST},
                            {u"s", TF_SYNTAX_ARG_STRING},         {u"sl", TF_SYNTAX_ARG_STRINGLIST},
                            {u"dt", TF_SYNTAX_ARG_DATETIME},      {u"dtl", TF_SYNTAX_ARG_DATETIMELIST},
                            {u"d", TF_SYNTAX_ARG_DATE},           {u"dl", TF_SYNTAX_ARG_DATELIST},
                            {u"tm", TF_SYNTAX_ARG_TIME},          {u"tml", TF_SYNTAX_ARG_TIMELIST},
                            {u"Dec", TF_SYNTAX_ARG_DECIMAL},      {u"decl", TF_SYNTAX_ARG_DECIMALLIST}};
    // A statement the database refuses shows the text that was prepared, each
    // reference written as its type's default.
    const std::u16string date = TypeParam::postgres ? u"DATE '1990-07-14'" : u"'1990-07-14'";
    // PostgreSQL literals name their type, so a column made of one is described as a date or time.
    // SQLite has no such literals and gets the bare text.
    const std::u16string stamp = TypeParam::postgres ? u"TIMESTAMP '1990-07-14 00:00:00'" : u"'1990-07-14 00:00:00'";
    const std::u16string midnight = TypeParam::postgres ? u"TIME '00:00:00'" : u"'00:00:00'";
    // A list type gets one value like its single type, which keeps a condition such as id in (:nl)
    // valid SQL while the statement is described.
    const std::pair<std::u16string, std::u16string> defaults[] = {
        {u":n", u"0"},       {u":NL", u"0"},      {u":s", u"'0'"},      {u":sl", u"'0'"},
        {u":dt", stamp},     {u":dtl", stamp},    {u":d", date},        {u":dl", date},
        {u":tm", midnight},  {u":tml", midnight}, {u":dec", u"0"},      {u":decl", u"0"},
    };
    for (const auto& [reference, value] : defaults) {
        // The table gen_none does not exist, so the database refuses the statement and the error
        // carries the text it was given. For :n that text is "select 0 from gen_none", found after
        // the first blank line.
        EXPECT_EQ(this->generate((u"select " + reference + u" from gen_none").c_str(), u"", &args.list), u"");
        const size_t at = this->error.find(u"\n\n");
        ASSERT_NE(at, std::u16string::npos) << zvshrUtf16ToUtf8(this->error);
        EXPECT_EQ(zvshrUtf16ToUtf8(this->error.substr(at + 2)), zvshrUtf16ToUtf8(u"select " + value + u" from gen_none"))
            << zvshrUtf16ToUtf8(this->error);
    }

    // Columns made of references take the types of the defaults, which the database
    // reads as the dates and times they stand for; the call's text is kept as given.
    const char16_t* select = u"select id, :n as n, :s as s, :d as d, :dt as dt, :tm as tm from gen_emp "
                             u"where id in (:nl) or name in (:sl) or salary > :dec";
    std::u16string text = this->generate(select, u"", &args.list);
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    // A reference is no table column, so these columns count as computed and are named by position
    // even though the select gives them aliases. The default 0 is described as long and the
    // default '0' as char(32766).
    for (const char16_t* column : {u"column=(type=long updatewhereclause = yes name=compute_0002 ",
                                   u"column=(type=char(32766) updatewhereclause = yes name=compute_0003 "})
        EXPECT_TRUE(contains(text, column)) << zvshrUtf16ToUtf8(text);
    // Checked on PostgreSQL alone, where the default literals carry their type.
    if (TypeParam::postgres) {
        for (const char16_t* column : {u"column=(type=date updatewhereclause = yes name=compute_0004 ",
                                       u"column=(type=datetime updatewhereclause = yes name=compute_0005 ",
                                       u"column=(type=time updatewhereclause = yes name=compute_0006 "})
            EXPECT_TRUE(contains(text, column)) << zvshrUtf16ToUtf8(column);
    }
    // The defaults serve the description only: the definition has to keep :n, or the report would
    // retrieve with 0 whatever argument it is given.
    EXPECT_TRUE(contains(text, u"\r\n\tretrieve=\"select id, :n as n,"));
    EXPECT_TRUE(contains(text, u"(\"decl\", decimallist)))"));
    char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
    this->record = tfCompile(text.c_str(), buffer, nullptr, 0);
    EXPECT_NE(this->record, nullptr) << zvshrUtf16ToUtf8(buffer);

    // A reference to an argument the list does not hold, or any reference without a
    // list, still fails the call.
    const ArgumentList one{{u"n", TF_SYNTAX_ARG_NUMBER}};
    // :n0 begins with the name of the declared argument n but is another name, so a match on the
    // beginning would let it through. The cast gives both items of the list one type, which the
    // loop needs to deduce it.
    for (const TFSyntaxArgList* list : {&one.list, static_cast<const TFSyntaxArgList*>(nullptr)}) {
        for (const char16_t* sql : {u"select id from gen_emp where id > :n0", u"select id from gen_emp where id > :m"}) {
            EXPECT_EQ(this->generate(sql, u"", list), u"") << zvshrUtf16ToUtf8(sql);
            EXPECT_EQ(this->error, u"Arguments for select are invalid or incomplete.");
        }
    }
}

TYPED_TEST(SyntaxFromSql, EveryColumnTypeOfTheConformanceTable) {
    zvtExec(this->t, "DROP TABLE IF EXISTS t");
    // The back end supplies the CREATE TABLE text, so each database is tested with its own
    // spelling of the column types.
    ASSERT_EQ(zvtExec(this->t, TypeParam::table), 0) << zvtError(this->t);
    // One row with a value in each selected column except id, which the statement leaves to the
    // table. The column b is left out here and in the select, because it is the one the last check
    // expects to be refused.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i, r, n, v, d, ts, tm, big, n4) VALUES "
                               "(1, 2.5, 3.25, 'x', '2024-02-03', '2024-02-03 04:05:06', "
                               "'04:05:06', 7, 1.2345)"),
              0)
        << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    std::u16string text = this->generate(u"select id, i, r, n, v, d, ts, tm, big, n4 from t");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"type=decimal(2)") && contains(text, u"type=date ") && contains(text, u"type=time ") &&
                contains(text, u"type=datetime ") && contains(text, u"type=char(20)"))
        << zvshrUtf16ToUtf8(text);
    EXPECT_EQ(this->retrieve(text), 1);
    // One column of a type the generator cannot place in a report fails the whole call, and the
    // message names that column.
    EXPECT_EQ(this->generate(u"select b from t"), u"");
    EXPECT_EQ(this->error, u"This column's data type (b) requires the use of an embedded SQL statement.");
}

// Puts a ready description on the transaction and sets describeAhead, so that the generator takes
// the columns from there. No table blobs is created in this test, and yet the generation succeeds.
TYPED_TEST(SyntaxFromSql, ABinaryColumnDescribedAheadGetsTheHexadecimalRule) {
    auto* description = new ZVDbiDescription;
    ZVDbiColumnInfo binary;
    binary.name = u"data";
    binary.type = 14;
    binary.subType = -2;
    binary.length = 32;
    description->columns.push_back(binary);
    ASSERT_EQ(zvshrDbiSetDescription(this->t, description), 0);
    this->t->describeAhead = 1;
    std::u16string text = this->generate(u"select data from blobs");
    // Reset before the checks: a failed ASSERT leaves the test at once, and TearDown still runs
    // its statements on this connection.
    this->t->describeAhead = 0;
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    // The rule accepts null, an empty text, or 0x followed by at least two hexadecimal digits with
    // an even length overall. So 0x1F with four characters passes, while 0x1F2 with five does not.
    EXPECT_TRUE(contains(text, u" validation=\"isnull(gettext()) or len(gettext()) = 0 or (match(gettext(), "
                               u"~\"^0[xX][0-9a-fA-F]+[0-9a-fA-F]+$~\") and mod(len(gettext()), 2) = 0)\" "));
    EXPECT_TRUE(contains(text, u" binaryhex = yes updatewhereclause = yes"));
    EXPECT_TRUE(contains(text, u"edit.autohscroll=yes "));
}

TYPED_TEST(SyntaxFromSql, EveryStyleOfTheSqlSideRetrievesTheRowsOfItsSelect) {
    // The rich-text style depends on this control being registered; the end of the test takes it
    // away again to see the style fail.
    ASSERT_NE(zvshrRegisterRichTextControl(), nullptr);
    // pieces are parts that the definition of the style must contain, absent is one it must not. A
    // piece that starts with \r\n is tied to the start of a line, so it finds the object itself
    // and not a mention of it elsewhere.
    struct Case {
        const char16_t* style;
        std::vector<const char16_t*> pieces;
        const char16_t* absent;
    } cases[] = {
        {u"style(type=group) group(1)",
         {u" processing=0 ", u"\r\ngroup(level=1 ", u" by=( \"id\"))", u"expression=\"sum(salary for group 1)\"",
          u"expression=\"sum(salary for all)\"", u" sort=\"id a \"", u"\r\ncolumn(band=header.1 id=1 ",
          u"\r\ncolumn(band=detail id=3 ", u"text=\"Salary\""},
         u"update=yes"},
        {u"style(type=tree) group(2)",
         {u" processing=8 ", u" defaultexpandtolevel=1 StateIconAlignMode=0 )\r\n", u"\r\ncolumn(band=header.1 id=2 ",
          u"\r\nrectangle(band=header "},
         u"  StateIconAlignMode"},
        {u"style(type=gridtree) group(1,2)",
         {u" processing=9 ", u" defaultexpandtolevel=1 StateIconAlignMode=0 )\r\n", u"\r\ncolumn(band=header.1 id=1 ",
          u"\r\ncolumn(band=header.1 id=2 ", u" by=( \"id\", \"name\"))", u" sort=\"id a name a \""},
         u"\r\nrectangle("},
        {u"style(type=label)", {u" processing=2 ", u"\r\ncolumn(band=detail id=3 "}, u"\r\ntext(band=header"},
        {u"style(type=nested)", {u" processing=5 ", u"\r\ncolumn(band=detail id=3 "}, u"\r\ntext(band=header"},
        {u"style(type=richtext)",
         {u" processing=7 ", u"\r\ndetail(text=\"Id: {ID}~r~nName: {NAME}~r~nSalary: {SALARY}~r~n\" )",
          u"\r\ncolumn(name=id id=1 visible=\"1\" lineremove=no multiline=no width.autosize=yes width=\"0\" "
          u"alignment=\"0\" tabsequence=1 )",
          u"\r\ncolumn(name=salary id=3 "},
         u"\r\ncolumn(band="},
    };
    // The order by gives all styles the same row order, which lets one list of rows serve as the
    // measure for every layout.
    const char16_t* select = u"select id, name, salary from gen_emp order by id";
    // The default style sets the expected rows. The check on the second one keeps the comparison
    // from passing on empty items, and leaves the written form of the salary open.
    const std::vector<std::u16string> expected = this->rowsAndBack(this->generate(select), 3);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[1].rfind(u"2|n2|", 0), 0u);
    for (const Case& c : cases) {
        const std::string what = zvshrUtf16ToUtf8(c.style);
        std::u16string text = this->generate(select, c.style);
        ASSERT_FALSE(text.empty()) << what << ": " << zvshrUtf16ToUtf8(this->error);
        for (const char16_t* piece : c.pieces)
            EXPECT_TRUE(contains(text, piece)) << what << ": " << zvshrUtf16ToUtf8(piece) << "\n" << zvshrUtf16ToUtf8(text);
        EXPECT_FALSE(contains(text, c.absent)) << what;
        // The layouts place the columns in different bands, for example id in header.1 under
        // group(1), but the items must still be the same, both in the generated report and in the
        // one it writes back.
        EXPECT_EQ(this->rowsAndBack(text, 3), expected) << what;
    }
    // Without the control, the rich-text style gives neither a definition nor a message. The empty
    // error is a real result, because generate fills the buffer with a "?" beforehand.
    zvshrUnregisterModule(u"zvrtc110.dll");
    EXPECT_EQ(this->generate(u"select id from gen_emp", u"style(type=richtext)"), u"");
    EXPECT_EQ(this->error, u"");
}

// The generator describes the converted SQL but keeps the structured text as the report's
// retrieve, with each quote written as ~". The columns can be updated just as for the plain
// select.
TYPED_TEST(SyntaxFromSql, AStructuredSelectIsDescribedAsTheSqlItStandsFor) {
    const ArgumentList args{{u"minid", TF_SYNTAX_ARG_NUMBER}};
    const char16_t* structured = u"ZVSELECT(TABLE(NAME=\"gen_emp\") COLUMN(NAME=\"gen_emp.id\") "
                                 u"COLUMN(NAME=\"gen_emp.name\") WHERE(EXP1=\"gen_emp.id\" OP=\">\" EXP2=\":minid\")) "
                                 u"ORDER(NAME=\"gen_emp.id\" ASC=no)";
    std::u16string text = this->generate(structured, u"", &args.list);
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"column=(type=char(20) update=yes updatewhereclause = yes name=name  "
                               u"dbname=\"gen_emp.name\")"))
        << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(contains(text, u"\r\n\tretrieve=\"ZVSELECT(TABLE(NAME=~\"gen_emp~\") "));
    double minid = 3;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    // With minid 3 the rows 4 and 5 remain, and ASC=no puts 5 first. The same argument block is
    // used again for the definition written back, so its argument list has to survive as well.
    EXPECT_EQ(this->rowsAndBack(text, 2, &block), (std::vector<std::u16string>{u"5|n5", u"4|n4"}));
    // A structured select that does not convert fails with the reason.
    EXPECT_EQ(this->generate(u"ZVSELECT(TABLE(NAME=\"gen_emp\") FOO(NAME=\"x\"))"), u"");
    EXPECT_NE(this->error.find(u"unknown entry"), std::u16string::npos) << zvshrUtf16ToUtf8(this->error);
}

// SQLite has no stored procedures.
using SyntaxFromProcedure = SyntaxFromSql<PostgresBackend>;

TEST_F(SyntaxFromProcedure, AProcedureCallIsAProcedureSource) {
    // The function returns a table of two columns, so calling it gives rows that can be described
    // like those of a select. OR REPLACE lets the test run again on a database that still holds
    // it.
    ASSERT_EQ(zvtExec(this->t, "CREATE OR REPLACE FUNCTION gen_above(minid integer) RETURNS TABLE (id integer, "
                               "name varchar) AS 'select id, name from gen_emp where id > minid order by id' "
                               "LANGUAGE sql"),
              0)
        << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    // A call is led by "execute", "exec " or the number of the result set it retrieves;
    // only the first result set can be retrieved.
    struct Case {
        const char16_t* call;
        const char* refused;   // null: described and retrieved
    };
    // The number before the call picks the result set and may stand with or without "exec"; blanks
    // after it do not matter. 1 is accepted and 2 is refused with the reason.
    const Case cases[] = {
        {u"exec gen_above 3", nullptr},
        {u"EXECUTE gen_above 3", nullptr},
        {u"1 gen_above 3", nullptr},
        {u"1   exec gen_above 3", nullptr},
        {u"2 gen_above 3", "Only the first result set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.call));
        std::u16string text = this->generate(c.call);
        if (c.refused != nullptr) {
            EXPECT_EQ(text, u"");
            // A refused call has no record to release, so the case ends here and does not reach
            // the DS_Destroy below.
            EXPECT_NE(zvshrUtf16ToUtf8(this->error.c_str()).find(c.refused), std::string::npos)
                << zvshrUtf16ToUtf8(this->error.c_str());
            continue;
        }
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
        // The call is stored word for word as a procedure source, including its leading number or
        // keyword. Rows from a procedure have no table to write to, so no column may be marked for
        // update.
        EXPECT_TRUE(contains(text, u"\r\n\tprocedure=\"" + std::u16string(c.call) + u"\""));
        EXPECT_FALSE(contains(text, u"update"  "=yes"));
        EXPECT_EQ(this->retrieve(text), 2);
        // retrieve would overwrite the pointer in the next round, and the null keeps TearDown from
        // destroying the same record twice.
        DS_Destroy(this->record);
        this->record = nullptr;
    }
}

// Two tables named gen_emp exist, one in the connection's own schema and one in gen_other. The
// owner has to appear in the update target, or the changed row would be written to the wrong one.
TEST_F(SyntaxFromProcedure, ATableOfAnotherSchemaIsUpdatedUnderItsOwner) {
    // Clears a schema left by a run that stopped at an ASSERT before the drop at the end; CASCADE
    // takes its table along.
    zvtExec(this->t, "DROP SCHEMA IF EXISTS gen_other CASCADE");
    ASSERT_EQ(zvtExec(this->t, "CREATE SCHEMA gen_other"), 0) << zvtError(this->t);
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE gen_other.gen_emp (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO gen_other.gen_emp VALUES (1, 'o1'), (2, 'o2')"), 0);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    std::u16string text = this->generate(u"select id, name from gen_other.gen_emp order by id");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"\r\n\tupdate=\"gen_other.gen_emp\" updatewhere=1)")) << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(contains(text, u" update=yes key=yes "));
    ASSERT_EQ(this->retrieve(text), 2);
    // The row goes to the owner's table, not to the connection's own of the same name.
    ASSERT_EQ(tfReportSetItemFromText(this->record, 2, 2, u"p2"), 0);
    ASSERT_EQ(tfDoUpdate(this->record, 1, 0), 0) << ::testing::PrintToString(this->prompts);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    EXPECT_EQ(zvtRows(this->t, "select name from gen_other.gen_emp order by id"),
              (std::vector<std::vector<std::string>>{{"o1"}, {"p2"}}));
    // Both tables have a row with id 2. The other schema now holds p2, and this one must still
    // hold n2, which proves where the update went.
    EXPECT_EQ(zvtRows(this->t, "select name from gen_emp where id = 2"), (std::vector<std::vector<std::string>>{{"n2"}}));
    zvtExec(this->t, "DROP SCHEMA gen_other CASCADE");
    zvshrDbiCommit(this->t);
}

// Four texts here have a colon without being references: the casts with ::, the quoted name
// "id:text", the comment and the string ':x'. The list declares only minid, so reading any of them
// as a reference would fail the call as an undeclared argument.
TEST_F(SyntaxFromProcedure, CastsCommentsAndQuotedNamesHoldNoArgumentReferences) {
    const ArgumentList args{{u"minid", TF_SYNTAX_ARG_NUMBER}};
    const char16_t* sql = u"select id::text as \"id:text\", name from gen_emp -- not :here\r\n"
                          u"where id > :minid::integer and name <> ':x'";
    std::u16string text = this->generate(sql, u"", &args.list);
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(text, u"column=(type=char(")) << zvshrUtf16ToUtf8(text);
    double minid = 3;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    EXPECT_EQ(this->retrieve(text, &block), 2);
    // The condition leaves ids 4 and 5: :minid is bound as 3 although a cast follows it directly,
    // and the comparison with ':x' excludes no row.
    EXPECT_EQ(this->item(1, 1), u"4");
    EXPECT_EQ(this->item(2, 2), u"n5");
}

}  // namespace

// Catalogue entries of the table's columns: the rule with its placeholder, the initial
// value, the heading, tag, format, alignments and edit style, each catalogue text
// quoted so that its `"` and `)` stay text, and the definition compiling and
// retrieving.
TYPED_TEST(SyntaxFromSql, CatalogueEntriesReachTheDefinitionAsText) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // The raw string has the delimiter x because the texts themselves contain a quote followed by
    // a bracket, which would end a plain raw string. These texts would also end a value or an
    // entry of the definition early if they were written without escapes.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name, heading,
                 heading_justify, justify, display_format, edit_style, validation_rule, initial_value, comment) VALUES
                 ('gen_emp', '', 'id', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'key "a") x'),
                 ('gen_emp', '', 'name', 'Who "is") retrieve="x"', 0, NULL, NULL, 'upper', NULL, NULL, NULL),
                 ('gen_emp', '', 'salary', 'Pay', NULL, 2, '#,##0.00")', NULL, 'positive', '1', NULL))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_edit_styles (name, kind_flags, focus_rectangle, limit_value) "
                         "VALUES ('upper', 2684354561, 1, 20)"),
              0)
        << zvtError(t);
    // SQL halves the doubled apostrophes, so the stored message is an expression that joins 'Pay
    // "', the placeholder and '") must be > 0'.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_rules (name, expression, message)
                 VALUES ('positive', '@amt > 0', '''Pay "'' + @amt + ''") must be > 0'''))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    const std::u16string text = this->generate(u"select id, name, salary from gen_emp");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    // The placeholder @amt is replaced in two ways: in the rule by real(gettext()), to compare a
    // number, and in the message by gettext(), to join text. Quotes from the catalogue arrive as
    // ~" and apostrophes in the message as ~'.
    for (const char16_t* part :
         {uR"x( validation=" real(gettext())  > 0" validationmsg="~'Pay ~"~' +  gettext()  + ~'~") must be > 0~'")x",
          uR"x( initial="1" )x", uR"x(text="Who ~"is~") retrieve=~"x~"")x", uR"x(tag="key ~"a~") x"font.face=)x",
          uR"x(format="#,##0.00~")" )x", uR"x(edit.name="upper" edit.limit=20 edit.case=upper edit.autoselect=yes )x"}) {
        EXPECT_TRUE(contains(text, part)) << zvshrUtf16ToUtf8(part) << "\n" << zvshrUtf16ToUtf8(text);
    }
    // The name column has an edit style, so it gets no switch group; the other two do.
    size_t groups = 0;
    // Each switch group contains this piece once, so counting it counts the columns that have a
    // group. The search moves on by one character after each hit.
    for (size_t at = text.find(u"edit.autovscroll=no"); at != std::u16string::npos;
         at = text.find(u"edit.autovscroll=no", at + 1))
        ++groups;
    EXPECT_EQ(groups, 2u) << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(contains(text, u"alignment=\"2\" ")) << "the salary column is centred";
    EXPECT_EQ(this->rowsAndBack(text, 3).size(), 5u);
    struct Kept {
        const char16_t* request;
        std::string expected;
    } kept[] = {{u"name_t.text", R"x("Who ~"is~") retrieve=~"x~"")x"},
                {u"id.tag", R"x("key ~"a~") x")x"},
                {u"salary.format", R"x("#,##0.00~")")x"},
                {u"salary.initial", "1"}};
    // The record is the one that rowsAndBack compiled from the written-back definition, so these
    // answers show that the catalogue texts survive the writer too. An answer is escaped the way
    // the definition writes it and comes from the record's heap, where it has to be returned.
    for (const Kept& k : kept) {
        char16_t* answer = tfGetDescribe(this->record, k.request);
        EXPECT_EQ(answer ? zvshrUtf16ToUtf8(answer) : "", k.expected) << zvshrUtf16ToUtf8(k.request);
        if (answer) zvshrPoolFree(this->record->heap, answer);
    }
}

// Catalogue tables without entries change nothing: every step keeps its default.
TYPED_TEST(SyntaxFromSql, EmptyCatalogueTablesGiveTheDefaultDefinition) {
    // The same select is generated before and after the tables are created and compared as a
    // whole. The drop at the end of the round gives the next style a first text that was made
    // without a catalogue.
    for (const char16_t* style : {u"", u"style(type=form)", u"style(type=group) group(1)"}) {
        const std::u16string without = this->generate(u"select id, name, salary from gen_emp", style);
        ASSERT_FALSE(without.empty()) << zvshrUtf16ToUtf8(this->error);
        zvtCreateCatalogTables(this->t);
        EXPECT_EQ(this->generate(u"select id, name, salary from gen_emp", style), without) << zvshrUtf16ToUtf8(style);
        zvtDropCatalogTables(this->t);
    }
}

// Edit styles of the catalogue by kind, outside and in the query style, each on the
// name column of a definition that compiles and retrieves.
TYPED_TEST(SyntaxFromSql, CatalogueEditStylesByKind) {
    // The name column refers to the edit style 'st' throughout, and each case replaces the one row
    // behind that name. What differs between the cases is therefore the style's kind, its code
    // table and the query style.
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name, edit_style) "
                         "VALUES ('gen_emp', '', 'name', 'st')"),
              0)
        << zvtError(t);
    // flags and codeTable are pieces of SQL put into the INSERT as they stand, so a code table
    // brings its own apostrophes. The query style changes more than the wording: an edit loses its
    // limit, password and required marks, and a check box becomes a list with the values "Y/N/".
    // In the edit mask case the spin range 1~9 is written 1~~9, because ~ is the escape character.
    struct Case {
        const char16_t* style;
        const char* flags;
        const char* codeTable;
        std::vector<std::u16string> present, absent;
    } cases[] = {
        // An edit: upper case, autoselect, password and required.
        {u"", "2953314305", "NULL",
         {u"edit.limit=20 edit.case=upper edit.format=\"###\" edit.focusrectangle=no edit.autoselect=yes edit.password=yes "
          u"edit.required=yes "},
         {u"edit.autohscroll=", u"edit.autovscroll="}},
        {u"style(type=query)", "2953314305", "NULL",
         {u"edit.limit=0 edit.case=upper edit.format=\"###\" edit.focusrectangle=no edit.autoselect=yes edit.autohscroll=yes "},
         {u"edit.password=", u"edit.required="}},
        {u"", "4", "'Member\tY/N'",
         {uR"x(checkbox.text="Member" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.3d=no )x"},
         {u"checkbox.other=", u" values=", u"edit.limit="}},
        {u"style(type=query)", "4", "'Member\tY/N'",
         {uR"x( values="Y/N/" )x", u"ddlb.limit=0 ddlb.allowedit=yes ddlb.case=any ddlb.autohscroll=yes "},
         {u"checkbox."}},
        // A sorted drop-down list box.
        {u"", "2147483650", "'Low\t1/High\t2/'",
         {u" values=\"Low\t1/High\t2/\" ", u"ddlb.limit=20 ddlb.sorted=yes ddlb.allowedit=no ddlb.case=any "},
         {u"ddlb.autohscroll="}},
        // An edit mask with autoskip and spin.
        {u"", "1610612768", "NULL",
         {uR"x(editmask.mask="###" editmask.focusrectangle=no editmask.autoskip=yes editmask.spin=yes )x"
          uR"x(editmask.spinrange="1~~9" editmask.spinincr=20 )x"},
         {u"editmask.readonly="}},
    };
    for (const Case& c : cases) {
        // Leaves exactly one row for the style; a second one of the same name would make it
        // unclear which kind the generator has read.
        zvtExec(t, "DELETE FROM tabulaform_catalog_edit_styles");
        ASSERT_EQ(zvtExec(t, std::string("INSERT INTO tabulaform_catalog_edit_styles (name, kind_flags, code_table, "
                                         "mask, spin_range, focus_rectangle, limit_value) VALUES ('st', ") +
                                 c.flags + ", " + c.codeTable + ", '###', '1~9', 0, 20)"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0);
        const std::u16string text = this->generate(u"select id, name from gen_emp", c.style);
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
        for (const std::u16string& part : c.present)
            EXPECT_TRUE(contains(text, part)) << c.flags << " " << zvshrUtf16ToUtf8(part) << "\n"
                                              << zvshrUtf16ToUtf8(text);
        // The name column's object and the table block hold nothing else of the style.
        const size_t object = text.find(u"column(band=detail id=2 ");
        // substr throws when its start lies past the end, so a missing column object has to stop
        // the test here.
        ASSERT_NE(object, std::u16string::npos);
        // Joins the text before the header with the line of the name column. The id column has no
        // edit style and keeps its default switches, so searching the whole definition would find
        // pieces there that the name column must not have.
        const std::u16string own = text.substr(0, text.find(u"\r\nheader(")) +
                                   text.substr(object, text.find(u"\r\n", object) - object);
        for (const std::u16string& part : c.absent)
            EXPECT_FALSE(contains(own, part)) << c.flags << " " << zvshrUtf16ToUtf8(part);
        EXPECT_EQ(this->rowsAndBack(text, 2).size(), 5u) << c.flags;
    }
}

// The catalogue's fonts of the statement's table: the data font for columns, the
// heading font for headings, the label font for the labels of a free form; its labels
// and formats on the form and rich-text styles.
TYPED_TEST(SyntaxFromSql, CatalogueFontsLabelsAndFormatsByStyle) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // Gives the three fonts different faces, and the label font italics, so that a mix-up between
    // them shows in the text. The heights differ as well but come out alike, as the fixture has
    // the screen's measures turned off.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_tables (table_name, table_owner, data_font_height,
                 data_font_weight, data_font_face, heading_font_height, heading_font_weight, heading_font_face,
                 label_font_height, label_font_weight, label_font_italic, label_font_face)
                 VALUES ('gen_emp', '', -10, 700, 'Data "f")', -12, 400, 'Head', -9, 400, 1, 'Lab'))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name, label,
                 display_format) VALUES ('gen_emp', '', 'name', 'Who ")', '[general]'))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    const std::u16string columnFont = uR"x(font.face="Data ~"f~")" font.height="-8" font.weight="700" )x";
    // The default style ignores the label and takes its heading "Name" from the column. The form
    // and the rich text use the label 'Who ")' instead; in the rich text it becomes part of the
    // detail's text, in front of {NAME}.
    struct Case {
        const char16_t* style;
        std::vector<std::u16string> present;
    } cases[] = {
        {u"", {columnFont, uR"x(text="Name" )x", uR"x(font.face="Head" font.height="-8" font.weight="400" )x"}},
        {u"style(type=form)",
         {columnFont, uR"x(text="Who ~")" )x",
          uR"x(font.face="Lab" font.height="-8" font.weight="400" font.charset="0" font.pitch="0" font.family="0" )x"
          uR"x(font.underline="0" font.italic="1" )x",
          uR"x(format="[general]" )x"}},
        {u"style(type=richtext)", {u"Who ~\") {NAME}~r~n", uR"x(format="[general]" ))x"}},
    };
    ASSERT_NE(zvshrRegisterRichTextControl(), nullptr);
    for (const Case& c : cases) {
        const std::u16string text = this->generate(u"select id, name from gen_emp", c.style);
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(c.style) << " " << zvshrUtf16ToUtf8(this->error);
        for (const std::u16string& part : c.present)
            EXPECT_TRUE(contains(text, part)) << zvshrUtf16ToUtf8(part) << "\n" << zvshrUtf16ToUtf8(text);
        EXPECT_EQ(this->rowsAndBack(text, 2).size(), 5u) << zvshrUtf16ToUtf8(c.style);
    }
    // Registered above for the rich-text case and removed again, so that the test leaves the
    // module list as it was before.
    zvshrUnregisterModule(u"zvrtc110.dll");
}

// A catalogue table the database cannot read as the catalogue fails the call with the
// database's words: nothing is generated as though the catalogue were empty.
TYPED_TEST(SyntaxFromSql, AnUnreadableCatalogueFailsTheGeneration) {
    ZVDbiTransaction* t = this->t;
    // The table has the right name but lacks the other columns, so reading it is an error, unlike
    // a missing table, which the other tests generate without.
    ASSERT_EQ(zvtExec(t, "CREATE TABLE tabulaform_catalog_columns (table_name VARCHAR(128))"), 0) << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    EXPECT_EQ(this->generate(u"select id, name from gen_emp"), u"");
    EXPECT_TRUE(contains(this->error, u"select id, name from gen_emp\n\n")) << zvshrUtf16ToUtf8(this->error);
    EXPECT_TRUE(contains(this->error, u"column")) << zvshrUtf16ToUtf8(this->error);
    // PostgreSQL refuses every further statement of a transaction after an error until it is
    // rolled back. Without this, TearDown could not drop the catalogue table, and it would spoil
    // the next test.
    zvshrDbiRollback(t);
}

namespace {

// The number written after `marker` in a generated text (-1 without the marker).
int32_t numberAfter(const std::u16string& text, const std::u16string& marker) {
    // Reads the digits right after the first occurrence and stops at the first other character:
    // "detail(height=80 " gives 80. Without a digit there the answer is 0, which differs from the
    // -1 of a missing marker.
    const size_t at = text.find(marker);
    if (at == std::u16string::npos) return -1;
    int32_t v = 0;
    for (size_t i = at + marker.size(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        v = v * 10 + (text[i] - u'0');
    return v;
}

// The line of the generated text that begins with `head` (empty without one).
std::u16string objectLine(const std::u16string& text, const std::u16string& head) {
    // Looks for the line break together with the head, so a match inside a line does not count.
    // The first such line is returned without its line breaks; on the last line the length becomes
    // very large and substr cuts it at the end of the text.
    const size_t at = text.find(u"\r\n" + head);
    if (at == std::u16string::npos) return u"";
    return text.substr(at + 2, text.find(u"\r\n", at + 2) - at - 2);
}

}  // namespace

// The group, tree, grid tree, crosstab and label layouts give their columns the catalogue's
// pieces: the format (which the group's sums take too), the edit style in place of
// the switch group, the comment as tag, the heading's own alignment, and a height that
// makes the column and the band it stands in higher.
TYPED_TEST(SyntaxFromSql, CatalogueColumnPiecesInGroupTreeCrosstabAndListLayouts) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // The entries are spread over the three columns: id has a comment, name an edit style, and
    // salary a format and a heading alignment. The height starts as null and is set for name
    // within the loop.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name,
                 display_format, edit_style, display_height, comment, heading_justify) VALUES
                 ('gen_emp', '', 'id', NULL, NULL, NULL, 'key "a") x', NULL),
                 ('gen_emp', '', 'name', NULL, 'upper', NULL, NULL, NULL),
                 ('gen_emp', '', 'salary', '#,##0.00")', NULL, NULL, NULL, 1))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_edit_styles (name, kind_flags, focus_rectangle, limit_value) "
                         "VALUES ('upper', 2684354561, 1, 20)"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    // raised depends on the band the name column stands in: grouping by column 1 leaves it in the
    // detail, while grouping by column 2 moves it to the header of the group. headed is false for
    // labels, which have no header texts to check.
    struct Case {
        const char16_t* style;
        const char16_t* nameBand;    // where the name column stands
        const char16_t* rowHeight;   // the text before the height of that band's row
        int32_t raised;              // how much the name column's height of 80 raises it
        bool sums;
        size_t rows;
        bool headed = true;
    } cases[] = {
        {u"style(type=group) group(1)", u"detail", u"\r\ndetail(height=", 16, true, 5},
        {u"style(type=tree) group(1)", u"detail", u"\r\ndetail(height=", 16, false, 5},
        {u"style(type=gridtree) group(1)", u"detail", u"\r\ndetail(height=", 16, false, 5},
        {u"style(type=tree) group(2)", u"header.1", u"\r\ngroup(level=1 header.height=", 28, false, 5},
        {u"style(type=gridtree) group(1,2)", u"header.1", u"\r\ngroup(level=1 header.height=", 28, false, 5},
        // Without crosstab settings the crosstab has no rows to show.
        {u"style(type=crosstab)", u"detail", u"\r\ndetail(height=", 16, false, 0},
        {u"style(type=label) tabulaform(units=0)", u"detail", u"\r\ndetail(height=", 16, false, 5, false},
    };
    const char16_t* select = u"select id, name, salary from gen_emp";
    const std::u16string format = uR"x(format="#,##0.00~")" )x";
    for (const Case& c : cases) {
        const std::string what = zvshrUtf16ToUtf8(c.style);
        // Takes back the height that the round before has set, so that lower is measured with the
        // default height in each style.
        ASSERT_EQ(zvtExec(t, "UPDATE tabulaform_catalog_columns SET display_height = NULL"), 0) << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0);
        const int32_t lower = numberAfter(this->generate(select, c.style), c.rowHeight);
        ASSERT_EQ(zvtExec(t, "UPDATE tabulaform_catalog_columns SET display_height = 128 WHERE column_name = 'name'"), 0)
            << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0);
        const std::u16string text = this->generate(select, c.style);
        ASSERT_FALSE(text.empty()) << what << ": " << zvshrUtf16ToUtf8(this->error);
        // The two definitions differ only in the catalogue's height for name, so the difference
        // between the rows' heights comes from that entry alone. Comparing the difference avoids
        // fixing each layout's own height in the test.
        EXPECT_EQ(numberAfter(text, c.rowHeight), lower + c.raised) << what << "\n" << zvshrUtf16ToUtf8(text);

        // The checks look at single object lines, because other columns keep their default height
        // and switches elsewhere in the text. id=2 is the name column by its place in the select.
        const std::u16string name = objectLine(text, u"column(band=" + std::u16string(c.nameBand) + u" id=2 ");
        EXPECT_TRUE(contains(name, u" height=\"80\" ")) << what << ": " << zvshrUtf16ToUtf8(name);
        EXPECT_TRUE(contains(name, u"edit.name=\"upper\" edit.limit=20 edit.case=upper ")) << what;
        EXPECT_FALSE(contains(name, u"edit.autovscroll=")) << what;
        EXPECT_TRUE(contains(objectLine(text, u"column(band=detail id=3 "), format)) << what << "\n"
                                                                                      << zvshrUtf16ToUtf8(text);
        EXPECT_TRUE(contains(text, uR"x(tag="key ~"a~") x")x")) << what;
        if (c.headed) {
            EXPECT_TRUE(contains(objectLine(text, u"text(band=header text=\"Salary\" "), u" alignment=\"1\" ")) << what;
        }
        // The sums of the group and of the whole report show salaries, so both have to be written
        // in the format of the salary column.
        if (c.sums) {
            EXPECT_TRUE(contains(objectLine(text, u"compute(band=trailer.1 "), format)) << what;
            EXPECT_TRUE(contains(objectLine(text, u"compute(band=summary "), format)) << what;
        }
        EXPECT_EQ(this->rowsAndBack(text, 3).size(), c.rows) << what;
        struct Kept {
            const char16_t* request;
            std::string expected;
        } kept[] = {{u"id.tag", R"x("key ~"a~") x")x"},
                    {u"salary.format", R"x("#,##0.00~")")x"},
                    {u"name.height", "80"}};
        // Asks the report compiled from the written-back definition, after the retrieve above, so
        // the tag, the format and the height are shown to survive both compiling and writing.
        for (const Kept& k : kept) {
            char16_t* answer = tfGetDescribe(this->record, k.request);
            EXPECT_EQ(answer ? zvshrUtf16ToUtf8(answer) : "", k.expected) << what << " " << zvshrUtf16ToUtf8(k.request);
            if (answer) zvshrPoolFree(this->record->heap, answer);
        }
    }
}

// A free form places a label that the catalogue justifies right to the right of its
// column, the other labels left of theirs with the columns lined up after the widest
// of those, and a column as high as its catalogue height.
TYPED_TEST(SyntaxFromSql, AFreeFormLabelJustifiedRightStandsRightOfItsColumn) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // The label for name is long and justified to the right, and salary only gets a height. This
    // separates the two rules under test: where a label goes, and how high its column becomes.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name, label,
                 label_justify, display_height) VALUES
                 ('gen_emp', '', 'name', 'The name of the person ")', 1, NULL),
                 ('gen_emp', '', 'salary', NULL, NULL, 128))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    const std::u16string text = this->generate(u"select id, name, salary from gen_emp", u"style(type=form)");
    ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
    ASSERT_EQ(this->rowsAndBack(text, 3).size(), 5u);
    // Reads a numeric property from the compiled report. An answer with anything but digits is
    // recorded as a failure and becomes -1, so that stoi does not throw and the remaining checks
    // still run.
    auto number = [this](const char16_t* request) {
        char16_t* answer = tfGetDescribe(this->record, request);
        const std::string text = answer != nullptr ? zvshrUtf16ToUtf8(answer) : "";
        if (answer) zvshrPoolFree(this->record->heap, answer);
        const bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(number) << zvshrUtf16ToUtf8(request) << ": " << text;
        return number ? std::stoi(text) : -1;
    };
    const int32_t column = number(u"name.x");
    // A label on the right may not overlap its column, so it starts at or after the column's right
    // edge.
    EXPECT_GE(number(u"name_t.x"), column + number(u"name.width")) << zvshrUtf16ToUtf8(text);
    // The left labels are narrower than the right one: the columns follow the widest of them.
    EXPECT_EQ(number(u"id.x"), column);
    // The label of salary stands on the left and has to end before the columns begin. The next
    // check confirms that the right-hand label is the wider one, which makes it a real test that
    // the columns do not line up by it.
    EXPECT_LE(number(u"salary_t.x") + number(u"salary_t.width"), column);
    EXPECT_LT(number(u"salary_t.width"), number(u"name_t.width"));
    // The catalogue's 128 is written as 80, and the detail band has to reach at least to the lower
    // edge of the column, or the row would cut it off.
    EXPECT_EQ(number(u"salary.height"), 80);
    EXPECT_LE(number(u"salary.y") + 80, number(u"tabulaform.detail.height"));
}

// The written size of the catalogue's fonts: with the screen each is measured (the
// data font of 10 points and the heading font of 12 keep their sizes); without one
// every font is written at the fallback of 8 points.
TYPED_TEST(SyntaxFromSql, CatalogueFontSizesAreMeasuredOnTheScreen) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // The two fonts differ in face and height, so the results with the screen cannot be mistaken
    // for each other, while without it both must fall to the same size.
    ASSERT_EQ(zvtExec(t, R"x(INSERT INTO tabulaform_catalog_tables (table_name, table_owner, data_font_height,
                 data_font_face, heading_font_height, heading_font_face)
                 VALUES ('gen_emp', '', -10, 'Data', -12, 'Head'))x"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);
    struct Case {
        bool screen;
        const char16_t* data;
        const char16_t* heading;
    } cases[] = {
        {true, uR"x(font.face="Data" font.height="-10" )x", uR"x(font.face="Head" font.height="-12" )x"},
        {false, uR"x(font.face="Data" font.height="-8" )x", uR"x(font.face="Head" font.height="-8" )x"},
    };
    for (const Case& c : cases) {
        tfGenUseScreenMetrics(c.screen);
        const std::u16string text = this->generate(u"select id, name from gen_emp");
        // Turned off again right after the generation, before any check can end the test, so that
        // what follows works under the setting the fixture chose.
        tfGenUseScreenMetrics(false);
        ASSERT_FALSE(text.empty()) << zvshrUtf16ToUtf8(this->error);
        // The data font is looked for on the line of the name column and the heading font on the
        // first header text, so a font written on the wrong kind of object does not pass.
        EXPECT_TRUE(contains(objectLine(text, u"column(band=detail id=2 "), c.data)) << c.screen << "\n"
                                                                                       << zvshrUtf16ToUtf8(text);
        EXPECT_TRUE(contains(objectLine(text, u"text(band=header "), c.heading)) << c.screen;
        EXPECT_EQ(this->rowsAndBack(text, 2).size(), 5u) << c.screen;
    }
}
