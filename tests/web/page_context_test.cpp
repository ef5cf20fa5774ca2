// The context an interactive page posts back: its grammar as the reader takes it, the
// entries applied to the rows (keys compared with the rows' original values, texts
// stored by the columns' types), contexts that must change nothing, the page actions
// and the stale page's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "definition/web_blocks.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/tools/windowless_control.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "web/context/web_context_reader.h"
#include "web/html_action.h"

namespace {

std::u16string u16(const std::string& text) { return zvshrUtf8ToUtf16(text); }

// A report over id (the key), name and salary with `rows` rows (id n, name "Pn",
// salary 10 n) as a retrieve leaves them, a page of 10 rows.
class PageReport {
public:
    // `names` (definition text, escapes and all) replace the first rows' names.
    explicit PageReport(int rows = 3, const std::string& more = "", const std::vector<std::string>& names = {}) {
        std::string data;
        for (int n = 1; n <= rows; ++n) {
            const std::string name = size_t(n) <= names.size() ? names[n - 1] : "P" + std::to_string(n);
            data += std::string(n > 1 ? ", " : "") + std::to_string(n) + ", \"" + name + "\", " +
                    std::to_string(10 * n);
        }
        const std::string text =
            "release 11;\r\ndetail(height=20)\r\n"
            "table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes) "
            "column=(type=char(40) name=name dbname=\"t.name\" update=yes) "
            "column=(type=number name=salary dbname=\"t.salary\" update=yes) "
            "retrieve=\"select id, name, salary from t\" update=\"t\")\r\n"
            "htmlgen(pageSize=\"10\")\r\n" + more +
            "column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=name tabsequence=10)\r\n" +
            (rows > 0 ? "data(" + data + ")\r\n" : "");
        record_ = testtools::compileWindowless(u16(text));
        if (record_) tfLoadDefinitionRows(record_);
    }
    ~PageReport() { DS_Destroy(record_); }
    PageReport(const PageReport&) = delete;
    PageReport& operator=(const PageReport&) = delete;

    TFReportRecord* get() const { return record_; }
    TFHtmlGenRuntime* runtime() const { return tfWebBlockRecord(record_, TF_WEB_HTMLGEN)->runtime; }
    int32_t act(const char16_t* action, const std::string& context) {
        return tfApplyHTMLAction(record_, action, u16(context).c_str());
    }
    // Every row of the three buffers with its status and items, and the selection.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
            const TFDataBuffer* buffer = tfBufferByKind(record_->table, kind);
            const int32_t count = buffer ? int32_t(buffer->rowCount()) : 0;
            for (int32_t row = 1; row <= count; ++row) {
                std::string line = std::to_string(kind) + ":" +
                                   std::to_string(tfReportGetItemStatus(record_, row, 0, kind));
                for (int32_t column = 1; column <= 3; ++column) {
                    char16_t text[128] = {};
                    int isNull = 0;
                    tfReportIsItemNull(record_, row, column, kind, false, &isNull);
                    tfReportGetItemString(record_, row, column, text, 128, kind, false);
                    line += "|" + (isNull ? std::string("null") : zvshrUtf16ToUtf8(text));
                }
                out.push_back(line);
            }
        }
        return out;
    }
    std::string item(int32_t row, int32_t column) const {
        char16_t text[128] = {};
        int isNull = 0;
        tfReportIsItemNull(record_, row, column, TF_BUFFER_PRIMARY, false, &isNull);
        if (isNull) return "null";
        tfReportGetItemString(record_, row, column, text, 128, TF_BUFFER_PRIMARY, false);
        return zvshrUtf16ToUtf8(text);
    }

private:
    TFReportRecord* record_ = nullptr;
};

// The context of page `id` with the data group's entries and the changes group.
std::string context(const std::string& changes, const std::string& state = "", int64_t id = 0, int first = 0) {
    return "(htmltf " + std::to_string(first) + ")(" + std::to_string(id) + " " + state + ")(" + changes + ")";
}

struct ParseCase {
    const char* text;
    bool parses;
};

