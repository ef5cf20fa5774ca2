// A rich-text report served through the host's stand-in rich-text control: its
// fields bound after compile, its options kept and asked through the control, and
// the callbacks the control calls by name, with rows and columns out of range, typed
// input offered to the owner, print settings, jump frames and an owner that
// destroys the report during an event.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/rich_text_window.h"
#include "definition/richtext_report.h"
#include "host/shr/display_format.h"
#include "host/shr/hash.h"
#include "host/shr/module_registry.h"
#include "host/shr/rich_text_control.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/jump_frame.h"
#include "model/rich_text_settings.h"
#include "objects/rich_text_fields.h"
#include "objects/gob.h"
#include "host/shr/wstr.h"
#include "platform/gdi.h"
#include "platform/little_endian.h"
#include "platform/printer.h"
#include "platform/prompt.h"
#include "rows/row_operations.h"
#include "tests/control/control_fixture.h"
#include "tf_accept.h"
#include "tf_items.h"
#include "tf_print.h"
#include "tf_requests.h"
#include "tf_rich_text.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

// The tests compile one rich-text definition, put it in a window and then call the tfrte_
// callbacks directly with the report record, as the control would. In most of them the return
// value says whether the report or field could be used, while the result itself comes back through
// a pointer argument. Record, window and settings are shared by the fixture and belong together:
// once the window is destroyed the record is gone too. Two tests use this on purpose, destroying
// the window from inside an event.
const char16_t* kLetter =
    u"release 11;\r\n"
    u"tabulaform(processing=7 units=2 richtext.wordwrap=no richtext.rulerbar=yes richtext.backcolor=255"
    u" richtext.initialfile=\"letter.rtf\")\r\n"
    u"detail(text=\"Dear reader\")\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=ulong name=big dbname=\"t.big\"))\r\n"
    u"column(id=1 tabsequence=10 name=Ident)\r\n"
    u"column(id=2 width=\"40\" tabsequence=20)\r\n"
    u"column(id=3 tabsequence=0)\r\n"
    u"compute(name=Total expression=\"id * 2\" format=\"0.00\")\r\n"
    u"compute(name=PageNo expression=\"'Page ' + page()\")\r\n"
    u"data(1, \"Ann\", 4294967295, 2, \"Bob\", 7)\r\n";

// The callbacks hand texts over as integers. Copying at once matters, because a later call may
// write into the same buffer. Zero becomes "(null)", so a missing text can't pass for an empty
// one.
std::u16string text(intptr_t pointer) {
    return pointer ? std::u16string(reinterpret_cast<const char16_t*>(pointer)) : u"(null)";
}

class RichTextReport : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The control has to be registered before the window is made, since makeControl gives null
        // without it.
        ASSERT_NE(zvshrRegisterRichTextControl(), nullptr);
        record = compile(kLetter);
        // The scroll bar style is asked for here so that a test can see it taken off again.
        window = makeControl(record, WS_VSCROLL);
        ASSERT_NE(window, nullptr);
        settings = tfRichTextSettingsOf(record);
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        // Some tests have already destroyed the window. Where it still exists it goes before its
        // module is unregistered, and the record goes with it, so nothing frees the record here.
        if (IsWindow(window)) DestroyWindow(window);
        zvshrUnregisterModule(u"zvrtc110.dll");
        ControlTest::TearDown();
    }
    // Finds a field by its lower-case name, null when there is none. The cast relies on the table
    // holding object records.
    TFObjectRecord* field(const char16_t* name) const {
        return static_cast<TFObjectRecord*>(zvshrHashFind(record->objectNames, name));
    }
    // Copies the answer before giving it back through the same window, so callers hold no memory
    // of the report. A null answer reads as "(null)".
    std::u16string describe(const char16_t* request) {
        char16_t* answer = tfDescribe(window, request);
        std::u16string out = answer ? answer : u"(null)";
        tfStgFree(window, answer);
        return out;
    }
    // Row and column count from 1. The value starts at -1, which no case expects, so a call that
    // stores nothing shows up as a mismatch.
    int32_t itemLong(int32_t row, int32_t column) {
        double value = -1;
        tfGetItemDouble(window, row, column, &value, 0, 0);
        return int32_t(value);
    }

    TFReportRecord* record = nullptr;
    HWND window = nullptr;
    TFRichTextSettings* settings = nullptr;
};

