// The designer's records of a report as a whole and of its table, the group headers'
// sort keys, the tree block and the parsed statement: each compiled from a definition
// and read back field by field; every enumeration leaves the report heap as it was.
#include <cstring>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tests/api/api_fixture.h"
#include "tf_info.h"
#include "tf_info_report.h"
#include "expr/attr_value.h"

namespace apitest {
namespace {

// Tabs are left as they are here, so an expected text with an attribute expression contains a real
// tab.
std::string shown(const char16_t* text) { return text ? zvshrUtf16ToUtf8(text) : "null"; }

// Reads a text of fixed room out of a byte field, one character at a time through the accessor. It
// stops at the first zero character or after the given number of characters, so a field filled to
// its end is not overrun.
std::string argumentField(const uint8_t* field, size_t chars) {
    std::u16string text;
    for (size_t i = 0; i < chars && tfArgumentFieldChar(field, i); ++i) text.push_back(tfArgumentFieldChar(field, i));
    return zvshrUtf16ToUtf8(text.c_str());
}

// Renders a key block as "expression order" pairs joined by commas, for example "mod(id, 3) d, nm
// a". A missing block gives "none", which keeps it apart from a block without keys.
std::string sortKeys(const void* block) {
    if (!block) return "none";
    std::string out;
    for (int16_t i = 0; i < tfInfoSortKeyCount(block); ++i)
        out += (i ? ", " : "") + shown(tfInfoSortKeyText(block, i)) + " " + tfInfoSortKeyOrder(block, i);
    return out;
}

// Compares raw bytes, so padding counts as well. It serves both for cleared records and for the
// unused rest of a text buffer.
bool allZero(const void* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (static_cast<const uint8_t*>(bytes)[i]) return false;
    return true;
}

// Longer than the 100 characters an argument entry has for its second text, so that the cut can be
// tested. Defined above kOrders, which uses it during static initialisation.
const std::u16string kLongText(150, u'x');

// The data clause leaves out the blob column: its eight values are two rows of four, and the
// second row has only its last value, 3. The sort texts come in several forms on purpose: with a
// comma inside a function call, with desc, with no order at all, and with the letters D and A.
const std::u16string kOrders =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"o.id\" key=yes update=yes)\r\n"
    u" column=(type=char(10) name=nm dbname=\"o.nm\" update=yes)\r\n"
    u" column=(type=blob name=doc dbname=\"o.doc\")\r\n"
    u" column=(type=date name=born dbname=\"o.born\")\r\n"
    u" column=(type=number name=amt dbname=\"o.amt\")\r\n"
    u" retrieve=\"select id, nm, born, amt from o where id > :low and nm <> :who\"\r\n"
    u" update=\"o\" updatewhere=2 updatekeyinplace=yes retrieve.asneeded=yes data.storage=disk language=\"de\"\r\n"
    u" insert.type=SP insert.method=\"ins_o\"\r\n"
    u" insert.arguments=((\"p_id\", column(\"o.id\", orig, in)) (\"p_nm\", column=(\"nm\", new, inout)),"
    u" (\"p_e\", expression(\"id * 2\")))\r\n"
    u" delete.type=WS delete.webservice=(namespace=\"ns\" method=\"Del\" resultsetparm=4)\r\n"
    u" arguments=((\"low\", number), (\"who\", stringlist, \"" + kLongText + u"\"))\r\n"
    u" sort=\"mod(id, 3) desc, nm\" filter=\"amt > 0\" crosstabdata=\"first\" crosstabdata(1)=\"second\")\r\n"
    u"group(level=1 header.height=10 trailer.height=4 by=(\"id\") sort=\"nm D, id A\" newpage=yes)\r\n"
    u"group(level=2 header.height=8 trailer.height=2 by=(\"nm\", \"amt\") sort=\"mod(id, 3) desc\")\r\n"
    u"group(level=3 header.height=6 trailer.height=0 by=(\"born\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=id_obj)\r\n"
    u"data(1, \"a~\"b\\~~\", 1990-07-14, 12.5, null, null, null, 3)\r\n";

// Tests call begin at most once, and TearDown ends that enumeration and checks the heap. Tests
// that walk a report of their own leave record null, and then have to end their enumeration
// themselves.
class DesignerReport : public ApiTest {
protected:
    // Begins an enumeration of the definition's report, counting the heap's blocks: a
    // DataStore, or a report only compiled (which keeps the rows given with the
    // definition; a set-up takes them into its buffers).
    bool begin(const std::u16string& definition, bool setUp = true) {
        if (setUp) {
            record = dataStore(definition);
        } else {
            char16_t error[TF_ERROR_BUFFER_CHARS] = {};
            // Stored in compiled as well, which marks the report as one that TearDown has to free.
            record = compiled = tfCompile(definition.c_str(), error, nullptr, 0);
            EXPECT_TRUE(record) << zvshrUtf16ToUtf8(error);
        }
        // A false answer lets the test stop at its ASSERT_TRUE before it touches the state.
        if (!record) return false;
        // Taken before tfInfoBegin, so the blocks which that call makes are covered by the check
        // too.
        heapBlocks = zvshrHeapBlockCount(record->heap);
        tfInfoBegin(record, &state);
        return state.record == record;
    }
    void TearDown() override {
        if (record) {
            // The order matters: the enumeration gives back its blocks, then they are counted, and
            // only then is the report freed, since the count needs its heap.
            tfInfoEnd(&state);
            EXPECT_EQ(zvshrHeapBlockCount(record->heap), heapBlocks);
        }
        if (compiled) tfFree(compiled);
        ApiTest::TearDown();
    }