TEST(PageContextGrammar, ReadsWhatAPageWritesAndNothingElse) {
    const ParseCase cases[] = {
        {"(htmltf 0)", true},                               // the header alone
        {"(htmltf 0)(12 (ModifyRow 1 ((1 0 '7')) ((3 0 'abc'))))", true},
        {"(htmltf 0)(12)((row -1)(currentrow -1)(currentcol 2))", true},
        {"(htmltf 0)(12)((Bogus)(pagenext))", true},        // an unknown word alone is skipped
        {"(htmltf 0)(12)((Bogus 1))", false},               // ... with arguments it is no context
        {"(htmltf 0)(12 (InsertRow -1 ((2 0 'a~'b~~c') (3 1))))", true},
        {"(htmltf 0)(12 (InsertRow -1 ((2 0 'abc~'))))", false},   // a tilde before the closing quote
        {"(htmltf 0)(12 (InsertRow 1 ((2 0))))", false},    // a value without its text
        {"(htmltf 0)(12 (InsertRow - ((2 1))))", false},
        {"(htmltf 0)(12 (InsertRow 99999999999999999999 ()))", false},
        {"(htmltf 0)(12)(", false},
        {"(htmltf 0)(12)() trailing", false},
        {"(htmltf 0)(xsl 3 4 (tree 1 5)(SelectNode n_5) 12)", true},
        {"(htmltf 0)(xml 3 4 12 (SelectRow ((1 0 '2')) 1 -1 1))", true},
        {"(htmltf 0)(other 12 (UnModifyRow 0))", true},
        {"(htmltf 0)((ModifyRow 1 () ()))", false},        // a data group opens with its id
        {"", false},
        {"htmltf 0", false},
    };
    for (const ParseCase& c : cases) {
        ZVHeap* heap = zvshrHeapCreate(0);
        TFWebContextReader reader(heap);
        const std::u16string text = u16(c.text);
        EXPECT_EQ(reader.Parse(text.c_str()), c.parses) << c.text;
        zvshrHeapDestroy(heap);
    }
}

TEST(PageContextGrammar, KeepsTheFieldsOfEachClause) {
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        TFWebContextReader reader(heap);
        ASSERT_TRUE(reader.Parse(u"(htmltf 20)(xsl 3 4 (tree 1 5)(SelectNode n_5) -77 (DeleteRow ((1 1))))"
                                 u"((ModifyRow 2 ((1 0 'x~'~~y')) ((2 0 'a~nb')))(row 4 ((1 0 '5')))"
                                 u"(currentcol 3)(currentrow 6)(sortstring 'name d'))"));
        EXPECT_EQ(reader.headerNumber, 20);
        EXPECT_TRUE(reader.viewFlag);
        EXPECT_EQ(reader.viewNumbers[0], 3);
        EXPECT_EQ(reader.viewNumbers[1], 4);
        EXPECT_EQ(reader.treeNodes, (std::vector<int64_t>{1, 5}));
        EXPECT_EQ(reader.selectedNode, u"n_5");
        EXPECT_EQ(reader.stateNumber, -77);
        ASSERT_EQ(reader.stateActions.size(), 1u);
        EXPECT_TRUE(reader.stateActions[0].keys[0].isNull);
        ASSERT_EQ(reader.currentActions.size(), 2u);
        const TFWebAction& modify = reader.currentActions[0];
        EXPECT_EQ(modify.kind, TFWebActionKind::ModifyRow);
        EXPECT_EQ(modify.keys[0].text, u"x'~y");
        EXPECT_EQ(modify.values[0].text, u"a\nb");
        EXPECT_EQ(reader.actionRow, 4);
        ASSERT_NE(reader.RowEntry(), nullptr);
        EXPECT_EQ(reader.currentColumn, 3);
        EXPECT_EQ(reader.currentRow, 6);
        EXPECT_EQ(reader.sortText, u"name d");
    }
    {
        TFWebContextReader reader(heap);
        ASSERT_TRUE(reader.Parse(u"(htmltf 0)(xml 3 4 12)"));
        EXPECT_FALSE(reader.viewFlag);
        EXPECT_EQ(reader.viewNumbers[1], 4);
        EXPECT_EQ(reader.stateNumber, 12);
    }
    zvshrHeapDestroy(heap);
}

