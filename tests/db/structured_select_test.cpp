// Structured selects on both back ends: each converted text, built with its
// arguments bound or written as literals, brings exactly the rows of the equivalent
// SQL; names that need quoting stay names; texts that are not well formed are refused
// with the offset and reason; criteria and a query sort spliced into a structured
// select convert and select what they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/query_splice.h"
#include "db/retrieve_statement.h"
#include "host/db/structured_select.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "tests/db/db_backends.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives every test its own connection, heap and freshly filled tables on back end B. rowsOf goes
// the whole way of a retrieve, from scanning the references to running the built statement, while
// convert stops at the SQL text, so a test can compare either rows or wording. The base depends on
// a template parameter, which is why the typed tests reach these members through this->.
template <class B>
class StructuredSelect : public ::testing::Test {
protected:
    // t and heap stay null until their calls have run. GoogleTest runs TearDown even when SetUp
    // stops early at a failed ASSERT, so the null checks there belong to the order of steps here.
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        heap = zvshrHeapCreate(0);
        // The drops come first because tables left by an earlier run would make the CREATE
        // statements fail. The rows carry the edge cases the tests lean on: Dee has no dept, the
        // dept Empty has no employee, Eve earns exactly 6000, and one table needs quoting for its
        // own name and for both its columns.
        for (const char* sql : {"DROP TABLE IF EXISTS emp", "DROP TABLE IF EXISTS dept", "DROP TABLE IF EXISTS \"we;ird\"",
                                "CREATE TABLE dept (id INTEGER PRIMARY KEY, title VARCHAR(20))",
                                "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary INTEGER, dept INTEGER)",
                                "CREATE TABLE \"we;ird\" (\"select\" INTEGER, \"o'k\" VARCHAR(10))",
                                "INSERT INTO dept VALUES (1, 'Sales'), (2, 'R''n''D'), (3, 'Empty')",
                                "INSERT INTO emp VALUES (1, 'Ann', 7000, 1), (2, 'Bob', 5000, 2), (3, 'Cid', 6500, 1),"
                                " (4, 'Dee', 4000, NULL), (5, 'Abe', 9000, 2), (6, 'Eve', 6000, 1)",
                                "INSERT INTO \"we;ird\" VALUES (1, 'a'), (2, 'b''c')"})
            ASSERT_EQ(zvtExec(t, sql), 0) << sql << ": " << zvtError(t);
        // PostgreSQL keeps CREATE TABLE inside the transaction, so without this commit a rollback
        // after a failed statement would take the tables away with it.
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
    }
    void TearDown() override {
        if (heap) zvshrHeapDestroy(heap);
        if (t) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    // The check is an EXPECT because an ASSERT only compiles in a function that returns void. A
    // failed conversion leaves the string empty, so the caller's comparison fails as well.
    std::u16string convert(const std::u16string& text) {
        std::u16string sql;
        EXPECT_EQ(zvshrSqlFromStructuredSelect(heap, t, text.c_str(), sql), 0)
            << zvshrUtf16ToUtf8(text) << ": " << zvtError(t);
        return sql;
    }

    // The rows of a structured text whose ":minid" references take the value, built as
    // the retrieve builds it in the placeholder style.
    Rows rowsOf(const std::u16string& text, double minid, int style) {
        TFArgumentScan scan = tfScanArgumentRefs(text.c_str(), true);
        // Holds, for each name the scan found, the index of its argument in names. All are 0
        // because minid is the one argument; a text without references gives an empty list and a
        // refCount of 0.
        std::vector<uint16_t> refs(scan.names.size(), 0);
        const char16_t* names[1] = {u"minid"};
        TFRetrieveArgValue arg;
        arg.type = 2;
        // The build works on addresses of locals and of the parameter: refs, names, arg and minid
        // all have to stay alive until tfBuildRetrieveStatement has returned.
        arg.value = &minid;
        TFRetrieveBuild b;
        b.text = scan.text;
        b.refs = refs.data();
        b.refCount = refs.size();
        b.argNames = names;
        b.args = &arg;
        b.argCount = 1;
        TFBuiltStatement built;
        EXPECT_EQ(tfBuildRetrieveStatement(b, t, style, built), TF_BUILD_DONE) << zvtError(t);
        // The binds go along with the text whatever the style has put in them, so one call serves
        // statements with placeholders and statements with the values written in.
        return zvtRows(t, zvshrUtf16ToUtf8(built.text), built.binds);
    }

    ZVDbiTransaction* t = nullptr;
    ZVHeap* heap = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// GoogleTest calls GetName for each type of the list and adds the answer to the suite's name, so a
// test shows as StructuredSelect/PostgreSQL.OffsetNamesTheEntryAtFault instead of under the type's
// index. That index is the int, which goes unused.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(StructuredSelect, Backends, BackendNames);

struct Equivalent {
    const char* what;
    const char16_t* structured;
    const char* sql;   // with the argument's value 2 written in
};

// Rows are compared in order, so a case that selects several rows needs a sort on both sides. With
// minid 2 the first case keeps ids 3 to 6 and sorts them by name: Abe, Cid, Dee, Eve. The outer
// join brings six rows, Dee's with a null title, where the inner one brings five. HAVING keeps
// dept 1 with three employees and dept 2 with two, and drops the null group with one.
const Equivalent kEquivalents[] = {
    {"the argument in WHERE, ORDER and ARG after the group",
     u"ZVSELECT( TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") COLUMN(NAME=\"emp.name\") "
     u"WHERE(EXP1=\"emp.id\" OP=\">\" EXP2=\":minid\") ) ORDER(NAME=\"emp.name\" ASC=yes) ARG(NAME=\"minid\" TYPE=number)",
     "select emp.id, emp.name from emp where emp.id > 2 order by emp.name"},
    {"and/or joined conditions, the last LOGIC dropped, descending by number",
     u"zvselect(table(name=\"emp\") column(name=\"id\") where(exp1=\"salary\" op=\">=\" exp2=\"6500\" logic=\" or \") "
     u"where(exp1=\"name\" op=\"like\" exp2=\"'B%'\" logic=\"and\")) order(name=\"1\" asc=no)",
     "select id from emp where salary >= 6500 or name like 'B%' order by 1 desc"},
    {"an inner join by aliases",
     u"ZVSELECT(TABLE(NAME=\"emp\" ALIAS=\"e\") TABLE(NAME=\"dept\" ALIAS=\"d\") JOIN(LEFT=\"e.dept\" OP=\"=\" "
     u"RIGHT=\"d.id\") COLUMN(NAME=\"e.name\") COLUMN(NAME=\"d.title\")) ORDER(NAME=\"e.id\" ASC=yes)",
     "select e.name, d.title from emp e join dept d on e.dept = d.id order by e.id"},
    {"an outer join keeps the left side",
     u"ZVSELECT(TABLE(NAME=\"emp\" ALIAS=\"e\") TABLE(NAME=\"dept\" ALIAS=\"d\") JOIN(LEFT=\"e.dept\" OP=\"=\" "
     u"RIGHT=\"d.id\" OUTER=left) COLUMN(NAME=\"e.id\") COLUMN(NAME=\"d.title\")) ORDER(NAME=\"e.id\")",
     "select e.id, d.title from emp e left outer join dept d on e.dept = d.id order by e.id"},
    {"a nested select",
     u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") WHERE(EXP1=\"emp.dept\" OP=\"in\" "
     u"NEST=(TABLE(NAME=\"dept\") COLUMN(NAME=\"dept.id\") WHERE(EXP1=\"dept.title\" OP=\"=\" EXP2=\"'Sales'\")))) "
     u"ORDER(NAME=\"emp.id\")",
     "select emp.id from emp where emp.dept in (select dept.id from dept where dept.title = 'Sales') order by emp.id"},
    {"group with having over a compute, the argument in HAVING",
     u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.dept\") COMPUTE(NAME=\"count(*)\") GROUP(NAME=\"emp.dept\") "
     u"HAVING(EXP1=\"count(*)\" OP=\">=\" EXP2=\":minid\")) ORDER(NAME=\"emp.dept\")",
     "select emp.dept, count(*) from emp group by emp.dept having count(*) >= 2 order by emp.dept"},
    {"escapes in values and a quote in a literal",
     u"ZVSELECT(TABLE(NAME=\"dept\") COLUMN(NAME=\"id\") WHERE(EXP1=\"title\" OP=\"=\" EXP2=\"'R''n''D'\") "
     u"WHERE(EXP1=\"title\" OP=\"<>\" EXP2=\"'~\"'\"))",
     "select id from dept where title = 'R''n''D' and title <> '\"'"},
    {"names that must be quoted: a ; in a table, a keyword and a quote in columns",
     u"ZVSELECT(TABLE(NAME=\"we;ird\") COLUMN(NAME=\"we;ird.select\") COLUMN(NAME=\"o'k\") "
     u"WHERE(EXP1=\"length(~\"o'k~\")\" OP=\">\" EXP2=\"1\")) ORDER(NAME=\"select\")",
     "select \"select\", \"o'k\" from \"we;ird\" where length(\"o'k\") > 1 order by \"select\""},
};

TYPED_TEST(StructuredSelect, RowsAreThoseOfTheEquivalentSql) {
    for (const Equivalent& c : kEquivalents) {
        SCOPED_TRACE(c.what);
        const Rows expected = zvtRows(this->t, c.sql);
        // Two empty results would compare as equal and prove nothing, so a case has to select at
        // least one row before its comparison counts.
        ASSERT_FALSE(expected.empty()) << "the case selects some rows";
        for (int style : {0, 2}) EXPECT_EQ(this->rowsOf(c.structured, 2, style), expected) << "placeholder style " << style;
    }
}

// A refusal has to show in four ways: a result other than 0, an emptied output string, an error
// with the offset and the reason, and a retrieve build that fails on the same text.
TYPED_TEST(StructuredSelect, TextsThatAreNotWellFormedAreRefused) {
    struct Bad { const char16_t* text; const char* reason; };
    // Each text breaks one rule, and the reason is only a part of the message, so the rest of the
    // wording may change. The OP "; drop", the LOGIC "or 1=1" and the ASC "no; drop table emp"
    // show that these three fields take known words and do not carry free text into the SQL.
    const Bad cases[] = {
        {u"ZVSELECT(TABLE(NAME=\"emp\") FOO(NAME=\"x\") COLUMN(NAME=\"id\"))", "unknown entry"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\" WIDTH=3))", "unknown field"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id))", "unterminated quote"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\") WHERE(EXP1=\"id\" OP=\"; drop\" EXP2=\"1\"))", "operator"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\") WHERE(EXP1=\"id\" OP=\"=\" EXP2=\"1\" LOGIC=\"or 1=1\") "
         u"WHERE(EXP1=\"id\" OP=\"=\" EXP2=\"2\"))", "LOGIC"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\")) ORDER(NAME=\"id\" ASC=\"no; drop table emp\")", "ASC"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\")", "\")\" expected"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\")))", "unbalanced"},
        {u"ZVSELECT(COLUMN(NAME=\"id\"))", "no TABLE"},
        {u"ZVSELECT(TABLE(NAME=\"emp\"))", "no COLUMN"},
        {u"ZVSELECT (TABLE(NAME=\"emp\") COLUMN(NAME=\"id\"))", "begins with"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\") WHERE(EXP1=\"id\" OP=\"=\"))", "EXP2 or NEST"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") TABLE(NAME=\"dept\") JOIN(LEFT=\"x.a\" RIGHT=\"y.b\") COLUMN(NAME=\"id\"))",
         "joins no two tables"},
        {u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\") WHERE(EXP1=\"id\" OP=\"=\" EXP2=\"1\" EXP2=\"2\"))", "twice"},
    };
    for (const Bad& c : cases) {
        // Starts filled so that the emptiness check below proves the call cleared it; a string
        // that began empty would pass even if the call left it alone.
        std::u16string sql = u"unchanged";
        EXPECT_NE(zvshrSqlFromStructuredSelect(this->heap, this->t, c.text, sql), 0) << zvshrUtf16ToUtf8(c.text);
        EXPECT_TRUE(sql.empty());
        const std::string error = zvtError(this->t);
        EXPECT_NE(error.find("offset"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << zvshrUtf16ToUtf8(c.text) << ": " << error;
        TFRetrieveBuild b;
        b.text = c.text;
        TFBuiltStatement built;
        EXPECT_EQ(tfBuildRetrieveStatement(b, this->t, 0, built), TF_BUILD_FAILED);
    }
}

TYPED_TEST(StructuredSelect, OffsetNamesTheEntryAtFault) {
    const std::u16string text = u"ZVSELECT(TABLE(NAME=\"emp\") FOO(NAME=\"x\"))";
    std::u16string sql;
    ASSERT_NE(zvshrSqlFromStructuredSelect(this->heap, this->t, text.c_str(), sql), 0);
    // The offset counts characters from 0 and points at the entry's first letter: "ZVSELECT("
    // takes 9 and the TABLE entry 17, then comes a space, so FOO stands at 27.
    EXPECT_NE(zvtError(this->t).find("offset " + std::to_string(text.find(u"FOO"))), std::string::npos) << zvtError(this->t);
}

TYPED_TEST(StructuredSelect, NamesAreQuotedAndOperatorsNormalised) {
    // A dotted name is split first and each part quoted by itself, since quoting "order.o'k" as a
    // whole would name one column with a dot in it. The operator loses its outer blanks, its inner
    // runs shrink to one blank and its letters become small.
    EXPECT_EQ(this->convert(u"ZVSELECT(TABLE(NAME=\"we;ird\" ALIAS=\"order\") COLUMN(NAME=\"order.o'k\") "
                            u"WHERE(EXP1=\"1\" OP=\" NOT   LIKE \" EXP2=\"'x'\"))"),
              u"SELECT \"order\".\"o'k\" FROM \"we;ird\" \"order\" WHERE 1 not like 'x'");
    // An ORDER name of digits alone, such as "1" in the table of equivalents, stays a column
    // number. This one only begins with a digit, so it becomes one quoted identifier, and the
    // missing ASC field means ascending.
    EXPECT_EQ(this->convert(u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"id\")) ORDER(NAME=\"1; drop table emp\")"),
              u"SELECT id FROM emp ORDER BY \"1; drop table emp\" ASC");
}

// Sub-selects nested `levels` deep, each choosing the ids of the one inside.
std::u16string nestedSelect(int levels) {
    std::u16string text = u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\")";
    for (int i = 0; i < levels; ++i) text += u" WHERE(EXP1=\"emp.id\" OP=\"in\" NEST=(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\")";
    // The innermost select picks id 3 and each level around it picks the ids of the one inside, so
    // the answer is id 3 at any depth. The loop after it writes two brackets per level, one for
    // NEST=( and one for WHERE(.
    text += u" WHERE(EXP1=\"emp.id\" OP=\"=\" EXP2=\"3\")";
    for (int i = 0; i < levels; ++i) text += u"))";
    return text + u")";
}

// A retrieve of a select nested past the limit fails with the reason, however deep
// it goes; one at the limit converts, and a shallow one selects its row.
TYPED_TEST(StructuredSelect, SubSelectsNestedPastTheLimitAreRefused) {
    // 33 is the first depth past the limit. 100000 shows that the limit stops the descent itself:
    // code that recursed to the bottom before checking could run out of stack.
    for (int levels : {33, 100000}) {
        SCOPED_TRACE(levels);
        const std::u16string text = nestedSelect(levels);
        TFRetrieveBuild b;
        b.text = text.c_str();
        TFBuiltStatement built;
        EXPECT_EQ(tfBuildRetrieveStatement(b, this->t, 0, built), TF_BUILD_FAILED);
        const std::string error = zvtError(this->t);
        EXPECT_NE(error.find("nested deeper than 32 levels"), std::string::npos) << error;
        // The reader of the entries has to refuse the same depth as the conversion, here without
        // being given a place for an error.
        std::vector<ZVStructuredEntry> entries;
        EXPECT_FALSE(zvshrStructuredSelectEntries(this->heap, text, entries, nullptr));
    }
    const std::u16string deepest = this->convert(nestedSelect(32));
    size_t selects = 0;
    // Only a sub-select has a bracket right before its SELECT, the outermost has none, so the
    // count equals the number of levels. This deepest text is converted but not run; the check
    // after it runs 8 levels.
    for (size_t at = deepest.find(u"(SELECT"); at != std::u16string::npos; at = deepest.find(u"(SELECT", at + 1)) ++selects;
    EXPECT_EQ(selects, 32u) << zvshrUtf16ToUtf8(deepest);
    EXPECT_EQ(zvtRows(this->t, zvshrUtf16ToUtf8(this->convert(nestedSelect(8)))), (Rows{{"3"}}));
}

// A structured select with criteria and a sort spliced in, at each place the
// criteria can go, selects what the equivalent SQL selects.
TYPED_TEST(StructuredSelect, SplicedCriteriaAndSortConvertAndSelectWhatTheySay) {
    // The brackets that group the criteria sit inside the EXP texts, and neither WHERE balances
    // alone: the first opens three and closes two, the second opens two and closes three. Together
    // they read (((salary > 6000)) or ((name like 'A%'))), so the conversion must carry such
    // brackets over as they are.
    const std::u16string criteria =
        u" WHERE(EXP1 = \"(((emp.salary\" OP = \">\" EXP2 = \"  6000))\" LOGIC = \"or\") "
        u"WHERE(EXP1 = \"((emp.name\" OP = \"like\" EXP2 = \"  'A%')))\")";
    const std::u16string sort = u"ORDER(NAME = \"emp.id\" ASC = no) ";
    struct Case { const char* what; const char16_t* text; const char* sql; };
    // The criteria alone keep ids 5, 3 and 1; Eve with exactly 6000 falls out. The fourth case
    // needs the old conditions grouped: (dept 2 or null) and the criteria leaves only id 5, while
    // without the brackets Bob would stay through "dept = 2 or". The old trailing LOGIC "or" must
    // not join the new part, and the old ORDER on the name gives way to the new sort.
    const Case cases[] = {
        {"no WHERE, the point at the end",
         u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\"))",
         "select id from emp where salary > 6000 or name like 'A%' order by id desc"},
        {"no WHERE, before ORDER( and ARG(",
         u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") ORDER(NAME=\"emp.name\") ARG(NAME=\"x\" TYPE=number))",
         "select id from emp where salary > 6000 or name like 'A%' order by id desc"},
        {"no WHERE, before GROUP( and HAVING(",
         u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") GROUP(NAME=\"emp.id\") "
         u"HAVING(EXP1=\"count(*)\" OP=\"=\" EXP2=\"1\"))",
         "select id from emp where salary > 6000 or name like 'A%' group by id having count(*) = 1 order by id desc"},
        {"an old WHERE of two disjuncts is grouped, the point at the end",
         u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") WHERE(EXP1=\"emp.dept\" OP=\"=\" EXP2=\"2\" LOGIC=\"or\") "
         u"WHERE(EXP1=\"emp.dept\" OP=\"is\" EXP2=\"null\" LOGIC=\"or\"))",
         "select id from emp where (dept = 2 or dept is null) and (salary > 6000 or name like 'A%') order by id desc"},
        {"an old WHERE before ORDER(, GROUP( and HAVING(",
         u"ZVSELECT(TABLE(NAME=\"emp\") COLUMN(NAME=\"emp.id\") WHERE(EXP1=\"emp.dept\" OP=\"=\" EXP2=\"1\" LOGIC=\"or\") "
         u"WHERE(EXP1=\"emp.dept\" OP=\"=\" EXP2=\"2\") GROUP(NAME=\"emp.id\") HAVING(EXP1=\"count(*)\" OP=\">\" EXP2=\"0\")) "
         u"ORDER(NAME=\"emp.name\")",
         "select id from emp where (dept = 1 or dept = 2) and (salary > 6000 or name like 'A%') group by id "
         "order by id desc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string withCriteria, withSort;
        ASSERT_EQ(tfSpliceQueryCriteria(this->heap, c.text, criteria, withCriteria), 0);
        // The sort goes into the result of the first splice, so both calls have to succeed before
        // the converted text means anything; hence the ASSERTs.
        ASSERT_EQ(tfSpliceQuerySort(this->heap, withCriteria, sort, withSort), 0);
        const Rows expected = zvtRows(this->t, c.sql);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(zvtRows(this->t, zvshrUtf16ToUtf8(this->convert(withSort))), expected) << zvshrUtf16ToUtf8(withSort);
    }
}

}  // namespace
