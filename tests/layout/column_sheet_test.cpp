// The column sheet of a grid report: columns placed side by side with their x and
// width written back into the definition, header texts stacked over their columns,
// a column hidden by a constant hiding its header, trailing hidden columns, moves
// (lines carried at both ends), stacks following objects a Modify creates or
// destroys, and the sort that puts hidden columns last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/text_buffer.h"
#include "definition/request_engine.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/layout/object_bounds.h"
#include "tf_grid.h"
#include "tests/describe/report_requests.h"
#include "tests/layout/layout_fixture.h"

namespace {

using describetest::describe;
using layouttest::keys;
using layouttest::Report;

std::u16string column(int id, const char16_t* name, int x, int width, const char16_t* extra = u"") {
    return u"column(band=detail id=" + zvshrUtf8ToUtf16(std::to_string(id)) + u" x=\"" +
           zvshrUtf8ToUtf16(std::to_string(x)) + u"\" y=\"0\" height=\"15\" width=\"" +
           zvshrUtf8ToUtf16(std::to_string(width)) + u"\" name=" + name + u" " + extra + u")\r\n";
}

std::u16string headerText(const char16_t* name, int x, int width, const char16_t* extra = u"") {
    return u"text(band=header x=\"" + zvshrUtf8ToUtf16(std::to_string(x)) + u"\" y=\"0\" height=\"15\" width=\"" +
           zvshrUtf8ToUtf16(std::to_string(width)) + u"\" text=\"h\" name=" + name + u" " + extra + u")\r\n";
}

const std::u16string kTable3 =
    u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
    u" column=(type=long name=c dbname=\"t.c\"))\r\n";

// A grid report over three columns; the fixture's own table is replaced. The objects
// may bring group and tree blocks; processing 9 makes it a grid tree.
class GridReport {
public:
    explicit GridReport(const std::u16string& objects, int processing = 1) {
        std::u16string text = u"release 11;\r\ntabulaform(units=1 processing=" +
                              zvshrUtf8ToUtf16(std::to_string(processing)) +
                              u")\r\nheader(height=20)\r\ndetail(height=20)\r\n" + kTable3 + objects;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (!record_) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        created_ = tfCreateControl(object) == 1;
    }
    ~GridReport() {
        if (record_) DS_Destroy(record_);
    }
    bool ok() const { return record_ && created_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* get() const { return record_; }
    TFReportRecord* operator->() const { return record_; }
    TFSpreadSheet* sheet() const { return record_->spreadSheet; }
    TFObjectRecord* object(const char16_t* name) const { return tfFindLayoutObject(record_, name); }
    int32_t x(const char16_t* name) const { return tfSheetColumnX(record_, object(name)); }
    std::string syntax() const {
        TFTextBuffer out{record_->heap, 0, nullptr, 0, 0};
        record_->reportObject->WriteSyntax(out);
        std::string text = zvshrUtf16ToUtf8(std::u16string(out.text ? out.text : u"", out.length));
        zvshrPoolFree(record_->heap, out.text);
        return text;
    }

private:
    TFReportRecord* record_ = nullptr;
    bool created_ = false;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

TEST(ColumnSheet, ColumnsArePlacedSideBySideAndWrittenBack) {
    GridReport r(column(2, u"b", 100, 80) + column(1, u"a", 10, 50) + column(3, u"c", 300, 30, u"") +
                 headerText(u"b_t", 95, 80));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NE(r.sheet(), nullptr);
    EXPECT_EQ(r.sheet()->count, 3);
    EXPECT_EQ(r.sheet()->LastColumn(), 2);
    EXPECT_EQ(r.x(u"a"), 2);
    EXPECT_EQ(r.x(u"b"), 54);
    EXPECT_EQ(r.x(u"c"), 136);
    EXPECT_EQ(r.x(u"b_t"), 54) << "the header text follows its column";
    const std::string text = r.syntax();
    EXPECT_NE(text.find("x=\"2\" y=\"0\" height=\"15\" width=\"50\""), std::string::npos) << text;
    EXPECT_NE(text.find("x=\"136\""), std::string::npos) << text;
}

TEST(ColumnSheet, AnExpressionTailIsKeptWhenTheXIsWritten) {
    GridReport r(u"column(band=detail id=1 x=\"10~tif(getrow() > 1, 10, 20)\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    TFObjectBounds b;
    ASSERT_TRUE(tfObjectBounds(r.object(u"a"), &b));
    EXPECT_EQ(std::u16string(b.x->text), u"2\tif(getrow() > 1, 10, 20)");
}

TEST(ColumnSheet, MovingAColumnRightAfterItselfChangesNothing) {
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30));
    ASSERT_TRUE(r.ok()) << r.error();
    TFSpreadSheet* sheet = r.sheet();
    sheet->pickedColumn = 1;
    sheet->targetPosition = 2;
    EXPECT_EQ(sheet->MoveColumn(), 0);
    sheet->targetPosition = 1;
    EXPECT_EQ(sheet->MoveColumn(), 0);
    sheet->pickedColumn = 0;
    sheet->targetPosition = 3;
    EXPECT_EQ(sheet->MoveColumn(), 1);
    EXPECT_EQ(r.x(u"b"), 2);
    EXPECT_EQ(r.x(u"c"), 84);
    EXPECT_EQ(r.x(u"a"), 116);
}

// A header band's objects follow their columns in the band's list: the object at the
// moved column's place goes to the target's place, or to the end for a target past the
// columns or past a shorter list (header[2] has objects over a and b only). Describe
// lists them in that order, the definition writes them so, and the definition read
// back keeps the moved columns where they went.
TEST(ColumnSheet, AMoveTakesTheHeaderObjectsAtItsPlaceAlong) {
    const struct {
        int16_t picked, target;
        const char* objects;   // the header bands' objects in Describe's order
        const char* sheet;     // the columns in sheet order after the move
    } cases[] = {
        {0, 3, "b_t c_t a_t y_t x_t", "b c a"},
        {2, 0, "c_t a_t b_t x_t y_t", "c a b"},
        {0, 2, "b_t a_t c_t y_t x_t", "b a c"},
        {1, 0, "b_t a_t c_t y_t x_t", "b a c"},
    };
    const std::u16string objects =
        u"header[2](height=20)\r\n" + column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30) +
        headerText(u"a_t", 10, 50) + headerText(u"b_t", 100, 80) + headerText(u"c_t", 300, 30) +
        u"text(band=header[2] x=\"10\" y=\"0\" height=\"15\" width=\"50\" text=\"x\" name=x_t)\r\n"
        u"text(band=header[2] x=\"100\" y=\"0\" height=\"15\" width=\"80\" text=\"y\" name=y_t)\r\n";
    auto headerObjects = [](TFReportRecord* record) {
        const std::string listed = describe(record, u"tabulaform.objects");
        std::string names;
        for (size_t at = 0; at <= listed.size();) {
            const size_t tab = std::min(listed.find('\t', at), listed.size());
            const std::string name = listed.substr(at, tab - at);
            if (name.size() > 2 && name.compare(name.size() - 2, 2, "_t") == 0) names += (names.empty() ? "" : " ") + name;
            at = tab + 1;
        }
        return names;
    };
    auto sheetOrder = [](TFReportRecord* record) {
        std::string names;
        for (uint16_t i = 0; i < record->spreadSheet->count; ++i)
            names += (i ? " " : "") + zvshrUtf16ToUtf8(record->spreadSheet->entries[i].column->name);
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.picked) + " to " + std::to_string(c.target));
        GridReport r(objects);
        ASSERT_TRUE(r.ok()) << r.error();
        ASSERT_EQ(headerObjects(r.get()), "a_t b_t c_t x_t y_t");
        r.sheet()->pickedColumn = c.picked;
        r.sheet()->targetPosition = c.target;
        ASSERT_EQ(r.sheet()->MoveColumn(), 1);
        EXPECT_EQ(headerObjects(r.get()), c.objects);
        EXPECT_EQ(sheetOrder(r.get()), c.sheet);

