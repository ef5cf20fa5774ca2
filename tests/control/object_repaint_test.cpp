// Dependency lists and repaint: an object enters the lists its attribute expressions
// need, leaves them when it is modified or destroyed, and a change repaints only the
// rectangles of the objects that show it.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/report_setup.h"
#include "control/row_selection.h"
#include "definition/request_engine.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "platform/clock.h"
#include "platform/paint.h"
#include "rows/row_sharing.h"
#include "tabulaform.h"
#include "tests/control/control_fixture.h"
#include "tests/control/scratch_database.h"
#include "host/shr/wstr.h"
#include "tf_items.h"
#include "tf_requests.h"
#include "expr/attr_value.h"

namespace {

using controltest::ControlTest;

// Three long columns over three rows; c_obj shows column 3 and `plus` reads it, `prior`
// reads column 2 of the row above, `when` calls today(), `total` sits in the summary.
constexpr const char16_t* kDependents =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\nsummary(height=30)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n"
    u" column=(type=long name=b dbname=\"t.b\")\r\n"
    u" column=(type=long name=c dbname=\"t.c\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a_obj)\r\n"
    u"column(band=detail id=3 x=\"100\" y=\"2\" height=\"16\" width=\"40\" name=c_obj)\r\n"
    u"compute(band=detail x=\"150\" y=\"2\" height=\"16\" width=\"30\" expression=\"c + 1\" name=plus)\r\n"
    u"compute(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"30\" expression=\"b[-1]\" name=prior)\r\n"
    u"text(band=detail x=\"240\" y=\"0\" height=\"16\" width=\"30\" text=\"t\" name=when"
    u" visible=\"1\tif(today() > date('2000-01-01'), 1, 0)\")\r\n"
    u"compute(band=summary x=\"0\" y=\"0\" height=\"16\" width=\"30\" expression=\"a * 2\" name=total)\r\n"
    u"data(1, 10, 100, 2, 20, 200, 3, 30, 300)\r\n";

// How many entries of the list name the object.
int entriesOf(const TFDependencyEntry* list, const TFObjectRecord* object) {
    int n = 0;
    for (; list; list = list->next) n += list->object == object;
    return n;
}

// The number of entries naming the object in all of the report's lists.
int allEntriesOf(TFReportRecord* record, const TFObjectRecord* object) {
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    if (!lists) return 0;
    int n = entriesOf(lists->rows, object) + entriesOf(lists->scroll, object) + entriesOf(lists->timer, object) +
            entriesOf(lists->currentRow, object);
    for (uint16_t c = 1; c < lists->columnCount; ++c) n += entriesOf(lists->columns[c], object);
    return n;
}

class ObjectRepaint : public ControlTest {
protected:
    void open(const std::u16string& definition = kDependents) {
        record = compile(definition);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        ASSERT_NE(control, nullptr);
        // The view the sizing keeps: the whole client area shows rows.
        record->clientWidth = 300;
        record->clientHeight = 200;
        record->detailViewHeight = 200;
        record->reportObject->RunLayout(nullptr, false);
        ValidateRect(control, nullptr);
    }
    void TearDown() override {
        if (control) DestroyWindow(control);
        ControlTest::TearDown();
    }
    // The bounding box of what waits to be painted, and validates it.
    RECT updated() {
        RECT r{};
        if (!GetUpdateRect(control, &r, FALSE)) r = RECT{};
        ValidateRect(control, nullptr);
        return r;
    }
    TFObjectRecord* object(const char16_t* name) { return tfFindLayoutObject(record, name); }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(ObjectRepaint, ObjectsEnterTheListsTheirExpressionsNeed) {
    open();
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    ASSERT_NE(lists, nullptr);
    ASSERT_GE(lists->columnCount, 4);
    EXPECT_EQ(entriesOf(lists->columns[3], object(u"c_obj")), 1) << "a column shows its own column";
    EXPECT_EQ(entriesOf(lists->columns[3], object(u"plus")), 1) << "c read once or more: one entry";
    EXPECT_EQ(entriesOf(lists->columns[2], object(u"plus")), 0);
    ASSERT_EQ(entriesOf(lists->columns[2], object(u"prior")), 1);
    for (const TFDependencyEntry* e = lists->columns[2]; e; e = e->next) {
        if (e->object != object(u"prior")) continue;
        EXPECT_EQ(e->flags, TF_DEPENDS_ROW_OFFSET);
    }
    EXPECT_EQ(entriesOf(lists->timer, object(u"when")), 1);
    EXPECT_EQ(entriesOf(lists->timer, object(u"plus")), 0);
}

TEST_F(ObjectRepaint, AChangedItemRepaintsTheObjectsReadingItInThatRowOnly) {
    open();
    ASSERT_EQ(tfSetItemLong(control, 2, 3, 7), 0);
    // Row 2 starts at y 20: c_obj (x 100..140) and plus (150..180) at y 22..38, each
    // widened by a pixel.
    const RECT r = updated();
    EXPECT_EQ(r.left, 99);
    EXPECT_EQ(r.right, 181);
    EXPECT_EQ(r.top, 21);
    EXPECT_EQ(r.bottom, 39);

    // Column 1 is read by a_obj in the detail and by the summary's total: the
    // summary repaints the whole client area.
    ASSERT_EQ(tfSetItemLong(control, 1, 1, 5), 0);
    const RECT all = updated();
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.right, 300);
    EXPECT_EQ(all.bottom, 200);
}

// A report that shows the same rows repaints the same item, whichever report the
// item was set through.
TEST_F(ObjectRepaint, AChangedItemRepaintsInEveryReportSharingTheRows) {
    open();
    TFReportRecord* other = compile(kDependents);
    ASSERT_NE(other, nullptr);
    HWND second = makeControl(other, WS_VISIBLE, 300, 200);
    ASSERT_NE(second, nullptr);
    other->clientWidth = 300;
    other->clientHeight = 200;
    other->detailViewHeight = 200;
    ASSERT_EQ(tfShareRows(record, other), 0);
    auto updatedIn = [](HWND window) {
        RECT r{};
        if (!GetUpdateRect(window, &r, FALSE)) r = RECT{};
        ValidateRect(window, nullptr);
        return r;
    };
    updatedIn(control);
    updatedIn(second);
    for (HWND through : {control, second}) {
        ASSERT_EQ(tfSetItemLong(through, 2, 3, through == control ? 7 : 8), 0);
        for (HWND window : {control, second}) {
            const RECT r = updatedIn(window);
            EXPECT_EQ(r.left, 99);
            EXPECT_EQ(r.right, 181);
            EXPECT_EQ(r.top, 21);
            EXPECT_EQ(r.bottom, 39);
        }
    }
    DestroyWindow(second);
}

// A stored aggregate repaints when a column its call reads changes, not for others.
TEST_F(ObjectRepaint, AStoredAggregateRepaintsWhenTheColumnItSumsChanges) {
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\nsummary(height=30)\r\n"
         u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n"
         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a_obj)\r\n"
         u"compute(band=summary x=\"0\" y=\"0\" height=\"16\" width=\"30\" expression=\"sum(b for all)\" name=total)\r\n"
         u"data(1, 10, 2, 20)\r\n");
    ASSERT_EQ(tfSetItemLong(control, 2, 2, 5), 0);
    const RECT all = updated();
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.right, 300);
    EXPECT_EQ(all.bottom, 200);
    ASSERT_EQ(tfSetItemLong(control, 2, 1, 5), 0);
    EXPECT_EQ(updated().right, 41) << "a is read by its column object only";
}

