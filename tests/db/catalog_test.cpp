// The catalogue of extended attributes on both back ends: an empty catalogue without
// its tables, entries found by their exact keys only (values bound, never spliced),
// and a PostgreSQL transaction that a lookup in an absent catalogue leaves usable.
#include <gtest/gtest.h>

#include "host/db/catalog.h"
#include "host/db/dbi.h"
#include "tests/db/catalog_tables.h"
#include "tests/db/db_backends.h"

namespace {

// Each test starts on a fresh connection to a database without catalogue tables; a test that needs
// them makes them itself through zvtCreateCatalogTables.
template <class B>
class Catalog : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        // Tables left by an interrupted run would otherwise give the first test a catalogue where
        // it expects none.
        zvtDropCatalogTables(t);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp ended early, so t can still be null here. The
        // tables must be dropped before the statement is freed, because the drop runs through it.
        if (t) {
            zvtDropCatalogTables(t);
            zvshrDbiFreeStatement(t);
        }
        B::cleanUp();
    }
    ZVDbiTransaction* t = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Every test below is instantiated once per back end, so a statement in a test body has to be
// valid SQL for both.
TYPED_TEST_SUITE(Catalog, Backends);

TYPED_TEST(Catalog, WithoutItsTablesTheCatalogueIsEmptyAndTheTransactionGoesOn) {
    // The fixture is a template, so its member is reached through this; the local name keeps the
    // calls below short.
    ZVDbiTransaction* t = this->t;
    // The probe table is made in the still open transaction and not committed before the lookups.
    // On PostgreSQL one failed statement would abort that transaction, and the insert further down
    // would be refused.
    ASSERT_EQ(zvtExec(t, "CREATE TABLE cat_probe (id INTEGER)"), 0) << zvtError(t);
    ZVCatalogTable table;
    ZVCatalogColumn column;
    ZVCatalogEditStyle style;
    ZVCatalogRule rule;
    // The text starts out filled, so the check below shows that a lookup without a result empties
    // it instead of leaving the old content.
    std::u16string text = u"left";
    // The lookups answer 0 for no entry and 1 for an entry found, so an absent table gives the
    // same answer as a key without a row.
    EXPECT_EQ(zvshrCatalogTableEntry(t, u"emp", u"", &table), 0) << zvtError(t);
    EXPECT_EQ(zvshrCatalogColumnEntry(t, u"emp", u"", u"id", &column), 0) << zvtError(t);
    EXPECT_EQ(zvshrCatalogEditStyle(t, u"upper", &style), 0) << zvtError(t);
    EXPECT_EQ(zvshrCatalogRuleEntry(t, u"positive", &rule), 0) << zvtError(t);
    EXPECT_EQ(zvshrCatalogText(t, u"emp", u"", u"id", ZVCatalogTextKind::Heading, text), 0);
    EXPECT_EQ(text, u"");
    EXPECT_EQ(t->errorCode, 0);
    // The lookups failed no statement, so the open transaction still takes changes.
    ASSERT_EQ(zvtExec(t, "INSERT INTO cat_probe VALUES (1)"), 0) << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
    // The row is counted after the commit, which shows that both the table and the insert outlived
    // the lookups.
    EXPECT_EQ(zvtRows(t, "SELECT count(*) FROM cat_probe"), (std::vector<std::vector<std::string>>{{"1"}}));
    zvtExec(t, "DROP TABLE cat_probe");
    zvshrDbiCommit(t);
}

