// A clicked button: its two events with their words and the owner's veto, the
// disabled and silent buttons, and what each action code does to the report and
// asks of its control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "recording_control.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tests/platform/printer_profile.h"

namespace {

using controltest::RecordingControl;

// One event as notify heard it, with its words and name copied out while the event runs. The
// checks made after a click therefore never read through args or through the name pointer kept in
// the words.
struct Heard {
    uint16_t code;
    uintptr_t words[3];
    std::u16string name;   // word 1 of 0x933, word 2 of 0x934, as text
};

// What the plain function notify needs from the running test, reached through the global pointer
// below. answerClicking is the return code given to 0x933: 0 lets the action go on, 1 vetoes it.
// pendingWhileClicking is the record's pendingHostValue as it stood during that event.
struct Owner {
    TFReportRecord* record = nullptr;
    std::vector<Heard> heard;
    int32_t answerClicking = 0;
    std::u16string pendingWhileClicking;
};
Owner* owner = nullptr;

// The event code is the high half of the first argument. The owner's answer goes back through
// tfSetRC, so the function itself returns 0 for every event.
intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    const TFEventArgs* args = tfGetNotifyArgs(nullptr, owner->record);
    Heard h{code, {args->words[0], args->words[1], args->words[2]}, u""};
    // The name sits one word later in 0x934 because word 1 there holds the action's result, which
    // result() reads.
    const uintptr_t name = code == TFN_BUTTONCLICKING ? args->words[1] : args->words[2];
    // Only the two button events are known here to carry a text pointer, so the words of other
    // events are never read as text. A zero word leaves the name empty.
    if ((code == TFN_BUTTONCLICKING || code == TFN_BUTTONCLICKED) && name)
        h.name = reinterpret_cast<const char16_t*>(name);
    if (code == TFN_BUTTONCLICKING) {
        // A std::u16string can't be assigned from a null pointer, so a missing value is kept as
        // empty text.
        owner->pendingWhileClicking = owner->record->pendingHostValue ? owner->record->pendingHostValue : u"";
        tfSetRC(nullptr, owner->answerClicking, owner->record);
    }
    owner->heard.push_back(h);
    return 0;
}

// Both columns are updatable, id is the key and the table has an update target, so the insert and
// delete actions are allowed on it.
const char16_t* kTable =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes) update=\"t\")\r\n";
// No column has update=yes and no update table is named, so the row actions and the update answer
// -2.
const char16_t* kReadOnlyTable =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\"))\r\n";
// The id column is updatable, which gets the update action past the -2 answer, but no update table
// is named. That leaves the case where the user is told that the report can't update.
const char16_t* kNoUpdateTable =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" update=yes) column=(type=char(10) name=name dbname=\"t.name\"))\r\n";