TEST_F(RichTextReport, FieldsAreBoundByLowerCaseNameInTheBackgroundBand) {
    // Ident, Total and PageNo are written with capitals in the definition. Columns 2 and 3 have no
    // name of their own there and take "name" and "big" from the table.
    for (const char16_t* name : {u"ident", u"name", u"big", u"total", u"pageno"}) {
        TFObjectRecord* f = field(name);
        ASSERT_NE(f, nullptr) << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_EQ(std::u16string(f->name), name);
        EXPECT_EQ(f->band, record->backgroundBand);
        // The field must also be reachable through the report's object, and that object must wrap
        // the very record the name table holds.
        auto* report = dynamic_cast<TFRichTextTF*>(record->reportObject);
        ASSERT_NE(report, nullptr);
        ASSERT_NE(report->FieldObject(name), nullptr);
        EXPECT_EQ(report->FieldObject(name)->record(), f);
    }
    // Columns and computed fields form separate chains, each starting with the field defined
    // first.
    EXPECT_EQ(settings->columnFields, field(u"ident"));
    EXPECT_EQ(settings->computeFields, field(u"total"));
    int notices = 0;
    // The control gets one 0x0C17 message for each named computed field, here total and pageno.
    for (const ZVRichTextMessage& m : zvshrRichTextControlOf(window)->messages) notices += m.message == 0x0C17;
    EXPECT_EQ(notices, 2);
}

TEST_F(RichTextReport, OptionsAreAnsweredAndChangedThroughTheControl) {
    ZVRichTextControl* control = zvshrRichTextControlOf(window);
    EXPECT_EQ(control->settings[3072], 0);   // word wrap, from the creation block
    EXPECT_EQ(describe(u"tabulaform.richtext.wordwrap"), u"no");
    EXPECT_EQ(describe(u"tabulaform.richtext.rulerbar"), u"yes");
    EXPECT_EQ(describe(u"tabulaform.richtext.headerfooter"), u"yes");
    EXPECT_EQ(describe(u"tabulaform.richtext.backcolor"), u"255");
    // The creation block said no, so a "yes" after this line can only come from asking the
    // control, not from the value in the definition.
    control->settings[3072] = 1;   // the user switched word wrap on in the control
    EXPECT_EQ(describe(u"tabulaform.richtext.wordwrap"), u"yes");

    // Null means that the change succeeded. It has to reach both places, the control's own setting
    // and the flag kept in the report's settings.
    EXPECT_EQ(tfModify(window, u"tabulaform.richtext.tabbar=yes"), nullptr);
    EXPECT_EQ(control->settings[3084], 1);
    EXPECT_TRUE(settings->flags & TF_RT_TABBAR);
    // Two requests in one string give two answers, parted by a line feed. Both data rows count as
    // being on the page, hence 1 and 2.
    EXPECT_EQ(describe(u"tabulaform.firstrowonpage tabulaform.lastrowonpage"), u"1\n2");

    // The control draws its bars itself: the window's own style has none.
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & int32_t(WS_VSCROLL), 0);
}

