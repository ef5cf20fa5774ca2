// The exports on a control window: each family refuses a handle without a live
// report in its width, results keep the export's width, the record's argument words
// are reachable by window or record, a retrieve by window redraws, the item setters
// pass their own type codes, and an operation run under the record's jump frame
// leaves the frame as it found it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "tests/control/control_fixture.h"
#include "tf_columns.h"
#include "tf_current.h"
#include "tf_database.h"
#include "tf_datastore.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

class WindowExports : public ControlTest {};

const char16_t* kTypes =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=char(70001) name=note dbname=\"t.note\")\r\n"
    u" column=(type=timestamp name=stamp dbname=\"t.stamp\")\r\n"
    u" retrieve=\"select amount, note, stamp from t\")\r\n";

TEST_F(WindowExports, EachFamilyRefusesAHandleWithoutAReport) {
    HWND window = makeControl(compile());
    DestroyWindow(window);
    EXPECT_EQ(uint16_t(tfGetColumnType(window, 1)), 0xFFFB);
    EXPECT_EQ(tfGetItemType(ownerWindow, 1), -5);          // a window of another class
    EXPECT_EQ(tfGetDBErrorLength(nullptr), -5);
    EXPECT_EQ(tfRetrieve(window, nullptr, 1), -5);
    EXPECT_EQ(tfSetEventFlags(nullptr, 1, 1, nullptr), -5);   // window or record
    EXPECT_EQ(tfGetNotifyArgs(nullptr, nullptr), nullptr);    // window, else record
    EXPECT_EQ(DS_SetNotifyFunc(nullptr, nullptr), 0);         // record
    EXPECT_EQ(TF_User_Prompts_Are_NOT_Allowed(nullptr), 0);
    EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 0);
    EXPECT_EQ(tfGetProgram(window), nullptr);
    EXPECT_EQ(tfGetMessageText(window), nullptr);
    EXPECT_EQ(tfCompile(nullptr, nullptr, nullptr, 0), nullptr);   // no handle: makes one
}

TEST_F(WindowExports, TheArgumentWordsByWindowOrByRecord) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(tfGetNotifyArgs(nullptr, record), reinterpret_cast<TFEventArgs*>(record->eventArgs));
    EXPECT_EQ(tfGetNotifyArgs(window, reinterpret_cast<TFReportRecord*>(0x1234)),
              reinterpret_cast<TFEventArgs*>(record->eventArgs));
    EXPECT_EQ(tfGetProgram(window), record);
    DestroyWindow(window);
}

TEST_F(WindowExports, ItemsKeepTheirWidthsAndTypeCodes) {
    TFReportRecord* record = compile(kTypes);
    HWND window = makeControl(record);
    ASSERT_EQ(tfSendMessage(window, 0x520, 0, 0), 1);
    // The two whole-number setters differ in the type code they pass: the same bits
    // are -1 as a long and 4294967295 as an unsigned long.
    double value = 0;
    ASSERT_EQ(tfSetItemLong(window, 1, 1, -1), 0);
    ASSERT_EQ(tfGetItemDouble(window, 1, 1, &value, 0, 0), 0);
    EXPECT_EQ(value, -1);
    ASSERT_EQ(tfSetItemULong(window, 1, 1, 0xFFFFFFFFu), 0);
    ASSERT_EQ(tfGetItemDouble(window, 1, 1, &value, 0, 0), 0);
    EXPECT_EQ(value, 4294967295.0);
    // A null text stores the null value.
    ASSERT_EQ(tfSetItemString(window, 1, 2, u"x"), 0);
    EXPECT_EQ(tfSetItemString(window, 1, 2, nullptr), 0);
    EXPECT_EQ(tfGetItemLength(window, 1, 2, 0, 0), 0);
    // A 16-bit length keeps its low 16 bits: 70000 is 4464.
    std::u16string longText(70000, u'x');
    ASSERT_EQ(tfSetItemString(window, 1, 2, longText.c_str()), 0);
    std::u16string out(70001, u'\0');
    char16_t* into = out.data();
    ASSERT_EQ(tfGetItemString(window, 1, 2, &into, uint16_t(70000), nullptr, 0), 0);
    EXPECT_EQ(std::char_traits<char16_t>::length(out.c_str()), 4463u);
    ASSERT_EQ(tfGetItemStringLong(window, 1, 2, &into, 70000, nullptr, 0), 0);
    EXPECT_EQ(std::char_traits<char16_t>::length(out.c_str()), 69999u);
    EXPECT_EQ(tfGetItemLengthLong(window, 1, 2, 0, 0), 70000);
    // A timestamp column reads as text.
    EXPECT_EQ(tfGetColumnType(window, 3), 1);
    EXPECT_EQ(tfGetItemType(window, 3), 6);
    DestroyWindow(window);
}

