// Result sets over a report's buffers and reports made from result sets: the names
// and types of the generated definition, a hostile column name that stays a name,
// the set's reads by column type, its liveness after its report is gone, the
// interfaces it answers, and a new report taking the old one's place with its rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/report_replace.h"
#include "db/result_set.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_document.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/window.h"
#include "rows/report_items.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/tools/windowless_control.h"
#include "tf_datastore.h"
#include "tf_window.h"

namespace {

// A result set the test makes: columns with a name (or none), a type and a size, and
// rows of texts (null for a null item) read by the column's type. GetColumnMetaData
// of `failingColumn` fails from its `failAfter`th call of that column on.
struct FakeColumn {
    // Null stands for a column without a name: GetColumnMetaData then answers S_OK with a null
    // name.
    const char16_t* name;
    int16_t type;
    // Handed on unchanged. For a text column it counts characters: a size of 3 gives a generated
    // column of width 4 in TypesOfAGeneratedReportAndItsUnsupportedColumns.
    int32_t size;
};

// The interface face has to stay the first member, because fake() casts the interface pointer
// straight back to the whole object. Rows and columns are kept from 0 here but asked for from 1.
struct FakeSet {
    IZV_ResultSet face;
    std::vector<FakeColumn> columns;
    std::vector<std::vector<const char16_t*>> rows;
    // Columns are numbered from 1, so the default 0 matches no column and the set never fails.
    int32_t failingColumn = 0;
    // Compared with metaDataCalls after it is raised: 1 fails from the first call of the failing
    // column, 2 lets one call through and fails the second.
    int failAfter = 0;
    int metaDataCalls = 0;
    // Only a count. Reaching 0 frees nothing, since the tests keep the set as a local variable.
    ULONG references = 1;
};

// Holds only for a pointer to the face of a FakeSet; a set made by tfCreateResultSet must not be
// passed here.
FakeSet* fake(IZV_ResultSet* s) { return reinterpret_cast<FakeSet*>(s); }

// Row and column count from 1 and are not checked. Row 0 would wrap to a huge index, so callers
// must stay within the counts the set reports.
const char16_t* item(IZV_ResultSet* s, int32_t row, int32_t column) {
    return fake(s)->rows[size_t(row - 1)][size_t(column - 1)];
}

// The entries are matched to the interface's slots by position alone, so their order must follow
// IZV_ResultSetVtbl. The lambdas capture nothing, which lets them turn into plain function
// pointers; all state is reached through the set pointer.
const IZV_ResultSetVtbl kFakeTable = {
    [](IZV_ResultSet*, REFIID, void** out) {
        *out = nullptr;
        // Refused for each interface asked, even IUnknown, with the out pointer already cleared.
        return E_NOINTERFACE;
    },
    [](IZV_ResultSet* s) { return ++fake(s)->references; },
    [](IZV_ResultSet* s) { return --fake(s)->references; },
    [](IZV_ResultSet* s, int32_t* count) {
        *count = int32_t(fake(s)->rows.size());
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t* count) {
        *count = int32_t(fake(s)->columns.size());
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t column, ZVXmlString** name, int32_t*, int16_t* type, int32_t* size, int32_t*) {
        FakeSet* f = fake(s);
        // The column test comes first, so calls for other columns do not raise the count. Failing
        // here, before anything is written, leaves the caller's variables as they were.
        if (column == f->failingColumn && ++f->metaDataCalls >= f->failAfter) return E_FAIL;
        const FakeColumn& c = f->columns[size_t(column - 1)];
        // Type, size and name may each be null when the caller does not want them. The two unnamed
        // numbers are not written at all.
        if (type) *type = c.type;
        if (size) *size = c.size;
        if (name) {
            *name = nullptr;
            if (c.name) ZVXmlString::Create(c.name, name);
        }
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, ZVXmlString** text) {
        *text = nullptr;
        // A null item is a success with a null text, not an error; the typed reads below keep to
        // the same rule.
        if (const char16_t* t = item(s, row, column)) ZVXmlString::Create(t, text);
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, ZVShrValue** value) {
        *value = nullptr;
        // The last argument of the parse goes with the kind of value made: 1 for a date-time here,
        // 2 for a date and 3 for a time in the next two entries. A text that does not parse ends
        // like a null item, with S_OK and a null value.
        TFDateTime d{};
        if (const char16_t* t = item(s, row, column); t && zvshrParseDateTime(&d, t, 1) == 0)
            return HRESULT(zvshrDateTimeValueCreate(&d, value));
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, ZVShrValue** value) {
        *value = nullptr;
        TFDateTime d{};
        if (const char16_t* t = item(s, row, column); t && zvshrParseDateTime(&d, t, 2) == 0)
            return HRESULT(zvshrDateValueCreate(&d, value));
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, ZVShrValue** value) {
        *value = nullptr;
        TFDateTime d{};
        if (const char16_t* t = item(s, row, column); t && zvshrParseDateTime(&d, t, 3) == 0)
            return HRESULT(zvshrTimeValueCreate(&d, value));
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, double* value, int32_t* isNull) {
        // Both results are written on each call, so neither pointer may be null. std::stod throws
        // on a text that is no number, so number columns of a fake set need numeric texts such as
        // "5".
        const char16_t* t = item(s, row, column);
        *isNull = t ? 0 : 1;
        *value = t ? std::stod(zvshrUtf16ToUtf8(t)) : 0.0;
        return S_OK;
    },
    [](IZV_ResultSet* s, int32_t row, int32_t column, ZVShrValue** value) {
        *value = nullptr;
        TFDecimal d{};
        if (const char16_t* t = item(s, row, column); t && zvshrDecimalFromText(&d, t) == 0)
            return HRESULT(zvshrDecimalValueCreate(&d, value));
        return S_OK;
    },
    [](IZV_ResultSet*, int32_t) { return E_NOTIMPL; },
    [](IZV_ResultSet*, int32_t* out) {
        *out = 1;
        // The report's own set is held to the same pair of answers at the end of
        // TheSetReadsItemsByTheColumnsType: E_NOTIMPL from the one slot, 1 with S_OK from this
        // one.
        return S_OK;
    },
};

// Without rows the set describes its columns and counts 0 rows. The members not listed keep their
// defaults: no failing column and one reference. Returning it by value is fine because the face
// points to the static table, not into the object.
FakeSet makeSet(std::vector<FakeColumn> columns, std::vector<std::vector<const char16_t*>> rows = {}) {
    FakeSet set{{&kFakeTable}, std::move(columns), std::move(rows)};
    return set;
}

std::u16string text(TFReportRecord* record, int32_t row, int32_t column, int kind = 0) {
    char16_t buffer[256] = {};
    if (tfReportGetItemString(record, row, column, buffer, 256, kind, false) < 0) return u"<none>";
    return buffer;
}

// The report is not listed for TearDown, so the caller has to give it to a window, whose
// destruction destroys it. A failed compile shows its error text and hands back null, which
// callers must check.
TFReportRecord* compiled(const std::u16string& definition) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    EXPECT_TRUE(record) << zvshrUtf16ToUtf8(error);
    return record;
}