TEST(PageContextEntries, FindRowsByTheirOriginalKeysAndStoreByType) {
    PageReport page(4);
    ASSERT_TRUE(page.get());
    // The key of row 3 changed in the buffer: the page still names it by the value it had.
    ASSERT_EQ(tfReportSetItemFromText(page.get(), 3, 1, u"30"), 0);
    EXPECT_EQ(page.act(u"", context("(ModifyRow 9 ((1 0 '3')) ((2 0 'Zed') (3 0 '-1.5')))")), 0);
    EXPECT_EQ(page.item(3, 2), "Zed");
    EXPECT_EQ(page.item(3, 3), "-1.5");
    // Without keys the row is the one after the page's row; a first key null needs no search.
    EXPECT_EQ(page.act(u"", context("(ModifyRow 0 () ((2 0 'first')))")), 0);
    EXPECT_EQ(page.act(u"", context("(ModifyRow 1 ((1 1)) ((2 1)))")), 0);
    EXPECT_EQ(page.item(1, 2), "first");
    EXPECT_EQ(page.item(2, 2), "null");
    // Keys that match nothing delete nothing, and that is no failure.
    EXPECT_EQ(page.act(u"", context("(DeleteRow ((1 0 '99')))")), 0);
    EXPECT_EQ(tfRowCount(page.get()), 4);
    EXPECT_EQ(page.act(u"", context("(DeleteRow ((1 0 '4')))")), 0);
    EXPECT_EQ(tfRowCount(page.get()), 3);
    // A typed "~n" arrives as the two characters the client escaped.
    EXPECT_EQ(page.act(u"", context("(InsertRow -1 ((2 0 'a~~n~'b\"') (3 0 '7')))")), 0);
    EXPECT_EQ(page.item(4, 2), "a~n'b\"");
    EXPECT_EQ(page.item(4, 3), "7");
}

TEST(PageContextEntries, ATextKeyHoldingQuotesAndTildesComparesWhole) {
    PageReport page(3, "", {"O'Brien~~", "O", "O'Brien~~x"});
    ASSERT_TRUE(page.get());
    // The name column as the key.
    TFReportRecord* r = page.get();
    r->table->columns[1].flags &= ~TF_COLF_KEY;
    r->table->columns[2].flags |= TF_COLF_KEY;
    EXPECT_EQ(page.act(u"", context("(ModifyRow 5 ((2 0 'O~'Brien~~')) ((3 0 '1')))")), 0);
    EXPECT_EQ(page.item(1, 3), "1");
    EXPECT_EQ(page.item(2, 3), "20");
    EXPECT_EQ(page.item(3, 3), "30");
}

TEST(PageContextEntries, HostileContextsChangeNothing) {
    const char* const changes[] = {
        "(ModifyRow 0 ((1 0 '1 or 1=1')) ((2 0 'x')))",
        "(DeleteRow ((1 0 '1 or 1=1')))",
        "(SelectRow ((1 0 '1 or 1=1')) 0 -1 1)",
        "(ModifyRow 0 ((1 0 'profilestring(~'x~',~'y~',~'z~',~'w~')')) ((2 0 'x')))",
        "(ModifyRow 0 () ((0 0 'x')))",
        "(ModifyRow 0 () ((9999 0 'x')))",
        "(ModifyRow 0 () ((70000 0 'x')))",
        "(ModifyRow 0 () ((2 0 'x')))(ModifyRow 0 () ((70000 0 'x')))",   // nothing before the bad column either
        "(ModifyRow -5 () ((2 0 'x')))",
        "(ModifyRow 2147483647 () ((2 0 'x')))",
        "(UnModifyRow 2147483647)",
        "(InsertRow 2147483647 ((2 0 'x')))",
        "(ModifyRow 0 () ((3 0 'abc')))",
        "(InsertRow -1 ((3 0 'abc')))",
        "(ModifyRowF 0 () ((3 0 'abc')))",
        "(ModifyRowF 0 () ((2 0 'x')))",                 // no row the filter hides
        "(SelectRow () -5 -1 1)",
        "(currentcol 70000)",
    };
    for (const char* c : changes) {
        PageReport page(3);
        ASSERT_TRUE(page.get());
        const std::vector<std::string> before = page.rows();
        EXPECT_EQ(page.act(u"", context(c)), -5) << c;
        EXPECT_EQ(page.rows(), before) << c;
    }
    // A page action on such a context is not performed.
    PageReport page(3);
    EXPECT_EQ(page.act(u"DeleteRow", context("(row 0)(ModifyRow 0 () ((3 0 'abc')))")), -5);
    EXPECT_EQ(tfRowCount(page.get()), 3);
}