TEST_F(RichTextReport, TheDefinitionIsWrittenWithItsSettingsAndFields) {
    const std::u16string syntax = describe(u"tabulaform.syntax");
    // The parts include values the definition never gave, such as the "[general]" format. Column 3
    // is written without a name, since its name came from the table.
    for (const char16_t* part :
         {u" richtext.inputfieldbackcolor=1073741824 richtext.backcolor=255 ", u" richtext.wordwrap=no",
          u" richtext.rulerbar=yes", u" richtext.initialfile=\"letter.rtf\"", u" detail(text=\"Dear reader\")",
          u"column(id=1 name=ident format=\"[general]\" tabsequence=10 lineremove=no multiline=no width.autosize=no )",
          u"column(id=3 format=\"[general]\" tabsequence=0 ", u"compute(name=total lineremove=no", u"expression=\"id * 2\""})
        EXPECT_NE(syntax.find(part), std::u16string::npos)
            << std::string(part, part + std::char_traits<char16_t>::length(part));
    // The definition gives no band a height, and writing it out must not add one.
    EXPECT_EQ(syntax.find(u"height="), std::u16string::npos);

    // Read again, the text is written back the same.
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* again = tfCompile(syntax.c_str(), error, nullptr, 0);
    ASSERT_NE(again, nullptr) << std::string(error, error + std::char_traits<char16_t>::length(error));
    // The second report needs its own window because tfDescribe asks through one. Destroying that
    // window ends the second record as well.
    HWND second = makeControl(again);
    ASSERT_NE(second, nullptr);
    char16_t* rewritten = tfDescribe(second, u"tabulaform.syntax");
    EXPECT_EQ(std::u16string(rewritten), syntax);
    // The text goes back through the window that gave it, so this comes before that window is
    // destroyed.
    tfStgFree(second, rewritten);
    DestroyWindow(second);
}

TEST_F(RichTextReport, FieldBlocksDescribeTheFieldsForTheCurrentRow) {
    TFRichTextColumnField column{};
    EXPECT_EQ(tfrte_column(nullptr, record, field(u"ident"), &column), 1);
    EXPECT_EQ(std::u16string(column.name), u"ident");
    // Ident gives no width in the definition and is still flagged as fixed in width. Its tab
    // sequence of 10 makes it an input field.
    EXPECT_EQ(column.flags, TF_RTF_VISIBLE | TF_RTF_INPUT | TF_RTF_FIXED_WIDTH);
    EXPECT_EQ(column.field, field(u"ident"));
    EXPECT_NE(column.format, nullptr);
    TFRichTextColumnField second{};
    EXPECT_EQ(tfrte_column(nullptr, record, field(u"name"), &second), 1);
    EXPECT_EQ(second.width, 40);

    TFRichTextComputeField compute{};
    EXPECT_EQ(tfrte_compute(nullptr, record, field(u"total"), &compute), 1);
    EXPECT_EQ(std::u16string(compute.expression), u"id * 2");
    EXPECT_EQ(std::u16string(compute.format), u"0.00");
    // A computed field is never offered for input, whatever its format.
    EXPECT_EQ(compute.flags & TF_RTF_INPUT, 0);
    // A pointer that is no field of the report is not read.
    int32_t stranger[16] = {};
    EXPECT_EQ(tfrte_column(nullptr, record, stranger, &column), 0);
    // The kind of field counts as well: ident belongs to the report but is a column, so no compute
    // block is filled for it.
    EXPECT_EQ(tfrte_compute(nullptr, record, field(u"ident"), &compute), 0);
}