// A report of every type the result set reads, its rows given with the definition.
const char16_t* const kTypedReport =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=name dbname=\"t.name\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=decimal(2) name=price dbname=\"t.price\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\")\r\n"
    u" column=(type=time name=clock dbname=\"t.clock\")\r\n"
    u" column=(type=datetime name=stamp dbname=\"t.stamp\")\r\n"
    u" column=(type=long name=count dbname=\"t.count\")\r\n"
    u" column=(type=real name=ratio dbname=\"t.ratio\"))\r\n"
    u"data(\"caf\u00e9\", 1.5, 12345678901.25, 2024-02-29, 23:59:58, 2000-01-02 03:04:05, -7, 0.5, "
    u"null, null, null, null, null, null, null, null)\r\n";

// Keeps the windowless reports of a test and destroys at its end those still alive, also when an
// assertion stops the test early.
class ResultSets : public ::testing::Test {
protected:
    void TearDown() override {
        // Several tests have a report replaced, which destroys it while its address stays in the
        // list. The check skips those, and it also prevents a second destroy if a later report was
        // made at the same address.
        for (TFReportRecord* r : reports)
            if (zvshrLiveContains(r)) DS_Destroy(r);
    }
    TFReportRecord* windowless(const std::u16string& definition) {
        TFReportRecord* r = testtools::compileWindowless(definition);
        reports.push_back(r);
        return r;
    }
    // Creation succeeds for each kind from 0 to 3, even 3, which names no buffer; its reads are
    // what fail. The caller gets one reference and must release it.
    IZV_ResultSet* setOver(TFReportRecord* r, int kind) {
        IZV_ResultSet* set = nullptr;
        EXPECT_EQ(tfCreateResultSet(r, kind, &set), 0);
        return set;
    }
    std::vector<TFReportRecord*> reports;
};