    // Set only for a report that was just compiled; record then points to the same report, which
    // must be freed once.
    TFReportRecord* compiled = nullptr;
    TFReportRecord* record = nullptr;
    TFInfoState state{};
    size_t heapBlocks = 0;
};

TEST_F(DesignerReport, TableRecordTakesTheTablesSettingsAndBlocks) {
    // Only compiled, because the rows of the data clause are expected back in info.data and a
    // set-up would move them into its buffers.
    ASSERT_TRUE(begin(kOrders, false));
    TFTableColumnInfo column;
    // Moves the column walk forward, so that the check of nextColumn below proves something:
    // tfInfoTable sets the walk back to its start. A caller in the middle of a column walk would
    // have to begin it again.
    EXPECT_EQ(tfInfoGetFirstColumn(&state, &column), 1);
    TFTableInfo info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(tfInfoTable(&state, &info), 1);
    EXPECT_EQ(state.nextColumn, 0);

    // The comma inside mod(id, 3) does not split the key, and a key without an order is ascending.
    EXPECT_EQ(sortKeys(info.sortKeys), "mod(id, 3) d, nm a");
    EXPECT_EQ(shown(info.updateTable), "o");
    EXPECT_EQ(shown(info.filter), "amt > 0");
    EXPECT_EQ(shown(info.statement), "select id, nm, born, amt from o where id > :low and nm <> :who");
    EXPECT_EQ(shown(info.language), "de");
    // The blob is left out, the text escaped, a missing value stands alone.
    EXPECT_EQ(shown(info.data), "data(1, \"a~\"b~\\~~\", 1990-07-14, 12.5, null null null 3, ) ");
    // The blob counts as a column here although it is left out of the data text.
    EXPECT_EQ(info.columnCount, 5);
    // The value 2 stands for a select statement; the other source kinds are covered by the next
    // test.
    EXPECT_EQ(info.sourceKind, 2);
    EXPECT_EQ(info.updateWhere, 2);
    // The digits are update key in place, update keys, retrieve as needed and memory storage. The
    // last is 0 because the definition asks for disk.
    EXPECT_EQ(std::to_string(info.updateKeyInPlace) + std::to_string(info.updateKeys) +
                  std::to_string(info.retrieveAsNeeded) + std::to_string(info.memoryStorage),
              "1110");
    // Pointers of the packed records are read into locals: they may lie unaligned.
    const char16_t* const* crosstab = info.crosstabData;
    ASSERT_TRUE(crosstab);
    // The array has no count: a null pointer after the last text ends it, here at index 2.
    EXPECT_EQ(shown(crosstab[0]) + "," + shown(crosstab[1]) + "," + shown(crosstab[2]), "first,second,null");
    EXPECT_TRUE(allZero(&info.webService, sizeof info.webService)) << "a select source has no web service";

    const TFArgumentBlock* args = info.arguments;
    ASSERT_TRUE(args);
    // The count is stored twice in the block and both copies must agree.
    EXPECT_EQ(args->count, 2);
    EXPECT_EQ(args->countCopy, 2);
    EXPECT_EQ(argumentField(tfArgumentEntryAt(args, 0)->name, TF_ARGUMENT_NAME_CHARS), "low");
    EXPECT_EQ(tfArgumentEntryAt(args, 0)->type, TF_ARGCODE_NUMBER);
    EXPECT_EQ(argumentField(tfArgumentEntryAt(args, 1)->name, TF_ARGUMENT_NAME_CHARS), "who");
    EXPECT_EQ(tfArgumentEntryAt(args, 1)->type, TF_ARGCODE_STRING + 1) << "a list argument";
    // Of the 150 characters given, 99 arrive: the field has room for 100 and the last one is the
    // terminating zero.
    EXPECT_EQ(argumentField(tfArgumentEntryAt(args, 1)->secondText, 100), std::string(99, 'x'));

    const TFProcedureInfo* insert = info.insertProcedure;
    ASSERT_TRUE(insert);
    // insert.type=SP is reported as kind 1, and the WS of the delete method below as kind 3.
    EXPECT_EQ(insert->kind, 1);
    EXPECT_EQ(shown(insert->text), "ins_o");
    ASSERT_EQ(insert->paramCount, 3);
    std::string params;
    for (int16_t i = 0; i < insert->paramCount; ++i) {
        // The columns of the expected text are name, column name, expression, column number, mode
        // and original. p_id refers to its column by database name and p_nm by plain name; both
        // are resolved to a number counted from 1. An expression has no column, so its number,
        // mode and original flag are 0. In gives mode 1 and inout gives 3.
        const TFProcedureParamInfo* p = tfInfoProcedureParam(insert, i);
        params += shown(p->name) + ":" + shown(p->columnName) + ":" + shown(p->expression) + ":" +
                  std::to_string(p->column) + ":" + std::to_string(p->mode) + ":" + std::to_string(p->original) + " ";
    }
    EXPECT_EQ(params, "p_id:o.id:null:1:1:1 p_nm:nm:null:2:3:0 p_e:null:id * 2:0:0:0 ");
    // Three parameters have the indexes 0 to 2, so 3 is out of range and gives null.
    EXPECT_EQ(tfInfoProcedureParam(insert, 3), nullptr);

    const TFProcedureInfo* remove = info.deleteProcedure;
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->kind, 3);
    // A web service method has no procedure text; its settings are in the service block instead.
    EXPECT_EQ(shown(remove->text), "null");
    const TFWebServiceInfo* service = remove->service;
    ASSERT_TRUE(service);
    EXPECT_EQ(shown(service->nameSpace) + " " + shown(service->method) + " " + std::to_string(service->resultSetParm),
              "ns Del 4");
    const TFProcedureInfo* update = info.updateProcedure;
    EXPECT_EQ(update, nullptr) << "no update method";
}

TEST_F(DesignerReport, TablesWithoutStoredRowsOrOfAnotherSource) {
    // One case for each source other than a select. The service text is either "zero", for a block
    // without a set byte, or the fields in the order in which the loop below joins them.
    struct Case {
        const char* name;
        std::u16string table;
        const char* statement;
        int16_t kind;
        const char* service;
    } cases[] = {
        {"web service",
         u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
         u" webservice=(wsdl=\"http://h/s?wsdl\" assembly=\"asm\" namespace=\"ns\" classname=\"Svc\" method=\"Get\" "
         u"resultsetparm=2))\r\n",
         "null", 5, "asm ns Svc Get http://h/s?wsdl 2"},
        {"no source", u"table(column=(type=long name=id dbname=\"t.id\"))\r\n", "null", 1, "zero"},
        {"procedure",
         u"table(column=(type=long name=id dbname=\"t.id\") procedure=\"1 exec p :k\" arguments=((\"k\", string)))\r\n",
         "1 exec p :k", 3, "zero"},
        {"unbound", u"table(column=(type=long name=id dbname=\"t.id\") unbound=\"yes\")\r\n", "null", 4, "zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFReportRecord* report = dataStore(u"release 11;\r\ndetail(height=20)\r\n" + c.table);
        ASSERT_TRUE(report);
        TFInfoState walk;
        tfInfoBegin(report, &walk);
        TFTableInfo info;
        // The record is not initialised, so the null pointers and the zero web service block
        // checked below must have been written by the call.
        ASSERT_EQ(tfInfoTable(&walk, &info), 1);
        EXPECT_EQ(shown(info.statement), c.statement);
        EXPECT_EQ(info.sourceKind, c.kind);
        // These tables have no data clause, and the pointer is then null and not an empty data
        // text.
        EXPECT_EQ(info.data, nullptr) << "no stored rows";
        EXPECT_EQ(info.sortKeys, nullptr);
        const TFWebServiceInfo& s = info.webService;
        EXPECT_EQ(allZero(&s, sizeof s) ? std::string("zero")
                                         : shown(s.assembly) + " " + shown(s.nameSpace) + " " + shown(s.className) +
                                               " " + shown(s.method) + " " + shown(s.wsdl) + " " +
                                               std::to_string(s.resultSetParm),
                  c.service);
        // Each case has its own state, which the fixture does not know, so it is ended inside the
        // loop.
        tfInfoEnd(&walk);
    }
}

TEST_F(DesignerReport, RecordsNeedABegunEnumeration) {
    // A zeroed state is one on which tfInfoBegin was never called. It is refused like a null
    // state, and the record is cleared in both cases, so a caller who ignores the result reads
    // zeros.
    TFInfoState none{};
    TFTableInfo table;
    std::memset(&table, 0xAB, sizeof table);
    EXPECT_EQ(tfInfoTable(&none, &table), 0);
    EXPECT_TRUE(allZero(&table, sizeof table));
    TFTabulaformInfo report;
    std::memset(&report, 0xAB, sizeof report);
    EXPECT_EQ(tfInfoTabulaform(nullptr, &report), 0);
    EXPECT_TRUE(allZero(&report, sizeof report));
    EXPECT_EQ(tfInfoTable(&none, nullptr), 0);
}

// The walk covers the report's regions, and only group headers and trailers are kept. Region kind
// 5 is a header and 6 a trailer, each followed by the number of its group.
TEST_F(DesignerReport, GroupHeadersCarryTheirSortKeys) {
    ASSERT_TRUE(begin(kOrders));
    TFRegionInfo region{};
    std::string seen;
    for (int32_t more = tfInfoRegionFirst(&state, &region); more; more = tfInfoRegionNext(&state, &region)) {
        // Detail and the other bands are passed over so that the expected text depends on the
        // groups alone.
        if (region.kind != TF_REGION_GROUP_HEADER && region.kind != TF_REGION_GROUP_TRAILER) continue;
        seen += std::to_string(region.kind) + "/" + std::to_string(region.number) + ": " + sortKeys(region.sortKeys) +
                "; ";
    }
    // The simple form names its columns; trailers have none.
    EXPECT_EQ(seen, "5/1: nm d, id a; 5/2: mod(id, 3) d; 5/3: none; 6/1: none; 6/2: none; 6/3: none; ");
}

// The tree block is made by tfInfoBegin and hangs on the state, so it is valid only until
// tfInfoEnd. The definition spells collapsedtreenodeIconname with a capital letter and its value
// is still found, so attribute names are matched without regard to case.
TEST_F(DesignerReport, ATreeReportGetsItsTreeBlockWithTheLevelsChained) {
    const std::u16string tree =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\" key=yes) column=(type=char(9) name=nm dbname=\"t.nm\"))\r\n"
        u"group(level=1 header.height=12 trailer.height=0 by=(\"id\"))\r\n"
        u"group(level=2 header.height=7 trailer.height=8 by=(\"nm\"))\r\n"
        u"tree(type=1 showconnectlines=yes showleafnodeconnectLines=no indent=40 showtreenodeicon=yes\r\n"
        u" defaultexpandtolevel=2 stateiconalignmode=2 selectnodebymouse=yes rtollayout=yes\r\n"
        u" level=(expandedtreenodeiconname=\"open.bmp\" collapsedtreenodeIconname=\"shut.bmp~tif(id > 1, 'a', 'b')\")\r\n"
        u" level=(collapsedtreenodeicontranscolor=\"255\" expandedtreenodeicontranscolor=\"65280\"))\r\n";
    ASSERT_TRUE(begin(tree));
    const TFTreeInfo* t = state.tree;
    ASSERT_TRUE(t);
    // The digits 101 are connect lines yes, leaf connect lines no and node icons yes. They are
    // followed by the indent 40, the expand level 2 and the alignment mode 2, and then by select
    // by mouse and right to left, both on.
    EXPECT_EQ(std::to_string(t->levelCount) + " " + std::to_string(t->showConnectLines) +
                  std::to_string(t->showLeafConnectLines) + std::to_string(t->showTreeNodeIcon) + " " +
                  std::to_string(t->indent) + " " + std::to_string(t->defaultExpandToLevel) + " " +
                  std::to_string(t->stateIconAlignMode) + " " + std::to_string(t->selectNodeByMouse) +
                  std::to_string(t->rightToLeft),
              "2 101 40 2 2 11");
    // The levels form a doubly linked list in the order of the definition. With two levels, the
    // first one's next is the last, and the outer links are null.
    ASSERT_TRUE(t->firstLevel && t->lastLevel);
    const TFTreeLevelInfo* first = t->firstLevel;
    EXPECT_EQ(first->previous, nullptr);
    const TFTreeLevelInfo* last = t->lastLevel;
    EXPECT_EQ(first->next, last);
    EXPECT_EQ(last->previous, first);
    EXPECT_EQ(last->next, nullptr);
    EXPECT_TRUE(allZero(first->zero, sizeof first->zero));
    // An attribute with an expression keeps both parts in one text, the value and the expression
    // with a tab between them. A setting the level does not have is null.
    EXPECT_EQ(shown(first->expandedIcon) + " " + shown(first->collapsedIcon) + " " +
                  shown(first->expandedTransColor),
              "open.bmp shut.bmp\tif(id > 1, 'a', 'b') null");
    // The definition gives the collapsed colour first and the check reads the expanded one first,
    // so swapped fields would show.
    EXPECT_EQ(shown(last->expandedTransColor) + " " + shown(last->collapsedTransColor), "65280 255");
}

TEST_F(DesignerReport, AReportWithoutTreeSettingsHasNoTreeBlock) {
    ASSERT_TRUE(begin(kStaff));
    // Tells a report without a tree from a tree with no levels: the pointer itself is null.
    const TFTreeInfo* tree = state.tree;
    EXPECT_EQ(tree, nullptr);
}

// Longer than the 63 characters the record can keep of a printer name.
const std::u16string kPrinter70(70, u'p');

// Most numbers in the definition differ from their neighbours, so that a value stored in the wrong
// field of the record shows up in the joined texts below.
TEST_F(DesignerReport, ReportRecordTakesPrintLabelGridAndWebSettings) {
    const std::u16string definition =
        u"release 11;\r\n"
        u"tabulaform(units=1 timer_interval=250 color=255 processing=2 pointer=\"Cross!\" print.printername=\"" +
        kPrinter70 +
        u"\" print.documentname=\"Quarterly report\" print.margin.left=11 print.margin.right=12 "
        u"print.margin.top=13 print.margin.bottom=14 print.orientation=2 print.paper.size=9 print.paper.source=3 "
        u"print.columns=2 print.columns.width=300 print.prompt=yes print.buttons=yes print.collate=yes "
        u"print.cliptext=yes label.name=\"Avery\" label.width=100 label.height=50 label.rows=3 label.rows.spacing=4 "
        u"label.columns=2 label.columns.spacing=5 label.topdown=yes label.shape=oval grid.lines=1 row.resize=1 "
        u"grid.columnmove=yes selected.mouse=yes hidegrayline=yes)\r\n"
        u"detail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
        u"htmltable(border=\"2\" cellpadding=\"3\" nowrap=\"yes\" width=\"80\")\r\n"
        u"htmlgen(browser=\"any\" pagesize=\"25\" clientevents=\"yes\")\r\n"
        u"xmlgen(inline=\"yes\" publishpath=\"out\")\r\n";
    ASSERT_TRUE(begin(definition));
    TFTabulaformInfo info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(tfInfoTabulaform(&state, &info), 1);
    // rowsPerDetail is not in the definition; the 1 is what the record reports without it.
    EXPECT_EQ(std::to_string(info.timerInterval) + " " + std::to_string(info.color) + " " +
                  std::to_string(info.rowsPerDetail) + " " + std::to_string(info.units) + " " +
                  std::to_string(info.processing) + " " + shown(info.pointer),
              "250 255 1 1 2 Cross!");
    // The name is cut from 70 to 63 characters without an error, so a long printer name does not
    // survive the round trip.
    EXPECT_EQ(zvshrUtf16ToUtf8(info.printerName), std::string(63, 'p'));
    EXPECT_EQ(zvshrUtf16ToUtf8(info.documentName), "Quarterly report");
    // The margins are stored as left, right, top and bottom, which gives 11, 12, 13 and 14.
    EXPECT_EQ(std::to_string(info.margins[0]) + std::to_string(info.margins[1]) + std::to_string(info.margins[2]) +
                  std::to_string(info.margins[3]) + " " + std::to_string(info.orientation) + " " +
                  std::to_string(info.paperSize) + " " + std::to_string(info.paperSource) + " " +
                  std::to_string(info.columns) + "x" + std::to_string(info.columnsWidth),
              "11121314 2 9 3 2x300");
    // The last digit, the preview outline, is 1 although the definition does not set it. Default
    // printer, preview buttons and overriding the print job are not set either and are 0.
    EXPECT_EQ(std::to_string(info.canUseDefaultPrinter) + std::to_string(info.prompt) + std::to_string(info.buttons) +
                  std::to_string(info.previewButtons) + std::to_string(info.overridePrintJob) +
                  std::to_string(info.clipText) + std::to_string(info.collate) + std::to_string(info.previewOutline),
              "01100111");
    // The 10 is top down on and label sheet off. The shape is reported as a number, 3 for oval.
    EXPECT_EQ(shown(info.labelName) + " " + std::to_string(info.labelWidth) + "x" + std::to_string(info.labelHeight) +
                  " rows " + std::to_string(info.labelRows) + "/" + std::to_string(info.labelRowsSpacing) +
                  " columns " + std::to_string(info.labelColumns) + "/" + std::to_string(info.labelColumnsSpacing) +
                  " " + std::to_string(info.labelTopDown) + std::to_string(info.labelSheet) +
                  " shape " + std::to_string(info.labelShape),
              "Avery 100x50 rows 3/4 columns 2/5 10 shape 3");
    EXPECT_EQ(std::to_string(info.gridLines) + std::to_string(info.rowResize) + std::to_string(info.gridColumnMove) +
                  std::to_string(info.selectedMouse) + std::to_string(info.htmlTf) +
                  std::to_string(info.hideGrayLine) + std::to_string(info.showBackColorOnXp),
              "1111010");
    // Web settings stay texts as written, even numbers and yes or no; one that is not given is
    // null, not empty.
    EXPECT_EQ(shown(info.htmlTable.border) + " " + shown(info.htmlTable.cellPadding) + " " +
                  shown(info.htmlTable.noWrap) + " " + shown(info.htmlTable.width) + " " +
                  shown(info.htmlTable.cellSpacing),
              "2 3 yes 80 null");
    EXPECT_EQ(shown(info.htmlGen.browser) + " " + shown(info.htmlGen.pageSize) + " " +
                  shown(info.htmlGen.clientEvents) + " " + shown(info.htmlGen.objectName),
              "any 25 yes null");
    EXPECT_EQ(shown(info.xmlGen.inlineData) + " " + shown(info.xmlGen.publishPath) + " " +
                  shown(info.xmlGen.resourceBase),
              "yes out null");
    // Blocks the report does not have leave their texts null.
    EXPECT_EQ(shown(info.cssGen.publishPath) + shown(info.jsGen.resourceBase) + shown(info.xhtmlBrowser),
              "nullnullnull");
    EXPECT_TRUE(allZero(&info.richText, sizeof info.richText)) << "not a rich-text report";
}

// Rows per detail depend on the processing style: the 3 is reported with processing=0, but the 2
// given along with processing=2 comes back as 1. A report without a label shape gets 6, the same
// number as a round rectangle.
TEST_F(DesignerReport, PrinterNamesAndLabelShapes) {
    struct Case {
        const char* name;
        std::u16string settings;
        std::string printer;
        int32_t shape;
        int32_t rowsPerDetail;
    } cases[] = {
        {"no printer", u"processing=0 rows_per_detail=3", "", 6, 3},
        {"short printer", u"print.printername=\"lp\" processing=2 label.shape=rectangle", "lp", 5, 1},
        {"round label", u"processing=2 label.shape=roundrectangle rows_per_detail=2", "", 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFReportRecord* report = dataStore(u"release 11;\r\ntabulaform(" + c.settings +
                                           u")\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n");
        ASSERT_TRUE(report);
        TFInfoState walk;
        tfInfoBegin(report, &walk);
        TFTabulaformInfo info;
        ASSERT_EQ(tfInfoTabulaform(&walk, &info), 1);
        EXPECT_EQ(zvshrUtf16ToUtf8(info.printerName), c.printer);
        // Checks the buffer behind the name, terminator included. A character takes two bytes
        // there, so "lp" skips 4 bytes. The names are plain ASCII, so the UTF-8 length equals the
        // number of characters in the record.
        EXPECT_TRUE(allZero(info.printerName + c.printer.size(), sizeof info.printerName - 2 * c.printer.size()));
        EXPECT_EQ(int32_t(info.labelShape), c.shape);
        EXPECT_EQ(int32_t(info.rowsPerDetail), c.rowsPerDetail);
        tfInfoEnd(&walk);
    }
}

// A rich-text report has its columns and computed fields as input fields in the text rather than
// as objects on a band, and the record hands them out as two linked lists.
TEST_F(DesignerReport, ARichTextReportListsItsInputFields) {
    const std::u16string letter =
        u"release 11;\r\n"
        u"tabulaform(processing=7 units=2 richtext.wordwrap=no richtext.rulerbar=yes richtext.backcolor=255)\r\n"
        u"detail(text=\"Dear reader\")\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
        u"column(id=1 tabsequence=10 name=ident width=\"30\" alignment=\"1\" width.autosize=no)\r\n"
        u"column(id=2 width=\"40\" tabsequence=20 alignment=\"2\" width.autosize=yes)\r\n"
        u"compute(name=total expression=\"id * 2\" format=\"0.00\" width=\"25\" width.autosize=yes)\r\n"
        u"compute(name=label expression=\"'Page ' + string(id)\" width.autosize=no)\r\n"
        u"data(1, \"Ann\")\r\n";
    ASSERT_TRUE(begin(letter));
    TFTabulaformInfo info;
    ASSERT_EQ(tfInfoTabulaform(&state, &info), 1);
    const auto& rt = info.richText;
    EXPECT_EQ(rt.backColor, 255);
    // The base goes with units=2 in the definition.
    EXPECT_EQ(rt.unitBase, 1000);
    // Word wrap is turned off and the ruler bar on by the definition. The other three are
    // defaults: header and footer 1, pop-up menu 1, tool bar 0.
    EXPECT_EQ(std::to_string(rt.flags.headerFooter) + std::to_string(rt.flags.wordWrap) +
                  std::to_string(rt.flags.popMenu) + std::to_string(rt.flags.rulerBar) + std::to_string(rt.flags.toolBar),
              "10110");
    // Built by prepending: the last field comes first.
    std::string computes;
    for (const TFInfoComputeField* f = rt.computeFields; f; f = f->next)
        computes += shown(f->name) + ":" + shown(f->expression) + ":" + shown(f->format) + ":" +
                    std::to_string(f->flags) + ":" + std::to_string(f->resultType) + " ";
    // The flags of label are 160 = 128 + 32 and those of total are 32; the 128 goes with
    // width.autosize=no. A compute without a format gets [general]. The result type is 1 for the
    // text and 2 for the number.
    EXPECT_EQ(computes, "label:'Page ' + string(id):[general]:160:1 total:id * 2:0.00:32:2 ");
    std::string columns;
    for (const TFInfoColumnField* f = rt.columnFields; f; f = f->next)
        columns += std::to_string(f->flags) + ":" + std::to_string(f->width) + " ";
    // The second column: centred, sized to its text; "ident": aligned 1, fixed width.
    EXPECT_EQ(columns, "32:40 161:30 ");
}

TEST_F(DesignerReport, ARichTextReportWithoutSettingsGetsThemMade) {
    TFReportRecord* report = dataStore(
        u"release 11;\r\ntabulaform(processing=7)\r\ndetail(text=\"x\")\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n");
    ASSERT_TRUE(report);
    // Kept so that the report can be given back its own settings at the end. The local name hides
    // the fixture's member, which stays null in this test.
    void* compiled = report->richText;
    report->richText = nullptr;   // as a report whose settings were never made
    TFInfoState walk;
    tfInfoBegin(report, &walk);
    TFTabulaformInfo info;
    EXPECT_EQ(tfInfoTabulaform(&walk, &info), 1);
    // The call does not only read: it makes a settings block where there is none and leaves it in
    // the report.
    EXPECT_NE(report->richText, nullptr);
    EXPECT_EQ(info.richText.flags.headerFooter, 1);
    EXPECT_EQ(info.richText.flags.readOnly, 0);
    const TFInfoComputeField* computes = info.richText.computeFields;
    EXPECT_EQ(computes, nullptr);
    tfInfoEnd(&walk);
    // The block that was made belongs to the report, not to the enumeration, so it is freed here
    // by hand after tfInfoEnd. The original pointer has to be put back afterwards, or the report
    // would keep a pointer to freed memory.
    zvshrPoolFree(report->heap, report->richText);
    report->richText = compiled;
}

TEST_F(DesignerReport, ParsedStatementsStayWithTheCaller) {
    ASSERT_TRUE(begin(kStaff));
    // The columns the parser may find in the texts, with their names and type codes. The count
    // given in check.columnCount has to match this array.
    const TFInfoCheckColumn columns[] = {{u"id", 12}, {u"name", 1}};
    struct Case {
        const char16_t* text;
        const char* parts;   // the items' texts, or the refusal
    } cases[] = {
        {u"id, name + 'x', id * 2", "id|name + 'x'|id * 2|"},
        {u"", "refused"},
        {u"id +", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        TFInfoCheck check{};
        check.heap = record->heap;
        // What the parser allocates goes into this group, so one call frees the list with its
        // items, and also whatever a refusal left behind.
        check.group = zvshrPoolNewGroup(record->heap);
        check.text = c.text;
        check.columnCount = 2;
        check.columns = columns;
        TFAttrValue* list = tfInfoParseStmt(&check);
        std::string parts;
        // Null is the sign of a refusal, and the reason is then in check.error.
        if (!list) {
            parts = "refused";
            EXPECT_NE(check.error[0], 0) << "a refusal has a text";
        }
        // Tests list first because the loop is also reached after a refusal. The texts are copied
        // into parts before the group is freed.
        for (uint16_t i = 0; list && i < list->itemCount; ++i) parts += shown(tfAttrText(list->items[i])) + "|";
        EXPECT_EQ(parts, c.parts);
        // Runs for refused texts as well. A group left over would show up in the block count of
        // TearDown, since it lives in the report's heap.
        zvshrPoolFreeGroup(record->heap, check.group);
    }
}

}  // namespace
}  // namespace apitest