        const std::string written = r.syntax();
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* read = tfCompile(zvshrUtf8ToUtf16(written).c_str(), error, nullptr, 0);
        ASSERT_NE(read, nullptr) << zvshrUtf16ToUtf8(error);
        TFTabulaform* report = nullptr;
        tfReportObjectFromRecord(read, &report);
        ASSERT_EQ(tfCreateControl(report), 1);
        EXPECT_EQ(headerObjects(read), c.objects) << written;
        EXPECT_EQ(sheetOrder(read), c.sheet) << written;
        DS_Destroy(read);
    }
}

// The tab stops' names in tab order, with their tab sequences.
std::string tabOrder(const GridReport& r) {
    std::string order;
    const TFTableBlock* table = r->table;
    for (uint16_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* c = table->editObjects[i];
        if (c->tabSequence == 32766) continue;
        order += zvshrUtf16ToUtf8(c->header.name) + "=" + std::to_string(c->tabSequence) + " ";
    }
    return order;
}

TEST(ColumnSheet, TheTabOrderFollowsTheColumns) {
    GridReport r(column(1, u"a", 10, 50, u"tabsequence=30") + column(2, u"b", 100, 80, u"tabsequence=10") +
                 column(3, u"c", 300, 30, u"tabsequence=0"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tabOrder(r), "a=10 b=20 ");
    EXPECT_NE(r.syntax().find("tabsequence=20"), std::string::npos);
    // The current column object stays current when its place in the order changes.
    r->table->editCurrent = 1;
    r.sheet()->pickedColumn = 0;
    r.sheet()->targetPosition = 2;
    ASSERT_EQ(r.sheet()->MoveColumn(), 1);
    EXPECT_EQ(tabOrder(r), "b=10 a=20 ");
    EXPECT_EQ(r->table->editCurrent, 0) << "b is still current";
}

TEST(ColumnSheet, AColumnReadingRightToLeftKeepsTheTabOrderAsWritten) {
    GridReport r(column(1, u"a", 10, 50, u"tabsequence=30") +
                 column(2, u"b", 100, 80, u"tabsequence=10 righttoleft=1"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tabOrder(r), "b=10 a=30 ");
}

// A header line starting left of column b but centred over it stands in b, and a
// move of the columns carries both of its ends along.
TEST(ColumnSheet, ALineMovesWithItsColumnAtBothEnds) {
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30) +
                 u"line(band=header x1=\"95\" y1=\"5\" x2=\"185\" y2=\"5\" name=rule)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    TFSpreadSheet* sheet = r.sheet();
    ASSERT_EQ(r.x(u"b"), 54);
    sheet->pickedColumn = 0;
    sheet->targetPosition = 3;
    ASSERT_EQ(sheet->MoveColumn(), 1);
    ASSERT_EQ(r.x(u"b"), 2);
    TFObjectBoundSlots slots;
    ASSERT_TRUE(tfObjectBoundSlots(r.object(u"rule"), &slots));
    EXPECT_EQ((*slots.x)->constant.whole, 95 - 52);
    EXPECT_EQ((*slots.width)->constant.whole, 185 - 52);
    EXPECT_EQ(std::u16string((*slots.width)->text), u"133");
}

// Objects a Modify creates or destroys join or leave the stacks; a column move then
// carries what is there now.
TEST(ColumnSheet, TheStacksFollowObjectsThatComeAndGo) {
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30) +
                 headerText(u"a_t", 10, 50) + headerText(u"b_t", 100, 80));
    ASSERT_TRUE(r.ok()) << r.error();
    auto stacked = [&](int32_t entry) {
        std::vector<std::u16string> names;
        const TFSpreadSheetEntry& e = r.sheet()->entries[entry];
        for (uint16_t k = 0; k < e.stackCount; ++k) names.push_back(e.stack[k]->name ? e.stack[k]->name : u"");
        return names;
    };
    ASSERT_EQ(stacked(1), (std::vector<std::u16string>{u"b_t", u"b"}));
    ASSERT_EQ(tfModifyInternal(r->reportObject, u"destroy b_t"), nullptr);
    EXPECT_EQ(stacked(1), (std::vector<std::u16string>{u"b"}));
    ASSERT_EQ(tfModifyInternal(r->reportObject,
                               u"create text(band=header x=\"140\" y=\"0\" height=\"15\" width=\"30\" text=\"c\" name=c_t)"),
              nullptr);
    EXPECT_EQ(stacked(2), (std::vector<std::u16string>{u"c_t", u"c"}));
    EXPECT_EQ(r.x(u"c_t"), 140) << "nothing moves until the columns are laid out";
    TFSpreadSheet* sheet = r.sheet();
    sheet->pickedColumn = 2;
    sheet->targetPosition = 0;
    ASSERT_EQ(sheet->MoveColumn(), 1);
    EXPECT_EQ(r.x(u"c"), 2);
    EXPECT_EQ(r.x(u"c_t"), 2);
    EXPECT_EQ(r.x(u"a_t"), 34);
}

