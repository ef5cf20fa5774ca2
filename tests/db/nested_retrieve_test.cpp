// Nested reports over a database: each department's child holds exactly the staff the
// same select run apart gives, through one child record loaded from the library once;
// and nest arguments reach the child's statement with their values exact under
// regional settings that write numbers and dates otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_retrieve.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_library.h"
#include "tf_window.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

const std::u16string kHead = u"release 11;\r\ndetail(height=20)\r\n";

// Compiles a report text and fails the test with the compiler's message if it does not read. With
// setUp the record is also made ready to run without a window. A child that is just saved into a
// library and freed does not need that. After a failure the result is null, so callers check it.
TFReportRecord* compile(const std::u16string& text, bool setUp) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    if (record && setUp) {
        EXPECT_EQ(tfSetUpWindowless(record), 1);
    }
    return record;
}

// Walks the objects of the detail band and answers the first nested report, or null when there is
// none. The reports here have one each, so the first is the one meant.
TFObjectRecord* nestedObjectOf(TFReportRecord* record) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_REPORT) return o;
    return nullptr;
}

// A parent over the database with one nested object showing the library entry
// "child", retrieved with the parent's transaction.
template <typename Backend>
class NestedOnADatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(Backend);
        t = zvtConnect(Backend::spec());
        // One per case: the cases run side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The case name is the same on both back ends, so the prefix is what keeps their two
        // library files apart.
        library = zvshrUtf8ToUtf16(::testing::TempDir() + "nested_db_" + std::string(Backend::postgres ? "pg_" : "sqlite_") +
                                   name + ".tfl");
        // The report keeps library names lower-cased.
        for (char16_t& c : library) c = std::towlower(c);
        // A file left by an earlier run would otherwise still hold that run's child.
        std::filesystem::remove(zvshrUtf16ToUtf8(library.c_str()));
    }
    void TearDown() override {
        // The parent refers to the transaction, so it is destroyed before the transaction is
        // freed. A test that has disposed of the parent itself sets the member to null to keep
        // this from doing it twice.
        if (parent) DS_Destroy(parent);
        if (t) {
            zvshrDbiFreeStatement(t);
        }
        std::filesystem::remove(zvshrUtf16ToUtf8(library.c_str()));
        Backend::cleanUp();
    }
    void exec(const std::string& sql) { ASSERT_EQ(zvtExec(t, sql), 0) << zvtError(t); }
    // Saves the child into the library, frees it, and then compiles the parent. The parent can
    // reach the child through the library alone, so a retrieve that works has really loaded it
    // from there. A test may call this again once it has destroyed the parent before.
    void make(const std::u16string& child, const std::u16string& parentText) {
        TFReportRecord* c = compile(kHead + child, false);
        ASSERT_NE(c, nullptr);
        // The entry is saved with its extension, while the parent's dataobject names it plainly as
        // "child".
        ASSERT_EQ(tfSaveLibrary(c, library.c_str(), u"child.tfo"), 1);
        tfFree(c);
        parent = compile(kHead + parentText, true);
        ASSERT_NE(parent, nullptr);
        const char16_t* names[] = {library.c_str()};
        // Library and transaction are both in place before the first retrieve, which needs the one
        // to find the child and the other to fill it. The two calls report success differently: 0
        // here, 1 for DS_SetTrans.
        ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
        ASSERT_EQ(DS_SetTrans(parent, t), 1);
        object = nestedObjectOf(parent);
        ASSERT_NE(object, nullptr);
    }
    // Needs a parent that has been retrieved. Rows count from 0 here, although the DS_ calls that
    // take a row count from 1.
    void retrieveChildren() {
        for (int32_t row = 0; row < DS_RowCount(parent); ++row)
            ASSERT_EQ(tfRetrieveNestedChildren(parent, object, row, true), 1) << row;
    }
    // Answers what the parent keeps for one row's child, or null when nothing was made for that
    // row, as after a cancelled retrieve.
    TFNestedInstance* instance(int32_t row) const { return tfGetNestedChildAt(parent, 0, row, object->band); }

    ZVDbiTransaction* t = nullptr;
    std::u16string library;
    TFReportRecord* parent = nullptr;
    TFObjectRecord* object = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
