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

namespace {

const std::u16string kHead = u"release 11;\r\ndetail(height=20)\r\n";

TFReportRecord* compile(const std::u16string& text, bool setUp) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    if (record && setUp) {
        EXPECT_EQ(tfSetUpWindowless(record), 1);
    }
    return record;
}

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
        library = zvshrUtf8ToUtf16(::testing::TempDir() + "nested_db_" + std::string(Backend::postgres ? "pg_" : "sqlite_") +
                                   name + ".tfl");
        // The report keeps library names lower-cased.
        for (char16_t& c : library) c = std::towlower(c);
        std::filesystem::remove(zvshrUtf16ToUtf8(library.c_str()));
    }
    void TearDown() override {
        if (parent) DS_Destroy(parent);
        if (t) {
            zvshrDbiFreeStatement(t);
        }
        std::filesystem::remove(zvshrUtf16ToUtf8(library.c_str()));
        Backend::cleanUp();
    }
    void exec(const std::string& sql) { ASSERT_EQ(zvtExec(t, sql), 0) << zvtError(t); }
    void make(const std::u16string& child, const std::u16string& parentText) {
        TFReportRecord* c = compile(kHead + child, false);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(tfSaveLibrary(c, library.c_str(), u"child.tfo"), 1);
        tfFree(c);
        parent = compile(kHead + parentText, true);
        ASSERT_NE(parent, nullptr);
        const char16_t* names[] = {library.c_str()};
        ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
        ASSERT_EQ(DS_SetTrans(parent, t), 1);
        object = nestedObjectOf(parent);
        ASSERT_NE(object, nullptr);
    }
    void retrieveChildren() {
        for (int32_t row = 0; row < DS_RowCount(parent); ++row)
            ASSERT_EQ(tfRetrieveNestedChildren(parent, object, row, true), 1) << row;
    }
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
TYPED_TEST_SUITE(NestedOnADatabase, Backends, BackendNames);

TYPED_TEST(NestedOnADatabase, EachDepartmentsChildHoldsExactlyItsStaff) {
    this->exec("DROP TABLE IF EXISTS nst_dept");
    this->exec("DROP TABLE IF EXISTS nst_emp");
    this->exec("CREATE TABLE nst_dept (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    this->exec("CREATE TABLE nst_emp (id INTEGER PRIMARY KEY, dept_id INTEGER, name VARCHAR(20))");
    this->exec("INSERT INTO nst_dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Empty'), (4, 'Finance')");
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
    TFReportRecord* child = this->instance(0)->child;
    ASSERT_NE(child, nullptr);
    for (int32_t row = 0; row < 4; ++row) {
        const auto expected = zvtRows(this->t, "SELECT id, dept_id, name FROM nst_emp WHERE dept_id = " +
                                                   std::to_string(row + 1) + " ORDER BY id");
        EXPECT_EQ(this->instance(row)->child, child);
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(this->parent, 0, row, this->object->band, this->object), child);
        TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
        ASSERT_EQ(rows->rowCount(), expected.size()) << row;
        for (uint32_t i = 0; i < rows->rowCount(); ++i) {
            for (uint32_t c = 1; c <= 2; ++c) {
                const void* value = rows->GetItem(i, c);
                EXPECT_EQ(std::to_string(*static_cast<const int32_t*>(value)), expected[i][c - 1]);
                rows->ReleaseItem(c, value);
            }
            const void* name = rows->GetItem(i, 3);
            EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<const char16_t*>(name)), expected[i][2]);
            rows->ReleaseItem(3, name);
        }
    }
}

TYPED_TEST(NestedOnADatabase, DecimalAndDateArgumentsReachTheChildExactlyUnderRegionalSettings) {
    this->exec("DROP TABLE IF EXISTS nst_amounts");
    this->exec("CREATE TABLE nst_amounts (id INTEGER PRIMARY KEY, amount NUMERIC(16,2), placed DATE)");
    this->exec("INSERT INTO nst_amounts VALUES (1, 12345678901234.56, '2024-03-01'), (2, 0.01, '2024-12-31')");
    zvshrDbiCommit(this->t);
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sShortDate", u"dd/MM/yyyy");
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
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrSetProfileString(u"intl", u"sShortDate", nullptr);
    zvshrReloadRegionalSettings();
    TFDataBuffer* parentRows = tfBufferByKind(this->parent->table, TF_BUFFER_PRIMARY);
    for (int32_t row = 0; row < 2; ++row) {
        TFNestedReport guard;
        TFReportRecord* child = guard.Bind(this->parent, 0, row, this->object->band, this->object);
        ASSERT_NE(child, nullptr);
        TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
        ASSERT_EQ(rows->rowCount(), 1u) << row;
        const void* got = rows->GetItem(0, 1);
        const void* sent = parentRows->GetItem(uint32_t(row), 2);
        char16_t a[64] = {}, b[64] = {};
        zvshrDecimalToText(a, 64, static_cast<const TFDecimal*>(got));
        zvshrDecimalToText(b, 64, static_cast<const TFDecimal*>(sent));
        EXPECT_EQ(zvshrUtf16ToUtf8(a), zvshrUtf16ToUtf8(b)) << row;
        rows->ReleaseItem(1, got);
        parentRows->ReleaseItem(2, sent);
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
Owner* owner = nullptr;

intptr_t ownerNotify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    TFEventArgs* args = tfGetNotifyArgs(nullptr, owner->parent);
    if (code == TFN_RETRIEVEROW && uint32_t(args->words[0]) == owner->cancelAtRow) DS_DBCancel(owner->parent);
    if (code == TFN_NEEDTRANSACTION) {
        ++owner->transactionAsked;
        DS_SetTrans(owner->parent, owner->transaction);
    }
    return 0;
}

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
    Owner own{nullptr, this->t, 2, 0};
    owner = &own;
    this->make(kStaffByDepartment,
               u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select distinct dept_id from nst_staff"
               u" order by dept_id\")\r\n" + kNested);
    own.parent = this->parent;
    DS_SetNotifyFunc(this->parent, ownerNotify);
    tfSetEventFlags(nullptr, TF_EVMASK1_RETRIEVEROW, 0, this->parent);
    EXPECT_EQ(tfDoRetrieve(this->parent, 1, nullptr), 2);
    EXPECT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 0, true), 0);
    EXPECT_EQ(this->instance(0), nullptr);
    // The next retrieve that runs to its end retrieves children again.
    own.cancelAtRow = 0;
    ASSERT_EQ(tfDoRetrieve(this->parent, 1, nullptr), 3);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 1, true), 1);
    EXPECT_EQ(this->instance(1)->primary->rowCount(), 2u);
    DS_Destroy(this->parent);

    // A parent with rows of its own and no transaction asks its owner for one.
    this->parent = compile(kHead + u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(2, 3)\r\n" + kNested, true);
    const char16_t* names[] = {this->library.c_str()};
    ASSERT_EQ(tfSetLibrary(this->parent, names, 1), 0);
    this->object = nestedObjectOf(this->parent);
    own.parent = this->parent;
    DS_SetNotifyFunc(this->parent, ownerNotify);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 0, true), 1);
    ASSERT_EQ(tfRetrieveNestedChildren(this->parent, this->object, 1, true), 1);
    EXPECT_EQ(own.transactionAsked, 1);
    EXPECT_EQ(this->instance(0)->primary->rowCount(), 2u);
    EXPECT_EQ(this->instance(1)->primary->rowCount(), 1u);
    owner = nullptr;
}

}  // namespace