TEST(ColumnSheet, AHiddenColumnHidesItsHeaderAndTrailingHiddenColumnsCountLast) {
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 100, 80, u"visible=\"0\"") + column(3, u"c", 300, 30, u"visible=\"0\"") +
                 headerText(u"b_t", 100, 80));
    ASSERT_TRUE(r.ok()) << r.error();
    TFSpreadSheet* sheet = r.sheet();
    EXPECT_EQ(sheet->count, 3);
    EXPECT_EQ(sheet->LastColumn(), 0);
    const TFObjectRecord* header = r.object(u"b_t");
    ASSERT_NE(header->visible, nullptr);
    EXPECT_EQ(header->visible->constant.whole, 0);
    EXPECT_EQ(std::u16string(header->visible->text), u"1") << "the definition still says visible";
    EXPECT_EQ(describe(r.get(), u"b_t.visible"), "1") << "and Describe reads it";
    // Hidden columns are laid out after the shown one.
    EXPECT_EQ(r.x(u"a"), 2);
    EXPECT_GT(r.x(u"b"), 2);
}

// A Modify of a column's visibility builds the sheet again, the stacks carried over:
// the header text stacked above follows, hidden while its definition still says
// visible, and shown again with the column. The header over another column keeps the
// visibility it shared with it in the definition. The columns are laid out again, the
// shown ones side by side (a at 2, 50 wide; c, 30 wide) and the hidden one after them.
TEST(ColumnSheet, AModifyOfAColumnsVisibilityTakesItsStackAlong) {
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30) +
                 headerText(u"a_t", 10, 50, u"visible=\"1\"") + headerText(u"b_t", 100, 80, u"visible=\"1\""));
    ASSERT_TRUE(r.ok()) << r.error();
    auto shown = [&](const char16_t* name) { return r.object(name)->visible->constant.whole; };
    auto stackOf = [&](const char16_t* head) {
        std::vector<std::u16string> names;
        for (uint16_t i = 0; i < r.sheet()->count; ++i) {
            const TFSpreadSheetEntry& e = r.sheet()->entries[i];
            if (e.column != r.object(head)) continue;
            for (uint16_t k = 0; k < e.stackCount; ++k) names.push_back(e.stack[k]->name);
        }
        return names;
    };
    ASSERT_EQ(shown(u"b_t"), 1);

    ASSERT_EQ(tfModifyInternal(r->reportObject, u"b.visible=0"), nullptr);
    EXPECT_EQ(shown(u"b_t"), 0);
    EXPECT_EQ(describe(r.get(), u"b_t.visible"), "1");
    EXPECT_EQ(shown(u"a_t"), 1) << "a's header shared the definition's visibility";
    EXPECT_EQ(r.sheet()->LastColumn(), 1);
    EXPECT_EQ(r.sheet()->ColumnAt(2), r.object(u"b"));
    EXPECT_EQ(stackOf(u"b"), (std::vector<std::u16string>{u"b_t", u"b"}));
    // The shown columns close ranks; the hidden one and its header stand after them.
    EXPECT_EQ(r.x(u"c"), 54);
    EXPECT_EQ(r.x(u"b"), 86);
    EXPECT_EQ(r.x(u"b_t"), 86);

    // A header of a hidden column stays hidden whatever a Modify gives it.
    ASSERT_EQ(tfModifyInternal(r->reportObject, u"b_t.visible=1"), nullptr);
    EXPECT_EQ(shown(u"b_t"), 0);
    EXPECT_EQ(describe(r.get(), u"b_t.visible"), "1");

    ASSERT_EQ(tfModifyInternal(r->reportObject, u"b.visible=1"), nullptr);
    EXPECT_EQ(shown(u"b_t"), 1);
    EXPECT_EQ(r.sheet()->LastColumn(), 2);
    EXPECT_EQ(stackOf(u"b"), (std::vector<std::u16string>{u"b_t", u"b"}));
    // Shown again it stays last, where the hidden column stood.
    EXPECT_EQ(r.sheet()->ColumnAt(2), r.object(u"b"));
    EXPECT_EQ(r.x(u"b_t"), r.x(u"b"));
}