TEST(PageContextEntries, AStalePageReplaysItsStateOnlyOntoAnUnchangedReport) {
    PageReport page(3);
    ASSERT_TRUE(page.get());
    page.get()->generationId = 5;
    // The page of rendering 4 had inserted a row and changed row 1: a report without
    // changes of its own (a new process's) takes them, then the user's change.
    const std::string posted = context("(ModifyRow 2 ((1 1)) ((3 0 '99')))",
                                       "(InsertRow 2 ((2 0 'new'))) (ModifyRow 0 ((1 0 '1')) ((2 0 'changed')))", 4);
    EXPECT_EQ(page.act(u"", posted), 0);
    ASSERT_EQ(tfRowCount(page.get()), 4);
    EXPECT_EQ(page.item(1, 2), "changed");
    EXPECT_EQ(page.item(3, 2), "new");
    EXPECT_EQ(page.item(3, 3), "99");
    // Posted again (the back button), it would insert the row a second time.
    const std::vector<std::string> before = page.rows();
    EXPECT_EQ(page.act(u"InsertRow", posted), -5);
    EXPECT_EQ(page.rows(), before);
    // The page of the report's own rendering applies its changes alone.
    EXPECT_EQ(page.act(u"", context("(ModifyRow 0 () ((2 0 'again')))", "(InsertRow 2 ())", 5)), 0);
    EXPECT_EQ(tfRowCount(page.get()), 4);
    EXPECT_EQ(page.item(1, 2), "again");
}

struct PageCase {
    const char16_t* action;
    int rows;
    int first;           // the first row shown before, -1 not yet known
    const char* more;    // further definition text
    int32_t answer;
    int firstAfter;
};

TEST(PageActions, MoveThePageAndAnswerByTheTable) {
    const PageCase cases[] = {
        {u"PAGENEXT", 25, 20, "", 0, 20},        // the last page stays
        {u"pagenext", 25, 0, "", 0, 10},
        {u"PageNext", 25, -1, "", 0, 10},        // no page shown yet: from the first
        {u"PAGEPRIOR", 25, 5, "", 0, 0},
        {u"PAGEPRIOR", 25, 15, "", 0, 5},
        {u"PAGELAST", 25, 0, "", 0, 15},
        {u"PAGEFIRST", 25, 12, "", 0, 0},
        {u"PAGEFIRST", 25, -1, "", 0, -1},
        {u"ROW", 25, 0, "", -5, 0},              // an entry's word is no action
        {u"Bogus", 25, 0, "", -5, 0},
    };
    for (const PageCase& c : cases) {
        PageReport page(c.rows, c.more);
        ASSERT_TRUE(page.get());
        tfApplyHTMLAction(page.get(), u"", u"");   // the page size evaluated
        page.runtime()->firstRow = c.first;
        EXPECT_EQ(tfApplyHTMLAction(page.get(), c.action, u""), c.answer) << zvshrUtf16ToUtf8(c.action);
        EXPECT_EQ(page.runtime()->firstRow, c.firstAfter) << zvshrUtf16ToUtf8(c.action) << " from " << c.first;
    }
    // A page size of 0 shows every row from the first.
    PageReport all(25, "");
    all.runtime()->pageSize = 0;
    all.runtime()->firstRow = 7;
    EXPECT_EQ(all.act(u"PageLast", ""), 0);
    EXPECT_EQ(all.runtime()->firstRow, 0);
}

TEST(PageActions, InsertAndDeleteTakeTheActionRow) {
    PageReport page(3);
    ASSERT_TRUE(page.get());
    // The row entry's keys find the row to delete, wherever the page showed it.
    EXPECT_GE(page.act(u"DeleteRow", context("(row 0 ((1 0 '2')))")), 0);
    EXPECT_EQ(tfRowCount(page.get()), 2);
    EXPECT_EQ(page.item(2, 1), "3");
    // Without a row, or with one past the rows, nothing is deleted.
    EXPECT_EQ(page.act(u"DeleteRow", context("")), -5);
    EXPECT_EQ(page.act(u"DeleteRow", context("(row 2)")), -5);
    EXPECT_EQ(page.act(u"DeleteRow", ""), -5);
    EXPECT_EQ(tfRowCount(page.get()), 2);
    // Keys that find no row are a failed row entry.
    EXPECT_EQ(page.act(u"DeleteRow", context("(row 0 ((1 0 '77')))")), -1);
    EXPECT_EQ(tfRowCount(page.get()), 2);
    // Insert before the action row, append without one, refuse past the rows.
    EXPECT_EQ(page.act(u"InsertRow", context("(row 0)")), 1);
    EXPECT_EQ(page.act(u"InsertRow", context("(row -1)")), 4);
    EXPECT_EQ(page.act(u"InsertRow", context("(row 4)")), -5);
    EXPECT_EQ(tfRowCount(page.get()), 4);
    EXPECT_EQ(page.act(u"AppendRow", ""), 5);
}