// Each test builds its report with make(), presses buttons with click(), then checks the rows, the
// events in own.heard and the traffic that the RecordingControl kept.
class ButtonActionTest : public ::testing::Test {
protected:
    // A report with its buttons and three rows (ids 1, 2, 3), the first current.
    void make(const std::u16string& buttons, const char16_t* table = kTable) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile((table + buttons).c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        DS_SetNotifyFunc(record, notify);
        own.record = record;
        owner = &own;
        // Inserting before row 0 appends, so each new row's number equals its id and the same
        // variable serves as row and value.
        for (int32_t id = 1; id <= 3; ++id) {
            ASSERT_EQ(DS_InsertRow(record, 0), id);
            ASSERT_EQ(DS_SetItem(record, id, 1, &id, 12), 0);
        }
        record->table->currentRow = 0;   // 0-based: the first row
        control = new RecordingControl(record);
    }
    // The control was built on the record and goes first. The prompt handlers capture locals of
    // the test body by reference, so they are removed before another test can prompt.
    void TearDown() override {
        delete control;
        if (record) DS_Destroy(record);
        pfSetPromptHandler(nullptr);
        pfSetProfileReader(nullptr);
    }
    // Looks by name through the objects of the first header band and of the detail band only. A
    // button that a test puts in another band is reported as missing, and objects without a name
    // are skipped.
    TFObjectRecord* buttonNamed(const char16_t* name) {
        for (TFBandRecord* band : {record->headerBands, record->detailBand})
            for (TFObjectRecord* o = band->firstObject; o; o = o->next)
                if (o->name && std::u16string(o->name) == name) return o;
        ADD_FAILURE() << "no button " << zvshrUtf16ToUtf8(name);
        return nullptr;
    }
    // Presses the button on the 0-based row and runs its action.
    void click(const char16_t* name, int32_t row = 0) {
        // The record keeps the pressed row 0-based while the events carry it 1-based:
        // click(u"add", 1) is heard as row 2. Both record fields are set before the action runs.
        record->pressedRow = row;
        record->pressedButton = buttonNamed(name);
        control->ButtonAction(record->pressedButton);
    }
    // Reads column 1 of each row as formatted text, in row order. A new row has empty text, which
    // std::stoi would reject with an exception, so it is listed as 0.
    std::vector<int32_t> ids() {
        std::vector<int32_t> out;
        for (int32_t row = 1; row <= DS_RowCount(record); ++row) {
            char16_t text[16] = {};
            DS_GetItemFormatted(record, row, 1, text, 16);
            out.push_back(text[0] ? std::stoi(zvshrUtf16ToUtf8(text)) : 0);   // 0: a new row
        }
        return out;
    }
    // The result word of the last 0x934.
    int32_t result() {
        // The search runs from the newest event back, so earlier clicks don't hide the latest
        // result. Going through intptr_t turns the unsigned word back into a signed number, which
        // keeps answers such as -2.
        for (auto it = own.heard.rbegin(); it != own.heard.rend(); ++it)
            if (it->code == TFN_BUTTONCLICKED) return int32_t(intptr_t(it->words[1]));
        // The failure must be recorded here, because the 0 returned next is also a result that
        // some tests expect.
        ADD_FAILURE() << "no 0x934";
        return 0;
    }
    std::vector<uint16_t> codes() {
        std::vector<uint16_t> out;
        for (const Heard& h : own.heard) out.push_back(h.code);
        return out;
    }

    TFReportRecord* record = nullptr;
    RecordingControl* control = nullptr;
    Owner own;
};

// Builds one button line of a report definition. The text in more goes in just before the closing
// bracket, so u"enabled=no" becomes one more property of the same button.
std::u16string button(const char16_t* name, const char16_t* band, int action, const char16_t* more = u"") {
    return u"button(name=" + std::u16string(name) + u" band=" + band + u" x=\"1\" y=\"1\" height=\"10\" width=\"10\" action=\"" +
           zvshrUtf8ToUtf16(std::to_string(action)) + u"\" " + more + u")\r\n";
}

TEST_F(ButtonActionTest, TheEventsCarryTheRowTheNameAndTheResult) {
    // The second button is given no name and is declared last, which is how the end of the test
    // finds it.
    make(button(u"add", u"detail", 11) + u"button(band=detail x=\"1\" y=\"1\" height=\"10\" width=\"10\" action=\"11\")\r\n");
    click(u"add", 1);
    ASSERT_EQ(codes(), (std::vector<uint16_t>{TFN_BUTTONCLICKING, TFN_BUTTONCLICKED}));
    EXPECT_EQ(own.heard[0].words[0], 2u);
    EXPECT_EQ(own.heard[0].name, u"add");
    EXPECT_EQ(own.pendingWhileClicking, u"add");
    EXPECT_EQ(own.heard[1].words[0], 2u);
    EXPECT_EQ(result(), 4);   // the new row's number
    EXPECT_EQ(own.heard[1].name, u"add");
    // Row 2 was pressed, yet the new row stands at the end: action 11 appends wherever the button
    // is.
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3, 0}));
    // The comparison covers the whole list in order, so an extra message or a swapped pair fails
    // as well.
    EXPECT_EQ(control->sent, (std::vector<UINT>{0x54D, WM_SETREDRAW, 0x52D, WM_SETREDRAW}));
    EXPECT_EQ(control->scrollService.rows, (std::vector<int32_t>{4}));

    // A button without a name gets one no object of the report has.
    own.heard.clear();
    record->pressedRow = 0;
    // The button can't be looked up by name, so it is passed directly. pressedButton still points
    // to "add" here, so the different name heard below comes from the argument.
    control->ButtonAction(record->detailBand->lastObject);
    ASSERT_EQ(own.heard.size(), 2u);
    EXPECT_FALSE(own.heard[0].name.empty());
    EXPECT_NE(own.heard[0].name, u"add");
    EXPECT_EQ(own.heard[1].name, own.heard[0].name);
}

