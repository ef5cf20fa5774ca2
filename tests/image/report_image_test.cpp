// A report saved as its compiled image and loaded again without reading its text:
// the same definition, the same answers, the parts shared as they were, in either
// byte order.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "definition/image_layout.h"
#include "definition/image_load.h"
#include "definition/image_node_layouts.h"
#include "definition/image_stream.h"
#include "definition/report_image.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "model/data_templates.h"
#include "objects/edit_style.h"
#include "platform/clock.h"
#include "platform/little_endian.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/image/image_support.h"
#include "tf_datastore.h"
#include "tf_library.h"

namespace fs = std::filesystem;
using imagetest::Report;

namespace {

// Compiles definitions, saves them as images, loads the images back and compares the two reports
// by written text, property answers, definition rows, saved bytes and single fields. Image bytes
// go from imagetest::saveImage, optionally through inOtherByteOrder, into load, and the returned
// record is held by a Report. Some tests change the original record between compiling and saving,
// to show what an image keeps, resets or leaves out. Others check pointers for identity, since
// shared parts and chains have to be rebuilt and not just copied. One test compares the layout
// tables with the expression node sizes without any report.
std::vector<fs::path> definitions() {
    std::vector<fs::path> out;
    for (const char* dir : {TF_SOURCE_DIR "/examples", TF_TEST_DATA "/objects", TF_TEST_DATA "/image"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".tfs") out.push_back(entry.path());
    return out;
}

// The caller owns the record. The image bytes may go once this returns: several tests pass a
// temporary and use the report afterwards.
TFReportRecord* load(const std::vector<uint8_t>& image) { return tfLoadMemory(image.data(), image.size()); }

// An answer with the generation id of an interactive page's context left out: each
// rendering takes a new one.
std::string withoutGenerationId(const std::u16string& answer) {
    // Group 1 keeps the text up to the second opening parenthesis and the number after it is
    // replaced, so .context = ~"(abc)(-17 becomes .context = ~"(abc)(ID. Being static, the pattern
    // is compiled once.
    static const std::regex context(R"((\.context = ~\"\([^)]*\)\()-?[0-9]+)");
    return std::regex_replace(zvshrUtf16ToUtf8(answer), context, "$1ID");
}

// Every report property answers alike in both reports.
void expectSameAnswers(TFReportRecord* loaded, TFReportRecord* original) {
    const std::vector<std::u16string> a = imagetest::describeAll(loaded), b = imagetest::describeAll(original);
    // Ends the comparison on unequal counts, since the loop indexes both lists by the size of one.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(withoutGenerationId(a[i]), withoutGenerationId(b[i]));
}

// The definition rows of a table as text, for comparing two tables.
std::u16string rowsText(const TFTableBlock* table) {
    std::u16string out;
    for (uint32_t r = 0; r < table->definitionRowCount; ++r) {
        // Column numbers start at 1 here; descriptor 0 holds no item to print.
        for (uint16_t c = 1; c < table->descriptorCount; ++c) {
            const void* item = table->definitionRows[r].items[c];
            out += u"|";
            // A null item leaves just its bar, which keeps the later columns in their places.
            if (!item) continue;
            const uint8_t type = table->columns[c].type;
            // Items of these two types are zero-terminated UTF-16 text and are appended as they
            // are.
            if (type == TF_COL_CHAR || type == TF_COL_TIMESTAMP) {
                out += static_cast<const char16_t*>(item);
                continue;
            }
            // The two exact types are tested before the range up to TF_COL_TIME, so that neither
            // can be taken for a 12-byte item.
            const size_t size = type == TF_COL_NUMBER ? 8 : type == TF_COL_DECIMAL ? 16 : type <= TF_COL_TIME ? 12 : 4;
            // Turns each byte into a letter by its remainder: 0 gives a, 1 gives b, and 27 gives b
            // again. The result is for comparing rows, not for reading values back.
            for (size_t i = 0; i < size; ++i) out += char16_t(u'a' + static_cast<const uint8_t*>(item)[i] % 26);
        }
        out += u"\n";
    }
    return out;
}

TEST(ReportImage, EveryDefinitionComesBackWritingTheSameTextAndAnsweringAlike) {
    const std::vector<fs::path> files = definitions();
    // Keeps the test from passing without having compared much, should the directories be nearly
    // empty.
    ASSERT_GT(files.size(), 5u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        Report original(imagetest::readDefinition(path.string()));
        ASSERT_NE(original.get(), nullptr) << original.error();
        const imagetest::SavedImage image = imagetest::saveImage(original.get());
        Report loaded(load(image.bytes));
        ASSERT_NE(loaded.get(), nullptr);
        // Saved again, the loaded report gives the same image (before Describe names
        // the objects that have no name).
        EXPECT_EQ(imagetest::saveImage(loaded.get()).bytes, image.bytes);
        EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(imagetest::written(original.get())));
        expectSameAnswers(loaded.get(), original.get());
        EXPECT_EQ(rowsText(loaded->table), rowsText(original->table));
    }
}

TEST(ReportImage, TheSavingReportKeepsItsRowsAndTheLoadedOneHasNone) {
    Report original(imagetest::readDefinition(TF_TEST_DATA "/image/everything.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    // The count is fixed first because the set-up below takes these rows out of the definition.
    ASSERT_EQ(original->table->definitionRowCount, 2u);
    TFTabulaform* object = nullptr;
    ASSERT_EQ(tfReportObjectFromRecord(original.get(), &object), 1);
    ASSERT_EQ(tfCreateControl(object), 1);   // the window-less set-up takes the definition rows
    const uint32_t rows = tfTableBufferRowCount(original->table, 0);
    ASSERT_EQ(rows, 2u);
    const imagetest::SavedImage image = imagetest::saveImage(original.get());
    // Saving only reads: the rows in the original's buffer must still be there.
    EXPECT_EQ(tfTableBufferRowCount(original->table, 0), rows);
    Report loaded(load(image.bytes));
    ASSERT_NE(loaded.get(), nullptr);
    // The set-up moved the definition's rows into the buffer, and buffers are not
    // kept: the loaded report has no rows at all.
    EXPECT_EQ(tfTableRows(loaded->table), nullptr);
    // The definition rows are gone too, because the image was saved after the set-up had taken
    // them.
    EXPECT_EQ(loaded->table->definitionRowCount, 0u);
    EXPECT_EQ(imagetest::written(loaded.get()), imagetest::written(original.get()));
}

TEST(ReportImage, SharedPartsStaySharedAndAbsentPartsStayAbsent) {
    Report original(u"release 11;\nheader(height=5 color=\"255~tif(1 = 1, 255, 0)\")\n"
                    u"detail(height=5 color=\"255~tif(1 = 1, 255, 0)\")\n"
                    u"table(column=(type=long name=a dbname=\"t.a\"))\n"
                    u"text(band=detail x=\"1\" y=\"1\" height=\"1\" width=\"1\" text=\"a\" font.face=\"Arial\")\n"
                    u"text(band=detail x=\"2\" y=\"1\" height=\"1\" width=\"1\" text=\"b\" font.face=\"Arial\")\n");
    ASSERT_NE(original.get(), nullptr) << original.error();
    // The compile shares the two colours and the two fonts; a text referred to twice
    // is one block too.
    ASSERT_EQ(original->headerBands->color, original->detailBand->color);
    // Points two fields at one string by hand, allocated from the report's own heap. The load has
    // to give both fields one pointer again, not two equal copies.
    original->printerName = original->printDocumentName = zvshrPoolStrDup(original->heap, u"Office", 0);
    // Zero is stored on purpose: the loaded report is expected to show 1.
    original->copies = 0;
    const imagetest::SavedImage image = imagetest::saveImage(original.get());
    // Block 1 is the report record; its references to other blocks are read at fixed offsets.
    const imagetest::BlockAt report = imagetest::findBlock(image.bytes, 1);
    // A reference of zero means that the part is absent, so these words must be zero for the null
    // pointers expected after loading.
    for (uint32_t offset : {48u, 52u, 372u, 988u})   // background, foreground, sparse names, tree
        EXPECT_EQ(pfGetU32(image.bytes.data() + report.offset + offset), 0u) << offset;

    Report loaded(load(image.bytes));
    ASSERT_NE(loaded.get(), nullptr);
    // Compares addresses, not colours: two equal but separate values would fail.
    EXPECT_EQ(loaded->headerBands->color, loaded->detailBand->color);
    EXPECT_TRUE(loaded->detailBand->color->shared);
    EXPECT_EQ(loaded->printerName, loaded->printDocumentName);
    EXPECT_EQ(std::u16string(loaded->printerName), u"Office");
    const auto* first = reinterpret_cast<const TFTextRecord*>(loaded->detailBand->firstObject);
    const auto* second = reinterpret_cast<const TFTextRecord*>(first->header.next);
    // Must hold before the lines below follow second.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->font, second->font);
    // The chain is checked in both directions, along with the band's pointer to its last object,
    // because a loaded list is of use only if all these links agree.
    EXPECT_EQ(second->header.previous, &first->header);
    EXPECT_EQ(loaded->detailBand->lastObject, &second->header);
    EXPECT_EQ(first->header.band, loaded->detailBand);
    EXPECT_EQ(loaded->backgroundBand, nullptr);
    EXPECT_EQ(loaded->foregroundBand, nullptr);
    EXPECT_EQ(loaded->treeRecord, nullptr);
    EXPECT_EQ(loaded->sparseNames, nullptr);
    EXPECT_EQ(loaded->copies, 1u);
}

TEST(ReportImage, TheTablesRunTimeStateIsNeverStored) {
    Report report(imagetest::readDefinition(TF_SOURCE_DIR "/examples/staff.tfs"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const imagetest::SavedImage before = imagetest::saveImage(report.get());
    // Addresses of this process in every run-time member: none may reach the image,
    // which must be the same bytes as without them.
    TFTableBlock* table = report->table;
    char16_t text[] = u"kept only while running";
    TFColumnRecord* edits[1] = {};
    // A shallow copy of the whole block, pointers included. It goes back right after the second
    // save, before the report is destroyed with the planted addresses still in its table.
    const TFTableBlock saved = *table;
    table->lastErrorCode = -7;
    table->lastErrorText = text;
    // The loop variable is a reference to the pointer, so the members themselves are set.
    for (char16_t*& setting : table->connectSettings) setting = text;
    table->editObjects = edits;
    table->editCapacity = 1;
    // This address leads to text and not to rows, so a save that followed it would read nonsense.
    table->rows = reinterpret_cast<TFTableRows*>(text);
    const imagetest::SavedImage after = imagetest::saveImage(report.get());
    *table = saved;
    EXPECT_EQ(after.bytes, before.bytes);
    // Equal kinds show that none of the planted pointers brought a block of its own into the
    // image.
    EXPECT_EQ(after.kinds, before.kinds);
}

TEST(ReportImage, ATableLoadedTwiceIsOneRecord) {
    Report original(imagetest::readDefinition(TF_SOURCE_DIR "/examples/staff.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    const imagetest::SavedImage image = imagetest::saveImage(original.get());
    TFImageStream stream;
    ASSERT_TRUE(tfImageReadStream(image.bytes.data(), image.bytes.size(), &stream));
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        // The inner scope ends the load context before its heap is destroyed.
        TFImageLoadContext ctx(heap, 0, stream.blocks, stream.swapped);
        // The 32-bit word at offset 28 of the report's block is the number of the table's block.
        const uint32_t table = pfGetU32(image.bytes.data() + imagetest::findBlock(image.bytes, 1).offset + 28);
        TFTableBlock* once = tfImageLoadTable(ctx, table);
        ASSERT_NE(once, nullptr);
        // The context remembers what a block number was loaded as. Without that, a table reached
        // by two references would become two records.
        EXPECT_EQ(tfImageLoadTable(ctx, table), once);
        EXPECT_EQ(once->descriptorCount, original->table->descriptorCount);
    }
    zvshrHeapDestroy(heap);
}

TEST(ReportImage, UpdateMethodsWithoutATableKeepTheStoredProcedureName) {
    Report original(u"release 11;\ndetail(height=5)\n"
                    u"table(column=(type=long name=a dbname=\"t.a\" key=yes)"
                    u" update.type=SP update.method=\"upd_t\" delete.type=SP delete.method=\"del_t\")\n");
    ASSERT_NE(original.get(), nullptr) << original.error();
    // The definition names no update table, so the name found after loading was supplied on the
    // way through the image.
    ASSERT_EQ(original->table->updateTable, nullptr);
    Report loaded(load(imagetest::saveImage(original.get()).bytes));
    ASSERT_NE(loaded.get(), nullptr);
    ASSERT_NE(loaded->table->updateTable, nullptr);
    EXPECT_EQ(std::u16string(loaded->table->updateTable), u"Stored Procedure");
    // Slot 0 holds the delete method. Slot 1 stays null, since the definition gives methods for
    // update and delete only.
    EXPECT_EQ(std::u16string(loaded->table->methods[0]->text), u"del_t");
    EXPECT_EQ(loaded->table->methods[1], nullptr);
}

TEST(ReportImage, EditStylesComeBackWithTheirRunTimeWordsCleared) {
    Report original(imagetest::readDefinition(TF_TEST_DATA "/objects/column_styles.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    std::vector<TFColumnRecord*> columns;
    // Columns are gathered in band order, here and from the loaded report, so one index means the
    // same column in both lists.
    for (TFObjectRecord* o = original->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_COLUMN) columns.push_back(reinterpret_cast<TFColumnRecord*>(o));
    ASSERT_GE(columns.size(), 4u);
    // The style is asserted before the cast, because editRecord has a different type for each
    // style.
    ASSERT_EQ(columns[1]->editStyle & TF_STYLE_MASK, TF_STYLE_DDTF);
    auto* ddtf = static_cast<TFDdtfRecord*>(columns[1]->editRecord);
    // Set to a value other than zero, so that the zeros expected later prove a reset and not just
    // an untouched field.
    ddtf->runtime[0] = ddtf->runtime[1] = 7;
    // A spinning edit mask that also asks for the drop-down calendar.
    ASSERT_EQ(columns[2]->editStyle & TF_STYLE_MASK, TF_STYLE_EDITMASK);
    // Bit 25 is set by hand on column 2 only. The loaded style must equal the saved one with this
    // bit cleared, while column 3 has to keep its style whole.
    columns[2]->editStyle |= 1u << 25;
    columns[2]->editState = 3;

    Report loaded(load(imagetest::saveImage(original.get()).bytes));
    ASSERT_NE(loaded.get(), nullptr);
    std::vector<TFColumnRecord*> back;
    for (TFObjectRecord* o = loaded->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_COLUMN) back.push_back(reinterpret_cast<TFColumnRecord*>(o));
    ASSERT_EQ(back.size(), columns.size());
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the style kind is compared in the loop, as column 2 loses a bit outside the mask;
        // the full words are compared after it.
        EXPECT_EQ(back[i]->editStyle & TF_STYLE_MASK, columns[i]->editStyle & TF_STYLE_MASK);
        EXPECT_EQ(back[i]->editRecord != nullptr, columns[i]->editRecord != nullptr);
        EXPECT_EQ(back[i]->limit, columns[i]->limit);
        EXPECT_EQ(back[i]->editState, 0u);
    }
    const auto* ddtfBack = static_cast<const TFDdtfRecord*>(back[1]->editRecord);
    EXPECT_EQ(std::u16string(ddtfBack->name), u"d_list");
    EXPECT_EQ(ddtfBack->runtime[0], 0u);
    EXPECT_EQ(ddtfBack->runtime[1], 0u);
    EXPECT_EQ(back[2]->editStyle, columns[2]->editStyle & ~(1u << 25));
    EXPECT_EQ(back[3]->editStyle, columns[3]->editStyle);   // a calendar without spin stays
}

TEST(ReportImage, AnImageInTheOtherByteOrderLoadsWithEqualValues) {
    // The reports' answers hold the clock's time ("List of …"): both reports read one
    // fixed time, so that a second passing between two answers changes none.
    struct FixedClock {
        // Set in a constructor and undone in a destructor, so a failing ASSERT that leaves the
        // test early still gives later tests the normal clock.
        FixedClock() { pfSetFixedClock(2026, 12, 30, 12, 0, 0, 0); }
        ~FixedClock() { pfSetClockSource({}); }
    } clock;
    for (const char* file : {TF_TEST_DATA "/image/everything.tfs", TF_TEST_DATA "/image/services.tfs",
                             TF_TEST_DATA "/image/xml_settings.tfs", TF_TEST_DATA "/image/web_settings.tfs",
                             TF_TEST_DATA "/image/tree_settings.tfs", TF_TEST_DATA "/image/rich_text.tfs"}) {
        SCOPED_TRACE(file);
        Report original(imagetest::readDefinition(file));
        ASSERT_NE(original.get(), nullptr) << original.error();
        const imagetest::SavedImage image = imagetest::saveImage(original.get());
        const std::vector<uint8_t> swapped = imagetest::inOtherByteOrder(image);
        // Swapping reorders bytes inside values and must not change any length. The next check
        // makes sure that something was swapped at all.
        ASSERT_EQ(swapped.size(), image.bytes.size());
        ASSERT_NE(swapped, image.bytes);
        Report loaded(load(swapped));
        ASSERT_NE(loaded.get(), nullptr);
        // Saved again, the report from the swapped image gives the first image.
        EXPECT_EQ(imagetest::saveImage(loaded.get()).bytes, image.bytes);
        EXPECT_EQ(imagetest::written(loaded.get()), imagetest::written(original.get()));
        expectSameAnswers(loaded.get(), original.get());
        EXPECT_EQ(rowsText(loaded->table), rowsText(original->table));
        // The state words are compared directly as well, because flags that neither the text nor
        // the answers show could differ unnoticed.
        EXPECT_EQ(loaded->state1, original->state1);
        EXPECT_EQ(loaded->state2, original->state2);
        EXPECT_EQ(loaded->state3, original->state3);
        EXPECT_EQ(loaded->table->tableFlags, original->table->tableFlags);
        EXPECT_EQ(loaded->table->argumentCount, original->table->argumentCount);
        ASSERT_EQ(loaded->table->descriptorCount, original->table->descriptorCount);
        // Unlike rowsText, this loop includes descriptor 0, whose stored type, width and flags
        // have to survive as well.
        for (uint16_t c = 0; c < original->table->descriptorCount; ++c) {
            EXPECT_EQ(loaded->table->columns[c].type, original->table->columns[c].type);
            EXPECT_EQ(loaded->table->columns[c].width, original->table->columns[c].width);
            EXPECT_EQ(loaded->table->columns[c].flags, original->table->columns[c].flags);
        }
    }
}

TEST(ReportImage, ExpressionConstantsAndRowOffsetsSurviveTheOtherByteOrder) {
    Report original(u"release 11;\ndetail(height=5)\n"
                    u"table(column=(type=number name=n dbname=\"t.n\") column=(type=decimal(2) name=d dbname=\"t.d\"))\n"
                    u"compute(name=c band=detail x=\"1\" y=\"1\" height=\"1\" width=\"1\""
                    u" expression=\"n[-3] * 2.75 + d[2] * 1.25D\")\n");
    ASSERT_NE(original.get(), nullptr) << original.error();
    Report loaded(load(imagetest::inOtherByteOrder(imagetest::saveImage(original.get()))));
    ASSERT_NE(loaded.get(), nullptr);
    // Takes the first detail object for the compute, which holds because the definition has no
    // other object there.
    auto tree = [](TFReportRecord* r) {
        return reinterpret_cast<TFComputeRecord*>(r->detailBand->firstObject)->expression->expr;
    };
    const auto* a = static_cast<const TFExprBinary*>(tree(original.get()));
    const auto* b = static_cast<const TFExprBinary*>(tree(loaded.get()));
    // The root is the addition, with a product on each side. Opcodes are compared before the
    // children are cast, since the node type depends on them.
    ASSERT_EQ(b->opcode, a->opcode);
    // The left product: a column four rows up times a number constant.
    const auto* la = static_cast<const TFExprBinary*>(a->left);
    const auto* lb = static_cast<const TFExprBinary*>(b->left);
    ASSERT_EQ(lb->opcode, la->opcode);
    const auto* columnA = static_cast<const TFExprColumnRef*>(la->left);
    const auto* columnB = static_cast<const TFExprColumnRef*>(lb->left);
    // Checked against the number itself as well as the original: a signed value swapped at the
    // wrong width would not come back as -3.
    EXPECT_EQ(columnB->rowOffset, -3);
    EXPECT_EQ(columnB->rowOffset, columnA->rowOffset);
    EXPECT_EQ(columnB->column, columnA->column);
    // 2.75 is exact in binary, so plain equality is right here. The eight bytes have to be
    // reversed as one value, not as two halves.
    EXPECT_EQ(static_cast<const TFExprNumber*>(lb->right)->value, 2.75);
    EXPECT_EQ(imagetest::written(loaded.get()), imagetest::written(original.get()));
}

TEST(ReportImage, TheTreeSettingsComeBackFieldByFieldWithTheirLevelChain) {
    Report original(imagetest::readDefinition(TF_TEST_DATA "/image/tree_settings.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "other byte order" : "same byte order");
        const imagetest::SavedImage image = imagetest::saveImage(original.get());
        Report loaded(load(swapped ? imagetest::inOtherByteOrder(image) : image.bytes));
        ASSERT_NE(loaded.get(), nullptr);
        const auto* a = static_cast<const TFTreeDef*>(original->treeRecord);
        const auto* b = static_cast<const TFTreeDef*>(loaded->treeRecord);
        ASSERT_NE(b, nullptr);
        // Literal values are mixed with comparisons to the original, so that a setting lost
        // already in compiling would not pass as equal on both sides.
        EXPECT_EQ(b->levelCount, 3u);
        EXPECT_EQ(b->showConnectLines, a->showConnectLines);
        EXPECT_EQ(b->showLeafConnectLines, a->showLeafConnectLines);
        EXPECT_EQ(b->indent, 40);
        EXPECT_EQ(b->showTreeNodeIcon, a->showTreeNodeIcon);
        EXPECT_EQ(b->type, 1);
        EXPECT_EQ(b->defaultExpansion, 1);
        EXPECT_EQ(b->stateIconAlignMode, 2);
        ASSERT_NE(b->extension, nullptr);
        EXPECT_EQ(b->extension->selectNodeByMouse, 1u);
        EXPECT_EQ(b->extension->rightToLeft, 1u);
        // Walked both ways, the chain holds the same levels with the same values.
        const TFTreeLevelDef* x = a->firstLevel;
        const TFTreeLevelDef* y = b->firstLevel;
        const TFTreeLevelDef* previous = nullptr;
        // Stops at the end of the shorter chain; the two null checks after the loop are what prove
        // equal length.
        for (; x && y; x = x->next, y = y->next) {
            // previous is the loaded level of the round before, null for the first, so each back
            // link is tested against the forward walk.
            EXPECT_EQ(y->previous, previous);
            // Only the presence of the four values is compared here; the written text at the end
            // covers what they say.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(y->values[i] == nullptr, x->values[i] == nullptr) << i;
            previous = y;
        }
        EXPECT_EQ(x, nullptr);
        EXPECT_EQ(y, nullptr);
        // After the loop previous is the last level visited, which the definition's tail pointer
        // must name.
        EXPECT_EQ(b->lastLevel, previous);
        EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(imagetest::written(original.get())));
    }
}

// Every setting of the record and both field lists in their order, each field of its
// own kind, in no band until the report object binds it.
TEST(ReportImage, TheRichTextSettingsComeBackWithTheirFieldLists) {
    Report original(imagetest::readDefinition(TF_TEST_DATA "/image/rich_text.tfs"));
    ASSERT_NE(original.get(), nullptr) << original.error();
    const TFRichTextSettings* a = tfRichTextSettingsOf(original.get());
    ASSERT_NE(a, nullptr);
    auto names = [](const TFObjectRecord* list) {
        std::vector<std::string> out;
        // A field without a name adds a dash, so it still counts and keeps its place in the order.
        for (; list; list = list->next) out.push_back(list->name ? zvshrUtf16ToUtf8(list->name) : "-");
        return out;
    };
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "other byte order" : "same byte order");
        const imagetest::SavedImage image = imagetest::saveImage(original.get());
        Report loaded(load(swapped ? imagetest::inOtherByteOrder(image) : image.bytes));
        ASSERT_NE(loaded.get(), nullptr);
        const TFRichTextSettings* b = tfRichTextSettingsOf(loaded.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->flags, a->flags);
        // Four flags are masked out and three expected: word wrap must be off while the other
        // three are on.
        EXPECT_EQ(b->flags & (TF_RT_WORDWRAP | TF_RT_TOOLBAR | TF_RT_RULERBAR | TF_RT_READONLY),
                  TF_RT_TOOLBAR | TF_RT_RULERBAR | TF_RT_READONLY);
        EXPECT_EQ(b->backColor, 16711680);
        // 255 is 0x000000FF; left unswapped in the other byte order it would read as 0xFF000000.
        EXPECT_EQ(b->inputFieldBackColor, 255);
        EXPECT_EQ(b->unitBase, 1000);
        ASSERT_NE(b->initialFile, nullptr);
        EXPECT_EQ(zvshrUtf16ToUtf8(b->initialFile), "letter.rtf");
        EXPECT_EQ(names(b->computeFields), names(a->computeFields));
        EXPECT_EQ(names(b->columnFields), names(a->columnFields));
        EXPECT_EQ(names(b->computeFields).size(), 2u);
        EXPECT_EQ(names(b->columnFields).size(), 2u);
        for (const TFObjectRecord* list : {b->computeFields, b->columnFields}) {
            const TFObjectRecord* previous = nullptr;
            for (const TFObjectRecord* f = list; f; previous = f, f = f->next) {
                // The expected kind follows from which list is being walked: computes in the
                // first, columns in the second.
                EXPECT_EQ(f->kind, list == b->computeFields ? TF_OBJ_COMPUTE : TF_OBJ_COLUMN);
                EXPECT_EQ(f->previous, previous);
                // A band pointer here would claim a place on the page that these fields do not
                // have yet.
                EXPECT_EQ(f->band, nullptr);
            }
        }
        EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(imagetest::written(original.get())));
    }
}

TEST(ReportImage, ACompositeReportIsSavedAsItsDefinitionCompiledAfresh) {
    Report original(u"release 11;\ntabulaform(processing=5)\ndetail(height=5)\n"
                    u"table(column=(type=long name=a dbname=\"t.a\"))\n");
    ASSERT_NE(original.get(), nullptr) << original.error();
    // A change only the record holds, never written as definition text.
    original->detailBand->rect[2] = 77;
    // Collects what tfWriteReportImage sends. The sink may be called several times, so it appends,
    // and it returns true to let the writing go on.
    std::vector<uint8_t> image;
    ASSERT_TRUE(tfWriteReportImage(original.get(), [&](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        image.insert(image.end(), p, p + size);
        return true;
    }));
    // Compiles the original's written text as a new report, which is the expected source of the
    // saved image.
    Report fresh(imagetest::written(original.get()));
    ASSERT_NE(fresh.get(), nullptr) << fresh.error();
    // Byte equality with the fresh compile means that the 77 set in the record is nowhere in the
    // image.
    EXPECT_EQ(image, imagetest::saveImage(fresh.get()).bytes);
    Report loaded(load(image));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(loaded->processing, 5u);
    // Shows the same from the loaded side: the height changed in memory is back at 0, while the
    // processing value, which is part of the text, stayed.
    EXPECT_EQ(loaded->detailBand->rect[2], 0);
    EXPECT_EQ(imagetest::written(loaded.get()), imagetest::written(original.get()));
}

// The bytes a value of the kind takes in a stored record.
uint32_t storedWidth(TFImageValue value) {
    // Kinds not listed take four bytes. A new kind of another width needs a case here, or the
    // bounds check on the layouts would work with the wrong size.
    switch (value) {
    case TF_IV_U8:
    case TF_IV_I8: return 1;
    case TF_IV_U16:
    case TF_IV_I16:
    case TF_IV_CHAR16: return 2;
    case TF_IV_F64: return 8;
    case TF_IV_DATETIME: return 12;
    case TF_IV_DECIMAL: return 16;
    default: return 4;
    }
}

TEST(ImageLayouts, NodeLayoutsHaveTheStoredSizeOfEveryOpcode) {
    // The field tables and the stored sizes of the expression language must agree, or
    // saved nodes would not fit their blocks.
    for (int op = 0; op <= TF_OP_LAST; ++op) {
        const TFImageLayout* layout = tfImageNodeLayout(op);
        // Opcodes without a layout are passed over, so gaps in the numbering do no harm.
        if (!layout) continue;
        // A zeroed buffer stands in for a node and only its opcode is filled in. Any entry count
        // therefore reads as zero, and tfExprNodeSize gives the size of the fixed part.
        alignas(8) uint8_t node[256] = {};
        reinterpret_cast<TFExprNode*>(node)->opcode = int16_t(op);
        const TFImageEntries entries = tfImageNodeEntries(op);
        EXPECT_EQ(layout->size, tfExprNodeSize(reinterpret_cast<TFExprNode*>(node))) << op;
        // A field must end within the record: an eight-byte value at offset 8, for example, needs
        // a size of at least 16.
        for (size_t i = 0; i < layout->count; ++i)
            EXPECT_LE(layout->fields[i].offset + storedWidth(layout->fields[i].value), layout->size) << op;
        // Nodes followed by a list of entries keep the count in their fixed part, so the count has
        // to fit there too.
        if (entries.entry) {
            EXPECT_LE(entries.countOffset + entries.countWidth, layout->size) << op;
        }
    }
}

TEST(ReportImage, TheXmlTemplateInUseComesBackAsItsNameAndExpression) {
    const std::u16string definition = imagetest::readDefinition(TF_TEST_DATA "/image/xml_settings.tfs");
    const std::u16string written = u"usetemplate=\"people\"";
    // The tab in the second setting parts the template name from an expression that computes one.
    // The expression flag tells whether a case has that second part.
    const struct Case {
        const char16_t* setting;
        const char* name;
        bool expression;
    } cases[] = {{u"usetemplate=\"people\"", "people", false}, {u"usetemplate=\"short\t'peo' + 'ple'\"", "short", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = definition;
        // Stepping on by one matters: the first case replaces the setting with the same text, and
        // searching again from the same place would find it for ever.
        for (size_t at = 0; (at = text.find(written, at)) != std::u16string::npos; at += 1)
            text.replace(at, written.size(), c.setting);
        Report original(text);
        ASSERT_NE(original.get(), nullptr) << original.error();
        Report loaded(load(imagetest::saveImage(original.get()).bytes));
        ASSERT_NE(loaded.get(), nullptr);
        CTF_ExportDataXMLTemplateList* exports = tfFindXMLExportList(loaded.get());
        CTF_ImportDataXMLTemplateList* imports = tfFindXMLImportList(loaded.get());
        // Checks the lists first and then the name texts, as each is used without further tests
        // below.
        ASSERT_TRUE(exports && imports && tfHostText(exports->GetTemplateName()) && tfHostText(imports->GetTemplateName()));
        // In the second case the name must be "short" as written, not "people", which the
        // expression would give.
        EXPECT_EQ(zvshrUtf16ToUtf8(tfHostText(imports->GetTemplateName())), c.name);
        EXPECT_EQ(zvshrUtf16ToUtf8(tfHostText(exports->GetTemplateName())), c.name);
        // The expression must be absent, not empty, when the setting gives a name alone.
        EXPECT_EQ(tfHostText(imports->GetTemplateNameExpr()) != nullptr, c.expression);
        EXPECT_EQ(tfHostText(exports->GetTemplateNameExpr()) != nullptr, c.expression);
    }
}

// The XHTML export templates ride in the PDF settings' block, which a report without
// export.pdf gets only for them; both come back as they were written, in either byte order.
TEST(ReportImage, TheXhtmlTemplatesComeBackInTheirOrderWithTheTemplateInUse) {
    const std::u16string table = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";
    // The blocks cover two templates with one in use and escaped quotes, an empty XHTML block
    // beside PDF settings, a template chosen by expression, and PDF settings with no XHTML block.
    const char16_t* const blocks[] = {
        u"export.xhtml(usetemplate=\"b\" template=(name=\"a\" comment=\"c ~~\" xhtml=\"<p>~\"~\\</p>\")"
        u" template=(name=\"b\" xhtml=\"<div/>\"))\r\n",
        u"export.xhtml()\r\nexport.pdf(method=1 distill.customPostScript=\"5\")\r\n",
        u"export.xhtml(usetemplate=\"x\tif(1=1,'a','b')\" template=(name=\"a\"))\r\n",
        u"export.pdf(method=1)\r\n",
    };
    for (const char16_t* block : blocks) {
        Report original(table + block);
        ASSERT_NE(original.get(), nullptr) << original.error();
        // Taken once before any saving, so both rounds are measured against the same text.
        const std::u16string text = imagetest::written(original.get());
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(zvshrUtf16ToUtf8(block) + (swapped ? " other byte order" : ""));
            const imagetest::SavedImage image = imagetest::saveImage(original.get());
            // Catches a save that produced nothing before the bytes are swapped or loaded.
            ASSERT_FALSE(image.bytes.empty());
            Report loaded(load(swapped ? imagetest::inOtherByteOrder(image) : image.bytes));
            ASSERT_NE(loaded.get(), nullptr);
            EXPECT_EQ(zvshrUtf16ToUtf8(imagetest::written(loaded.get())), zvshrUtf16ToUtf8(text));
        }
    }
}

} // namespace