// Each case below runs once per back end. The fixture is a template, so the cases reach its
// members through this->.
TYPED_TEST_SUITE(NestedOnADatabase, Backends, BackendNames);

TYPED_TEST(NestedOnADatabase, EachDepartmentsChildHoldsExactlyItsStaff) {
    this->exec("DROP TABLE IF EXISTS nst_dept");
    this->exec("DROP TABLE IF EXISTS nst_emp");
    this->exec("CREATE TABLE nst_dept (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    this->exec("CREATE TABLE nst_emp (id INTEGER PRIMARY KEY, dept_id INTEGER, name VARCHAR(20))");
    this->exec("INSERT INTO nst_dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Empty'), (4, 'Finance')");
    // Department 1 has Bo and Eva, 2 has Ann, Cy and Fin, 3 has nobody and 4 has Dan. Gus has no
    // department and must turn up in no child.
    this->exec("INSERT INTO nst_emp VALUES (1, 2, 'Ann'), (2, 1, 'Bo'), (3, 2, 'Cy'), (4, 4, 'Dan'), (5, 1, 'Eva'),"
               " (6, 2, 'Fin'), (7, NULL, 'Gus')");
    zvshrDbiCommit(this->t);
    this->make(u"table(column=(type=long name=id dbname=\"id\") column=(type=long name=dept_id dbname=\"dept_id\")"
               u" column=(type=char(20) name=name dbname=\"name\")"
               u" retrieve=\"select id, dept_id, name from nst_emp where dept_id = :d order by id\""
               u" arguments=((\"d\", number)))\r\n",
               u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
               u" retrieve=\"select id, name from nst_dept order by id\")\r\n"
               u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"child\""
               u" nest_arguments=((\"id\")))\r\n");
    ASSERT_EQ(tfDoRetrieve(this->parent, 0, nullptr), 4);
    this->retrieveChildren();
    // The record made for the first row is the yardstick: the other rows must answer the same
    // pointer, which shows that the child was loaded once and that the rows differ in their data
    // alone.
    TFReportRecord* child = this->instance(0)->child;
    ASSERT_NE(child, nullptr);
    for (int32_t row = 0; row < 4; ++row) {
        // The parent's rows are ordered by id and the ids run from 1 without gaps, so row 0 is
        // department 1.
        const auto expected = zvtRows(this->t, "SELECT id, dept_id, name FROM nst_emp WHERE dept_id = " +
                                                   std::to_string(row + 1) + " ORDER BY id");
        EXPECT_EQ(this->instance(row)->child, child);
        // As one child record serves all the rows, its table shows a given row's staff only once
        // that row is bound. The guard lives for one turn of the loop, so each binding ends before
        // the next begins.
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(this->parent, 0, row, this->object->band, this->object), child);
        TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
        ASSERT_EQ(rows->rowCount(), expected.size()) << row;
        for (uint32_t i = 0; i < rows->rowCount(); ++i) {
            // Columns 1 and 2 are longs and are read as 32-bit integers. The name is text and is
            // read apart below.
            for (uint32_t c = 1; c <= 2; ++c) {
                const void* value = rows->GetItem(i, c);
                EXPECT_EQ(std::to_string(*static_cast<const int32_t*>(value)), expected[i][c - 1]);
                // A value got from the buffer is given back with the column it came from, after
                // its last use.
                rows->ReleaseItem(c, value);
            }
            const void* name = rows->GetItem(i, 3);
            EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<const char16_t*>(name)), expected[i][2]);
            rows->ReleaseItem(3, name);
        }
    }
}

