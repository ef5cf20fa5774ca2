// The catalogue tables of the tests, in the layout host/README.md gives.
#include "tests/db/catalog_tables.h"

#include <gtest/gtest.h>

#include "tests/db/db_backends.h"

namespace {

// The text ends in a comma and a space, so another column definition must follow it in the
// statement. With "label_font_" it starts "label_font_height INTEGER, label_font_weight INTEGER,
// ".
std::string fontColumns(const std::string& prefix) {
    return prefix + "height INTEGER, " + prefix + "weight INTEGER, " + prefix + "italic INTEGER, " + prefix +
           "underline INTEGER, " + prefix + "strikeout INTEGER, " + prefix + "charset INTEGER, " + prefix +
           "pitch_family INTEGER, " + prefix + "face VARCHAR(64), ";
}

}  // namespace

void zvtCreateCatalogTables(ZVDbiTransaction* t) {
    // One statement per element. The first is joined at run time because its three font groups
    // come from fontColumns; its comment column stands last and so closes the list after the
    // trailing comma of the data font.
    const std::string tables[] = {
        "CREATE TABLE tabulaform_catalog_tables (table_name VARCHAR(128), table_owner VARCHAR(128), " +
            fontColumns("heading_font_") + fontColumns("label_font_") + fontColumns("data_font_") +
            "comment VARCHAR(254))",
        "CREATE TABLE tabulaform_catalog_columns (table_name VARCHAR(128), table_owner VARCHAR(128), "
        "column_name VARCHAR(128), heading VARCHAR(254), heading_justify INTEGER, label VARCHAR(254), "
        "label_justify INTEGER, justify INTEGER, display_width INTEGER, display_height INTEGER, "
        "case_conversion INTEGER, bitmap INTEGER, display_format VARCHAR(254), edit_style VARCHAR(64), "
        "validation_rule VARCHAR(64), initial_value VARCHAR(254), comment VARCHAR(254))",
        "CREATE TABLE tabulaform_catalog_edit_styles (name VARCHAR(64), kind_flags BIGINT, code_table VARCHAR(254), "
        "child_report VARCHAR(64), display_column VARCHAR(64), data_column VARCHAR(64), spin_range VARCHAR(64), "
        "mask VARCHAR(64), focus_rectangle INTEGER, percent_width INTEGER, lines INTEGER, limit_value INTEGER, "
        "accelerator VARCHAR(1), ink_color BIGINT, ink_height BIGINT, ink_width BIGINT, pen_tip INTEGER, "
        "transparency INTEGER, raster_operation INTEGER, ink_flags INTEGER, factoid VARCHAR(64), "
        "recognition_timer BIGINT, ink_mode INTEGER, ink_edit_flags INTEGER)",
        "CREATE TABLE tabulaform_catalog_rules (name VARCHAR(64), expression VARCHAR(254), message VARCHAR(254))"};
    // There is no IF NOT EXISTS, so a table left from before fails here; callers drop the tables
    // first. A failed assertion returns from this function alone, before the commit, and the
    // calling test goes on unless it checks for the failure.
    for (const std::string& sql : tables) ASSERT_EQ(zvtExec(t, sql), 0) << zvtError(t);
    ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
}

void zvtDropCatalogTables(ZVDbiTransaction* t) {
    // IF EXISTS lets this run before the tables were ever made, or after only some of them were.
    // The results are not looked at.
    for (const char* name : {"tabulaform_catalog_tables", "tabulaform_catalog_columns",
                             "tabulaform_catalog_edit_styles", "tabulaform_catalog_rules"})
        zvtExec(t, std::string("DROP TABLE IF EXISTS ") + name);
    zvshrDbiCommit(t);
}