TEST_F(ButtonActionTest, DisabledSilentAndVetoedButtons) {
    make(button(u"off", u"detail", 11, u"enabled=no") + button(u"quiet", u"detail", 11, u"suppresseventprocessing=yes") +
         button(u"vetoed", u"detail", 11));
    click(u"off");
    EXPECT_TRUE(own.heard.empty());
    // A disabled button stops before its action: no event, no message to the control and no new
    // row.
    EXPECT_TRUE(control->sent.empty());
    EXPECT_EQ(DS_RowCount(record), 3);

    click(u"quiet");
    // Suppressing the events doesn't suppress the action: nothing is heard, but the row count goes
    // from 3 to 4.
    EXPECT_TRUE(own.heard.empty());
    EXPECT_EQ(DS_RowCount(record), 4);

    // With answer 1 to 0x933 the action is dropped and 0x934 never follows. The count stays at the
    // 4 left by the silent button.
    own.answerClicking = 1;
    click(u"vetoed");
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TFN_BUTTONCLICKING}));
    EXPECT_EQ(DS_RowCount(record), 4);
}

TEST_F(ButtonActionTest, DeleteTakesThePressedRowInTheDetailAndTheCurrentRowElsewhere) {
    make(button(u"top", u"header", 10) + button(u"row", u"detail", 10));
    click(u"row", 2);   // the third row, while the first is current
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(result(), 1);
    // The current row is set again after the delete so that the next step starts from a known row,
    // id 1.
    record->table->currentRow = 0;
    // The pressed row holds id 2 and the current row id 1. That id 2 is left shows that the header
    // button deleted the current row.
    click(u"top", 1);
    EXPECT_EQ(ids(), (std::vector<int32_t>{2}));
}

TEST_F(ButtonActionTest, InsertGoesBeforeThePressedRowInTheDetail) {
    make(button(u"top", u"header", 12) + button(u"row", u"detail", 12));
    click(u"row", 2);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 0, 3}));
    // The current row holds id 2 and the pressed row id 1. The second new row lands before id 2,
    // so the header button went by the current row.
    record->table->currentRow = 1;   // the second row
    click(u"top", 0);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 0, 2, 0, 3}));
}

TEST_F(ButtonActionTest, RowActionsNeedUpdatableColumns) {
    make(button(u"del", u"detail", 10) + button(u"add", u"detail", 11) + button(u"ins", u"detail", 12) +
             button(u"upd", u"detail", 13),
         kReadOnlyTable);
    for (const char16_t* name : {u"del", u"add", u"ins", u"upd"}) {
        // Without this, result() could find the 0x934 of the button before and pass for one that
        // sent none.
        own.heard.clear();
        click(name, 1);
        EXPECT_EQ(result(), -2) << zvshrUtf16ToUtf8(name);
    }
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ButtonActionTest, UpdateWithoutAnUpdateTableSaysSo) {
    make(button(u"upd", u"detail", 13), kNoUpdateTable);
    // Without a transaction the update does nothing at all.
    std::vector<std::u16string> prompts;
    pfSetPromptHandler([&](const PFPrompt& p) {
        prompts.push_back(p.text);
        return 1;
    });
    click(u"upd");
    EXPECT_TRUE(prompts.empty());
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite::memory:");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(zvshrDbiConnect(t), 0);
    ASSERT_EQ(DS_SetTrans(record, t), 1);
    // The same click as before, now with a connected transaction, gets as far as the missing
    // update table and prompts once.
    click(u"upd");
    EXPECT_EQ(prompts, (std::vector<std::u16string>{u"Tabulaform does not have UPDATE capability."}));
    EXPECT_EQ(result(), 0);
    // The record lives until TearDown, so it lets go of the transaction before that is freed.
    DS_SetTrans(record, nullptr);
    zvshrDbiFreeStatement(t);
}

