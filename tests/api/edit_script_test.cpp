// The edit functions of host scripts on a control's current edit window: what each
// answers, what it leaves in the edit, and how it fails without a target or window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "host/vm/call.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "model/report_record.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "model/table_block.h"
#include "tabulaform.h"
#include "tf_edit_script.h"
#include "tf_window.h"

namespace {

using ScriptFunction = int32_t (*)(ZVVMCallRecord*, int32_t);

// Holds a copy of the answer, because the value itself is read from the call record and that is
// ended before the test looks at it. The number has 16 bits like the scripts' integer answers, so
// a text answer leaves it 0 and a number leaves the text empty.
struct Result {
    bool null = false;
    int16_t number = 0;
    std::u16string text;
};

// Builds a small report in a child window, wraps that window in a VM control and plants a plain
// edit as its current edit window. The tests put text and selection into the edit, call a script
// function through run() and compare the answer and the edit afterwards.
class EditScripts : public ::testing::Test {
protected:
    void SetUp() override {
        vm = zvvmCreate();
        // Taken before the control exists, so TearDown can compare with it once the control is
        // destroyed.
        start = zvvmCounts(vm);
        owner = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(u"release 11;\r\ndetail(height=20)\r\n"
                           u"table(column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
                           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=name)\r\n"
                           u"data(\"a\", \"b\")\r\n",
                           error, nullptr, 0);
        ASSERT_TRUE(record);
        window = tfCreateWindow(nullptr, nullptr, WS_CHILD, 0, 0, 200, 100, owner, 7, nullptr, record);
        ASSERT_TRUE(window);
        control = zvvmCreateControl(vm, window);
        // While criteria are edited the query-sort chooser's edit child is the current
        // item's edit window: an "edit" put there stands for any editor.
        edit = CreateWindowExW(0, u"edit", u"", WS_CHILD, 0, 0, 80, 16, window, nullptr, nullptr, nullptr);
        ASSERT_TRUE(edit);
        record->editChild = edit;
        record->state1 |= TF_STATE1_QUERYMODE;
        // The index counts from 0, so this is the table's only column. The edit child, the query
        // mode and the current item are set together; the message below then has to answer the
        // planted edit, or every test would run against the wrong window.
        record->table->editCurrent = 0;   // the name column is the current item
        ASSERT_EQ(reinterpret_cast<HWND>(tfSendMessage(window, 0x549, 0, 0)), edit);
    }
    // Runs even when an assertion stopped SetUp halfway, hence the checks for a missing control or
    // window. The control goes first, its last reference before the object itself, and the blocks
    // are counted while the VM still exists.
    void TearDown() override {
        if (control) {
            EXPECT_EQ(zvvmObjectRelease(vm, control), 0);
            EXPECT_EQ(zvvmObjectDestroy(vm, control), 1);
        }
        EXPECT_EQ(zvvmCounts(vm).heapBlocks, start.heapBlocks);   // every call left nothing behind
        if (window) DestroyWindow(window);
        DestroyWindow(owner);
        zvvmDestroy(vm);
    }

    // The style is set or cleared on every call, so a multi-line case does not carry over to the
    // next one. Setting the text also resets the selection, so tests select after this call.
    void setText(const std::u16string& text, bool multiLine = false) {
        LONG style = GetWindowLongW(edit, GWL_STYLE);
        SetWindowLongW(edit, GWL_STYLE, multiLine ? style | ES_MULTILINE : style & ~LONG(ES_MULTILINE));
        SetWindowTextW(edit, text.c_str());
    }
    // Holds at most 255 characters and the terminator; longer texts come back cut, so this suits
    // only the short ones.
    std::u16string editText() const {
        char16_t buffer[256] = {};
        GetWindowTextW(edit, buffer, 256);
        return buffer;
    }