// The rules by example: the part up to the first dot goes ("a.b" to "b", "s.t.u" to "t_u"), a
// leading digit turns into c ("1st" to "cst"), dots left over and blanks turn into underscores,
// the word "Column" of the definition syntax gets "_c", and a missing or empty name becomes "col"
// with the column's number.
TEST_F(ResultSets, ColumnNamesAreMadeFromTheSetsNames) {
    FakeSet set = makeSet({{u"a.b", TF_RS_DOUBLE, 8},
                           {u"1st", TF_RS_DOUBLE, 8},
                           {u"Column", TF_RS_DOUBLE, 8},
                           {nullptr, TF_RS_DOUBLE, 8},
                           {u"order id", TF_RS_DOUBLE, 8},
                           {u"flag", TF_RS_BOOLEAN, 4}});
    const std::optional<std::u16string> definition = tfDefinitionFromResultSet(&set.face);
    ASSERT_TRUE(definition);
    TFReportRecord* r = windowless(*definition);
    ASSERT_TRUE(r);
    const char16_t* names[] = {u"b", u"cst", u"Column_c", u"col4", u"order_id", u"flag"};
    // One more than the six columns: the descriptors are indexed from 1, so entry 0 is counted
    // too.
    ASSERT_EQ(r->table->descriptorCount, 7);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(tfResultColumnName(set.columns[size_t(c - 1)].name, c), names[c - 1]);
        EXPECT_EQ(DS_FindColumn(r, names[c - 1]), c) << c;
        EXPECT_EQ(r->table->columns[c].type, TF_COL_NUMBER) << c;   // a boolean is declared "number"
    }
    EXPECT_NE(definition->find(u"type=number updatewhereclause=yes name=flag"), std::u16string::npos);
    EXPECT_EQ(tfResultColumnName(u"", 2), u"col2");
    EXPECT_EQ(tfResultColumnName(u"s.t.u", 1), u"t_u");
    // Long names are cut: 400 characters come back as 390.
    EXPECT_EQ(tfResultColumnName(std::u16string(400, u'x').c_str(), 1).size(), 390u);
}

TEST_F(ResultSets, AHostileColumnNameStaysTheColumnsDatabaseName) {
    // If the quote and parenthesis ended the column entry, the rest would be read as a retrieve
    // clause of the table. The second name tries the same with a double quote, which closes
    // dbname, and an update clause.
    const char16_t* hostile = u"x') retrieve=(select 1";
    const char16_t* quoting = u"q\" update=(t) ~x";
    FakeSet set = makeSet({{hostile, TF_RS_TEXT, 10}, {quoting, TF_RS_DOUBLE, 8}});
    const std::optional<std::u16string> definition = tfDefinitionFromResultSet(&set.face);
    ASSERT_TRUE(definition);
    TFReportRecord* r = windowless(*definition);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->table->descriptorCount, 3);
    EXPECT_EQ(std::u16string(r->table->columns[1].dbName), hostile);
    EXPECT_EQ(std::u16string(r->table->columns[2].dbName), quoting);
    // Both stay null only if neither name spilled into the table's own clauses; the names
    // themselves must come back character for character as dbName.
    EXPECT_EQ(r->table->sourceText, nullptr);
    EXPECT_EQ(r->table->updateTable, nullptr);
}