TEST_F(ButtonActionTest, PagingSavingAndRetrievingInQueryMode) {
    make(button(u"next", u"header", 4) + button(u"prior", u"header", 5) + button(u"first", u"header", 6) +
         button(u"last", u"header", 7) + button(u"save", u"header", 14) + button(u"get", u"header", 1));
    for (const char16_t* name : {u"next", u"prior", u"first", u"last"}) click(name);
    EXPECT_EQ(control->sent, (std::vector<UINT>{0x526, 0x527}));
    // First and last go through the scroll service instead of a message. Last asks for a row
    // number far beyond the report's three rows.
    EXPECT_EQ(control->scrollService.rows, (std::vector<int32_t>{1, 99999999}));

    std::vector<std::u16string> prompts;
    pfSetPromptHandler([&](const PFPrompt& p) {
        prompts.push_back(p.text);
        return 1;
    });
    // answers sets what the control replies to a message. A reply of -1 to 0x519 becomes the
    // button's result and prompts; the reply 1 below gives result 1 and adds no prompt.
    control->answers[0x519] = -1;
    click(u"save");
    EXPECT_EQ(result(), -1);
    EXPECT_EQ(prompts, (std::vector<std::u16string>{u"Save Rows As failed."}));
    control->answers[0x519] = 1;
    click(u"save");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(prompts.size(), 1u);

    // In query mode the retrieve button answers 0 and leaves the three rows in place.
    record->state1 |= TF_STATE1_QUERYMODE;
    click(u"get");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(DS_RowCount(record), 3);
}

TEST_F(ButtonActionTest, PreviewNeedsAPrinterAndKeepsTheSyntaxState) {
    make(button(u"preview", u"header", 16));
    pftest::listPrinters({});
    click(u"preview");
    EXPECT_EQ(record->state1 & TF_STATE1_PRINT_PREVIEW, 0u);

    pftest::listPrinters({{u"Office", u"winspool,LPT1:"}});
    // The text returned is released with tfReportTextFree, so it is copied first and the copy is
    // compared after the preview has been switched on.
    char16_t* kept = tfDescribeReport(record, u"tabulaform.syntax.modified");
    const std::u16string before = kept;
    tfReportTextFree(record, kept);
    click(u"preview");
    EXPECT_NE(record->state1 & TF_STATE1_PRINT_PREVIEW, 0u);
    kept = tfDescribeReport(record, u"tabulaform.syntax.modified");
    EXPECT_EQ(std::u16string(kept), before);
    tfReportTextFree(record, kept);
    // The action is a toggle: a second click with the same printer leaves the preview.
    click(u"preview");
    EXPECT_EQ(record->state1 & TF_STATE1_PRINT_PREVIEW, 0u);
}

TEST_F(ButtonActionTest, PrintNeedsAPrinter) {
    make(button(u"print", u"header", 15));
    pfClearPrintedDocuments();
    pftest::listPrinters({});
    click(u"print");
    // The result is 0 with and without a printer, so only the number of printed documents tells
    // the two cases apart.
    EXPECT_EQ(result(), 0);
    EXPECT_TRUE(pfPrintedDocuments().empty());

    pftest::listPrinters();
    click(u"print");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(pfPrintedDocuments().size(), 1u);
    // A nested child instance is printed by its parent, never on its own.
    record->state2 |= TF_STATE2_NESTED_CHILD;
    click(u"print");
    EXPECT_EQ(result(), -1);
    EXPECT_EQ(pfPrintedDocuments().size(), 1u);
    record->state2 &= ~TF_STATE2_NESTED_CHILD;
    pfClearPrintedDocuments();
}

} // namespace
