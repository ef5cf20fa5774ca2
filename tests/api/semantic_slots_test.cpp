// The semantic table as the host's scripts use it: a DataStore driven through its
// slots, the window and default-argument forms, the rich-text route, and the slots
// with logic of their own.
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "control/report_entries.h"
#include "db/retrieval.h"
#include "host/db/dbi.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/host_hooks.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "tests/api/api_fixture.h"
#include "tests/platform/printer_profile.h"
#include "tabulaform.h"
#include "tf_report_file.h"
#include "tf_window.h"

namespace apitest {
namespace {

// Drives reports through the slots of the semantic table and checks two things per call: the
// return value, which says whether the slot answered, and the result written through the last
// pointer, where refusals appear as negative codes. Results are usually preset to a value the slot
// would not give, such as 99, so that an unwritten result shows. The helpers here also serve the
// derived fixture that routes slots to a rich-text window. Tests that change shared state such as
// host hooks or the profile reader put it back before they end.
class SemanticSlots : public ApiTest {
protected:
    // Returns the item's text, or a negative result as one character in angle brackets: -5 becomes
    // '0' + 5, so "<5>". Only codes down to -9 give a digit. The text is read through the pointer
    // because the slot receives its address and may change it.
    std::u16string itemText(TFReportRecord* record, int32_t row, int32_t column) {
        char16_t buffer[64] = {};
        char16_t* text = buffer;
        int32_t result = 99;
        EXPECT_EQ(semantic->table->GetItemString(semantic, record, row, column, &text, 64, nullptr, 0, &result), 1);
        return result < 0 ? u"<" + std::u16string(1, char16_t(u'0' - result)) + u">" : std::u16string(text);
    }
    // Starts from -99, so a count the slot never wrote cannot pass for a real one.
    int32_t rowCount(TFReportRecord* record) {
        int32_t rows = -99;
        EXPECT_EQ(semantic->table->RowCount(semantic, record, &rows), 1);
        return rows;
    }
};

TEST_F(SemanticSlots, AScriptDrivesADataStoreThroughTheTable) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    int32_t r = 0;
    EXPECT_EQ(rowCount(ds), 3);

