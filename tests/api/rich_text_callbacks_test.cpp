// The rich-text run-time callbacks that the report itself answers: computed table
// columns, the chain of column objects, rows inserted and deleted, the retrieve as
// needed, event argument words, units, margins and the print-preview flag.
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "tests/api/api_fixture.h"
#include "tf_rich_text.h"

namespace apitest {
namespace {

// Two tests call the rich-text callbacks through the semantic function table, as a rich-text
// control would. The first builds one small report of two rows and uses it from start to end, so
// each block depends on the state the one before it left. Most callbacks return 1 and write their
// finding through the last pointer, which is why both values are checked. The second test compares
// the table's slots with the global functions of the same names.
class RichTextCallbacks : public ApiTest {};

TEST_F(RichTextCallbacks, TheReportAnswersWhatTheControlAsks) {
    TFReportRecord* ds = dataStore(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") column=(type=long name=twice compute=\"id * 2\")\r\n"
        u" column=(type=char(9) name=name dbname=\"name\" initial=\"who\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=id_obj)\r\n"
        u"column(band=detail id=3 x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=32766 name=name_obj)\r\n"
        u"data(1, \"Ann\", 2, \"Bob\")\r\n");
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    int32_t r = -1;
    // Column 2 has the compute expression, so it alone gives 1. Column 9 lies past the three
    // defined columns and still answers 1 with a result of 0: an unknown number reads as not
    // computed, not as an error.
    for (const auto& [column, computed] : {std::pair{1, 0}, {2, 1}, {3, 0}, {9, 0}}) {
        EXPECT_EQ(t->tfrte_check_tblcol_compute(semantic, ds, column, &r), 1);
        EXPECT_EQ(r, computed) << column;
    }
    intptr_t text = 0;
    EXPECT_EQ(t->tfrte_get_initial_value(semantic, ds, 3, &text), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"who");

    // The chain of column objects: names by id, tab order, the next object.
    TFObjectRecord* first = tfFindLayoutObject(ds, u"id_obj");
    ASSERT_TRUE(first);
    EXPECT_EQ(t->tfrte_column_name(semantic, first, 3, &text), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"name_obj");
    // Column 2 has no object in the layout. The text still holds the pointer to name_obj from the
    // call before, so the 0 shows that the callback clears it.
    EXPECT_EQ(t->tfrte_column_name(semantic, first, 2, &text), 1);
    EXPECT_EQ(text, 0);
    // The objects differ in tab sequence: id_obj has 10 and can be updated, name_obj has 32766 and
    // cannot.
    EXPECT_EQ(t->tfrte_column_updateable(semantic, first, 1, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t->tfrte_column_updateable(semantic, first, 3, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->tfrte_check_gobcol_update(semantic, first->next, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->tfrte_next_column(semantic, first, &text), 1);
    EXPECT_EQ(reinterpret_cast<TFObjectRecord*>(text), first->next);

    // Rows.
    EXPECT_EQ(t->tfrte_insert_row(semantic, ds, 1, &r), 1);
    EXPECT_EQ(r, 1);
    int32_t rows = 0;
    t->RowCount(semantic, ds, &rows);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(t->tfrte_delete_row(semantic, ds, 1, &r), 1);
    EXPECT_EQ(r, 1);
    t->RowCount(semantic, ds, &rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(t->tfrte_retrieve_as_required(semantic, ds, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->tfrte_retrieve_pending(semantic, ds, &r), 1);
    EXPECT_EQ(r, 0);

    // Words of the record.
    EXPECT_EQ(t->tfrte_set_notifyarg(semantic, ds, 3, 0xABC, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(ds->eventArgs[3], 0xABCu);
    // Index 8 is refused through the result alone; the return value stays 1.
    EXPECT_EQ(t->tfrte_set_notifyarg(semantic, ds, 8, 1, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->tfrte_set_units(semantic, ds, 1000), 1);
    EXPECT_EQ(ds->units, 2);
    EXPECT_EQ(t->tfrte_set_units(semantic, ds, 1), 1);
    EXPECT_EQ(ds->units, 3);
    const int32_t margins[4] = {10, 20, 30, 40};
    EXPECT_EQ(t->tfrte_print_info_set_margins(semantic, ds, margins), 1);
    EXPECT_EQ(ds->printMargins[3], 40);
    EXPECT_EQ(t->tfrte_print_preview_set(semantic, ds, 1), 1);
    EXPECT_TRUE(ds->state1 & TF_STATE1_PRINT_PREVIEW);
    EXPECT_EQ(t->tfrte_print_preview_set(semantic, ds, 0), 1);
    EXPECT_FALSE(ds->state1 & TF_STATE1_PRINT_PREVIEW);
}

TEST_F(RichTextCallbacks, TheSlotsAreTheExportedFunctions) {
    const IZV_TF_SemanticFunctionTable* t = semantic->table;
// The slot number only labels a failure. The result type and parameters of each entry go unused,
// and the table member must carry the same name as the global function.
#define TF_SAME_FUNCTION(slot, name, result, parameters) EXPECT_EQ(t->name, &::name) << slot;
    TF_RICH_TEXT_SLOTS(TF_SAME_FUNCTION)
#undef TF_SAME_FUNCTION
}

}  // namespace
}  // namespace apitest