// In a grid tree the first column takes in the tree's indentation: its detail objects
// stand at the level after the group's (2 levels of 20 plus 32), a group header's at
// the group's level (32), a heading not indented; the next column follows the whole.
TEST(ColumnSheet, TheFirstColumnOfATreeIsIndentedByLevel) {
    const std::u16string text =
        u"release 11;\r\ntabulaform(units=1 processing=9)\r\nheader(height=20)\r\ndetail(height=20)\r\n" + kTable3 +
        u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\n"
        u"tree(type=1 indent=20 defaultexpandtolevel=1)\r\n" +
        column(1, u"a", 60, 50) + column(2, u"b", 130, 80) + headerText(u"a_t", 8, 102) +
        u"column(band=header.1 id=3 x=\"40\" y=\"0\" height=\"15\" width=\"70\" name=c)\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    TFTabulaform* report = nullptr;
    tfReportObjectFromRecord(record, &report);
    ASSERT_EQ(tfCreateControl(report), 1);
    const struct {
        const char16_t* name;
        int32_t x, width;
    } expected[] = {{u"a", 54, 50}, {u"c", 34, 70}, {u"a_t", 2, 102}, {u"b", 106, 80}};
    for (const auto& e : expected) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(e.name));
        TFObjectRecord* object = tfFindLayoutObject(record, e.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(tfSheetColumnX(record, object), e.x);
        EXPECT_EQ(tfSheetColumnWidth(record, object), e.width);
    }
    DS_Destroy(record);
}