// A field summing over the selection shows the new sum once rows are selected.
TEST_F(ObjectRepaint, ASumOverTheSelectionFollowsIt) {
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\nsummary(height=30)\r\n"
         u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a_obj)\r\n"
         u"compute(band=summary x=\"0\" y=\"0\" height=\"16\" width=\"30\" name=chosen"
         u" expression=\"sum(if(isselected(), a, 0) for all)\")\r\n"
         u"data(1, 10, 100)\r\n");
    auto chosen = [&] {
        char16_t* answer = tfDescribe(control, u"evaluate('chosen', 1)");
        const std::u16string text = answer ? answer : u"";
        if (answer) tfStgFree(control, answer);
        return zvshrUtf16ToUtf8(text);
    };
    EXPECT_EQ(chosen(), "0");
    const struct {
        int32_t row;
        bool select;
        const char* sum;
    } steps[] = {{2, true, "10"}, {3, true, "110"}, {2, false, "100"}, {0, true, "111"}};
    for (const auto& step : steps) {
        ASSERT_EQ(tfSelectRow(record, step.row, step.select), 0);
        EXPECT_EQ(chosen(), step.sum) << "row " << step.row;
    }
}

// After an update the objects that read the columns repaint in every visible row:
// the row written is no longer modified.
TEST_F(ObjectRepaint, AnUpdateRepaintsWhatReadsTheColumnsInEveryRow) {
    controltest::ScratchDatabase db("tf_repaint_update",
                                    "create table t(id integer primary key, v integer);"
                                    "insert into t values (1, 10), (2, 20), (3, 30);");
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
         u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
         u" column=(type=long name=v dbname=\"t.v\" update=yes)"
         u" retrieve=\"select id, v from t order by id\" update=\"t\")\r\n"
         u"column(band=detail id=2 x=\"100\" y=\"2\" height=\"16\" width=\"40\" name=v_obj)\r\n"
         u"text(band=detail x=\"200\" y=\"2\" height=\"16\" width=\"30\" text=\"*\" name=mark"
         u" visible=\"1\tif(isrowmodified(), 1, 0)\")\r\n");
    ASSERT_EQ(DS_SetTrans(record, db.transaction()), 1);
    ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 3);
    ASSERT_EQ(tfSetItemLong(control, 2, 2, 25), 0);
    updated();
    ASSERT_EQ(tfDoUpdate(record, 0, 0), 0);
    // Rows at y 0, 20 and 40; each object's box widened by a pixel.
    const RECT r = updated();
    EXPECT_EQ(r.left, 99);
    EXPECT_EQ(r.right, 231);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.bottom, 59);
}