TYPED_TEST(Catalog, EntriesAreFoundByTheirExactKeys) {
    ZVDbiTransaction* t = this->t;
    zvtCreateCatalogTables(t);
    // The label font, and the columns of the other fonts that are not named here, stay null; the
    // checks below use them to show what a null becomes.
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_tables (table_name, table_owner, heading_font_height, "
                         "heading_font_weight, heading_font_italic, heading_font_face, data_font_height, comment) "
                         "VALUES ('emp', '', -12, 700, 1, 'Serif \"x\"', 8, 'staff')"),
              0)
        << zvtError(t);
    // Both rows have the same table and column name and differ in the owner, so a lookup that
    // ignored the owner could return the wrong one. The second row also carries nulls and a
    // justify of 7. The \n is a real line break inside the stored heading.
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_columns (table_name, table_owner, column_name, heading, "
                         "heading_justify, label, justify, display_width, display_height, case_conversion, bitmap, "
                         "display_format, edit_style, validation_rule, initial_value, comment) VALUES "
                         "('emp', '', 'amt', 'Net\namount', 2, 'Amount:', 1, 12, 20, 1, 0, '#,##0.00', 'upper', "
                         "'positive', '0', 'in \"cents\")'), "
                         "('emp', 'other', 'amt', 'Elsewhere', NULL, NULL, 7, 0, 0, 0, 1, NULL, NULL, NULL, NULL, NULL)"),
              0)
        << zvtError(t);
    // The flags 2684354561 are 0xA0000001, above the largest signed 32-bit number 2147483647,
    // which is why the column is a BIGINT. The code table holds a real tab.
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_edit_styles (name, kind_flags, code_table, mask, "
                         "focus_rectangle, limit_value, accelerator, ink_flags) "
                         "VALUES ('upper', 2684354561, 'A\tB/', '###', 1, 30, 'u', 5)"),
              0)
        << zvtError(t);
    // The doubled quotes are SQL's way to write one quote, so the stored message reads Must be
    // 'positive'.
    ASSERT_EQ(zvtExec(t, "INSERT INTO tabulaform_catalog_rules (name, expression, message) "
                         "VALUES ('positive', '@amt > 0', 'Must be ''positive''')"),
              0)
        << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0);

    ZVCatalogTable table;
    // The owner is passed as null here and still finds the row stored with an empty owner; the
    // column lookups below pass an empty text for the same owner.
    ASSERT_EQ(zvshrCatalogTableEntry(t, u"emp", nullptr, &table), 1) << zvtError(t);
    EXPECT_EQ(table.headingFont.height, -12);
    EXPECT_EQ(table.headingFont.weight, 700);
    EXPECT_TRUE(table.headingFont.italic);
    EXPECT_EQ(table.headingFont.face, u"Serif \"x\"");
    // No label font column was set, so a null height reads as 0.
    EXPECT_EQ(table.labelFont.height, 0);
    EXPECT_EQ(table.labelFont.weight, 400);   // a null weight is the normal one
    EXPECT_EQ(table.dataFont.height, 8);
    EXPECT_EQ(table.comment, u"staff");

    ZVCatalogColumn own, other;
    ASSERT_EQ(zvshrCatalogColumnEntry(t, u"emp", u"", u"amt", &own), 1) << zvtError(t);
    EXPECT_TRUE(own.hasHeading && own.hasLabel && own.hasComment && own.hasInitial);
    EXPECT_EQ(own.headingJustify, ZV_CATALOG_CENTER);
    EXPECT_EQ(own.justify, ZV_CATALOG_RIGHT);
    // label_justify was left out of the insert, so a null justification reads as ZV_CATALOG_NONE,
    // the same as the out-of-range 7 in the other row.
    EXPECT_EQ(own.labelJustify, ZV_CATALOG_NONE);
    EXPECT_EQ(own.displayWidth, 12);
    EXPECT_EQ(own.displayHeight, 20);
    EXPECT_EQ(own.caseConversion, 1);
    EXPECT_EQ(own.format, u"#,##0.00");
    EXPECT_EQ(own.editStyle, u"upper");
    EXPECT_EQ(own.rule, u"positive");
    EXPECT_EQ(own.initial, u"0");
    ASSERT_EQ(zvshrCatalogColumnEntry(t, u"emp", u"other", u"amt", &other), 1) << zvtError(t);
    EXPECT_EQ(other.justify, ZV_CATALOG_NONE);   // 7 is no justification
    EXPECT_TRUE(other.bitmap);
    // The flags tell a null column from a stored text: the first row has an initial value and a
    // label, this one has null in both.
    EXPECT_FALSE(other.hasInitial || other.hasLabel);

    std::u16string text;
    // The same row is read three times through zvshrCatalogText, and the kind alone picks the
    // column that comes back. The one text variable is reused, so each call must replace what the
    // previous one left.
    struct TextCase {
        ZVCatalogTextKind kind;
        std::u16string expected;
    } texts[] = {{ZVCatalogTextKind::Heading, u"Net\namount"},
                 {ZVCatalogTextKind::Label, u"Amount:"},
                 {ZVCatalogTextKind::Comment, u"in \"cents\")"}};
    for (const TextCase& c : texts) {
        ASSERT_EQ(zvshrCatalogText(t, u"emp", u"", u"amt", c.kind, text), 1) << zvtError(t);
        EXPECT_EQ(text, c.expected);
    }

    ZVCatalogEditStyle style;
    ASSERT_EQ(zvshrCatalogEditStyle(t, u"upper", &style), 1) << zvtError(t);
    // The value must come back unsigned and whole; with the top bit set, a signed 32-bit reading
    // would turn negative.
    EXPECT_EQ(style.kindFlags, 0xA0000001u);
    EXPECT_EQ(style.codeTable, u"A\tB/");
    EXPECT_EQ(style.mask, u"###");
    EXPECT_EQ(style.focusRectangle, 1);
    EXPECT_EQ(style.limit, 30);
    EXPECT_EQ(style.accelerator, u'u');
    EXPECT_EQ(style.inkFlags, 5);
    ZVCatalogRule rule;
    ASSERT_EQ(zvshrCatalogRuleEntry(t, u"positive", &rule), 1) << zvtError(t);
    EXPECT_EQ(rule.expression, u"@amt > 0");
    EXPECT_EQ(rule.message, u"Must be 'positive'");

    // Keys match exactly, as bound values: no case folding, no pattern, no SQL.
    struct Miss {
        // The first five cases change one part of the stored key emp, '', amt: the case of the
        // table, the case of the column, the owner, a pattern that LIKE would match, and a table
        // name that would match every row if it were spliced into the SQL. The last does the same
        // to the column.
        const char16_t *table, *owner, *column;
    } misses[] = {{u"EMP", u"", u"amt"},          {u"emp", u"", u"AMT"},
                  {u"emp", u"nobody", u"amt"},    {u"emp", u"", u"am%"},
                  {u"emp' OR '1'='1", u"", u"amt"}, {u"emp", u"", u"amt' OR '1'='1"}};
    for (const Miss& m : misses) {
        ZVCatalogColumn none;
        EXPECT_EQ(zvshrCatalogColumnEntry(t, m.table, m.owner, m.column, &none), 0) << zvtError(t);
    }
    // The style and rule lookups get the same treatment, one with SQL in the name and one with a
    // different case.
    EXPECT_EQ(zvshrCatalogEditStyle(t, u"upper' OR '1'='1", &style), 0) << zvtError(t);
    EXPECT_EQ(zvshrCatalogRuleEntry(t, u"Positive", &rule), 0) << zvtError(t);
}

}  // namespace