// In a tree the group header's column c and the detail text d stand at their levels
// in whichever column is first: moving a after b, or b before a, takes them over to b
// (c at the group level's indentation 32, d at the detail level's 52) and leaves a
// with its header text; moving a back gives them back. Outside the tree styles they
// go with their column (a at 136, after b and b's indentation).
TEST(ColumnSheet, MovingTheFirstColumnOfATreeLeavesItsLevelsFirst) {
    const struct {
        const char* name;
        int32_t processing, picked, target;
        int32_t c, d;   // their x after the move
    } cases[] = {
        {"first moved right", 9, 0, 2, 34, 54},
        {"second moved first", 9, 1, 0, 34, 54},
        {"a plain grid", 1, 0, 2, 136, 136},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridReport r(u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\n"
                     u"tree(type=1 indent=20 defaultexpandtolevel=1)\r\n" +
                         column(1, u"a", 60, 50) + column(2, u"b", 130, 80) + headerText(u"a_t", 55, 50) +
                         u"column(band=header.1 id=3 x=\"40\" y=\"0\" height=\"15\" width=\"70\" name=c)\r\n"
                         u"text(band=detail x=\"70\" y=\"16\" height=\"4\" width=\"30\" text=\"d\" name=d)\r\n",
                     c.processing);
        ASSERT_TRUE(r.ok()) << r.error();
        TFSpreadSheet* sheet = r.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->ColumnAt(0), r.object(u"a"));
        sheet->pickedColumn = int16_t(c.picked);
        sheet->targetPosition = int16_t(c.target);
        ASSERT_EQ(sheet->MoveColumn(), 1);
        ASSERT_EQ(sheet->ColumnAt(0), r.object(u"b"));
        EXPECT_EQ(r.x(u"c"), c.c);
        EXPECT_EQ(r.x(u"d"), c.d);
        EXPECT_EQ(r.x(u"a_t"), r.x(u"a"));
        // Moving back gives a its levels again.
        sheet->pickedColumn = 1;
        sheet->targetPosition = 0;
        ASSERT_EQ(sheet->MoveColumn(), 1);
        EXPECT_EQ(r.x(u"c"), 34);
        EXPECT_EQ(r.x(u"d"), 54);
    }
}