TEST_F(ObjectRepaint, ARowOffsetReferenceRepaintsTheWholeWindow) {
    open();
    ASSERT_EQ(tfSetItemLong(control, 1, 2, 5), 0);
    const RECT r = updated();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
}

TEST_F(ObjectRepaint, NothingRepaintsWhileRedrawIsOff) {
    open();
    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    ValidateRect(control, nullptr);
    ASSERT_EQ(tfSetItemLong(control, 2, 3, 7), 0);
    RECT r{};
    EXPECT_FALSE(GetUpdateRect(control, &r, FALSE));
    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
}

TEST_F(ObjectRepaint, TheClockRepaintsItsObjectsOnceTheIntervalWentBy) {
    DWORD ticks = 1000;
    pfSetTickSource([&] { return ticks; });
    open();
    record->timerInterval = 5000;
    // The text's rectangle in each visible row: x 240..270, rows at 0, 20 and 40,
    // each widened by a pixel.
    SendMessageW(control, WM_TIMER, kRefreshTimer, 0);
    RECT r = updated();
    EXPECT_EQ(r.left, 239);
    EXPECT_EQ(r.right, 271);
    EXPECT_EQ(r.top, 0) << "the first row's widened box is cut to the client area";
    EXPECT_EQ(r.bottom, 57);

    ticks += 4999;
    SendMessageW(control, WM_TIMER, kRefreshTimer, 0);
    EXPECT_EQ(updated().right, 0) << "the interval has not gone by";
    ticks += 1;
    SendMessageW(control, WM_TIMER, kRefreshTimer, 0);
    EXPECT_EQ(updated().right, 271);
    pfSetTickSource(nullptr);
}

TEST_F(ObjectRepaint, ModifyAndDestroyLeaveNoStaleEntries) {
    open();
    TFObjectRecord* plus = object(u"plus");
    ASSERT_EQ(allEntriesOf(record, plus), 1);
    for (int i = 0; i < 2; ++i) {
        char16_t* error = tfModifyInternal(record->reportObject, u"plus.expression='a + b'");
        ASSERT_EQ(error, nullptr);
    }
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    EXPECT_EQ(entriesOf(lists->columns[3], plus), 0) << "c is no longer read";
    EXPECT_EQ(entriesOf(lists->columns[1], plus), 1);
    EXPECT_EQ(entriesOf(lists->columns[2], plus), 1);
    EXPECT_EQ(allEntriesOf(record, plus), 2);

    ASSERT_EQ(tfModifyInternal(record->reportObject, u"destroy plus"), nullptr);
    EXPECT_EQ(allEntriesOf(record, plus), 0);
    // A change of the column repaints what is left, nothing freed.
    ASSERT_EQ(tfSetItemLong(control, 2, 2, 9), 0);
    EXPECT_EQ(updated().right, 300) << "prior reads b at an offset";
}

TEST_F(ObjectRepaint, ComputedFieldsNamingEachOtherEndTheWalk) {
    const std::u16string definition =
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n"
        u"compute(band=detail x=\"0\" y=\"0\" height=\"16\" width=\"30\" expression=\"a + 1\" name=first)\r\n"
        u"compute(band=detail x=\"50\" y=\"0\" height=\"16\" width=\"30\" expression=\"b + first\" name=second)\r\n"
        u"data(1, 2)\r\n";
    open(definition);
    // A definition cannot name a field before it is made; a Modify closes the circle.
    ASSERT_EQ(tfModifyInternal(record->reportObject, u"first.expression='a + second'"), nullptr);
    ASSERT_NE(reinterpret_cast<TFComputeRecord*>(object(u"first"))->expression->expr, nullptr);
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    ASSERT_NE(lists, nullptr);
    ASSERT_GE(lists->columnCount, 3);
    // first reads a and, through second, b; second was registered before the circle.
    EXPECT_EQ(entriesOf(lists->columns[1], object(u"first")), 1);
    EXPECT_EQ(entriesOf(lists->columns[2], object(u"first")), 1);
    EXPECT_EQ(entriesOf(lists->columns[1], object(u"second")), 1);
    EXPECT_EQ(entriesOf(lists->columns[2], object(u"second")), 1);
}

}  // namespace