TEST_F(ResultSets, AFailingColumnDescriptionWhileRowsAreFilledIsAnError) {
    TFReportRecord* old = windowless(u"release 11;\r\ntable(column=(type=long name=k dbname=\"k\"))\r\n");
    ASSERT_TRUE(old);
    // The definition asks each column once; the fill asks column 2 again and fails.
    FakeSet set = makeSet({{u"a", TF_RS_TEXT, 5}, {u"b", TF_RS_DOUBLE, 8}}, {{u"x", u"1"}});
    // Call 1 for column 2 comes from the definition and is answered; call 2 comes from the fill
    // and fails.
    set.failingColumn = 2;
    set.failAfter = 2;
    TFReportRecord* made = nullptr;
    // The error comes after the new report took the old one's place. So -5 still hands over a live
    // report without rows, which the caller must destroy, while the old one is gone.
    EXPECT_EQ(tfReportFromResultSet(nullptr, old, &set.face, &made), -5);
    ASSERT_TRUE(zvshrLiveContains(made));
    reports.push_back(made);
    EXPECT_EQ(DS_RowCount(made), 0);
    EXPECT_FALSE(zvshrLiveContains(old));

    // A set that cannot describe its columns at all makes no report.
    set.failAfter = 1;
    set.metaDataCalls = 0;
    // Starts out non-null so that the null expected below shows the call cleared it.
    TFReportRecord* none = made;
    EXPECT_EQ(tfReportFromResultSet(nullptr, made, &set.face, &none), -5);
    EXPECT_EQ(none, nullptr);
    // Failing before a report is made leaves the old report in place, unlike the failure during
    // the fill.
    EXPECT_TRUE(zvshrLiveContains(made));
}