TEST(ColumnSheet, HiddenColumnsSortAfterShownOnesWhateverTheirX) {
    GridReport r(column(1, u"a", 300, 50) + column(2, u"b", 10, 80, u"visible=\"0\"") + column(3, u"c", 100, 30));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_LT(tfCompareSheetColumns(r.get(), r.object(u"c"), r.object(u"b")), 0);
    EXPECT_GT(tfCompareSheetColumns(r.get(), r.object(u"b"), r.object(u"a")), 0);
    EXPECT_EQ(r.sheet()->ColumnAt(2), r.object(u"b"));

    // The exported comparisons take pointers to the items a host's sort holds.
    TFObjectRecord* a = r.object(u"a");
    TFObjectRecord* b = r.object(u"b");
    TFObjectRecord* c = r.object(u"c");
    EXPECT_LT(tfSpreadSheetInitSort(r.get(), &c, &a), 0);
    EXPECT_GT(tfSpreadSheetInitSort(r.get(), &b, &c), 0);
    EXPECT_EQ(tfSpreadSheetInitSort(r.get(), &a, nullptr), 0);
    const TFSpreadSheetEntry* entries = r.sheet()->entries;
    EXPECT_LT(tfSpreadSheetModifyXSort(r.get(), &entries[0], &entries[1]), 0);
    EXPECT_GT(tfSpreadSheetModifyXSort(r.get(), &entries[2], &entries[0]), 0);
}

// The table's Describe lists the table column of each sheet entry in display order:
// after a move, with a hidden column last, and 0 for a computed field's entry.
TEST(ColumnSheet, TheTableDescribesItsColumnsInSheetOrder) {
    const std::u16string compute =
        u"compute(band=detail x=\"200\" y=\"0\" height=\"15\" width=\"40\" expression=\"a + 1\" name=f)\r\n";
    const struct {
        const char* what;
        std::u16string objects;
        int16_t picked, target;   // a move made first, picked -1 none
        const char* answer;
    } cases[] = {
        {"as placed", column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30), -1, 0, "1\t2\t3"},
        {"placed by x", column(1, u"a", 300, 50) + column(2, u"b", 10, 80) + column(3, u"c", 100, 30), -1, 0, "2\t3\t1"},
        {"first moved last", column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30), 0, 3,
         "2\t3\t1"},
        {"last moved first", column(1, u"a", 10, 50) + column(2, u"b", 100, 80) + column(3, u"c", 300, 30), 2, 0,
         "3\t1\t2"},
        {"hidden column", column(1, u"a", 10, 50) + column(2, u"b", 100, 80, u"visible=\"0\"") + column(3, u"c", 300, 30),
         -1, 0, "1\t3\t2"},
        {"computed field", column(1, u"a", 10, 50) + compute + column(3, u"c", 300, 30), 1, 0, "0\t1\t3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridReport r(c.objects);
        ASSERT_TRUE(r.ok()) << r.error();
        if (c.picked >= 0) {
            r.sheet()->pickedColumn = c.picked;
            r.sheet()->targetPosition = c.target;
            ASSERT_EQ(r.sheet()->MoveColumn(), 1);
        }
        EXPECT_EQ(describe(r.get(), u"tabulaform.table.gridcolumns"), c.answer);
    }

    // A report of another style has no sheet.
    GridReport tabular(column(1, u"a", 10, 50) + column(2, u"b", 100, 80), 0);
    ASSERT_TRUE(tabular.ok()) << tabular.error();
    ASSERT_EQ(tabular.sheet(), nullptr);
    EXPECT_EQ(describe(tabular.get(), u"tabulaform.table.gridcolumns"), "?");
}