// A composite report without the host's transaction connects by its stored settings,
// and its children retrieve on that connection.
TYPED_TEST(NestedOnADatabase, ACompositeOnItsOwnConnectionRetrievesItsChildren) {
    this->exec("DROP TABLE IF EXISTS nst_emp");
    this->exec("CREATE TABLE nst_emp (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    this->exec("INSERT INTO nst_emp VALUES (1, 'Ann'), (2, 'Bo'), (3, 'Cy')");
    // The report will open a connection of its own, which sees these rows only once they are
    // committed.
    zvshrDbiCommit(this->t);
    TFReportRecord* c = compile(kHead + u"table(column=(type=long name=id dbname=\"id\")"
                                        u" column=(type=char(20) name=name dbname=\"name\")"
                                        u" retrieve=\"select id, name from nst_emp order by id\")\r\n",
                                false);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(tfSaveLibrary(c, this->library.c_str(), u"child.tfo"), 1);
    tfFree(c);
    // The fixture's make() would hand over the test's transaction, so the parent is put together
    // here without one. Its table is unbound and has no select, and the child takes no arguments.
    this->parent = compile(u"release 11;\r\ntabulaform(processing=5)\r\ndetail(height=60)\r\n"
                           u"table(column=(type=long name=a dbname=\"a\") unbound=\"yes\")\r\n"
                           u"report(band=detail x=\"0\" y=\"0\" height=\"60\" width=\"100\" dataobject=\"child\")\r\n",
                           true);
    ASSERT_NE(this->parent, nullptr);
    const char16_t* names[] = {this->library.c_str()};
    ASSERT_EQ(tfSetLibrary(this->parent, names, 1), 0);
    std::vector<std::u16string> settings = zvtStoredSettings(TypeParam::postgres);
    // Eight settings are copied below, so a shorter list is filled up with empty texts rather than
    // read past its end.
    settings.resize(8);
    for (int i = 0; i < 8; ++i)
        this->parent->table->connectSettings[i] = zvshrPoolStrDup(this->parent->heap, settings[i].c_str(), 0);
    this->object = nestedObjectOf(this->parent);
    ASSERT_NE(this->object, nullptr);
    // With no select of its own, the composite still answers one row, and that row carries the
    // child.
    ASSERT_EQ(tfDoRetrieve(this->parent, 0, nullptr), 1);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 0, true), 1);
    TFNestedInstance* made = this->instance(0);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->child, nullptr);
    TFNestedReport guard;
    ASSERT_EQ(guard.Bind(this->parent, 0, 0, this->object->band, this->object), made->child);
    // The child's select has no condition, so all three employees must arrive over the connection
    // the report made.
    EXPECT_EQ(tfBufferByKind(made->child->table, TF_BUFFER_PRIMARY)->rowCount(), 3u);
}

// The layout pass retrieves each row's child once the parent's own fetch is over.
TYPED_TEST(NestedOnADatabase, LayingOutAfterTheRetrieveFillsEveryRowsChild) {
    this->exec("DROP TABLE IF EXISTS nst_dept");
    this->exec("DROP TABLE IF EXISTS nst_emp");
    this->exec("CREATE TABLE nst_dept (id INTEGER PRIMARY KEY)");
    this->exec("CREATE TABLE nst_emp (id INTEGER PRIMARY KEY, dept_id INTEGER)");
    this->exec("INSERT INTO nst_dept VALUES (1), (2), (3)");
    // Employee 2 is in department 1, employees 1, 3 and 4 are in department 2, and department 3
    // stays empty.
    this->exec("INSERT INTO nst_emp VALUES (1, 2), (2, 1), (3, 2), (4, 2)");
    zvshrDbiCommit(this->t);
    this->make(u"table(column=(type=long name=id dbname=\"id\")"
               u" retrieve=\"select id from nst_emp where dept_id = :d order by id\" arguments=((\"d\", number)))\r\n",
               u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from nst_dept order by id\")\r\n"
               u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"child\""
               u" nest_arguments=((\"id\")))\r\n");
    // A report in a window lays its rows out when they change.
    HWND__* window = tfCreateWindowEx(0, u"zvtf110", nullptr, 0, 0, 0, 200, 100, nullptr, 0, nullptr, this->parent);
    ASSERT_NE(window, nullptr);
    // The case never calls tfRetrieveNestedChildren itself, so whatever the rows hold afterwards
    // was retrieved by the layout.
    ASSERT_EQ(tfDoRetrieve(this->parent, 0, nullptr), 3);
    const uint32_t staff[] = {1, 3, 0};
    for (int32_t row = 0; row < 3; ++row) {
        TFNestedInstance* instance = this->instance(row);
        ASSERT_NE(instance, nullptr) << row;
        // An empty department must have a buffer too: no rows found is not the same as never
        // retrieved.
        ASSERT_NE(instance->primary, nullptr) << row;
        // The count comes from the row's own buffer, so no binding is needed as it is when reading
        // through the shared child record.
        EXPECT_EQ(instance->primary->rowCount(), staff[row]) << row;
    }
    DestroyWindow(window);   // the parent goes with its window
    // Cleared so that TearDown does not destroy the record a second time.
    this->parent = nullptr;
}