    // Insert, set and read back.
    EXPECT_EQ(t->InsertRow(semantic, ds, 0, 0, &r), 1);
    EXPECT_EQ(r, 4);
    int32_t id = 7;
    EXPECT_EQ(t->SetItem(semantic, ds, 4, 1, &id, 12, 0, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->SetItemFromText(semantic, ds, 4, 2, u"Dee", 0, &r), 1);
    EXPECT_EQ(t->SetItemDecimalText(semantic, ds, 4, 3, u"40.75", 0, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(itemText(ds, 4, 2), u"Dee");
    TFDecimal salary{};
    EXPECT_EQ(t->GetItemDecimal(semantic, ds, 4, 3, &salary, 0, 0, &r), 1);
    double asDouble = 0;
    EXPECT_EQ(t->GetItemDouble(semantic, ds, 4, 3, &asDouble, 0, 0, &r), 1);
    EXPECT_EQ(asDouble, 40.75);
    // Text that is no number is refused through the result, with the answer still 1.
    EXPECT_EQ(t->SetItemDecimalText(semantic, ds, 4, 3, u"forty", 0, &r), 1);
    EXPECT_EQ(r, -5);

    // The formatted text into the caller's room, or as a new text on a heap.
    char16_t room[16] = {};
    // The pointer works both ways. Aimed at the room with a capacity of 16, it is where the text
    // goes; null with a capacity of 0 and a heap, it receives a new text, which must be freed on
    // that same heap.
    char16_t* formatted = room;
    EXPECT_EQ(t->GetItemFormatted(semantic, ds, 4, 2, &formatted, 16, nullptr, 0, &r), 1);
    EXPECT_EQ(std::u16string(room), u"Dee");
    formatted = nullptr;
    EXPECT_EQ(t->GetItemFormatted(semantic, ds, 4, 2, &formatted, 0, ds->heap, 0, &r), 1);
    ASSERT_TRUE(formatted);
    EXPECT_EQ(std::u16string(formatted), u"Dee");
    zvshrPoolFree(ds->heap, formatted);

    // Nulls by the column's type; computed fields cannot be nulled.
    int32_t isNull = -1;
    EXPECT_EQ(t->SetItemNull(semantic, ds, 4, 2, &r), 1);
    EXPECT_EQ(t->IsItemNull(semantic, ds, 4, 2, 0, 0, &isNull, &r), 1);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(t->SetItemNull(semantic, ds, 4, 1001, &r), 1);
    EXPECT_EQ(r, -2);

    // Finding, sorting and filtering.
    EXPECT_EQ(t->Find(semantic, ds, u"name = 'Bob'", 1, 4, &r), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(t->SetSort(semantic, ds, u"id d", &r), 1);
    // In descending order the new row with id 7 moves from row 4 to row 1, which the deletions
    // below rely on.
    EXPECT_EQ(t->Sort(semantic, ds, &r), 1);
    EXPECT_EQ(itemText(ds, 1, 1), u"7");
    EXPECT_EQ(t->SetFilter(semantic, ds, u"id > 2", &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t->Filter(semantic, ds), 1);
    // Of the four rows, two stay in view and two move out, so the filtered count and the row count
    // are both 2.
    EXPECT_EQ(t->FilteredCount(semantic, ds, &r), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(rowCount(ds), 2);
    EXPECT_EQ(t->SetFilter(semantic, ds, u"id >", &r), 1);
    EXPECT_EQ(r, -1);

    // Deleting, with the default-argument form answering as its sibling.
    // (row 1 is the new row, which leaves without going to the delete buffer)
    EXPECT_EQ(t->DeleteRowDefault(semantic, ds, 1, &r), 1);
    // The second call removes one of the rows given with the definition. It alone reaches the
    // delete buffer, so the deleted count is 1 after two deletions.
    EXPECT_EQ(t->DeleteRowDefault(semantic, ds, 1, &r), 1);
    EXPECT_EQ(t->DeletedCount(semantic, ds, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(rowCount(ds), 0);
    EXPECT_EQ(t->SetFilter(semantic, ds, u"", &r), 1);
    // Filtering anew brings back the two rows held out before, as the deletions touched only rows
    // in view.
    EXPECT_EQ(t->Filter(semantic, ds), 1);
    EXPECT_EQ(rowCount(ds), 2);

    // Row identifiers in and out.
    int32_t rowId = 0, back = 0;
    EXPECT_EQ(t->GetRowIdFromRow(semantic, ds, 1, 0, &rowId), 1);
    EXPECT_GT(rowId, 0);
    EXPECT_EQ(t->GetRowFromRowId(semantic, ds, rowId, 0, &back), 1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(t->GetRowIdFromRow(semantic, ds, 1, 3, &r), 1);
    EXPECT_EQ(r, -5);

    // Describe and Modify hand out texts of the report.
    intptr_t text = 0;
    EXPECT_EQ(t->Describe(semantic, ds, u"#2.name", &text), 1);
    ASSERT_NE(text, 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"name");
    // The caller owns a text handed out by Describe or Modify and returns it to the report it came
    // from. Modify gives 0 when the change succeeded and a text when it did not, so only the
    // failing call below has something to free.
    tfReportTextFree(ds, reinterpret_cast<char16_t*>(text));
    EXPECT_EQ(t->Modify(semantic, ds, u"id_obj.width=55", &text), 1);
    EXPECT_EQ(text, 0) << (text ? zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(text)) : "");
    EXPECT_EQ(t->Modify(semantic, ds, u"id_obj.nonsense=1", &text), 1);
    EXPECT_NE(text, 0);
    tfReportTextFree(ds, reinterpret_cast<char16_t*>(text));
}

TEST_F(SemanticSlots, DefaultFormsEqualTheirSiblingsWithZero) {
    // Two reports alike: each form on one, its sibling with 0 on the other.
    TFReportRecord* a = dataStore();
    TFReportRecord* b = dataStore();
    ASSERT_TRUE(a && b);
    auto* t = semantic->table;
    int32_t ra = 0, rb = 0;
    // Each line compares the two return values, the next one the two results. The steps build on
    // one another, so both reports must go through the same edits in the same order; the 42 set in
    // row 1 below is what the last pair reads back.
    EXPECT_EQ(t->InsertRowDefault(semantic, a, 2, &ra), t->InsertRow(semantic, b, 2, 0, &rb));
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(t->DeleteRowDefault(semantic, a, 1, &ra), t->DeleteRow(semantic, b, 1, 0, &rb));
    EXPECT_EQ(ra, rb);
    int32_t value = 42;
    EXPECT_EQ(t->SetItemDefault(semantic, a, 1, 1, &value, 12, &ra), t->SetItem(semantic, b, 1, 1, &value, 12, 0, &rb));
    EXPECT_EQ(ra, rb);
    char16_t bufferA[32] = {}, bufferB[32] = {};
    char16_t *textA = bufferA, *textB = bufferB;
    EXPECT_EQ(t->GetItemStringExDefault(semantic, a, 1, 1, 0, &textA, 32, nullptr, 0, &ra),
              t->GetItemStringEx(semantic, b, 1, 1, 0, &textB, 32, nullptr, 0, 0, &rb));
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(std::u16string(textA), u"42");
    EXPECT_EQ(std::u16string(textA), std::u16string(textB));
}

// A window that keeps the messages it is sent and answers 77.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// A window procedure has no parameter for the test's own data, so the messages go into one static
// list. It outlives a test and must be cleared before each call that is counted.
std::vector<Heard>& heard() {
    static std::vector<Heard> messages;
    return messages;
}
LRESULT recordingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages from 0x400, where WM_USER begins, are kept. Lower ones, such as those sent while
    // the window is created, take the default handling and never reach the list.
    if (message >= 0x400) {
        heard().push_back({message, wParam, lParam});
        return 77;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Gives each test a report in processing style 7 and a recording window. The window is not
// attached here: a slot is routed to it only once the test has stored it in the report.
class RichTextRoute : public SemanticSlots {
protected:
    void SetUp() override {
        SemanticSlots::SetUp();
        WNDCLASSW cls{};
        cls.lpfnWndProc = recordingWindow;
        cls.lpszClassName = u"tfrecordingrichtext";
        RegisterClassW(&cls);
        window = CreateWindowExW(0, u"tfrecordingrichtext", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(window);
        ds = dataStore();
        ASSERT_TRUE(ds);
        ds->processing = 7;
        heard().clear();
    }
    // The report lets go of the window before it is destroyed, so no later step can send to a dead
    // handle.
    void TearDown() override {
        ds->processing = 0;
        ds->window = nullptr;
        DestroyWindow(window);
        SemanticSlots::TearDown();
    }
    HWND window = nullptr;
    TFReportRecord* ds = nullptr;
};

TEST_F(RichTextRoute, RoutedSlotsSendTheirMessageToTheRichTextWindow) {
    auto* t = semantic->table;
    struct Case {
        const char* slot;
        std::function<int32_t(int32_t*)> call;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool minusOneWithoutWindow;
    };
    // Rows travel in lParam: DeleteRow of row 3 sends 3, and its flag of 1 is not passed on. Print
    // and PrintEx share message 0x517 and differ in wParam, where an argument of 1 becomes 1 for
    // the first and 0x11 for the second.
    const Case cases[] = {
        {"46", [&](int32_t* r) { return t->GetColumn(semantic, ds, r); }, 0x522, 0, 0, false},
        {"47",
         [&](int32_t* r) {
             // This slot writes a pointer-sized value, so it needs a wider variable. Starting from
             // the caller's value lets the 5 come through unchanged when there is no window.
             intptr_t wide = *r;
             int32_t answer = t->GetColumnOption(semantic, ds, &wide);
             *r = int32_t(wide);
             return answer;
         },
         0x522, 1, 0, false},
        {"37", [&](int32_t* r) { return t->DeletedCount(semantic, ds, r); }, 0x529, 0, 0, false},
        {"38", [&](int32_t* r) { return t->DeleteRow(semantic, ds, 3, 1, r); }, 0x51B, 0, 3, false},
        {"58", [&](int32_t* r) { return t->GetRow(semantic, ds, r); }, 0x521, 0, 0, false},
        {"89", [&](int32_t* r) { return t->RowCount(semantic, ds, r); }, 0x52B, 0, 0, false},
        {"74", [&](int32_t* r) { return t->InsertRow(semantic, ds, 2, 0, r); }, 0x520, 0, 2, false},
        {"80", [&](int32_t* r) { return t->Print(semantic, ds, 1, r); }, 0x517, 1, 0, true},
        {"83", [&](int32_t* r) { return t->PrintEx(semantic, ds, 1, r); }, 0x517, 0x11, 0, true},
        {"94", [&](int32_t* r) { return t->Retrieve(semantic, ds, 1, nullptr, r); }, 0x51A, 1, 0, true},
        {"126", [&](int32_t* r) { return t->Sort(semantic, ds, r); }, 0x51C, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // With the window: the window's answer, the rows untouched.
        ds->window = window;
        heard().clear();
        // The preset 5 differs from both the window's 77 and the -1 of a missing window, so each
        // outcome can be told apart.
        int32_t result = 5;
        EXPECT_EQ(c.call(&result), 1);
        EXPECT_EQ(result, 77);
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0].message, c.message);
        EXPECT_EQ(heard()[0].wParam, c.wParam);
        EXPECT_EQ(heard()[0].lParam, c.lParam);
        // Without it: the result stays, or is -1 for the slots that say so.
        ds->window = nullptr;
        result = 5;
        EXPECT_EQ(c.call(&result), 1);
        EXPECT_EQ(result, c.minusOneWithoutWindow ? -1 : 5);
    }
    ds->window = window;
    EXPECT_EQ(rowCount(ds), 77);   // the count too comes from the window
    // With the style back at 0 the window is ignored although it is still set, and the report
    // counts its own rows.
    ds->processing = 0;
    EXPECT_EQ(rowCount(ds), 3);
}

TEST_F(SemanticSlots, ScrollCodesOutsideTheServiceLeaveTheResult) {
    TFReportRecord* ds = dataStore();
    int32_t result = 123;
    // The slot answers 1 even for a code it does not serve, so the answer alone does not show that
    // anything scrolled.
    EXPECT_EQ(semantic->table->Scroll(semantic, ds, 1320, 4, &result), 1);
    EXPECT_EQ(result, 123);
}

TEST_F(SemanticSlots, TransactionFieldsAreSetInTheirOrder) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    int32_t r = 99;
    EXPECT_EQ(t->SetTransactionFields(semantic, ds, u"db", u"vendor", u"dbpass", u"login", u"logpass", u"server",
                                      u"user", nullptr, &r),
              1);
    using Get = int32_t (*)(TFSem*, TFRec*, char16_t*, int32_t, int32_t*);
    const std::pair<Get, const char16_t*> fields[] = {
        {t->GetDBDatabase, u"db"},   {t->GetDBVendor, u"vendor"},   {t->GetDBDatabasePass, u"dbpass"},
        {t->GetDBLogId, u"login"},   {t->GetDBLogPass, u"logpass"}, {t->GetDBServer, u"server"},
        {t->GetDBUserId, u"user"},   {t->GetDBParm, u""},
    };
    for (const auto& [get, want] : fields) {
        char16_t buffer[32] = {};
        EXPECT_EQ(get(semantic, ds, buffer, 32, &r), 1);
        EXPECT_EQ(std::u16string(buffer), want);
    }
    // Only select and procedure sources keep connection texts.
    ds->table->sourceKind = TF_SOURCE_UNBOUND;
    EXPECT_EQ(t->SetTransactionFields(semantic, ds, u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", &r), 1);
    EXPECT_EQ(r, -5);
    ds->table->sourceKind = TF_SOURCE_SELECT;
}

TEST_F(SemanticSlots, AClosingTransactionIsDroppedOnlyWhenItIsTheReports) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    ZVDbiTransaction mine, other;
    int32_t r = 5;
    EXPECT_EQ(t->SetTransaction(semantic, ds, &mine, &r), 1);
    r = 5;
    // Codes and messages it does not watch do nothing.
    EXPECT_EQ(t->TransactionClosing(semantic, ds, 0x4089, 0x546, &mine, uintptr_t(&mine), &r), 1);
    EXPECT_EQ(t->TransactionClosing(semantic, ds, 0x4088, 0x545, &mine, uintptr_t(&mine), &r), 1);
    EXPECT_EQ(r, 5);
    // With the right codes but another transaction the result becomes 0, yet the report keeps its
    // own. The two are told apart by address, as both are default-constructed.
    EXPECT_EQ(t->TransactionClosing(semantic, ds, 0x4088, 0x546, &other, uintptr_t(&other), &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tfRetrievalOf(ds)->transaction, &mine);
    EXPECT_EQ(t->TransactionClosing(semantic, ds, 0x4088, 0x546, &mine, uintptr_t(&mine), &r), 1);
    EXPECT_EQ(tfRetrievalOf(ds)->transaction, nullptr);
    {
        // The block limits how long the report object is gone. Without it the slot answers 0 and
        // gives -13.
        WithoutReportObject gone(ds);
        r = 5;
        EXPECT_EQ(t->TransactionClosing(semantic, ds, 0x4088, 0x546, &mine, uintptr_t(&mine), &r), 0);
        EXPECT_EQ(r, -13);
    }
}

TEST_F(SemanticSlots, ObjectsAreDescribedByNameAndByColumn) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    struct Case {
        const char16_t* name;
        const char16_t* text;   // null: refused
    };
    // The parts are separated by tabs. An object showing a column ends with the column's number,
    // as in 2 for name_obj; the computed field and the text have only two parts. The salary column
    // exists but has no object, so its name is refused like an unknown one.
    const Case byName[] = {
        {u"name_obj", u"1\tname_obj\t2"}, {u"NAME", u"1\tname_obj\t2"},   // a column's name finds its object
        {u"twice", u"2\ttwice"},          {u"id_t", u"7\tid_t"},
        {u"salary", nullptr},             {u"nothing", nullptr},
    };
    for (const Case& c : byName) {
        char16_t text[64] = u"untouched";
        int32_t r = 1234;
        EXPECT_EQ(t->DescribeObjectByName(semantic, ds, c.name, text, 64, &r), 1);
        if (c.text) {
            EXPECT_EQ(std::u16string(text), c.text);
            EXPECT_EQ(r, 1234);   // written only on failure
        } else {
            EXPECT_EQ(r, -5);
            EXPECT_EQ(std::u16string(text), u"untouched");
        }
    }
    // The caller's capacity bounds the text: cut and terminated.
    char16_t small[6];
    std::fill(std::begin(small), std::end(small), u'#');
    int32_t r = 0;
    EXPECT_EQ(t->DescribeObjectByName(semantic, ds, u"name_obj", small, 5, &r), 1);
    EXPECT_EQ(std::u16string(small), u"1\tna");
    EXPECT_EQ(small[5], u'#');

    // By column: 1 to the column count, a column with an object; no report object needed.
    WithoutReportObject gone(ds);
    const std::pair<int32_t, const char16_t*> byColumn[] = {{1, u"1\tid_obj\t1"}, {2, u"1\tname_obj\t2"}};
    for (const auto& [column, want] : byColumn) {
        char16_t text[64] = {};
        EXPECT_EQ(t->DescribeColumnObject(semantic, ds, column, text, 64, &r), 1);
        EXPECT_EQ(std::u16string(text), want);
    }
    // Columns 0 and 4 lie outside the three columns and give -2. Column 3 is in range but has no
    // object, which gives -5.
    for (const auto& [column, code] : std::vector<std::pair<int32_t, int32_t>>{{0, -2}, {4, -2}, {3, -5}}) {
        char16_t text[8] = {};
        EXPECT_EQ(t->DescribeColumnObject(semantic, ds, column, text, 8, &r), 1);
        EXPECT_EQ(r, code) << column;
    }
}

TEST_F(SemanticSlots, TabSequencesOfColumnObjects) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    // The computed field is refused just like a name that does not exist, since neither is a
    // column object. Their -1 is the value the variable starts with.
    const std::tuple<const char16_t*, int32_t, int16_t> cases[] = {
        {u"id_obj", 0, 10}, {u"name_obj", 0, 0}, {u"twice", -5, -1}, {u"none", -5, -1}};
    for (const auto& [name, code, sequence] : cases) {
        int16_t got = -1;
        int32_t r = 99;
        EXPECT_EQ(t->GetTabSequence(semantic, ds, name, &got, &r), 1);
        EXPECT_EQ(r, code);
        EXPECT_EQ(got, sequence);
    }
}

TEST_F(SemanticSlots, ASelectSourceIgnoresWebServiceSettings) {
    TFReportRecord* ds = dataStore();
    // A copy, not the pointer, is kept, so the comparison holds even if the call replaced the
    // text.
    const std::u16string source(ds->table->sourceText ? ds->table->sourceText : u"");
    int32_t r = 99;
    const char16_t* settings[8] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
    EXPECT_EQ(semantic->table->SetWebServiceConnection(semantic, ds, settings, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ds->table->sourceKind, TF_SOURCE_SELECT);
    EXPECT_EQ(std::u16string(ds->table->sourceText ? ds->table->sourceText : u""), source);
}

TEST_F(SemanticSlots, SaveAsRefusesANameItsRequestCannotHold) {
    TFReportRecord* ds = dataStore();
    int32_t r = 99;
    // 256 units with the terminator fit; one more is refused whole, not cut.
    std::u16string fits = zvshrUtf8ToUtf16(testing::TempDir());
    // The temporary directory is padded to 255 units, 256 with the terminator. The other name has
    // 256 units and needs 257.
    fits.resize(255, u'a');
    const std::u16string tooLong(256, u'a');
    EXPECT_EQ(semantic->table->SaveAs(semantic, ds, 1, tooLong.c_str(), 1, &r), 1);
    EXPECT_EQ(r, -1);
    r = 99;
    EXPECT_EQ(semantic->table->SaveAs(semantic, ds, 1, fits.c_str(), 1, &r), 1);
    // Only that a result was written is checked, as whether such a long name can be created
    // depends on the file system.
    EXPECT_NE(r, 99);
    std::filesystem::remove(zvshrUtf16ToUtf8(fits));
    r = 99;
    EXPECT_EQ(semantic->table->SaveAs(semantic, ds, 1, nullptr, 1, &r), 1);
    EXPECT_EQ(r, -2);   // no file named: refused, as there is no one to ask
}

TEST_F(SemanticSlots, SaveAsKeepsTheReportWholeInAReportFile) {
    TFReportRecord* ds = dataStore();
    const std::string path = testing::TempDir() + "semantic_save_as.tfr";
    // A file left by an earlier run could otherwise be loaded in place of the one saved here.
    std::filesystem::remove(path);
    const std::u16string name = zvshrUtf8ToUtf16(path);
    int32_t r = 99;
    EXPECT_EQ(semantic->table->SaveAs(semantic, ds, TF_SAVE_AS_REPORT_FILE, name.c_str(), 0, &r), 1);
    EXPECT_GE(r, 0);
    TFReportRecord* loaded = tfLoadFile(name.c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    // The loaded report was not made by the fixture's helper, so the test frees it itself.
    tfFree(loaded);
    std::filesystem::remove(path);
}

TEST_F(SemanticSlots, InkSlotsCheckTheirObjectAndRow) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    void* block = nullptr;
    struct Case {
        const char16_t* name;
        int32_t row;
        int32_t answer;
    };
    // Above the rows: answer 0; an unknown name, a row below 1 or an object that is no
    // ink picture: answer 1; each gives -5.
    const Case cases[] = {{u"id_obj", 4, 0}, {u"nothing", 1, 1}, {u"id_obj", 0, 1}, {u"id_obj", 1, 1}};
    for (const Case& c : cases) {
        int32_t r = 99;
        EXPECT_EQ(t->GetBlobItem(semantic, ds, c.name, c.row, &block, &r), c.answer);
        EXPECT_EQ(r, -5);
        r = 99;
        EXPECT_EQ(t->ResetInk(semantic, ds, c.name, c.row, &r), c.answer);
        EXPECT_EQ(r, -5);
    }
    // No refused call may have written the block, whichever answer it gave.
    EXPECT_EQ(block, nullptr);
}

TEST_F(SemanticSlots, TreeSlotsOnAReportWithoutATree) {
    TFReportRecord* ds = dataStore();
    auto* t = semantic->table;
    int32_t r = 0, expanded = 9;
    // Row and level are valid numbers here, so -16 comes from the missing tree, and the answer is
    // still 1.
    EXPECT_EQ(t->Expand(semantic, ds, 1, 1, &r), 1);
    EXPECT_EQ(r, -16);
    EXPECT_EQ(t->IsExpanded(semantic, ds, 1, 1, &expanded, &r), 1);
    EXPECT_EQ(r, -16);
    EXPECT_EQ(t->ExpandAll(semantic, ds, &r), 1);
    EXPECT_EQ(r, -16);
}

TEST_F(SemanticSlots, TheHostOrdinalsPassTheirArgument) {
    // The hooks keep their answers and call records between calls, so they are reset before the
    // test and after it; otherwise the call counts would include other tests.
    zvshrHostHooksReset();
    zvshrHostHookSetAnswer(554, 31);
    int32_t r = 0;
    // The answer set for 554 arrives twice, as the return value and in the result. The other
    // operations have none set and return 1.
    EXPECT_EQ(semantic->table->SharedOperation554(semantic, 0x1234, &r), 31);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(semantic->table->SharedOperation550(semantic, 0x99, &r), 1);
    EXPECT_EQ(external->table->SharedOperation1023(external), 1);
    EXPECT_EQ(external->table->SharedOperation1137(external, 0x77), 1);
    EXPECT_EQ(zvshrHostHookCalls(554).arguments, std::vector<intptr_t>{0x1234});
    EXPECT_EQ(zvshrHostHookCalls(550).arguments, std::vector<intptr_t>{0x99});
    EXPECT_EQ(zvshrHostHookCalls(1023).calls, 1u);
    EXPECT_EQ(zvshrHostHookCalls(1137).arguments, std::vector<intptr_t>{0x77});
    zvshrHostHooksReset();
}

// Print, print with dialog and cancel of a window-less DataStore: the print job on
// the report's printer (-1 without one), a proxy for the print with dialog.
TEST_F(SemanticSlots, TheDataStorePrintsThroughItsPrintSlots) {
    TFReportRecord* ds = dataStore();
    ASSERT_TRUE(ds);
    auto* t = semantic->table;
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        // Replaces the profile reader that lists the printers and keeps the previous one, which
        // must be set again at the end of each round.
        PFProfileReader previous = pftest::listPrinters(printer ? pftest::recorder() : pftest::Printers{});
        pfClearPrintedDocuments();
        int32_t result = 5;
        EXPECT_EQ(t->Print(semantic, ds, 0, &result), 1);
        EXPECT_EQ(result, printer ? 0 : -1);
        result = 5;
        EXPECT_EQ(t->PrintEx(semantic, ds, 0, &result), 1);
        EXPECT_EQ(result, printer ? 0 : -1);
        EXPECT_EQ(pfPrintedDocuments().size(), printer ? 2u : 0u);
        result = 5;
        EXPECT_EQ(t->CancelPrint(semantic, ds, &result), 1);
        EXPECT_EQ(result, 0);

        // Slot 85 takes the context as a 32-bit word: 0 prints on the printer, a
        // context's handle prints into it (no document of its own), a handle that
        // names no context prints nothing.
        pfClearPrintedDocuments();
        EXPECT_EQ(t->PrintByControl(semantic, ds, 0), printer ? 1 : -1);
        EXPECT_EQ(pfPrintedDocuments().size(), printer ? 1u : 0u);
        if (printer) {
            HDC caller = CreateDCW(u"record", u"Recorder", nullptr, nullptr);
            // The handle is cut to 32 bits for the slot. Going back through an unsigned word
            // avoids sign extension, and the check below stops the test if the handle did not fit.
            const auto word = int32_t(reinterpret_cast<uintptr_t>(caller));
            ASSERT_EQ(reinterpret_cast<HDC>(uintptr_t(uint32_t(word))), caller);
            DOCINFOW info{20, u"caller", nullptr, nullptr, 0};
            ASSERT_GT(StartDocW(caller, &info), 0);
            EXPECT_EQ(t->PrintByControl(semantic, ds, word), 1);
            // SaveDC gives the new save level, so 1 means that the slot left no saved state
            // behind.
            EXPECT_EQ(SaveDC(caller), 1) << "the context's state comes back as it was";
            EXPECT_EQ(EndDoc(caller), 1);
            DeleteDC(caller);
            // The same word names no context once it is deleted.
            EXPECT_EQ(t->PrintByControl(semantic, ds, word), -1);
            ASSERT_EQ(pfPrintedDocuments().size(), 2u);
            EXPECT_EQ(pfPrintedDocuments()[1].name, u"caller");
            // The first document came from printing with 0, the second is the caller's. Equal page
            // counts show that the report printed as many pages into the caller's context as on
            // its own.
            EXPECT_EQ(pfPrintedDocuments()[1].pages.size(), pfPrintedDocuments()[0].pages.size());
        }
        pfSetProfileReader(previous);
    }
    pfClearPrintedDocuments();
}

}  // namespace
}  // namespace apitest