TEST_F(ResultSets, TheSetReadsItemsByTheColumnsType) {
    TFReportRecord* r = windowless(kTypedReport);
    ASSERT_TRUE(r);
    IZV_ResultSet* set = setOver(r, 0);
    ASSERT_TRUE(set);
    const IZV_ResultSetVtbl* t = set->lpVtbl;
    int32_t count = 0;
    EXPECT_EQ(t->GetRowCount(set, &count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(t->GetColumnCount(set, &count), S_OK);
    EXPECT_EQ(count, 8);

    // What size means depends on the type: the length for text, the number of decimals for
    // decimal(2), a fixed 12 for dates and date-times. A long column is described as TF_RS_SHORT
    // of size 4.
    const struct {
        int32_t column;
        int16_t type;
        int32_t size;
        const char16_t* name;
    } described[] = {{1, TF_RS_TEXT, 10, u"name"},    {2, TF_RS_DOUBLE, 8, u"amount"},
                     {3, TF_RS_DECIMAL, 2, u"price"}, {4, TF_RS_DATE, 12, u"day"},
                     {6, TF_RS_DATETIME, 12, u"stamp"}, {7, TF_RS_SHORT, 4, u"count"},
                     {8, TF_RS_SINGLE, 4, u"ratio"}};
    for (const auto& d : described) {
        // The presets of -1 show that each value is written, the two reserved ones as 0.
        ZVXmlString* name = nullptr;
        int16_t type = -1;
        int32_t size = -1, reserved = -1, reserved2 = -1;
        ASSERT_EQ(t->GetColumnMetaData(set, d.column, &name, &reserved, &type, &size, &reserved2), S_OK);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), d.name);
        name->Release();
        EXPECT_EQ(type, d.type) << d.column;
        EXPECT_EQ(size, d.size) << d.column;
        EXPECT_EQ(reserved, 0);
        EXPECT_EQ(reserved2, 0);
    }
    // The eight columns are numbered 1 to 8, so 9 and 0 lie just outside on either side.
    EXPECT_EQ(t->GetColumnMetaData(set, 9, nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(t->GetColumnMetaData(set, 0, nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);

    ZVXmlString* s = nullptr;
    ASSERT_EQ(t->GetString(set, 1, 1, &s), S_OK);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(), u"caf\u00e9");
    s->Release();
    // The variable still holds the released text's address, so the null checked next shows that
    // the read wrote it.
    EXPECT_EQ(t->GetString(set, 2, 1, &s), S_OK);   // a null item
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(t->GetString(set, 1, 2, &s), E_INVALIDARG);   // a number column
    EXPECT_EQ(t->GetString(set, 3, 1, &s), E_INVALIDARG);   // no such row

    // Odd presets tell a written result from an untouched one: on the char column the value keeps
    // its 42, while isNull goes from 7 to 0.
    double value = 42;
    int32_t isNull = 7;
    EXPECT_EQ(t->GetDouble(set, 1, 1, &value, &isNull), S_OK);   // a char column: nothing written
    EXPECT_EQ(value, 42);
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(t->GetDouble(set, 1, 7, &value, &isNull), S_OK);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(t->GetDouble(set, 2, 2, &value, &isNull), S_OK);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(value, 0.0);

    ZVShrValue* v = nullptr;
    ASSERT_EQ(t->GetDecimal(set, 1, 3, &v), S_OK);
    TFDecimal decimal{};
    ASSERT_EQ(zvshrDecimalValueGet(v, &decimal), ZV_VALUE_OK);
    char16_t digits[ZV_DECIMAL_TEXT_CAPACITY] = {};
    zvshrDecimalToText(digits, ZV_DECIMAL_TEXT_CAPACITY, &decimal);
    // Compared as text, so that a lost digit or a changed number of decimals would show.
    EXPECT_EQ(std::u16string(digits), u"12345678901.25");
    zvshrValueRelease(v);

    TFDateTime d{};
    ASSERT_EQ(t->GetDate(set, 1, 4, &v), S_OK);
    ASSERT_EQ(zvshrDateValueGet(v, &d), ZV_VALUE_OK);
    // Years count from 1900 and months from 0, so 2024-02-29 is held as year 124, month 1, day 29.
    EXPECT_EQ(d.year + 1900, 2024);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(zvshrDateTimeValueGet(v, &d), ZV_VALUE_FAILED);   // a date object is no date-time
    zvshrValueRelease(v);
    // A marker address, not a real value object: it must survive the refused read and must not be
    // released. The next successful read overwrites it.
    v = reinterpret_cast<ZVShrValue*>(&d);
    EXPECT_EQ(t->GetDateTime(set, 1, 4, &v), S_OK);   // not a datetime column: nothing written
    EXPECT_EQ(v, reinterpret_cast<ZVShrValue*>(&d));
    ASSERT_EQ(t->GetTime(set, 1, 5, &v), S_OK);
    ASSERT_EQ(zvshrTimeValueGet(v, &d), ZV_VALUE_OK);
    // The three parts are compared as one number of seconds: 82800 + 3540 + 58 = 86398.
    EXPECT_EQ(d.hour * 3600 + d.minute * 60 + d.second, 23 * 3600 + 59 * 60 + 58);
    zvshrValueRelease(v);
    // A null item in a column of the right type writes null, where a column of the wrong type left
    // the pointer alone.
    EXPECT_EQ(t->GetDateTime(set, 2, 6, &v), S_OK);
    EXPECT_EQ(v, nullptr);

    int32_t one = 0;
    EXPECT_EQ(t->Reserved12(set, 0), E_NOTIMPL);
    EXPECT_EQ(t->Reserved13(set, &one), S_OK);
    EXPECT_EQ(one, 1);
    // Zero shows that none of the reads above kept a reference to the set.
    EXPECT_EQ(t->Release(set), 0u);
}

TEST_F(ResultSets, TheSetAnswersItsInterfacesWithAReference) {
    TFReportRecord* r = windowless(kTypedReport);
    IZV_ResultSet* set = setOver(r, 0);
    ASSERT_TRUE(set);
    // An identifier that matches neither interface, for the refused case.
    const IID other = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    const struct {
        const IID* iid;
        HRESULT answer;
    } cases[] = {{&IID_IUnknown, S_OK}, {&IID_IZV_ResultSet, S_OK}, {&other, E_NOINTERFACE}};
    for (const auto& c : cases) {
        // Preset to a non-null address, so a refusal has to clear it to pass.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(set->lpVtbl->QueryInterface(set, *c.iid, &out), c.answer);
        EXPECT_EQ(out, c.answer == S_OK ? static_cast<void*>(set) : nullptr);
        // The reference taken goes back; the one of the maker stays.
        if (out) {
            // Down to 1 means that QueryInterface had raised the count to 2.
            EXPECT_EQ(set->lpVtbl->Release(set), 1u);
        }
    }
    EXPECT_EQ(set->lpVtbl->AddRef(set), 2u);
    EXPECT_EQ(set->lpVtbl->Release(set), 1u);
    EXPECT_EQ(set->lpVtbl->Release(set), 0u);
}

TEST_F(ResultSets, TheSetReadsItsBufferLive) {
    TFReportRecord* r = windowless(kTypedReport);
    IZV_ResultSet* primary = setOver(r, 0);
    // Kind 0 is the primary buffer, 1 the deleted rows, 2 the filtered rows and 3 none of them.
    IZV_ResultSet* deleted = setOver(r, 1);
    IZV_ResultSet* filtered = setOver(r, 2);
    IZV_ResultSet* other = setOver(r, 3);
    int32_t count = -1;
    EXPECT_EQ(deleted->lpVtbl->GetRowCount(deleted, &count), S_OK);   // the report has no delete buffer
    EXPECT_EQ(count, 0);
    // An unknown buffer is an error, whereas a buffer the report does not have counts 0 rows.
    EXPECT_EQ(other->lpVtbl->GetRowCount(other, &count), E_FAIL);

    const char16_t* changed = u"changed";
    // The sets were made before this change and the deletion below, so seeing both proves that
    // they read the report's rows and hold no copy.
    ASSERT_EQ(tfReportSetItem(r, 1, 1, 0, changed, 1), 0);
    ZVXmlString* s = nullptr;
    ASSERT_EQ(primary->lpVtbl->GetString(primary, 1, 1, &s), S_OK);
    EXPECT_EQ(s->text(), changed);
    s->Release();
    ASSERT_EQ(DS_DeleteRow(r, 2), 1);
    EXPECT_EQ(primary->lpVtbl->GetRowCount(primary, &count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(filtered->lpVtbl->GetRowCount(filtered, &count), S_OK);
    EXPECT_EQ(count, 0);
    for (IZV_ResultSet* set : {primary, deleted, filtered, other}) set->lpVtbl->Release(set);
}

TEST_F(ResultSets, ASharersSetReadsTheOwnersRows) {
    TFReportRecord* owner = windowless(kTypedReport);
    // The same eight columns as kTypedReport but no data, so the two rows counted below can come
    // only from the owner.
    TFReportRecord* sharer = windowless(u"release 11;\r\ndetail(height=20)\r\n"
                                        u"table(column=(type=char(10) name=name dbname=\"t.name\")\r\n"
                                        u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
                                        u" column=(type=decimal(2) name=price dbname=\"t.price\")\r\n"
                                        u" column=(type=date name=day dbname=\"t.day\")\r\n"
                                        u" column=(type=time name=clock dbname=\"t.clock\")\r\n"
                                        u" column=(type=datetime name=stamp dbname=\"t.stamp\")\r\n"
                                        u" column=(type=long name=count dbname=\"t.count\")\r\n"
                                        u" column=(type=real name=ratio dbname=\"t.ratio\"))\r\n");
    ASSERT_EQ(tfShareRows(owner, sharer), 0);
    IZV_ResultSet* set = setOver(sharer, 0);
    int32_t rows = 0;
    EXPECT_EQ(set->lpVtbl->GetRowCount(set, &rows), S_OK);
    EXPECT_EQ(rows, 2);
    ZVXmlString* s = nullptr;
    ASSERT_EQ(set->lpVtbl->GetString(set, 1, 1, &s), S_OK);
    EXPECT_EQ(s->text(), u"caf\u00e9");
    s->Release();
    set->lpVtbl->Release(set);
    // Sharing ends here, before TearDown destroys the owner, which comes first in its list.
    tfEndDataSharing(owner);
}

TEST_F(ResultSets, ASetThatCannotBeMadeIsNoObject) {
    TFReportRecord* r = windowless(kTypedReport);
    IZV_ResultSet* set = reinterpret_cast<IZV_ResultSet*>(1);
    // Failure is switched on just around this one call and off again before the checks. setOver
    // cannot be used, since it expects success; the preset address shows that the failed call
    // writes null.
    zvshrHeapFailAfter(0);
    EXPECT_EQ(tfCreateResultSet(r, 0, &set), -1);
    zvshrHeapFailAfter(-1);
    EXPECT_EQ(set, nullptr);
}

// Every read of a set whose report is gone is refused, without a look at the freed
// report (the sanitizer build tells one).
void expectRefused(IZV_ResultSet* set) {
    // Each read names a row and a column that exist in kTypedReport and fit the type read, such as
    // 6 for the date-time, so the refusal can come only from the missing report. The two counts
    // answer E_FAIL, the other reads E_INVALIDARG.
    const IZV_ResultSetVtbl* t = set->lpVtbl;
    int32_t count = 0;
    double value = 0;
    int32_t isNull = 0;
    ZVXmlString* s = nullptr;
    ZVShrValue* v = nullptr;
    EXPECT_EQ(t->GetRowCount(set, &count), E_FAIL);
    EXPECT_EQ(t->GetColumnCount(set, &count), E_FAIL);
    EXPECT_EQ(t->GetColumnMetaData(set, 1, nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(t->GetString(set, 1, 1, &s), E_INVALIDARG);
    EXPECT_EQ(t->GetDateTime(set, 1, 6, &v), E_INVALIDARG);
    EXPECT_EQ(t->GetDate(set, 1, 4, &v), E_INVALIDARG);
    EXPECT_EQ(t->GetTime(set, 1, 5, &v), E_INVALIDARG);
    EXPECT_EQ(t->GetDouble(set, 1, 2, &value, &isNull), E_INVALIDARG);
    EXPECT_EQ(t->GetDecimal(set, 1, 3, &v), E_INVALIDARG);
}

TEST_F(ResultSets, ADestroyedReportsSetRefusesEveryRead) {
    TFReportRecord* r = compiled(kTypedReport);
    ASSERT_TRUE(r);
    HWND window = tfCreateWindow(nullptr, nullptr, 0, 0, 0, 300, 200, nullptr, 0, nullptr, r);
    ASSERT_TRUE(window);
    IZV_ResultSet* set = setOver(r, 0);
    ASSERT_TRUE(set);
    // The window destroys its report along with itself. The set keeps no hold on the report, yet
    // can still be released afterwards.
    DestroyWindow(window);
    ASSERT_FALSE(zvshrLiveContains(r));
    expectRefused(set);
    EXPECT_EQ(set->lpVtbl->Release(set), 0u);
}

// The set's window shows another report, and its word names the old report's
// address again, as a report made there later would: the set still refuses.
TEST_F(ResultSets, ASetOfAReplacedReportRefusesEveryRead) {
    TFReportRecord* r = compiled(kTypedReport);
    ASSERT_TRUE(r);
    HWND window = tfCreateWindow(nullptr, nullptr, 0, 0, 0, 300, 200, nullptr, 0, nullptr, r);
    ASSERT_TRUE(window);
    IZV_ResultSet* set = setOver(r, 0);
    ASSERT_TRUE(set);
    TFReportRecord* next = compiled(kTypedReport);
    ASSERT_TRUE(tfReplaceWindowReport(window, next));
    ASSERT_FALSE(zvshrLiveContains(r));
    // Looking up the report through the window's word would now find an address that matches the
    // set's own, so the refusal has to rest on something else.
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(r));
    expectRefused(set);
    // The word gets its real report back before DestroyWindow; otherwise the window would end
    // while naming the freed one.
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(next));
    EXPECT_EQ(set->lpVtbl->Release(set), 0u);
    DestroyWindow(window);
}

// A report made from a set over a report of every type holds the same items; window-
// less, it takes the old report's place.
TEST_F(ResultSets, AReportMadeFromASetHoldsItsRows) {
    TFReportRecord* source = windowless(kTypedReport);
    // It has a single unrelated column, so whatever the new report holds must have come from the
    // set.
    TFReportRecord* old = windowless(u"release 11;\r\ntable(column=(type=long name=k dbname=\"k\"))\r\n");
    IZV_ResultSet* set = setOver(source, 0);
    TFReportRecord* made = nullptr;
    EXPECT_EQ(tfReportFromResultSet(nullptr, old, set, &made), 0);
    // Released before the rows are compared: the new report holds items of its own and needs
    // neither the set nor its source.
    set->lpVtbl->Release(set);
    ASSERT_TRUE(zvshrLiveContains(made));
    reports.push_back(made);
    EXPECT_FALSE(zvshrLiveContains(old));
    EXPECT_TRUE(made->styleWord & 0x400);
    ASSERT_EQ(DS_RowCount(made), 2);
    for (int32_t row = 1; row <= 2; ++row)
        for (int32_t column = 1; column <= 8; ++column)
            EXPECT_EQ(text(made, row, column), text(source, row, column)) << row << "," << column;
    EXPECT_EQ(made->table->columns[2].type, TF_COL_NUMBER);
    EXPECT_EQ(made->table->columns[3].type, TF_COL_DECIMAL);
    // The long column was described as TF_RS_SHORT and still comes back as a long.
    EXPECT_EQ(made->table->columns[7].type, TF_COL_LONG);
}

// Given no window while the old report has one, the new report takes that window;
// the set may read the old report, which goes only once its rows were read.
TEST_F(ResultSets, TheNewReportTakesTheOldReportsWindow) {
    TFReportRecord* old = compiled(kTypedReport);
    ASSERT_TRUE(old);
    HWND window = tfCreateWindow(nullptr, nullptr, 0, 0, 0, 300, 200, nullptr, 0, nullptr, old);
    ASSERT_TRUE(window);
    IZV_ResultSet* set = setOver(old, 0);
    TFReportRecord* made = nullptr;
    EXPECT_EQ(tfReportFromResultSet(nullptr, old, set, &made), 0);
    EXPECT_FALSE(zvshrLiveContains(old));
    int32_t count = 0;
    EXPECT_EQ(set->lpVtbl->GetRowCount(set, &count), E_FAIL);
    set->lpVtbl->Release(set);
    ASSERT_TRUE(zvshrLiveContains(made));
    // Report and window must name each other: the report keeps the handle, and the window's word
    // at 0 keeps the report.
    EXPECT_EQ(made->window, window);
    EXPECT_EQ(reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0)), made);
    EXPECT_EQ(DS_RowCount(made), 2);
    EXPECT_EQ(text(made, 1, 1), u"caf\u00e9");

    // A handle that is no window makes nothing.
    TFReportRecord* none = made;
    FakeSet empty = makeSet({{u"a", TF_RS_TEXT, 4}});
    // A bad handle is refused before anything is replaced, so the report passed as the old one
    // keeps its window, which destroys it below.
    EXPECT_EQ(tfReportFromResultSet(reinterpret_cast<HWND>(0x1234), made, &empty.face, &none), -5);
    EXPECT_EQ(none, nullptr);
    DestroyWindow(window);
    EXPECT_FALSE(zvshrLiveContains(made));
}

TEST_F(ResultSets, TypesOfAGeneratedReportAndItsUnsupportedColumns) {
    TFReportRecord* old = windowless(u"release 11;\r\ntable(column=(type=long name=k dbname=\"k\"))\r\n");
    // The second row is null throughout, to show that each type compared below takes a null item.
    FakeSet set = makeSet({{u"i", TF_RS_INT, 4}, {u"u", TF_RS_ULONG, 4}, {u"b", TF_RS_BINARY, 0},
                           {u"d", TF_RS_DATE, 12}, {u"s", TF_RS_DATETIME, 12}, {u"t", TF_RS_TEXT, 3}},
                          {{u"5", u"6", nullptr, u"2020-01-02", u"2020-01-02 10:11:12", u"abc"},
                           {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}});
    TFReportRecord* made = nullptr;
    EXPECT_EQ(tfReportFromResultSet(nullptr, old, &set.face, &made), 0);
    ASSERT_TRUE(zvshrLiveContains(made));
    reports.push_back(made);
    const uint8_t types[] = {TF_COL_LONG, TF_COL_ULONG, TF_COL_BLOB, TF_COL_DATE, TF_COL_DATETIME, TF_COL_CHAR};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(made->table->columns[c].type, types[c - 1]) << c;
    // One more than the three characters the set gave as the text's size.
    EXPECT_EQ(made->table->columns[6].width, 4u);
    ASSERT_EQ(DS_RowCount(made), 2);
    const char16_t* first[] = {u"5", u"6", u"<none>", u"2020-01-02", u"2020-01-02 10:11:12", u"abc"};
    // Column 3, the binary one, stays out of both loops, which compare items by text and by null.
    for (int c : {1, 2, 4, 5, 6}) EXPECT_EQ(text(made, 1, c), first[c - 1]) << c;
    int isNull = 0;
    for (int c : {1, 2, 4, 5, 6}) {
        EXPECT_EQ(tfReportIsItemNull(made, 2, c, 0, false, &isNull), 0);
        EXPECT_EQ(isNull, 1) << c;
    }

    // A column the definition cannot hold makes no report.
    FakeSet unsupported = makeSet({{u"x", TF_RS_UNSUPPORTED, 0}}, {{u"1"}});
    TFReportRecord* none = nullptr;
    EXPECT_EQ(tfReportFromResultSet(nullptr, made, &unsupported.face, &none), -5);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