TYPED_TEST(NestedOnADatabase, DecimalAndDateArgumentsReachTheChildExactlyUnderRegionalSettings) {
    this->exec("DROP TABLE IF EXISTS nst_amounts");
    this->exec("CREATE TABLE nst_amounts (id INTEGER PRIMARY KEY, amount NUMERIC(16,2), placed DATE)");
    // Both rows would suffer from a trip through regional text. The amount would read
    // 12345678901234,56, and the first date 01/03/2024, which in month-first order is the third of
    // January.
    this->exec("INSERT INTO nst_amounts VALUES (1, 12345678901234.56, '2024-03-01'), (2, 0.01, '2024-12-31')");
    zvshrDbiCommit(this->t);
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sShortDate", u"dd/MM/yyyy");
    // The new settings count once they are reloaded, and they must be in force while the reports
    // are compiled and retrieved.
    zvshrReloadRegionalSettings();
    // The child answers its own arguments back.
    this->make(u"table(column=(type=decimal(2) name=a dbname=\"a\") column=(type=date name=p dbname=\"p\")"
               u" retrieve=\"select amount, placed from nst_amounts where amount = :a and placed = :p\""
               u" arguments=((\"a\", decimal) (\"p\", date)))\r\n",
               u"table(column=(type=long name=id dbname=\"id\") column=(type=decimal(2) name=amount dbname=\"amount\")"
               u" column=(type=date name=placed dbname=\"placed\")"
               u" retrieve=\"select id, amount, placed from nst_amounts order by id\")\r\n"
               u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"child\""
               u" nest_arguments=((\"amount\"),(\"placed\")))\r\n");
    ASSERT_EQ(tfDoRetrieve(this->parent, 0, nullptr), 2);
    this->retrieveChildren();
    // The settings belong to the whole process, so they are taken back as soon as the retrieves
    // are over, before the amounts are turned into text for the comparison.
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrSetProfileString(u"intl", u"sShortDate", nullptr);
    zvshrReloadRegionalSettings();
    TFDataBuffer* parentRows = tfBufferByKind(this->parent->table, TF_BUFFER_PRIMARY);
    for (int32_t row = 0; row < 2; ++row) {
        TFNestedReport guard;
        TFReportRecord* child = guard.Bind(this->parent, 0, row, this->object->band, this->object);
        ASSERT_NE(child, nullptr);
        TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
        // The child's select compares both the amount and the date. If either had changed on the
        // way, the condition would find no row, so one row already proves that both arrived
        // intact.
        ASSERT_EQ(rows->rowCount(), 1u) << row;
        const void* got = rows->GetItem(0, 1);
        // The parent's amount is its column 2, after the id, while the child's is its column 1.
        const void* sent = parentRows->GetItem(uint32_t(row), 2);
        char16_t a[64] = {}, b[64] = {};
        // Both decimals go through the same conversion with the same settings, so the texts differ
        // only if the values do.
        zvshrDecimalToText(a, 64, static_cast<const TFDecimal*>(got));
        zvshrDecimalToText(b, 64, static_cast<const TFDecimal*>(sent));
        EXPECT_EQ(zvshrUtf16ToUtf8(a), zvshrUtf16ToUtf8(b)) << row;
        rows->ReleaseItem(1, got);
        parentRows->ReleaseItem(2, sent);
    }
}