    // Calls the function as a script does; the arguments are the test's and given
    // back once the call copied them.
    Result run(ScriptFunction function, std::vector<ZVVMHostValue> args = {}, bool noTarget = false) {
        ZVVMCallRecord* call = zvvmCallBegin(vm, noTarget ? nullptr : control, args.data(), uint16_t(args.size()));
        for (ZVVMHostValue& arg : args) zvvmReleaseValue(vm, &arg);
        // The function itself returns 1 even without a target or an edit window. Failure shows
        // only in the call's result, as null, -1, 0 or an empty text.
        EXPECT_EQ(function(call, int32_t(args.size())), 1);
        Result r;
        const ZVVMHostValue* value = zvvmCallResult(call);
        EXPECT_NE(value, nullptr);
        if (value) {
            r.null = zvvmIsNull(*value);
            if (value->type == 6) r.text = reinterpret_cast<const char16_t*>(value->value);
            else r.number = int16_t(value->value);
        }
        zvvmCallEnd(call);
        return r;
    }

    ZVVM* vm = nullptr;
    ZVVMCounts start{};
    HWND owner = nullptr;
    HWND window = nullptr;
    HWND edit = nullptr;
    TFReportRecord* record = nullptr;
    ZVVMObject* control = nullptr;
};

TEST_F(EditScripts, NumbersAnsweredOnTheEdit) {
    struct Case {
        const char* what;
        std::u16string text;
        bool multiLine;
        int32_t selStart, selEnd;
        ScriptFunction function;
        std::vector<ZVVMHostValue> args;
        int16_t answer;
        std::u16string after;
    } cases[] = {
        {"clear", u"hello", false, 1, 3, TF_Clear, {}, 2, u"hlo"},
        {"cut", u"hello", false, 0, 5, TF_Cut, {}, 5, u""},
        {"copy", u"hello", false, 1, 4, TF_Copy, {}, 3, u"hello"},
        {"select from 1, length 0", u"hello", false, 3, 4, TF_SelectText, {zvvmLongValue(1), zvvmLongValue(0)}, 0, u"hello"},
        {"select 2 to 4", u"hello", false, 0, 0, TF_SelectText, {zvvmLongValue(2), zvvmLongValue(3)}, 3, u"hello"},
        {"position", u"hello", false, 2, 4, TF_Position, {}, 3, u"hello"},
        {"selected length", u"hello", false, 4, 1, TF_SelectedLength, {}, 3, u"hello"},
        {"line count of an empty multi-line edit", u"", true, 0, 0, TF_LineCount, {}, 0, u""},
        {"line count", u"a\r\nb\r\nc", true, 0, 0, TF_LineCount, {}, 3, u"a\r\nb\r\nc"},
        {"selected line", u"a\r\nb\r\nc", true, 4, 4, TF_SelectedLine, {}, 2, u"a\r\nb\r\nc"},
        {"scroll a single line", u"hello", false, 0, 0, TF_Scroll, {zvvmLongValue(1)}, -1, u"hello"},
        {"scroll a multi-line edit", u"a\r\nb\r\nc", true, 0, 0, TF_Scroll, {zvvmLongValue(1)}, 2, u"a\r\nb\r\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text, c.multiLine);
        SendMessageW(edit, EM_SETSEL, WPARAM(c.selStart), LPARAM(c.selEnd));
        const Result r = run(c.function, c.args);
        EXPECT_FALSE(r.null);
        EXPECT_EQ(r.number, c.answer);
        EXPECT_EQ(editText(), c.after);
    }
}

TEST_F(EditScripts, PasteAnswersTheCharactersInserted) {
    setText(u"ab");
    SendMessageW(edit, EM_SETSEL, 1, 1);
    // An empty clipboard comes first and must answer 0 without touching the text. The next paste
    // goes in at offset 1, so "ab" becomes "axyzb", and one undo takes back all three characters.
    pfSetClipboardText(u"");
    EXPECT_EQ(run(TF_Paste).number, 0);
    pfSetClipboardText(u"xyz");
    EXPECT_EQ(run(TF_Paste).number, 3);
    EXPECT_EQ(editText(), u"axyzb");
    EXPECT_EQ(run(TF_CanUndo).number, 1);
    EXPECT_EQ(run(TF_Undo).number, 1);
    EXPECT_EQ(editText(), u"ab");
}

TEST_F(EditScripts, ReplaceTextTakesItsArgument) {
    setText(u"hello");
    SendMessageW(edit, EM_SETSEL, 0, 1);
    const Result r = run(TF_ReplaceText, {zvvmTextValue(vm, u"J")});
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(editText(), u"Jello");
    // The replacement has to count as the user's change: the modify flag is set, which setting the
    // window text does not do.
    EXPECT_NE(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
    // A null text: a null answer, the edit untouched.
    EXPECT_TRUE(run(TF_ReplaceText, {zvvmNullValue(6)}).null);
    EXPECT_EQ(editText(), u"Jello");
}

TEST_F(EditScripts, TextLineAnswersTheCaretsLineAndCollapsesTheSelection) {
    setText(u"first\r\nsecond line\r\nthird", true);
    // "first" and its line break take offsets 0 to 6, so 9 lies in "second line" and 20 is the
    // first character of "third". The line is chosen by the start of the selection, comes back
    // without its line break, and the caret stays at 9.
    SendMessageW(edit, EM_SETSEL, 9, 20);
    const Result r = run(TF_TextLine);
    EXPECT_EQ(r.text, u"second line");
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 9u);
    EXPECT_EQ(end, 9u);
}

TEST_F(EditScripts, LongTextsAreReadWhole) {
    std::u16string text(70000, u'a');
    // The repeating alphabet makes a wrong offset visible, since a run of equal letters would
    // match anywhere. The selection from 65530 to 65545 crosses 65536, where a 16-bit offset would
    // wrap.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(u'a' + i % 26);
    setText(text);
    SendMessageW(edit, EM_SETSEL, 65530, 65545);
    EXPECT_EQ(run(TF_SelectedText).text, text.substr(65530, 15));
    EXPECT_EQ(run(TF_SelectedLength).number, 15);
    EXPECT_EQ(run(TF_Position).number, -1);   // 65531 is no 16-bit answer
    // The position is the start plus 1, so 32766 gives 32767, the largest 16-bit answer. One
    // further on would be 32768, which is answered as -1 and not as a wrapped number.
    SendMessageW(edit, EM_SETSEL, 32766, 32767);
    EXPECT_EQ(run(TF_Position).number, 32767);
    SendMessageW(edit, EM_SETSEL, 32767, 32767);
    EXPECT_EQ(run(TF_Position).number, -1);
}

TEST_F(EditScripts, NoTargetOrNoEditWindow) {
    setText(u"hello");
    EXPECT_TRUE(run(TF_Position, {}, true).null);
    EXPECT_TRUE(run(TF_SelectedText, {}, true).null);
    // A null argument gives a null answer although the control and its edit are there.
    EXPECT_TRUE(run(TF_SelectText, {zvvmNullValue(1), zvvmLongValue(1)}).null);
    // Clearing the mode is enough, although the edit child stays in the record. The control is
    // still a valid target, so the answers are no longer null: -1 for the position and the
    // replacement, 0 for undo and an empty text. The edit keeps "hello".
    record->state1 &= ~TF_STATE1_QUERYMODE;   // no current edit window now
    EXPECT_EQ(run(TF_Position).number, -1);
    EXPECT_EQ(run(TF_CanUndo).number, 0);
    const Result text = run(TF_SelectedText);
    EXPECT_FALSE(text.null);
    EXPECT_EQ(text.text, u"");
    EXPECT_EQ(run(TF_ReplaceText, {zvvmTextValue(vm, u"x")}).number, -1);
    EXPECT_EQ(editText(), u"hello");
}

}  // namespace
