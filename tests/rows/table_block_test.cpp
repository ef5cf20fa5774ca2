// The table block: columns and their types, argument references of the source text,
// update settings, and the writer whose text reads back to the same table.
#include <gtest/gtest.h>

#include <string>

#include "base/text_buffer.h"
#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "model/keyword_table.h"
#include "model/report_record.h"
#include "model/table.h"
#include "model/table_block.h"
#include "model/table_keywords.h"
#include "tabulaform.h"

namespace {

// Compiles a table block into an owned record, so that tests can inspect the compiled structures
// directly and see refusals as a null record. The tests check column layout, keyword lookup,
// argument scanning and update methods, then use written to turn a table back into text. Round
// trips compile that text again and compare the two writings, not the source block, because the
// writer normalises what it was given. A test must check get() before it uses table() or written,
// as both go through the record.
class Report {
public:
    // Does not assert, because some tests expect the compile to fail. error_ is zeroed by its
    // member initialiser before the compile can write to it, so error() gives readable text either
    // way.
    explicit Report(const std::u16string& table) {
        std::u16string text = u"release 11;\r\n" + table;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
    }
    ~Report() { tfFree(record_); }
    TFReportRecord* get() const { return record_; }
    // Dereferences the record, so it may be called only when get() is not null.
    const TFTableBlock* table() const { return record_->table; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// The table block as the table object writes it.
std::u16string written(const Report& r) {
    // The buffer grows in the record's heap, so the text is copied out and then freed to that heap
    // while the record is still alive.
    TFTextBuffer out{};
    out.heap = r.get()->heap;
    r.table()->tableObject->WriteSyntax(out);
    std::u16string text(out.text, out.length);
    zvshrPoolFree(out.heap, out.text);
    return text;
}

// Guards the order of the keyword tables: an entry added in the wrong place fails here instead of
// being missed by some lookups.
TEST(TableKeywords, AreSortedForTheLookup) {
    struct Table { const TFKeyword* entries; uint16_t count; };
    for (Table t : {Table{tfTableKeywords, tfTableKeywordCount}, Table{tfColumnKeywords, tfColumnKeywordCount}}) {
        const TFKeyword* table = t.entries;
        uint16_t count = t.count;
        // Strictly less, ignoring case, so two names that differ only in case fail as well as
        // names out of order.
        for (uint16_t i = 1; i < count; ++i)
            EXPECT_LT(_wcsicmp(table[i - 1].name, table[i].name), 0) << zvshrUtf16ToUtf8(table[i].name);
        for (uint16_t i = 0; i < count; ++i)
            EXPECT_EQ(tfLookupKeyword(table[i].name, table, count), uint16_t(table[i].id));
    }
}

// Covers the derived column values: char(10) takes 11 units of width, one more than its length,
// and decimal(40) is held to 30 places while its width stays 16.
TEST(TableBlock, ColumnTypesGiveWidthAndPlaces) {
    Report r(u"table(column=(type=char(10) name=a dbname=\"t.a\" key=yes update=yes)\r\n"
             u" column=(type=decimal(40) name=b dbname=\"t.b\" updatewhereclause=no)\r\n"
             u" column=(type=decimal(2) name=c dbname=\"t.c\" key=yes)\r\n"
             u" column=(type=number name=d dbname=\"d\") column=(type=datetime name=e dbname=\"e\")\r\n"
             u" workcolumn=(type=ulong name=\"F\" dbname=\"f\") column=(type=blob name=g dbname=\"g\")\r\n"
             u" column=(compute=\"d * 2\" name=h))");
    ASSERT_NE(r.get(), nullptr) << r.error();
    const TFTableBlock* t = r.table();
    // Eight columns are written, and entry 0 is a reserved one, so the count is 9 and a column's
    // number is also its index.
    ASSERT_EQ(t->descriptorCount, 9);
    EXPECT_EQ(t->columns[0].type, TF_COL_RESERVED);
    EXPECT_EQ(t->columns[0].width, 26u);
    struct Expect { uint8_t type; uint32_t width; uint8_t places; };
    const Expect expect[] = {{TF_COL_CHAR, 11, 0}, {TF_COL_DECIMAL, 16, 30}, {TF_COL_DECIMAL, 16, 2}, {TF_COL_NUMBER, 8, 0},
                             {TF_COL_DATETIME, 12, 0}, {TF_COL_ULONG, 4, 0}, {TF_COL_BLOB, 0, 0}};
    // Only the first seven columns are in expect; the computed eighth is checked on its own below.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t->columns[i + 1].type, expect[i].type) << i;
        EXPECT_EQ(t->columns[i + 1].width, expect[i].width) << i;
        EXPECT_EQ(t->columns[i + 1].places, expect[i].places) << i;
        EXPECT_EQ(t->columns[i + 1].number, uint32_t(i + 1));
    }
    EXPECT_EQ(t->columns[8].type, TF_COL_NUMBER) << "a computed column takes its expression's type";
    // A workcolumn takes its place in the same numbering, and the quoted name keeps its upper
    // case.
    EXPECT_EQ(std::u16string(t->columns[6].name), u"F");
    EXPECT_EQ(t->columns[1].flags, TF_COLF_KEY | TF_COLF_UPDATE);
    EXPECT_EQ(t->columns[2].flags, TF_COLF_NO_UPDATEWHERE);
    // Keys are kept as column numbers in column order: a is 1 and c is 3, with b between them not
    // a key.
    ASSERT_EQ(t->keyCount, 2);
    EXPECT_EQ(t->keyColumns[0], 1);
    EXPECT_EQ(t->keyColumns[1], 3);
    EXPECT_EQ(t->computedCount, 1);
    EXPECT_EQ(t->blobCount, 1);
    EXPECT_EQ(t->sourceKind, TF_SOURCE_NONE);
}

TEST(TableBlock, RefusesBadSettings) {
    // Among the faults are a char without a length, an unknown type, a missing dbname or type, a
    // reference to an undeclared argument and a setting without a value. 4294967297 is 2^32 + 1,
    // so it would pass as a valid 1 if the number were cut to 32 bits before its range check.
    const char16_t* blocks[] = {
        u"table(column=(type=char name=a dbname=\"a\"))",
        u"table(column=(type=varchar(3) name=a dbname=\"a\"))",
        u"table(column=(type=long name=a))",
        u"table(column=(name=a dbname=\"a\"))",
        u"table(column=(type=long name=a dbname=\"a\" width=3))",
        u"table(updatewhere=3)",
        u"table(updatewhere=4294967297)",
        u"table(columns=\"a\")",
        u"table(delete.type=ws)",
        u"table(data.storage=tape)",
        u"table(retrieve=\"select :q from t\")",
        u"table(arguments=((\"x\", text)) retrieve=\"select 1\")",
        u"table(retrieve)",
    };
    for (const char16_t* block : blocks) {
        Report r(block);
        EXPECT_EQ(r.get(), nullptr) << zvshrUtf16ToUtf8(block);
    }
    // The methods array has a fixed order of delete, insert, update, whatever the order in the
    // text. Type words are accepted here as sp, SQL and WS, while ws was refused above.
    Report sp(u"table(delete.type=sp insert.type=SQL update.type=WS)");
    ASSERT_NE(sp.get(), nullptr) << sp.error();
    EXPECT_EQ(sp.table()->methods[0]->type, TF_METHOD_SP);
    EXPECT_EQ(sp.table()->methods[1]->type, TF_METHOD_SQL);
    EXPECT_EQ(sp.table()->methods[2]->type, TF_METHOD_WS);
}

// Of the three colons in the select, only :x is a reference: ':y' is inside a string and :z inside
// a comment.
TEST(TableBlock, FindsOnlyRealArgumentReferences) {
    Report r(u"table(column=(type=long name=a dbname=\"a\")\r\n"
             u" retrieve=\"select a from t where a=:x and b=':y' /* :z */\"\r\n"
             u" arguments=((\"x\", number) (\"unused\", stringlist, \"txt\")))");
    ASSERT_NE(r.get(), nullptr) << r.error();
    const TFTableBlock* t = r.table();
    EXPECT_EQ(t->sourceKind, TF_SOURCE_SELECT);
    ASSERT_EQ(t->argumentRefCount, 1);
    EXPECT_EQ(std::u16string(t->argumentRefs[0].name), u":x");
    // This is an index into arguments and starts at 0, unlike column numbers, which start at 1.
    EXPECT_EQ(t->argumentRefs[0].argument, 0);
    // The stored text carries the mark \x01 where a reference stood, and the name is held apart in
    // argumentRefs.
    EXPECT_EQ(std::u16string(t->sourceText), u"select a from t where a=\x01 and b=':y' /* :z */");
    ASSERT_EQ(t->argumentCount, 2);
    // stringlist is split into the element type and a list flag, not given a type of its own.
    EXPECT_EQ(t->arguments[1].type, TF_ARG_STRING);
    EXPECT_EQ(t->arguments[1].isList, 1);
    EXPECT_EQ(std::u16string(t->arguments[1].text), u"txt");
}

TEST(ArgumentRefs, SkipCommentsIdentifiersAndCasts) {
    struct Case { const char16_t* text; bool structured; const char16_t* scanned; int refs; };
    // A double colon is a cast, a line comment ends at the newline so :X1_$ after it counts, and a
    // doubled quote does not end a string. A digit cannot start a name, and a colon alone is plain
    // text. With structured set, references inside double quotes count too, so "col:x" gives one.
    const Case cases[] = {
        {u"select a::text from t", false, u"select a::text from t", 0},
        {u"select \"a:b\" -- :c\nfrom t where x = :X1_$", false, u"select \"a:b\" -- :c\nfrom t where x = \x01", 1},
        {u"select 'it''s :no', :yes", false, u"select 'it''s :no', \x01", 1},
        {u"ZVSELECT(\"col:x\" = :arg)", true, u"ZVSELECT(\"col\x01\" = \x01)", 2},
        {u"a = :1 or :", false, u"a = :1 or :", 0},
    };
    for (const Case& c : cases) {
        TFArgumentScan scan = tfScanArgumentRefs(c.text, c.structured);
        EXPECT_EQ(scan.text, c.scanned) << zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(int(scan.names.size()), c.refs) << zvshrUtf16ToUtf8(c.text);
    }
    TFArgumentScan scan = tfScanArgumentRefs(u"x=:a and y=:bb", false);
    // These pointers borrow from scan.names, so scan must stay alive and unchanged until the
    // restore. The names go back by position: the first mark becomes :a, the second :bb.
    const char16_t* names[] = {scan.names[0].c_str(), scan.names[1].c_str()};
    EXPECT_EQ(tfRestoreArgumentRefs(scan.text.c_str(), names, 2), u"x=:a and y=:bb");
}

// The block mixes values that are easy to lose in writing: tabs and slashes in a value list, an
// escaped quote, an argument reference and update settings.
TEST(TableBlock, WrittenTextReadsBackUnchanged) {
    const std::u16string block =
        u"table(column=(type=char(10) name=a dbname=\"t.a\" key=yes values=\"One\t1/Two\t2/\" initial=\"x~\"y\")\r\n"
        u" column=(type=decimal(2) name=b dbname=\"t.b\" validation=\"b > 0\" validationmsg=\"positive\")\r\n"
        u" column=(type=timestamp name=c dbname=\"c\" identity=yes binaryhex=yes criteria.dialog=yes)\r\n"
        u" retrieve=\"select a, b from t where a = :k\"\r\n"
        u" update=\"t\" updatewhere=2 updatekeyinplace=yes delete.type=SQL insert.type=sp insert.method=\"ins\"\r\n"
        u" arguments=((\"k\", string)) sort=\"a A, b D\" filter=\"b > 1\" retrieve.asneeded=yes data.storage=disk"
        u" language=\"en\")";
    Report first(block);
    ASSERT_NE(first.get(), nullptr) << first.error();
    std::u16string text = written(first);
    Report second(text);
    ASSERT_NE(second.get(), nullptr) << second.error() << "\n" << zvshrUtf16ToUtf8(text);
    // Compared with the first writing, since the source block differs from it in spelling and
    // layout.
    EXPECT_EQ(written(second), text);
    // The declared length is written, not the stored width of 11; reading back a written 11 would
    // make the column grow on each trip.
    EXPECT_NE(text.find(u"type=char(10) "), std::u16string::npos);
    // The type is written under a longer attribute name than the delete.type that was read, and
    // the reader must accept both.
    EXPECT_NE(text.find(u"delete.method.type = SQL"), std::u16string::npos);
    // The mark in the stored source text has to be turned back into :k before writing.
    EXPECT_NE(text.find(u"retrieve=\"select a, b from t where a = :k\""), std::u16string::npos);
    EXPECT_EQ(second.table()->methods[1]->type, TF_METHOD_SP);
    EXPECT_EQ(second.table()->tableFlags, TF_TABLE_UPDATE_KEY_IN_PLACE | TF_TABLE_RETRIEVE_AS_NEEDED);
}

TEST(TableBlock, MethodArgumentsAndWebServicesReadBack) {
    // Both column( and column=( are accepted, with or without a comma between arguments. The
    // compute argument names total, which the block does not define, and the block still compiles.
    const std::u16string block =
        u"table(column=(type=long name=id dbname=\"t.id\" key=yes) column=(type=char(9) name=nm dbname=\"t.nm\")\r\n"
        u" webservice=(wsdl=\"http://h/s?wsdl\" namespace=\"ns\" classname=\"Svc\" method=\"Get\" resultsetparm=2)\r\n"
        u" update.type=SP update.method=\"upd_t\"\r\n"
        u" update.arguments=((\"p_id\", column(\"t.id\", orig, in)) (\"p_nm\", column=(\"nm\", new, inout)),"
        u" (\"p_c\", compute(\"total\")) (\"p_e\", expression(\"id * 2\")) (\"p_u\", unused))\r\n"
        u" delete.type=WS delete.webservice=(namespace=\"ns\" method=\"Del\"))";
    Report first(block);
    ASSERT_NE(first.get(), nullptr) << first.error();
    const TFTableBlock* t = first.table();
    EXPECT_EQ(t->sourceKind, TF_SOURCE_WEBSERVICE);
    ASSERT_NE(t->webService, nullptr);
    EXPECT_EQ(t->webService->resultSetParm, 2);
    const TFUpdateMethod* update = t->methods[2];
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(update->argCount, 5);
    // t.id is the dbname of the column named id, while nm below is a plain name; both end as
    // column numbers.
    EXPECT_EQ(update->args[0].column, 1) << "resolved by database name";
    EXPECT_EQ(update->args[0].version, TF_MARG_ORIGINAL);
    EXPECT_EQ(update->args[1].column, 2) << "resolved by name";
    EXPECT_EQ(update->args[1].mode, TF_MARG_INOUT);
    EXPECT_EQ(update->args[2].kind, TF_MARG_COMPUTE);
    EXPECT_EQ(update->args[3].kind, TF_MARG_EXPRESSION);
    // The expression is compiled along with the block, not just kept as text.
    EXPECT_TRUE(tfAttrHasExpr(update->args[3].expr));
    EXPECT_EQ(update->args[4].kind, TF_MARG_UNUSED);
    ASSERT_NE(t->methods[0], nullptr);
    // The delete method holds a web service of its own, apart from the one the table retrieves
    // from.
    EXPECT_EQ(std::u16string(t->methods[0]->webService->method), u"Del");

    std::u16string text = written(first);
    Report second(text);
    ASSERT_NE(second.get(), nullptr) << second.error() << "\n" << zvshrUtf16ToUtf8(text);
    EXPECT_EQ(written(second), text);
    // These are refused for unknown words: old as a value version, nothing as an argument kind and
    // colour as a web service setting.
    for (const char16_t* bad : {u"table(update.arguments=((\"a\", column(\"x\", old, in))))",
                                u"table(update.arguments=((\"a\", nothing)))",
                                u"table(webservice=(colour=\"red\"))"}) {
        Report r(bad);
        EXPECT_EQ(r.get(), nullptr) << zvshrUtf16ToUtf8(bad);
    }
}

} // namespace