// "criteria=" over the staff: a line per criteria row, a field per child column (id,
// dept_id, name), ":name" the parent row's item. Each department's child holds exactly
// what the same condition selects run apart, a quote in a parent value included; a
// child whose select cannot take criteria, or criteria that do not read, tell message
// 37 once and retrieve nothing.
TYPED_TEST(NestedOnADatabase, CriteriaSelectEachRowsChildWithItsParentsValues) {
    this->exec("DROP TABLE IF EXISTS nst_dept");
    this->exec("DROP TABLE IF EXISTS nst_emp");
    this->exec("CREATE TABLE nst_dept (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    this->exec("CREATE TABLE nst_emp (id INTEGER PRIMARY KEY, dept_id INTEGER, name VARCHAR(20))");
    // The second name contains quotes and the word "or". It must be taken as one value, so that
    // department gets employee 5, whose name is the same text, and nobody else.
    this->exec("INSERT INTO nst_dept VALUES (1, 'Sales'), (2, 'O''Neil'' or ''a''=''a'), (3, 'Empty')");
    this->exec("INSERT INTO nst_emp VALUES (1, 2, 'Ann'), (2, 1, 'Sales'), (3, 2, 'Cy'), (4, 1, 'Dan'),"
               " (5, 3, 'O''Neil'' or ''a''=''a'), (6, 2, 'Fin'), (7, NULL, 'Gus')");
    zvshrDbiCommit(this->t);
    const char16_t* staff = u" retrieve=\"select id, dept_id, name from nst_emp order by id\")\r\n";
    const char16_t* unionStaff =
        u" retrieve=\"select id, dept_id, name from nst_emp union select id, dept_id, name from nst_emp\")\r\n";
    // Builds one detail column for each id, at ten times the id across: id 2 stands at x = 20.
    // Leaving an id out keeps that column in the child's table but off its layout.
    auto shown = [](std::initializer_list<int> ids) {
        std::u16string text;
        for (int id : ids) {
            const std::u16string n = zvshrUtf8ToUtf16(std::to_string(id));
            text += u"column(band=detail id=" + n + u" x=\"" + n + u"0\" y=\"0\" height=\"16\" width=\"10\")\r\n";
        }
        return text;
    };
    // In the criteria "~t" is a tab, which moves on to the next field, and "~r~n" starts a new
    // row. So "~t:id" skips the id and tests dept_id. In "~t:id~r~n>= 6" the second row tests the
    // id, and rows are joined by "or": department 1 gets employees 2 and 4 by department and 6 and
    // 7 by id.
    const struct {
        const char* name;
        const char16_t* retrieve;
        std::u16string columns;
        const char16_t* criteria;
        const char* condition;   // over nst_emp e and the parent's nst_dept d; null: message 37
    } cases[] = {
        {"a parent value", staff, shown({1, 2, 3}), u"~t:id", "e.dept_id = d.id"},
        {"two criteria rows", staff, shown({1, 2, 3}), u"~t:id~r~n>= 6", "e.dept_id = d.id or e.id >= 6"},
        {"a parent text with quotes", staff, shown({1, 2, 3}), u"~t~t:name", "e.name = d.name"},
        {"a union", unionStaff, shown({1, 2, 3}), u"~t:id", nullptr},
        {"an unknown parent column", staff, shown({1, 2, 3}), u"~t:nosuch", nullptr},
        {"a column not shown", staff, shown({1, 2}), u"~t~t:name", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the count of messages below is that case's alone.
        std::vector<std::u16string> prompts;
        // The handler collects the message texts and answers at once, so no message waits for a
        // user.
        const PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
            prompts.push_back(p.text);
            return 1;
        });
        this->make(u"table(column=(type=long name=id dbname=\"id\") column=(type=long name=dept_id dbname=\"dept_id\")"
                   u" column=(type=char(20) name=name dbname=\"name\")" + std::u16string(c.retrieve) + c.columns,
                   u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
                   u" retrieve=\"select id, name from nst_dept order by id\")\r\n"
                   u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"child\""
                   u" criteria=\"" + std::u16string(c.criteria) + u"\")\r\n");
        ASSERT_EQ(tfDoRetrieve(this->parent, 0, nullptr), 3);
        // All three rows are tried even when the criteria are refused. Each must then answer 0,
        // yet the message may come once, not three times.
        for (int32_t row = 0; row < 3; ++row)
            EXPECT_EQ(tfRetrieveNestedChildren(this->parent, this->object, row, true), c.condition ? 1 : 0) << row;
        // The handler refers to this turn's list of prompts, so it is taken out before the list
        // goes away.
        pfSetPromptHandler(previous);
        if (!c.condition) {
            ASSERT_EQ(prompts.size(), 1u);
            EXPECT_NE(zvshrUtf16ToUtf8(prompts[0].c_str()).find("Cannot apply criteria"), std::string::npos);
            ASSERT_NE(this->instance(0), nullptr);
            // After a refusal a row may have no buffer at all or an empty one; both mean that
            // nothing was retrieved.
            EXPECT_TRUE(!this->instance(0)->primary || this->instance(0)->primary->rowCount() == 0);
        }
        // The test of c.condition in the loop's head skips the comparison for refused criteria,
        // which have no condition to select with.
        for (int32_t row = 0; c.condition && row < 3; ++row) {
            std::vector<std::string> expected;
            // The join is held to one department, so the condition can use its columns just as the
            // criteria use the parent row's items.
            for (const auto& r : zvtRows(this->t, "SELECT e.id FROM nst_emp e, nst_dept d WHERE d.id = " +
                                                      std::to_string(row + 1) + " AND (" + c.condition +
                                                      ") ORDER BY e.id"))
                expected.push_back(r[0]);
            TFNestedReport guard;
            TFReportRecord* child = guard.Bind(this->parent, 0, row, this->object->band, this->object);
            ASSERT_NE(child, nullptr);
            TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
            std::vector<std::string> got;
            for (uint32_t i = 0; i < rows->rowCount(); ++i) {
                const void* value = rows->GetItem(i, 1);
                got.push_back(std::to_string(*static_cast<const int32_t*>(value)));
                rows->ReleaseItem(1, value);
            }
            EXPECT_EQ(got, expected) << row;
        }
        // Criteria that apply must not bring up any message.
        EXPECT_TRUE(prompts.empty() || !c.condition);
        // The next case makes a parent of its own and overwrites this pointer, so the old one goes
        // first.
        DS_Destroy(this->parent);
        this->parent = nullptr;
    }
}