TEST(ColumnSheet, AHeaderOverTwoColumnsGoesToTheOneItsNamePrefixes) {
    // The text's centre lies over both a and b; its name starts with a's.
    GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 62, 80) + headerText(u"a_title", 30, 60));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.x(u"a_title"), r.x(u"a"));
}

// In a report of several header bands a header text is stacked in the first column it
// reaches and, reaching on over the columns after it, keeps spanning them when the
// columns are laid out (a at 2, b at 54, c at 136): its right edge keeps its place in
// the last column it reaches. A text within its column, or reaching into the gap
// only, takes the column's width.
TEST(ColumnSheet, AHeaderOverSeveralColumnsKeepsItsSpan) {
    struct Case {
        const char* what;
        int x, width;
        int32_t laidOutWidth;
    };
    const Case cases[] = {
        {"within b", 62, 80, 80},
        {"b and part of c", 62, 118, 112},
        {"b and c whole", 62, 148, 142},
        {"from b, centred over c", 100, 110, 142},
        {"b and into the gap", 62, 81, 80},
    };
    const std::u16string columns = u"header[2](height=20)\r\n" + column(1, u"a", 10, 50) + column(2, u"b", 62, 80) +
                                   column(3, u"c", 150, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridReport r(columns + headerText(u"title", c.x, c.width));
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.x(u"title"), 54);
        EXPECT_EQ(tfSheetColumnWidth(r.get(), r.object(u"title")), c.laidOutWidth);
    }
    // Moved to the end, a lets b and c go left; the span over them goes along.
    GridReport r(columns + headerText(u"title", 62, 148));
    ASSERT_TRUE(r.ok()) << r.error();
    r.sheet()->pickedColumn = 0;
    r.sheet()->targetPosition = 3;
    ASSERT_EQ(r.sheet()->MoveColumn(), 1);
    EXPECT_EQ(r.x(u"title"), 2);
    EXPECT_EQ(tfSheetColumnWidth(r.get(), r.object(u"title")), 142);
}

// With one header band a text over several columns is stacked in the column its
// centre stands over (or the one its name begins with) and takes that column's place
// and width.
TEST(ColumnSheet, ATextOverSeveralColumnsOfOneHeaderTakesItsColumn) {
    const struct {
        const char* what;
        const char16_t* name;
        int x, width;
        int32_t laidOutX, laidOutWidth;
    } cases[] = {
        {"centred over b", u"title", 10, 200, 54, 80},
        {"centred over c", u"title", 100, 110, 136, 60},
        {"named after b", u"b_title", 100, 110, 54, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridReport r(column(1, u"a", 10, 50) + column(2, u"b", 62, 80) + column(3, u"c", 150, 60) +
                     headerText(c.name, c.x, c.width));
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.x(c.name), c.laidOutX);
        EXPECT_EQ(tfSheetColumnWidth(r.get(), r.object(c.name)), c.laidOutWidth);
    }
}

} // namespace