// A posted sort names columns with their orders; a sort by an expression the page
// sends is refused and the rows keep their order.
TEST(PageActions, ASortNamesColumnsAndNeverAnExpression) {
    const struct {
        const char* sort;
        int32_t answer;
        const char* firstName;
    } cases[] = {
        {"name d", 1, "P3"},
        {"3D", 1, "P3"},
        {"id a", 1, "P1"},
        {"len(name) d", -5, "P1"},
        {"profilestring(~'x~',~'y~',~'z~',~'w~') a", -5, "P1"},
        {"nosuchcolumn a", -5, "P1"},
    };
    for (const auto& c : cases) {
        PageReport page(3);
        ASSERT_TRUE(page.get());
        EXPECT_EQ(page.act(u"Sort", context(std::string("(sortstring '") + c.sort + "')")), c.answer) << c.sort;
        EXPECT_EQ(page.item(1, 2), c.firstName) << c.sort;
    }
}

TEST(PageActions, QueryModeAndUpdateRefusals) {
    PageReport page(3);
    ASSERT_TRUE(page.get());
    EXPECT_EQ(page.act(u"QueryModeOn", ""), 0);
    EXPECT_TRUE(page.get()->state1 & TF_STATE1_QUERYMODE);
    EXPECT_EQ(page.act(u"QueryModeOn", ""), 0);
    EXPECT_FALSE(page.get()->state1 & TF_STATE1_QUERYMODE);
    // Retrieve reads no context: neither its changes nor a text that does not read count.
    const std::vector<std::string> before = page.rows();
    EXPECT_EQ(page.act(u"Retrieve", context("(ModifyRow 0 () ((2 0 'x')))")), 0);
    EXPECT_EQ(page.act(u"Retrieve", "(htmltf"), 0);
    EXPECT_EQ(page.rows(), before);
    // No update table: refused before anything is sent.
    PageReport readOnly(3);
    readOnly.get()->table->updateTable = nullptr;
    EXPECT_EQ(readOnly.act(u"Update", context("(ModifyRow 0 () ((2 0 'x')))")), -2);
}

TFReportRecord* gRecord = nullptr;
int32_t gOwnerAnswer = 0;
std::u16string gHeardAction;

intptr_t owner(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    if ((first >> 16) == 0xC00) {
        gHeardAction = reinterpret_cast<const char16_t*>(tfGetNotifyArgs(nullptr, gRecord)->words[0]);
        tfSetRC(nullptr, gOwnerAnswer, gRecord);
    }
    return 0;
}

TEST(PageActions, TheOwnersEventMayRefuseTheActionAfterTheContext) {
    PageReport page(3);
    ASSERT_TRUE(page.get());
    gRecord = page.get();
    DS_SetNotifyFunc(page.get(), owner);
    tfSetEventFlags(nullptr, 0, 0x200000, page.get());
    gOwnerAnswer = 1;
    EXPECT_EQ(page.act(u"PageNext", context("(ModifyRow 0 () ((2 0 'kept')))", "", 0, 12)), -4);
    EXPECT_EQ(gHeardAction, u"PageNext");
    EXPECT_EQ(page.item(1, 2), "kept");
    EXPECT_EQ(page.runtime()->firstRow, 12) << "the context's page, not the next";
    gOwnerAnswer = 0;
    EXPECT_EQ(page.act(u"PageFirst", ""), 0);
    EXPECT_EQ(page.runtime()->firstRow, 0);
    // An action outside the table still has its context applied first.
    EXPECT_EQ(page.act(u"Bogus", context("(ModifyRow 1 () ((2 0 'also')))")), -5);
    EXPECT_EQ(page.item(2, 2), "also");
    gRecord = nullptr;
}

}  // namespace