// What the parent's owner does with the events of a retrieve: cancels it at a row,
// or gives the transaction a child asks for.
struct Owner {
    TFReportRecord* parent = nullptr;
    ZVDbiTransaction* transaction = nullptr;
    uint32_t cancelAtRow = 0;
    int transactionAsked = 0;
};
// The notify function is a plain function with no argument for its caller's data, so it finds the
// running test's state here. A test sets this before it installs the function.
Owner* owner = nullptr;

// The event code is the upper half of the first word. The event's details are fetched from the
// report in owner->parent, which must therefore be the report that is sending.
intptr_t ownerNotify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    TFEventArgs* args = tfGetNotifyArgs(nullptr, owner->parent);
    // The event's first word is the row. Setting cancelAtRow to 0 lets a retrieve run to its end.
    if (code == TFN_RETRIEVEROW && uint32_t(args->words[0]) == owner->cancelAtRow) DS_DBCancel(owner->parent);
    if (code == TFN_NEEDTRANSACTION) {
        // Counting the requests lets the test see whether the transaction is asked for again after
        // it has been given.
        ++owner->transactionAsked;
        DS_SetTrans(owner->parent, owner->transaction);
    }
    return 0;
}

// Both parents of the next case use this child. Its argument d is filled from the parent's id
// through the nested object below.
const std::u16string kStaffByDepartment =
    u"table(column=(type=long name=id dbname=\"id\") column=(type=long name=dept_id dbname=\"dept_id\")"
    u" column=(type=char(20) name=name dbname=\"name\")"
    u" retrieve=\"select id, dept_id, name from nst_staff where dept_id = :d order by id\""
    u" arguments=((\"d\", number)))\r\n";