TEST_F(RichTextReport, TheFieldChainAnswersNamesAndInput) {
    // Column numbers are counted along the chain from this head, starting at 1: ident is 1, name
    // is 2 and big is 3.
    TFObjectRecord* first = settings->columnFields;
    // Set straight in the record, this makes column 2 refuse input. The two callbacks below, one
    // given a number and one the field itself, must agree on that.
    reinterpret_cast<TFColumnRecord*>(field(u"name"))->tabSequence = TF_RT_NO_INPUT;
    int32_t r = -1;
    intptr_t name = -1;
    EXPECT_EQ(tfrte_column_updateable(nullptr, first, 2, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tfrte_check_gobcol_update(nullptr, field(u"name"), &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tfrte_column_updateable(nullptr, first, 1, &r), 1);
    EXPECT_EQ(r, 1);
    // Going past the end of the chain is no failure: the call still answers 1 and hands back a
    // null name.
    EXPECT_EQ(tfrte_column_name(nullptr, first, 9, &name), 1);
    EXPECT_EQ(name, 0);
    EXPECT_EQ(tfrte_column_name(nullptr, first, 3, &name), 1);
    EXPECT_EQ(text(name), u"big");
    EXPECT_EQ(tfrte_next_column(nullptr, first, &name), 1);
    EXPECT_EQ(reinterpret_cast<TFObjectRecord*>(name), field(u"name"));
}

TEST_F(RichTextReport, UnitsFollowTheControlsMeasure) {
    // A measure of 1000 to the inch gives units 2 and 2540 gives units 3. Zero is treated like
    // 2540.
    for (const auto& [measure, units] : {std::pair{1000, 2}, {0, 3}, {2540, 3}}) {
        EXPECT_EQ(tfrte_set_units(nullptr, record, measure), 1);
        EXPECT_EQ(record->units, units) << measure;
    }
}

TEST_F(RichTextReport, ItemsAreFormattedIntoOneBufferOfTheReport) {
    int32_t status = -1;
    intptr_t first = 0, second = 0;
    // The column comes before the row here, so this is column 3 of row 1. tfrte_update_inputfield
    // takes them the other way round.
    EXPECT_EQ(tfrte_format_column(nullptr, record, nullptr, 3, 1, &status, &first), 1);
    // The value is the largest 32-bit unsigned number and would read as -1 if the column were
    // taken as signed.
    EXPECT_EQ(text(first), u"4294967295");
    char16_t compiled[128] = {};
    ASSERT_EQ(zvshrFormatCompile(compiled, u"#,##0", 128, ZV_FORMAT_KIND_NUMBER, ZV_FORMAT_MODE_DISPLAY, nullptr, 0),
              0);
    EXPECT_EQ(tfrte_format_column(nullptr, record, compiled, 3, 1, &status, &second), 1);
    EXPECT_EQ(text(second), u"4,294,967,295");
    // Both calls return the same address, so the second has overwritten the first text. A caller
    // must copy a text before asking for the next one.
    EXPECT_EQ(second, first);
    // Of two rows and three columns, these pairs miss by one on each side. The answer is an empty
    // text in the usual buffer, not a null pointer, and the call still counts as done.
    for (const auto& [column, row] : {std::pair{3, 0}, {3, 3}, {0, 1}, {4, 1}}) {
        EXPECT_EQ(tfrte_format_column(nullptr, record, nullptr, column, row, &status, &second), 1);
        EXPECT_EQ(text(second), u"") << column << " " << row;
        EXPECT_EQ(second, first);
    }
}

TEST_F(RichTextReport, ComputedFieldsAreEvaluatedForTheRow) {
    intptr_t value = 0;
    // Row 2 holds id 2, so "id * 2" is 4, and the field's format "0.00" turns it into "4.00".
    EXPECT_EQ(tfrte_expr_compute(nullptr, record, field(u"total"), 2, 0, &value), 1);
    EXPECT_EQ(text(value), u"4.00");
    EXPECT_EQ(tfrte_expr_compute(nullptr, record, field(u"pageno"), 1, 1, &value), 1);
    // page() gives no number here but a marker inside the text.
    EXPECT_EQ(text(value), u"Page $$PAGENO$$");
    EXPECT_EQ(tfrte_expr_compute(nullptr, record, field(u"total"), 3, 0, &value), 1);
    EXPECT_EQ(text(value), u"");
}

TEST_F(RichTextReport, RowsOutOfRangeAreNotTouched) {
    int32_t r = -1;
    // With two rows, -1 and 4 lie outside what an insert takes. The call itself answers 1, and the
    // 0 in r tells that no row was made.
    for (int32_t row : {-1, 4}) {
        EXPECT_EQ(tfrte_insert_row(nullptr, record, row, &r), 1);
        EXPECT_EQ(r, 0);
    }
    for (int32_t row : {0, 3}) {
        EXPECT_EQ(tfrte_delete_row(nullptr, record, row, &r), 1);
        EXPECT_EQ(r, 0);
    }
    EXPECT_EQ(tfRowCount(record), 2);
    // Row 0 means append for an insert, though a delete refuses it. The result is the number of
    // the new row, 3 after the two given.
    EXPECT_EQ(tfrte_insert_row(nullptr, record, 0, &r), 1);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(tfrte_delete_row(nullptr, record, 3, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(tfRowCount(record), 2);
}

TEST_F(RichTextReport, TypedInputIsOfferedToTheOwnerAndKeptOnlyWhenAccepted) {
    // The cases run in order on the same item, so each stored value builds on the one before: 5,
    // then 6, and 6 stays through every refusal. An input of the wrong type, or for a row or
    // column that isn't there, is turned away before the owner hears of it.
    struct Case {
        int32_t notify;
        int32_t ownerAnswer;
        const char16_t* typed;
        int32_t row, column;
        int32_t result;
        int32_t stored;        // the item of row 1, column 1 afterwards
        bool eventHeard;
    } cases[] = {
        {0, 0, u"5", 1, 1, 1, 5, false},
        {1, 0, u"6", 1, 1, 1, 6, true},
        {1, 1, u"7", 1, 1, 0, 6, true},   // rejected
        {1, 2, u"8", 1, 1, 1, 6, true},   // accepted without storing
        {1, 1, u"abc", 1, 1, 0, 6, false},   // refused by the column's type (no message)
        {1, 0, u"9", 3, 1, 0, 6, false},
        {1, 0, u"9", 1, 9, 0, 6, false},
    };
    // The event's bit is switched on in the mask so that the cases with notify set can reach the
    // owner.
    record->eventMask[0] |= TF_EVMASK1_ITEMCHANGED;
    // The event's words, read while it runs: the texts are the report's until then.
    struct Heard {
        bool heard = false;
        uintptr_t row = 0;
        std::u16string name, text;
    } event;
    // The hook only listens. Returning false leaves the reply to owner().answer, which each case
    // sets.
    owner().hook = [&](uint16_t code, HWND) {
        if (code != TFN_ITEMCHANGED) return false;
        event = {true, record->eventArgs[0], reinterpret_cast<const char16_t*>(record->eventArgs[1]),
                 reinterpret_cast<const char16_t*>(record->eventArgs[2])};
        return false;
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a silent case isn't judged by what an earlier one heard.
        event = Heard{};
        owner().answer = c.ownerAnswer;
        int32_t r = -1;
        EXPECT_EQ(tfrte_update_inputfield(nullptr, record, c.row, c.column, c.typed, settings->columnFields,
                                          c.notify, 1, &r),
                  1);
        const std::string typed(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        EXPECT_EQ(r, c.result) << typed;
        EXPECT_EQ(itemLong(1, 1), c.stored) << typed;
        EXPECT_EQ(event.heard, c.eventHeard) << typed;
        if (!event.heard) continue;
        EXPECT_EQ(event.row, uintptr_t(c.row));
        EXPECT_EQ(event.name, u"ident");
        EXPECT_EQ(event.text, c.typed);
    }
}

TEST_F(RichTextReport, EventWordsNeedALiveReport) {
    // A block of zeros that was never a report. Both callbacks must turn it down with 0 and still
    // set r to 0.
    int32_t notAReport[64] = {};
    auto* fake = reinterpret_cast<TFReportRecord*>(notAReport);
    int32_t r = -1;
    EXPECT_EQ(tfrte_notify(nullptr, fake, 0x100, &r), 0);
    EXPECT_EQ(r, 0);
    r = -1;
    EXPECT_EQ(tfrte_set_notifyarg(nullptr, fake, 1, 5, &r), 0);
    EXPECT_EQ(r, 0);
    // Here the report is alive, so the call answers 1, but there is no event word 8 and r says
    // that nothing was set.
    EXPECT_EQ(tfrte_set_notifyarg(nullptr, record, 8, 5, &r), 1);
    EXPECT_EQ(r, 0);
    // This form takes a field instead of a number and puts the address of the field's name in the
    // word.
    EXPECT_EQ(tfrte_set_notifyarg_tfo(nullptr, record, 2, settings->columnFields, 1, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(record->eventArgs[2])), u"ident");
    owner().answer = 42;
    // The owner's answer comes back through r, apart from the return value, which only tells that
    // the report is still there.
    EXPECT_EQ(tfrte_notify(nullptr, record, 0x300, &r), 1);
    EXPECT_EQ(r, 42);
}

TEST_F(RichTextReport, PrintSettingsGoBothWays) {
    const int32_t margins[4] = {10, 20, 30, 40};
    EXPECT_EQ(tfrte_print_info_set_margins(nullptr, record, margins), 1);
    record->copies = 3;
    record->paperSize = 9;
    record->printOrientation = 2;
    record->state2 |= TF_STATE2_PRINT_PROMPT;
    TFRichTextPrintInfo info{};
    // Filling the block with 0xEE shows which bytes the call leaves alone, as the four at offset
    // 50 must be.
    std::memset(info.block, 0xEE, sizeof info.block);
    EXPECT_EQ(tfrte_print_info(nullptr, record, &info), 1);
    const uint8_t* b = info.block;
    // The margins lie at offsets 16 to 31, four bytes each and in the order given. Some later
    // fields, such as collate at 42, aren't aligned to their size, so the block is read byte by
    // byte.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(int32_t(pfGetU32(b + 16 + 4 * i)), margins[i]);
    EXPECT_EQ(pfGetU16(b + 32), 3);
    EXPECT_EQ(pfGetU16(b + 36), 9);
    EXPECT_EQ(pfGetU16(b + 40), 2);
    EXPECT_EQ(pfGetU32(b + 42), 1u);   // collate is on by default
    EXPECT_EQ(pfGetU32(b + 46), 0u);
    EXPECT_EQ(pfGetU32(b + 50), 0xEEEEEEEEu);   // left as it was
    EXPECT_EQ(pfGetU32(b + 54), 1u);
    EXPECT_EQ(pfGetU32(b + 0), 0u);

    // The way back starts from the block just filled, changing only some fields. The zero at
    // offset 54 must clear the prompt flag set above.
    pfPutU16(info.block + 40, 1);
    pfPutU16(info.block + 38, 4);
    pfPutU16(info.block + 36, 5);
    pfPutU32(info.block + 54, 0);
    info.documentName = u"Letters";
    EXPECT_EQ(tfrte_print_info_set(nullptr, record, &info), 1);
    EXPECT_EQ(record->printOrientation, 1);
    EXPECT_EQ(record->paperSource, 4);
    EXPECT_EQ(record->paperSize, 5);
    EXPECT_FALSE(record->state2 & TF_STATE2_PRINT_PROMPT);
    EXPECT_EQ(std::u16string(record->printDocumentName), u"Letters");
    EXPECT_EQ(tfrte_print_cleanup(nullptr, record), 1);
    EXPECT_EQ(record->printDriver, nullptr);
}

// A rich-text report is printed by its rich-text control: the job hands a caller's
// context back (its answer the handle, its state as it came) marked printing-more for
// the control's print callbacks, which end it. With no context, or a handle that names
// none, nothing prints and the answer is -1, with a message when no context was given.
TEST_F(RichTextReport, TheJobHandsTheCallersContextToTheControl) {
    std::vector<std::string> shown;
    // The handler keeps a reference to the local list, so the previous one has to be put back
    // before the test ends.
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(zvshrUtf16ToUtf8(p.text));
        return IDOK;
    });
    // Reads the mark the way the control would, from offset 46 of the print block.
    auto printingMore = [&] {
        TFRichTextPrintInfo info{};
        EXPECT_EQ(tfrte_print_info(nullptr, record, &info), 1);
        return pfGetU32(info.block + 46);
    };
    HDC dc = CreateCompatibleDC(nullptr);
    // The answer is an int32_t, so the handle is cut to 32 bits before it is compared.
    EXPECT_EQ(tfPrintObject(record, 1, dc), int32_t(reinterpret_cast<uintptr_t>(dc)));
    EXPECT_EQ(printingMore(), 1u);
    // SaveDC answers the depth of saved states. A state left behind by the job would make this 2.
    EXPECT_EQ(SaveDC(dc), 1) << "the caller's context keeps no state of the job";
    RestoreDC(dc, -1);
    EXPECT_TRUE(shown.empty());
    // Until the control calls this the job stays open, and the mark would still be set for the
    // refused cases below.
    EXPECT_EQ(tfrte_printingmore_off(nullptr, record), 1);
    EXPECT_EQ(printingMore(), 0u);
    // Deleted here so that the second refused case can pass a handle which no longer names a
    // context.
    DeleteDC(dc);

    const struct {
        const char* name;
        HDC dc;
        size_t messages;
    } refused[] = {{"no context", nullptr, 1}, {"a deleted context", dc, 0}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        shown.clear();
        EXPECT_EQ(tfPrintObject(record, 1, c.dc), -1);
        EXPECT_EQ(printingMore(), 0u);
        ASSERT_EQ(shown.size(), c.messages);
        for (const std::string& text : shown)
            EXPECT_EQ(text.rfind("The rich-text report cannot be printed on its own", 0), 0u) << text;
    }
    EXPECT_TRUE(pfPrintedDocuments().empty());
    pfSetPromptHandler(std::move(previous));
}

TEST_F(RichTextReport, TerminationFramesNest) {
    // The caller owns the frames, and each must live until its save call. They are let go in
    // reverse order, inner before outer, and the depth goes from 2 to 1 to 0.
    uint8_t outer[TF_RT_JUMP_FRAME_SIZE], inner[TF_RT_JUMP_FRAME_SIZE];
    int32_t r = -1;
    EXPECT_EQ(tfrte_terminate_check(nullptr, record, outer, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tfrte_terminate_check(nullptr, record, inner, &r), 1);
    EXPECT_EQ(record->jumpFrame->depth, 2u);
    EXPECT_EQ(tfrte_terminate_save(nullptr, record, inner), 1);
    EXPECT_EQ(record->jumpFrame->depth, 1u);
    EXPECT_EQ(tfrte_terminate_save(nullptr, record, outer), 1);
    EXPECT_EQ(record->jumpFrame->depth, 0u);
}

TEST_F(RichTextReport, TheControlRaisesEventsUnderATerminationCheck) {
    // With these three set, the control brackets each event itself: check, notify, then save. That
    // is why the depth is back at 0 after an ordinary event.
    const ZVRichTextCallbacks callbacks{tfrte_terminate_check, tfrte_terminate_save, tfrte_notify};
    zvshrRichTextSetCallbacks(&callbacks);
    owner().answer = 7;
    EXPECT_EQ(SendMessageW(window, ZV_RTC_MSG_RAISE_EVENT, 0x300, 0), 7);
    EXPECT_EQ(record->jumpFrame->depth, 0u);
    // The window is destroyed while the control is still inside its own message. Returning true
    // marks the event as answered by the hook.
    owner().hook = [](uint16_t code, HWND control) {
        if (code == 0x300) DestroyWindow(control);
        return code == 0x300;
    };
    // The send must still return after its window has gone. From here on the record must not be
    // read, so the depth isn't checked again.
    EXPECT_EQ(SendMessageW(window, ZV_RTC_MSG_RAISE_EVENT, 0x300, 0), 1);
    EXPECT_FALSE(IsWindow(window));
    // The table is a local variable, so it is taken off before it goes out of scope.
    zvshrRichTextSetCallbacks(nullptr);
}

TEST_F(RichTextReport, AnOwnerDestroyingTheReportEndsTheControlsWork) {
    uint8_t frame[TF_RT_JUMP_FRAME_SIZE];
    int32_t r = -1;
    EXPECT_EQ(tfrte_terminate_check(nullptr, record, frame, &r), 1);
    owner().hook = [](uint16_t code, HWND control) {
        if (code == 0x300) DestroyWindow(control);
        return code == 0x300;
    };
    r = -1;
    // The report was alive when this call began. The 0 shows that it is looked for again after the
    // owner's handler returns.
    EXPECT_EQ(tfrte_notify(nullptr, record, 0x300, &r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(IsWindow(window));
    // The record now points to a report that has ended. Each callback must notice this from the
    // address alone and answer 0.
    EXPECT_EQ(tfrte_terminate_save(nullptr, record, frame), 0);
    EXPECT_EQ(tfrte_set_units(nullptr, record, 1000), 0);
    intptr_t value = -1;
    EXPECT_EQ(tfrte_expr_compute(nullptr, record, nullptr, 1, 0, &value), 0);
    // The result is set to zero even though the call was refused, so a caller doesn't go on with
    // an old pointer.
    EXPECT_EQ(value, 0);
}

}  // namespace
