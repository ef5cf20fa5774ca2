// The ink pictures of a shown report: a click places the column's container over
// the clicked row, the pointer over a picture sends the container its pointer code
// (property 34), and a scroll closes the placed container before the rows move.
// One back end is enough: the window's side does not depend on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/database_operations.h"
#include "control/report_entries.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "model/ink_item.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_window.h"

namespace {

constexpr int32_t kPlaceOnClick = 1;
constexpr int32_t kClose = 2;
constexpr uint32_t kPointerProperty = 34;

// Thirty rows 20 pixels high, the ink picture at 100,2 in each.
std::u16string report(const std::string& pointer) {
    return zvshrUtf8ToUtf16(
        "release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        "table(column=(type=long name=id dbname=\"notes.id\" key=yes) column=(type=blob name=sketch "
        "dbname=\"notes.sketch\") column=(type=blob name=backdrop dbname=\"notes.backdrop\") "
        "retrieve=\"SELECT id FROM notes ORDER BY id\" update=\"notes\")\r\n"
        "column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10 name=id_obj)\r\n"
        "inkpic(name=ink band=detail id=2 x=\"100\" y=\"2\" height=\"16\" width=\"60\" table=\"notes\" "
        "keyclause=\"id = :id\" backimage=\"backdrop\" pointer=\"" + pointer + "\")\r\n");
}

// Both lists that requests() and pointerCodes() return hold what the container has been sent since
// it was made, not just since the last call. A test therefore reads a list before and after an
// action and compares the two to see what the action added.
class InkSitesInAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(SqliteBackend);
        t = zvtConnect(SqliteBackend::spec());
        ASSERT_EQ(zvtExec(t, "DROP TABLE IF EXISTS notes"), 0);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE notes (id INTEGER PRIMARY KEY, sketch BLOB, backdrop BLOB)"), 0);
        // Thirty rows of 20 pixels come to 600 pixels in a window 200 high, so there is something
        // to scroll. Each sketch holds one byte and each backdrop is null.
        for (int id = 1; id <= 30; ++id)
            ASSERT_EQ(zvtExec(t, "INSERT INTO notes VALUES (" + std::to_string(id) + ", X'31', NULL)"), 0);
        zvshrDbiCommit(t);
    }
    void TearDown() override {
        // The window goes before the transaction its report was given is freed. IsWindow covers a
        // test that has already destroyed its window and left the old handle in the member.
        if (window && IsWindow(window)) DestroyWindow(window);
        pfRunUntilIdle();
        pfResetInput();
        if (t) zvshrDbiFreeStatement(t);
        SqliteBackend::cleanUp();
    }
    void open(const std::string& pointer = "arrow!") {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(report(pointer).c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        // The record is passed as the creation parameter and goes with its window, so TearDown
        // destroys the window and never frees the record itself.
        window = tfCreateWindow(u"zvtf110", nullptr, WS_VISIBLE, 0, 0, 400, 200, nullptr, 0, nullptr, record);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(tfSetTransaction(record, t), 0);
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 30);
        pfRunUntilIdle();
        // GetItem counts rows from 0 and columns from 1, so this is the sketch of the first row.
        // Its container is the one the tests watch, whichever row they click.
        const auto* item = static_cast<const TFInkItem*>(tfBufferByKind(record->table, TF_BUFFER_PRIMARY)->GetItem(0, 2));
        ASSERT_NE(item, nullptr);
        container = item->container;
        ASSERT_NE(container, 0u);
    }
    std::vector<std::pair<int32_t, int32_t>> requests() const {
        std::vector<std::pair<int32_t, int32_t>> out;   // {code, row}
        // The records are packed: their fields are read by value.
        for (const ZVVMInkRequest r : zvvmInkSiteState(container).requests)
            out.push_back({int32_t(r.code), int32_t(r.row)});
        return out;
    }
    std::vector<int32_t> pointerCodes() const {
        std::vector<int32_t> out;
        // A property may be sent more than once. The values are kept in the order sent, so back()
        // is the code now in force.
        for (const auto& [id, value] : zvvmInkSiteState(container).properties)
            if (id == kPointerProperty) out.push_back(value);
        return out;
    }

    ZVDbiTransaction* t = nullptr;
    TFReportRecord* record = nullptr;
    HWND window = nullptr;
    uint32_t container = 0;
};

TEST_F(InkSitesInAWindow, AClickPlacesTheContainerOverTheClickedRowAndAScrollClosesItFirst) {
    open();
    // At y = 50 the click falls in the row from 40 to 60, whose picture spans 42 to 58. Across,
    // 120 lies between 100 and 160.
    pfClick(window, 120, 2 * 20 + 10);   // the third row's picture
    const auto placed = requests();
    ASSERT_FALSE(placed.empty());
    // Requests count rows from 0, so the third row is 2. Just the last request is compared, as
    // others may come before the placing.
    EXPECT_EQ(placed.back(), std::make_pair(kPlaceOnClick, 2));
    // A click beside the picture places nothing.
    pfClick(window, 300, 10);
    // The list is compared by size, so neither a placing nor a closing may have been added by this
    // click.
    EXPECT_EQ(requests().size(), placed.size());

    const int32_t topBefore = record->scrollTop;
    SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
    pfRunUntilIdle();
    ASSERT_GT(record->scrollTop, topBefore);
    const auto after = requests();
    ASSERT_GT(after.size(), placed.size());
    // The index placed.size() is the first request added after the click. Checking that one, not
    // the last, proves that the close comes before whatever else the scroll sends.
    EXPECT_EQ(after[placed.size()].first, kClose);
}

TEST_F(InkSitesInAWindow, ThePointerOverAPictureSendsItsCode) {
    // Names are matched without regard to case, and an unknown name still sends a code, 0, rather
    // than nothing.
    const std::pair<const char*, int32_t> cases[] = {{"icon!", 1}, {"ARROW!", 1}, {"hyperlink!", 14}, {"nonsense", 0}};
    for (const auto& [pointer, code] : cases) {
        // Each case opens a window and report of its own, so the list of codes starts empty and
        // the check beside the picture means something.
        open(pointer);
        pfMouseMove(window, 300, 10);   // beside the picture: nothing sent
        EXPECT_TRUE(pointerCodes().empty()) << pointer;
        pfMouseMove(window, 120, 10);
        const std::vector<int32_t> sent = pointerCodes();
        ASSERT_FALSE(sent.empty()) << pointer;
        EXPECT_EQ(sent.back(), code) << pointer;
        // The window must go here because the next open() overwrites the handle and the record
        // pointer.
        DestroyWindow(window);
        pfRunUntilIdle();
    }
}

}  // namespace