const std::u16string kNested = u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"child\""
                               u" nest_arguments=((\"id\")))\r\n";

TYPED_TEST(NestedOnADatabase, ACancelledOuterRetrieveRetrievesNoChildAndAMissingTransactionIsAskedFor) {
    this->exec("DROP TABLE IF EXISTS nst_staff");
    this->exec("CREATE TABLE nst_staff (id INTEGER PRIMARY KEY, dept_id INTEGER, name VARCHAR(20))");
    this->exec("INSERT INTO nst_staff VALUES (1, 1, 'Ann'), (2, 2, 'Bo'), (3, 2, 'Cy'), (4, 3, 'Dan')");
    zvshrDbiCommit(this->t);
    // The parent is not made yet, so it starts as null and is filled in after make(). Rows are
    // cancelled at the second.
    Owner own{nullptr, this->t, 2, 0};
    owner = &own;
    this->make(kStaffByDepartment,
               u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select distinct dept_id from nst_staff"
               u" order by dept_id\")\r\n" + kNested);
    own.parent = this->parent;
    DS_SetNotifyFunc(this->parent, ownerNotify);
    // Asks for the event sent at each row, on which the cancelling depends.
    tfSetEventFlags(nullptr, TF_EVMASK1_RETRIEVEROW, 0, this->parent);
    // Three departments are there, but the retrieve stops at the second and answers the two it
    // has.
    EXPECT_EQ(tfDoRetrieve(this->parent, 1, nullptr), 2);
    // Row 0 did arrive, yet after a cancelled retrieve its child is refused, and not even an empty
    // instance is made for it.
    EXPECT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 0, true), 0);
    EXPECT_EQ(this->instance(0), nullptr);
    // The next retrieve that runs to its end retrieves children again.
    own.cancelAtRow = 0;
    ASSERT_EQ(tfDoRetrieve(this->parent, 1, nullptr), 3);
    // Row 1 is department 2, whose staff are Bo and Cy.
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 1, true), 1);
    EXPECT_EQ(this->instance(1)->primary->rowCount(), 2u);
    // The member is given a new report right below, so it needs no clearing in between.
    DS_Destroy(this->parent);

    // A parent with rows of its own and no transaction asks its owner for one.
    this->parent = compile(kHead + u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(2, 3)\r\n" + kNested, true);
    const char16_t* names[] = {this->library.c_str()};
    ASSERT_EQ(tfSetLibrary(this->parent, names, 1), 0);
    this->object = nestedObjectOf(this->parent);
    // The events now come from the new report, so the owner must point to it before the first one
    // is sent.
    own.parent = this->parent;
    DS_SetNotifyFunc(this->parent, ownerNotify);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 0, true), 1);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 1, true), 1);
    // Two children were retrieved but one request was made: the transaction given for the first
    // stays with the parent and serves the second.
    EXPECT_EQ(own.transactionAsked, 1);
    // The parent's rows hold the ids 2 and 3. Department 2 has two employees and department 3 has
    // one.
    EXPECT_EQ(this->instance(0)->primary->rowCount(), 2u);
    EXPECT_EQ(this->instance(1)->primary->rowCount(), 1u);
    // The state it points to is a local of this test and ends with it.
    owner = nullptr;
}

}  // namespace