TEST_F(WindowExports, TheRecordsSwitchesCallbacksDumpAndExpressionCheck) {
    TFHostObject quiet{1, nullptr};
    TFReportRecord* record = tfCompile(controltest::kReport, nullptr, &quiet, 0);
    ASSERT_NE(record, nullptr);
    HWND window = makeControl(record);
    EXPECT_EQ(TF_User_Prompts_Are_NOT_Allowed(record), 1);
    EXPECT_EQ(tfGDICacheControl(window, 1), 0);
    EXPECT_TRUE(record->flags & TF_RECORD_GDI_CACHE);
    EXPECT_EQ(tfGDICacheControl(window, 0), 0);
    EXPECT_FALSE(record->flags & TF_RECORD_GDI_CACHE);
    int marker = 0;
    EXPECT_EQ(tfSetWebLoadCallback(window, &marker), 0);
    EXPECT_EQ(record->webLoadCallback, &marker);
    EXPECT_EQ(tfExprValidate(window, u"id * 2 > 3"), 0);
    EXPECT_EQ(tfExprValidate(window, u"id * "), -7);
    EXPECT_EQ(tfExprValidate(window, nullptr), -5);
    EXPECT_EQ(tfGroupCalc(window), 0);
    const std::string dump =
        (std::filesystem::temp_directory_path() / ("tf_heap_dump_" + std::to_string(getpid()) + ".txt")).string();
    const std::u16string dumpPath = zvshrUtf8ToUtf16(dump);
    EXPECT_EQ(tfStorageDump(window, dumpPath.c_str()), 0);
    std::ifstream in(dump);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("heap: ", 0), 0u) << first;
    std::filesystem::remove(dump);
    DestroyWindow(window);
}

TEST_F(WindowExports, TabOrderComparison) {
    TFColumnRecord a{}, b{};
    a.tabSequence = 20;
    b.tabSequence = 10;
    EXPECT_EQ(tfTabSortCmp(&a, &b), 10);
    EXPECT_EQ(tfTabSortCmp(&b, &a), -10);
    b.tabSequence = 20;
    EXPECT_EQ(tfTabSortCmp(&a, &b), 0);
    EXPECT_EQ(tfTabSortCmp(nullptr, &b), 1);
    EXPECT_EQ(tfTabSortCmp(&a, nullptr), -1);
    EXPECT_EQ(tfTabSortCmp(nullptr, nullptr), 0);
    // Sequences more than 32767 apart keep their order.
    a.tabSequence = 40000;
    b.tabSequence = 10;
    EXPECT_GT(tfTabSortCmp(&a, &b), 0);
    EXPECT_LT(tfTabSortCmp(&b, &a), 0);
}

TEST_F(WindowExports, ARetrieveByWindowRedrawsAndLeavesTheFrameAsItWas) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tf_window_exports_" + std::to_string(getpid()) + ".db")).string();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "create table t(amount real, note text, stamp text); insert into t values (1, 'a', '');"
                               "insert into t values (2, 'b', '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + path);
    ZVDbiTransaction* transaction = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    ASSERT_EQ(zvshrDbiConnect(transaction), 0);

    TFReportRecord* record = compile(kTypes);
    HWND window = makeControl(record);
    ASSERT_EQ(tfSetTrans(window, transaction), 0);
    const uint32_t depth = record->jumpFrame->depth;
    owner().heard.clear();
    EXPECT_EQ(tfRetrieve(window, nullptr, 1), 2);
    EXPECT_EQ(record->jumpFrame->depth, depth);
    int rowEvents = 0;
    for (const auto& e : owner().heard) rowEvents += e.code == 0x302;
    EXPECT_EQ(rowEvents, 2);   // redraw on: each row is told
    EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 2);
    EXPECT_EQ(record->jumpFrame->depth, depth);
    EXPECT_EQ(tfDBCancel(window), -3);   // no statement open
    DestroyWindow(window);
    zvshrDbiFreeStatement(transaction);
    std::filesystem::remove(path);
}

}  // namespace
