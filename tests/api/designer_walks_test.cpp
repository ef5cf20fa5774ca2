// The designer walks a compiled report: regions in painting order with their group
// texts, the objects a designer sees, the table's columns, and an enumeration that
// leaves the report's heap as it found it.
#include <string>

#include "base/message_lookup.h"
#include "crosstab/crosstab_source.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "reportfile/report_file_state.h"
#include "tests/api/api_fixture.h"
#include "tabulaform.h"
#include "tf_info.h"
#include "tf_window.h"
#include "tf_library.h"

#include <cstdio>

namespace apitest {
namespace {

// The heights all differ, so each one in an expected region string points back to one band: 30
// header, 20 detail, 12 summary, 8 footer, 14 and 15 group headers, 6 and 7 group trailers. The
// blob column stands before salary on purpose for the column walk. Changing a height, a name or
// the column order here breaks expected strings in several tests, and the first line's length
// matters to the test of the processing styles.
const std::u16string kTwoGroups =
    u"release 11;\r\ndetail(height=20)\r\nheader(height=30)\r\nsummary(height=12)\r\nfooter(height=8)\r\n"
    u"table(column=(type=long name=id dbname=\"staff.id\" key=yes update=yes)\r\n"
    u" column=(type=char(20) name=name dbname=\"staff.name\" update=yes values=\"a\t1/b\t2/\")\r\n"
    u" column=(type=blob name=photo dbname=\"staff.photo\")\r\n"
    u" column=(type=decimal(2) name=salary dbname=\"staff.salary\")\r\n"
    u" retrieve=\"select id, name, salary from staff\" update=\"staff\")\r\n"
    u"group(level=1 header.height=14 trailer.height=6 by=(\"id\") newpage=yes)\r\n"
    u"group(level=2 header.height=15 trailer.height=7 by=(\"name\", \"id\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=id_obj)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"80\" name=name_obj)\r\n"
    u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"40\" text=\"Id\" name=id_t)\r\n"
    u"text(band=header.2 x=\"0\" y=\"0\" height=\"16\" width=\"40\" text=\"G\" name=g_t)\r\n";

// Flattens a whole walk into one string, so a single comparison covers region order, numbering,
// heights and objects together. The tests that check single fields drive the walk themselves with
// their own TFInfoState.
class DesignerWalks : public ApiTest {
protected:
    // "kind/number:height" of every region, and the object names of each.
    std::string regions(TFReportRecord* record) {
        // The state carries the walk's position between calls, so begin comes first and end last,
        // and the object calls take no region: they answer for the region the last region call
        // stopped at. That is why the object loop is nested inside the region loop.
        TFInfoState state;
        tfInfoBegin(record, &state);
        std::string out;
        TFRegionInfo region{};
        for (int32_t more = tfInfoRegionFirst(&state, &region); more; more = tfInfoRegionNext(&state, &region)) {
            out += std::to_string(region.kind) + "/" + std::to_string(region.number) + ":" +
                   std::to_string(region.height);
            for (void* o = tfInfoGetFirstObject(&state); o; o = tfInfoGetNextObject(&state)) {
                const auto* object = static_cast<const TFObjectRecord*>(o);
                // An object without a name still leaves a "?", so it cannot drop out of the
                // comparison unnoticed. The space goes before each name, so a region without
                // objects reads "5/1:14; " with nothing between height and semicolon.
                out += " " + (object->name ? zvshrUtf16ToUtf8(object->name) : std::string("?"));
            }
            out += "; ";
        }
        tfInfoEnd(&state);
        return out;
    }
};

TEST_F(DesignerWalks, RegionsComeInPaintingOrder) {
    TFReportRecord* record = dataStore(kTwoGroups);
    ASSERT_TRUE(record);
    // Group headers run from the outer level inwards and trailers from the inner level outwards.
    // Trailers are numbered in that painting order and not by level: 6/1 has height 7, which is
    // the trailer of level 2, and 6/2 has height 6, that of level 1.
    EXPECT_EQ(regions(record), "1/0:30 id_t; 5/1:14; 5/2:15 g_t; 2/0:20 id_obj name_obj; 6/1:7; 6/2:6; 3/0:12; 4/0:8; ");

    TFInfoState state;
    tfInfoBegin(record, &state);
    TFRegionInfo region{};
    ASSERT_EQ(tfInfoRegionFirst(&state, &region), 1);
    ASSERT_EQ(tfInfoRegionNext(&state, &region), 1);   // the first group's header
    // The unary plus hands the macro a promoted temporary instead of a reference to the record's
    // own field. The value 1 comes from newpage=yes on level 1; level 2 does not set it and gives
    // 0 below.
    EXPECT_EQ(+region.newPage, 1);
    ASSERT_EQ(+region.groupByCount, 1);
    ASSERT_EQ(tfInfoRegionNext(&state, &region), 1);
    EXPECT_EQ(+region.newPage, 0);
    ASSERT_EQ(+region.groupByCount, 2);
    // Level 2 groups by "name", "id" and level 1 by "id", so the second expression of the inner
    // group must read the same as the first one of the outer group. The comparison uses the
    // compiled group's text and not a literal.
    EXPECT_EQ(zvshrUtf16ToUtf8(region.groupBy[1]), zvshrUtf16ToUtf8(state.record->groups->by[0].value->text));
    tfInfoEnd(&state);

    // Background and foreground bands open and close the order.
    TFReportRecord* layered = dataStore(kTwoGroups + u"text(band=background x=\"0\" y=\"0\" height=\"9\" width=\"9\" "
                                                     u"text=\"b\" name=bg_t)\r\n"
                                                     u"text(band=foreground x=\"0\" y=\"0\" height=\"9\" width=\"9\" "
                                                     u"text=\"f\" name=fg_t)\r\n");
    ASSERT_TRUE(layered);
    const std::string order = regions(layered);
    // Neither band has a declared height, so both report 0, yet they are listed because they hold
    // an object. The lengths are exact: "7/0:0 bg_t;" has 11 characters, and the tail has 12
    // because every region ends with a semicolon and a space.
    EXPECT_EQ(order.substr(0, 11), "7/0:0 bg_t;") << order;
    EXPECT_EQ(order.substr(order.size() - 12), "8/0:0 fg_t; ") << order;
}

TEST_F(DesignerWalks, ObjectsHiddenFromTheDesignerNeverAppear) {
    TFReportRecord* record = dataStore(kTwoGroups);
    ASSERT_TRUE(record);
    // The flag goes on the first object of the detail band, so the search for a region's first
    // object has to step over it to name_obj. It stays set for the second half, where the last
    // object is flagged too and the region is still listed, but empty.
    record->detailBand->firstObject->flags |= TF_OBJF_GENERATED_COPY;
    EXPECT_EQ(regions(record), "1/0:30 id_t; 5/1:14; 5/2:15 g_t; 2/0:20 name_obj; 6/1:7; 6/2:6; 3/0:12; 4/0:8; ");
    record->detailBand->lastObject->flags |= TF_OBJF_GENERATED_COPY;
    EXPECT_EQ(regions(record), "1/0:30 id_t; 5/1:14; 5/2:15 g_t; 2/0:20; 6/1:7; 6/2:6; 3/0:12; 4/0:8; ");

    // The type is read from the object alone, so a null state is enough here. Kinds 0 and 15 are
    // the two ends of the accepted range and come back unchanged; 16 is the first one beyond it
    // and gives -1.
    TFObjectRecord odd{};
    for (uint16_t kind : {uint16_t(0), uint16_t(15)}) {
        odd.kind = kind;
        EXPECT_EQ(tfInfoGetObjectType(nullptr, &odd), kind);
    }
    odd.kind = 16;
    EXPECT_EQ(tfInfoGetObjectType(nullptr, &odd), -1);
}

TEST_F(DesignerWalks, TheColumnWalkEndsAtTheFirstBlob) {
    TFReportRecord* record = dataStore(kTwoGroups);
    ASSERT_TRUE(record);
    TFInfoState state;
    tfInfoBegin(record, &state);
    // Before the first column call the position is -1, which keeps a walk that has not started
    // apart from one standing at column index 0. The numbers handed out in the column info count
    // from 1.
    EXPECT_EQ(+state.nextColumn, -1);
    TFTableColumnInfo column{};
    ASSERT_EQ(tfInfoGetFirstColumn(&state, &column), 1);
    EXPECT_EQ(zvshrUtf16ToUtf8(column.name), "id");
    EXPECT_EQ(zvshrUtf16ToUtf8(column.dbName), "staff.id");
    EXPECT_EQ(+column.number, 1);
    EXPECT_EQ(+column.type, 12);
    EXPECT_EQ(+column.key, 1);
    EXPECT_EQ(+column.update, 1);
    // The size of the long column is its 4 bytes, while that of char(20) below is the declared 20.
    // The info record is reused for both columns, so key dropping from 1 to 0 also shows that the
    // second call overwrites what the first one left.
    EXPECT_EQ(+column.size, 4);
    ASSERT_EQ(tfInfoGetNextColumn(&state, &column), 1);
    EXPECT_EQ(+column.number, 2);
    EXPECT_EQ(+column.size, 20);
    EXPECT_EQ(+column.key, 0);
    ASSERT_TRUE(+column.values);
    // Salary, the fourth column, is declared after the blob and is therefore never reported. The
    // second call checks that the walk does not step past the blob and resume there.
    EXPECT_EQ(tfInfoGetNextColumn(&state, &column), 0);   // the blob ends the walk ...
    EXPECT_EQ(tfInfoGetNextColumn(&state, &column), 0);   // ... for good
    tfInfoEnd(&state);
}

TEST_F(DesignerWalks, AnEnumerationLeavesTheHeapAsItWas) {
    TFReportRecord* record = dataStore(kTwoGroups);
    ASSERT_TRUE(record);
    // The count is taken after the compile, so only blocks left by the walks can change it. Three
    // rounds go through begin, every region and object, and end; a block kept by any of these
    // steps would raise the count.
    const size_t before = zvshrHeapBlockCount(record->heap);
    for (int i = 0; i < 3; ++i) regions(record);
    EXPECT_EQ(zvshrHeapBlockCount(record->heap), before);

    EXPECT_EQ(tfInfoProcessType(record), 0);
    EXPECT_EQ(tfInfoProcessType(nullptr), 0);
    EXPECT_EQ(tfInfoTableExtract(record), record->table);
    // -5 is the answer whenever no report can be found behind the handle: for null, for a value
    // that is no window, and for a real window of another class. A caller can tell it from a width
    // because it is negative.
    EXPECT_EQ(tfInfoGetTFWidth(nullptr), -5);
    EXPECT_EQ(tfInfoGetTFWidth(reinterpret_cast<HWND__*>(0x7777)), -5);
    HWND__* plain = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                    nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(tfInfoGetTFWidth(plain), -5);   // a window that holds no report
    DestroyWindow(plain);
}

TEST_F(DesignerWalks, EveryProcessingStyleEnumerates) {
    for (const char16_t* style : {u"0", u"1", u"2", u"5", u"7"}) {
        // A rich-text report has one band of text and none of heights.
        const std::u16string body = std::u16string(style) == u"7"
                                        ? u"detail(text=\"body\")\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n"
                                        : kTwoGroups.substr(13);
        // The processing style has to stand between the release line and the bands. The first line
        // of kTwoGroups, "release 11;" with its line break, is 11 + 2 = 13 characters, so
        // substr(13) removes exactly that line and this text supplies it again. A longer release
        // number there would need another offset.
        const std::u16string definition =
            u"release 11;\r\ntabulaform(processing=" + std::u16string(style) + u")\r\n" + body;
        TFReportRecord* record = dataStore(definition);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(style);
        EXPECT_EQ(tfInfoProcessType(record), std::stoi(zvshrUtf16ToUtf8(style)));
        const std::string order = regions(record);
        // Only the detail region, kind 2, is looked for, since it is the one that both bodies
        // declare. The other regions depend on the style and are left open.
        EXPECT_NE(order.find("2/0:"), std::string::npos) << zvshrUtf16ToUtf8(style) << ": " << order;
    }
}

// A dynamic crosstab makes its own bands and columns at every rebuild, so a designer
// reads the definition the rebuilds start from (tested with a rebuilt crosstab beside
// its retrieve); one not rebuilt yet, even with its source rows, and a static one are
// read as they are, and the walk leaves both heaps as they were.
TEST_F(DesignerWalks, ACrosstabNotRebuiltIsEnumeratedAsItIs) {
    struct Case {
        const char* label;
        const char16_t* dynamic;
        bool withSource;
    } cases[] = {
        {"dynamic with its source rows, not rebuilt", u"yes", true},
        {"dynamic before its source is made", u"yes", false},
        {"static with its source", u"no", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TFReportRecord* record = dataStore(
            u"release 11;\r\ntabulaform(processing=4 crosstab.dynamic=" + std::u16string(c.dynamic) +
            u")\r\ndetail(height=40)\r\n"
            u"table(column=(type=char(20) name=dept dbname=\"dept\") column=(type=number name=amount dbname=\"amount\")"
            u" retrieve=\"select dept, placed, amount from orders\")\r\n"
            u"crosstab(columns=\"month(placed)\" rows=\"dept\" values=\"sum(amount for crosstab)\" "
            u"sourcenames=\"dept, placed, amount\" band=foreground)\r\n");
        ASSERT_TRUE(record);
        TFReportRecord* source = nullptr;
        if (c.withSource) {
            // The source has a column for each of the three source names. Placed is among them but
            // not in the report's own table, which is what lets the column check below tell the
            // two tables apart.
            source = tfCrosstabSourceFromColumns(record, {{u"dept", 1, 21, 0}, {u"placed", 4, 12, 0},
                                                          {u"amount", 2, 8, 0}});
            ASSERT_TRUE(source);
            tfCrosstabAdoptSource(record, source);
        }
        // Both counts are taken after the source is adopted, so what the setup allocates is not
        // charged to the walks. The source has its own heap and needs a count of its own.
        const size_t ownBlocks = zvshrHeapBlockCount(record->heap);
        const size_t sourceBlocks = source ? zvshrHeapBlockCount(source->heap) : 0;
        TFInfoState state;
        tfInfoBegin(record, &state);
        // The state names the report that is really read, which need not be the one passed to
        // begin. In these cases it must be the same one, and the heap in the state must belong to
        // that report.
        EXPECT_EQ(state.record, record);
        EXPECT_EQ(state.heap, state.record->heap);
        std::string columns;
        TFTableColumnInfo column{};
        for (int32_t more = tfInfoGetFirstColumn(&state, &column); more; more = tfInfoGetNextColumn(&state, &column))
            columns += zvshrUtf16ToUtf8(column.name) + " ";
        // The names come from the table in the definition. Had the walk gone to the source
        // instead, placed would appear between the two.
        EXPECT_EQ(columns, "dept amount ");
        tfInfoEnd(&state);
        // The crosstab's own regions end with the foreground band of its placeholder.
        const std::string order = regions(record);
        EXPECT_NE(order.find("8/0:"), std::string::npos) << order;
        EXPECT_EQ(zvshrHeapBlockCount(record->heap), ownBlocks);
        if (source) {
            EXPECT_EQ(zvshrHeapBlockCount(source->heap), sourceBlocks);
        }
    }
}

TEST_F(DesignerWalks, FunctionPrototypesNameTheAggregateRange) {
    ZVHeap* heap = zvshrHeapCreate(0);
    struct Case {
        // A positive range is a group level and is printed as such, so 3 gives "for group 3". -2
        // and -3 select page and crosstab, while 0 and -1 both give "for all".
        int16_t range;
        const char* avg;
    } cases[] = {{3, "avg( #x for group 3 )"}, {-2, "avg( #x for page )"}, {-3, "avg( #x for crosstab )"},
                 {0, "avg( #x for all )"}, {-1, "avg( #x for all )"}};
    for (const Case& c : cases) {
        ZVList* list = zvshrListCreate(heap, 0);
        int32_t count = 0;
        tfInfoFunctions(heap, nullptr, c.range, &count, list);
        // The count and the entries at 0, 6 and 122 pin the table's size, its order and both ends.
        // Adding a function means changing 123 here and in the list box check, and the indexes of
        // entries that move.
        ASSERT_EQ(count, 123);
        ASSERT_EQ(zvshrListCount(list), 123u);
        EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<char16_t*>(zvshrListAt(list, 0))), "abs( x )");
        EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<char16_t*>(zvshrListAt(list, 6))), c.avg);
        EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<char16_t*>(zvshrListAt(list, 122))), "year( d )");
        zvshrListDestroy(list);
    }
    // A list box takes them in the table's order; without an output nothing is written.
    HWND__* box = CreateWindowExW(0, u"listbox", u"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    int32_t count = 0;
    tfInfoFunctions(heap, box, 1, &count, nullptr);
    EXPECT_EQ(count, 123);
    ASSERT_EQ(SendMessageW(box, LB_GETCOUNT, 0, 0), 123);
    char16_t text[64] = {};
    SendMessageW(box, LB_GETTEXT, 13, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(zvshrUtf16ToUtf8(text), "count( #x for group 1 )");
    DestroyWindow(box);
    // With neither a list box nor a list, even the count is left alone; the 7 is a marker that
    // would be overwritten otherwise.
    count = 7;
    tfInfoFunctions(heap, nullptr, 1, &count, nullptr);
    EXPECT_EQ(count, 7);
    zvshrHeapDestroy(heap);
}

TEST_F(DesignerWalks, ChecksRefuseWhatCannotBeStored) {
    ZVHeap* heap = zvshrHeapCreate(0);
    // The spelling "Salary" against "salary" in the expressions shows that names match without
    // regard to case. The third column has no name and can be reached only by its number, as in
    // "#3 = 'x'".
    const TFInfoCheckColumn columns[] = {{u"id", 12}, {u"Salary", 2}, {nullptr, 1}};
    // Refusals are compared with the library's own string resources, so a change of wording does
    // not break the test; only the message numbers matter.
    auto message = [](int16_t id) {
        char16_t text[256] = {};
        tfLoadString(id, text, 256);
        return zvshrUtf16ToUtf8(text);
    };
    struct Case {
        const char16_t* text;
        int16_t filter;          // the filter's verdict
        std::string filterText;  // its refusal ("?" for the compiler's own text)
        // The verdicts differ where an expression is valid but no filter: "id + 1" yields a number
        // and the sum is an aggregate, so both are refused as filters and accepted as computes.
        // Text that does not compile fails both checks.
        int32_t compute;
    } cases[] = {
        {u"salary > 10 and id = 2", 1, "", 1},
        {u"sum(salary for all) > 10", 0, message(9), 1},
        {u"id + 1", 0, message(96), 1},
        {u"#3 = 'x'", 1, "", 1},
        {u"id +", 0, "?", 0},
        {u"nosuch > 1", 0, "?", 0},
        {u"bonus > 10", 1, "", 1},        // the computed fields the designer names
        {u"label + 'x'", 0, message(96), 1},
    };
    const TFInfoCheckColumn computed[] = {{u"bonus", 2}, {u"label", 1}};
    const size_t before = zvshrHeapBlockCount(heap);
    for (const Case& c : cases) {
        const std::string what = zvshrUtf16ToUtf8(c.text);
        TFInfoCheck check{heap, 0, c.text, 3, columns, {}, 2, computed};
        EXPECT_EQ(tfInfoVerifyFilter(&check), c.filter) << what;
        // The refusal is copied before the second check because both write to the same buffer. For
        // "id + 1" the filter leaves message 96 there, and the compute check that then succeeds
        // must leave the buffer empty.
        const std::string refusal = zvshrUtf16ToUtf8(check.error);
        if (c.filterText == "?") EXPECT_FALSE(refusal.empty()) << what;
        else EXPECT_EQ(refusal, c.filterText) << what;
        EXPECT_EQ(tfInfoVerifyCompute(&check), c.compute) << what;
        EXPECT_EQ(check.error[0] != 0, c.compute == 0) << what << ": " << zvshrUtf16ToUtf8(check.error);
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);   // each check's group went with it
    zvshrHeapDestroy(heap);
}

TEST_F(DesignerWalks, TheFirstReportFileNameStays) {
    TFReportRecord* record = dataStore(kTwoGroups);
    ASSERT_TRUE(record);
    // A null report must simply be ignored; there is nothing to read back. Of the two calls after
    // it, the first sets the path and the second leaves it unchanged.
    tfInfoSetTLRFileName(nullptr, u"x.tlr", nullptr);
    tfInfoSetTLRFileName(record, u"first.tlr", nullptr);
    tfInfoSetTLRFileName(record, u"second.tlr", nullptr);
    ASSERT_TRUE(tfBindingOf(record));
    EXPECT_EQ(zvshrUtf16ToUtf8(tfBindingOf(record)->path), "first.tlr");
}

TEST_F(DesignerWalks, ResourceNamesListWhatADeployedReportNeeds) {
    const std::u16string definition =
        kTwoGroups +
        u"bitmap(band=header filename=\"logo.bmp\" x=\"0\" y=\"0\" height=\"9\" width=\"9\" name=b1)\r\n"
        u"bitmap(band=detail filename=\"logo.bmp\" x=\"0\" y=\"0\" height=\"9\" width=\"9\" name=b2)\r\n"
        u"column(band=detail id=4 x=\"90\" y=\"0\" height=\"16\" width=\"40\" ddtf.name=\"x\" "
        u"ddtf.datacolumn=\"a\" ddtf.displaycolumn=\"a\" name=pick)\r\n";
    TFReportRecord* record = dataStore(definition);
    ASSERT_TRUE(record);
    const std::string library = ::testing::TempDir() + "resources.tfl";
    // A library left behind by an earlier run is removed first, so the entry is saved into a new
    // file.
    std::remove(library.c_str());
    const std::u16string path = zvshrUtf8ToUtf16(library);
    ASSERT_EQ(tfSaveLibrary(record, path.c_str(), u"staff.tfo"), 1);

    ZVHeap* heap = zvshrHeapCreate(0);
    // A null list and an empty one both come out as an empty string, so the check for the missing
    // entry accepts either. A list that was returned is destroyed here by the caller.
    auto listed = [&](const char16_t* entry) {
        ZVList* list = tfInfoResourceNames(heap, 0, path.c_str(), entry);
        std::string out;
        for (size_t i = 0; list && i < zvshrListCount(list); ++i)
            out += zvshrUtf16ToUtf8(static_cast<char16_t*>(zvshrListAt(list, i))) + ";";
        if (list) zvshrListDestroy(list);
        return out;
    };
    // The same bitmap used by two objects is listed twice; duplicates are not merged. The
    // drop-down report named "x" comes back as "x.tfo", and the entry saved as "staff.tfo" is
    // found by "staff" alone.
    EXPECT_EQ(listed(u"staff"), "logo.bmp;logo.bmp;x.tfo;");
    EXPECT_EQ(listed(u"missing"), "");
    zvshrHeapDestroy(heap);
    std::remove(library.c_str());
}

TEST_F(DesignerWalks, AStatementCheckAnswersItsParts) {
    ZVHeap* heap = zvshrHeapCreate(0);
    const TFInfoCheckColumn columns[] = {{u"id", 12}, {u"name", 1}};
    TFInfoCheck check{heap, 0, u"id, name + 'x', 3", 2, columns, {}, 0, nullptr};
    ZVList* parts = tfInfoVerifyStmt(&check);
    ASSERT_TRUE(parts) << zvshrUtf16ToUtf8(check.error);
    ASSERT_EQ(zvshrListCount(parts), 3u);
    // The statement is split at its commas and each part keeps its text as written, inner spaces
    // included, without the space after the comma.
    EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<char16_t*>(zvshrListAt(parts, 1))), "name + 'x'");
    zvshrListDestroy(parts);
    TFInfoCheck bad{heap, 0, u"id, +", 2, columns, {}, 0, nullptr};
    // One part that does not compile refuses the whole statement, even though "id" before it is
    // valid. The answer is then null with the reason in the error buffer, so there is no list to
    // destroy.
    EXPECT_EQ(tfInfoVerifyStmt(&bad), nullptr);
    EXPECT_NE(bad.error[0], 0);
    zvshrHeapDestroy(heap);
}

TEST_F(DesignerWalks, TheReportWidthIsItsRightEdgeOrItsNewspaperColumns) {
    struct Case {
        const char16_t* settings;
        // The first width is the text's right edge, 30 + 150 = 180. With newspaper columns it is
        // their number times their width, 3 * 200 = 600, whatever the objects cover. The window is
        // 300 wide in both cases, so neither answer can come from the window's size.
        int32_t width;
    } cases[] = {{u"units=1", 180}, {u"units=1 print.columns=3 print.columns.width=200", 600}};
    for (const Case& c : cases) {
        const std::u16string definition =
            u"release 11;\r\ntabulaform(" + std::u16string(c.settings) + u")\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
            u"text(band=detail x=\"30\" y=\"0\" height=\"16\" width=\"150\" text=\"t\" name=t)\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        HWND__* window = tfCreateWindow(nullptr, nullptr, 0, 0, 0, 300, 200, nullptr, 0, nullptr, record);
        ASSERT_TRUE(window);
        EXPECT_EQ(tfInfoGetTFWidth(window), c.width) << zvshrUtf16ToUtf8(c.settings);
        DestroyWindow(window);
    }
}

}  // namespace
}  // namespace apitest
