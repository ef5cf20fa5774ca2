// The retrieval-argument dialog and the argument texts turned into values: the
// list scan, refused texts, the dialog's rows, scrolling and keys, remembered
// values, Cancel and Cancel All, and a retrieve that asks for its arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/argument_dialog.h"
#include "control/argument_values.h"
#include "dialogs/builtin_dialogs.h"
#include "control/window_record.h"
#include "base/module_instance.h"
#include "control_fixture.h"
#include "prompt_script.h"
#include "host/shr/datetime.h"
#include "host/shr/settings.h"
#include "host/shr/settings_store.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "scratch_database.h"
#include "tf_database.h"
#include "tf_requests.h"

namespace {

using controltest::PromptScript;

// Compiles small report definitions with varying argument declarations and drives the argument
// code two ways: texts handed straight to tfTakeRetrievalArguments, and a dialog answered by a
// PromptScript while the call that opened it is still running. The script's function sees the live
// window, types or clicks in it, and returns the button that closes it; what a test needs
// afterwards is copied into locals. ArgumentDialogTest supplies a control window and a private
// settings store, and ArgumentRetrieveTest adds a database so that tfRetrieve opens the dialog
// itself and its row count shows which values reached the statement.
std::u16string reportWith(const std::u16string& arguments, const std::u16string& retrieve = u"select id, name from t",
                          const std::u16string& extra = u"") {
    return u"release 11;\r\ntabulaform(units=1" + extra + u")\r\ndetail(height=20)\r\n"
           u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
           u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
           u" retrieve=\"" + retrieve + u"\"\r\n arguments=(" + arguments + u"))\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n";
}

// Answers every prompt through the test's function, keeping what it saw.

int editId(int row) { return 114 + 5 * row; }

// Replaces the text of one visible row as a user would. Rows are screen positions, not argument
// numbers: row 0 is control 114 and row 3 is 114 + 5 * 3 = 129, whatever argument is scrolled
// there.
void typeInto(HWND dialog, int row, const char16_t* text) {
    HWND edit = GetDlgItem(dialog, editId(row));
    // pfType is given no window, so the focus decides where the characters go.
    SetFocus(edit);
    // Selecting from 0 to -1 takes the whole text, so typing replaces a remembered or refused
    // value instead of adding to it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    pfType(text);
}

// Each test starts with an empty store of its own, so values remembered by one test cannot fill
// the dialog of another.
class ArgumentDialogTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's file.
        storePath = (std::filesystem::temp_directory_path() /
                     ("argstore_" + std::to_string(getpid()) + ".ini")).string();
        // A file left under the same process id would bring old remembered values, so it goes
        // before the store is attached.
        std::filesystem::remove(storePath);
        zvshrSettingsStoreAttach(storePath);
    }
    void TearDown() override {
        zvshrSettingsStoreAttach("");
        std::filesystem::remove(storePath);
        ControlTest::TearDown();
    }
    // Returns the record found through the window, not the compiled pointer, and overwrites
    // control. A test that calls this in a loop therefore destroys the window at the end of each
    // pass. Records obtained here are not freed by the tests, unlike those that come from compile
    // alone.
    TFReportRecord* windowed(const std::u16string& definition) {
        TFReportRecord* record = compile(definition);
        control = makeControl(record);
        return tfRecordOfWindow(control);
    }
    std::string storePath;
    HWND control = nullptr;
};

// One row of the conversion table. A count of -1 means a single value, checked through the entry's
// value; 0 or more means a list, checked through its values array. For refused rows the count and
// the expected elements are not looked at.
struct ConversionCase {
    const char* label;
    const char16_t* arguments;
    const char16_t* decimal;
    std::vector<const char16_t*> texts;
    bool refused;
    int32_t count;                       // of the first entry
    std::vector<std::u16string> strings; // string elements ("~" for null)
    std::vector<double> numbers;         // number elements, or the single value
};

TEST_F(ArgumentDialogTest, TextsConvertByTypeAndRefuseWhatDoesNotRead) {
    // A comma and the blank after it separate once, so "1, 2 3" gives three numbers, while "a,,b"
    // keeps a null between its commas. With a decimal comma, "1,5 2,5" is split at the blank alone
    // and gives 1.5 and 2.5. One unreadable element refuses the whole list, and two declared
    // arguments with one text are refused as well.
    const ConversionCase cases[] = {
        {"null scalar", u"(\"a\", number)", u".", {nullptr}, false, -1, {}, {}},
        {"empty number is 0", u"(\"a\", number)", u".", {u""}, false, -1, {}, {0}},
        {"number list", u"(\"a\", numberlist)", u".", {u"1, 2 3"}, false, 3, {}, {1, 2, 3}},
        {"decimal comma", u"(\"a\", numberlist)", u",", {u"1,5 2,5"}, false, 2, {}, {1.5, 2.5}},
        {"empty element", u"(\"a\", stringlist)", u".", {u"a,,b"}, false, 3, {u"a", u"~", u"b"}, {}},
        {"quoted", u"(\"a\", stringlist)", u".", {u"'a','b'"}, false, 2, {u"a", u"b"}, {}},
        {"quoted blanks", u"(\"a\", stringlist)", u".", {u"'x y' z"}, false, 2, {u"x y", u"z"}, {}},
        {"bad number", u"(\"a\", number)", u".", {u"12x"}, true, 0, {}, {}},
        {"bad date", u"(\"a\", date)", u".", {u"2024-13-40"}, true, 0, {}, {}},
        {"bad element", u"(\"a\", numberlist)", u".", {u"1 x 3"}, true, 0, {}, {}},
        {"wrong count", u"(\"a\", number), (\"b\", string)", u".", {u"1"}, true, 0, {}, {}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.label);
        zvshrSetProfileString(u"intl", u"sDecimal", c.decimal);
        TFReportRecord* record = compile(reportWith(c.arguments));
        TFRetrieveArgValues* values = tfTakeRetrievalArguments(record, c.texts.data(), int32_t(c.texts.size()));
        // Set back before any check, because a failed ASSERT leaves the function at once and would
        // carry the decimal sign into later tests.
        zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
        if (c.refused) {
            EXPECT_EQ(values, nullptr);
            tfFree(record);
            continue;
        }
        ASSERT_NE(values, nullptr);
        const TFArgValueEntry& e = values->entries[0];
        EXPECT_EQ(e.count, c.count);
        // A null text leaves the value pointer null, whereas an empty text for a number gives a
        // pointer to 0; the two cases differ in whether numbers is empty.
        if (c.count < 0 && c.numbers.empty()) {
            EXPECT_EQ(e.value, nullptr);
        }
        if (c.count < 0 && !c.numbers.empty()) {
            EXPECT_EQ(*static_cast<double*>(e.value), c.numbers[0]);
        }
        // The count test keeps single values out of this loop, since their expected number also
        // sits in numbers but there is no element array to read.
        for (size_t i = 0; c.count >= 0 && i < c.numbers.size(); ++i)
            EXPECT_EQ(*static_cast<double*>(e.values[i]), c.numbers[i]);
        for (size_t i = 0; i < c.strings.size(); ++i) {
            // A null element has to be caught here, because building a string from a null pointer
            // is undefined.
            if (c.strings[i] == u"~") {
                EXPECT_EQ(e.values[i], nullptr);
            } else {
                EXPECT_EQ(std::u16string(static_cast<char16_t*>(e.values[i])), c.strings[i]);
            }
        }
        tfFreeRetrieveArgValues(values);
        tfFree(record);
    }
}

// An empty date still gets a value to point at, holding the null date, where an empty number
// becomes 0. The second argument is given a text so that the count matches the declaration.
TEST_F(ArgumentDialogTest, EmptyDateIsNull) {
    TFReportRecord* record = compile(reportWith(u"(\"d\", date), (\"n\", number)"));
    const char16_t* texts[] = {u"", u"4"};
    TFRetrieveArgValues* values = tfTakeRetrievalArguments(record, texts, 2);
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(tfDateIsNull(*static_cast<TFDateTime*>(values->entries[0].value)));
    tfFreeRetrieveArgValues(values);
    tfFree(record);
}

TEST_F(ArgumentDialogTest, RowsShowTheArgumentsAndTabMovesOrScrolls) {
    struct Case {
        int arguments;
        std::vector<int> hiddenRows;
        bool bar;
    };
    // The dialog has four rows. One argument hides rows 1 to 3 and needs no bar; six arguments
    // fill all four and leave 6 - 4 = 2 positions to scroll.
    for (const Case& c : {Case{1, {1, 2, 3}, false}, Case{6, {}, true}}) {
        SCOPED_TRACE(c.arguments);
        std::u16string declared;
        for (int i = 0; i < c.arguments; ++i)
            declared += (i ? u", (\"a" : u"(\"a") + zvshrUtf8ToUtf16(std::to_string(i + 1)) + u"\", string)";
        TFReportRecord* record = windowed(reportWith(declared));
        std::vector<int> focusAfterTab;
        int barMax = -1, topAfter = -1;
        PromptScript script([&](const PFPrompt& p) {
            HWND d = p.window;
            for (int row : c.hiddenRows) EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, editId(row))));
            EXPECT_EQ(bool(IsWindowVisible(GetDlgItem(d, TF_ARGS_SCROLL))), c.bar);
            int minimum = 0;
            GetScrollRange(GetDlgItem(d, TF_ARGS_SCROLL), SB_CTL, &minimum, &barMax);
            // The last row in use: min(1, 4) - 1 = 0 for one argument, min(6, 4) - 1 = 3 for six.
            const int last = std::min(c.arguments, 4) - 1;
            SetFocus(GetDlgItem(d, editId(last)));
            pfPressKey(VK_TAB);
            // Read while the dialog is open, as neither its focus nor its controls can be asked
            // once the call returns.
            focusAfterTab.push_back(GetDlgCtrlID(GetFocus()));
            topAfter = GetScrollPos(GetDlgItem(d, TF_ARGS_SCROLL), SB_CTL);
            return IDCANCEL;
        });
        EXPECT_EQ(tfRetrievalArgumentsDialog(record), nullptr);
        ASSERT_EQ(focusAfterTab.size(), 1u);
        // With arguments still below, Tab scrolls by one and the focus stays in row 3, which now
        // stands for the fifth argument. With none left, Tab moves on to OK.
        if (c.bar) {
            EXPECT_EQ(barMax, 2);
            EXPECT_EQ(topAfter, 1);
            EXPECT_EQ(focusAfterTab[0], editId(3));
        } else {
            EXPECT_EQ(focusAfterTab[0], IDOK);
        }
        DestroyWindow(control);
    }
}

TEST_F(ArgumentDialogTest, OkRefusesAMissingArrayOrAWrongValueAndStaysOpen) {
    TFReportRecord* record = windowed(reportWith(u"(\"n\", number), (\"list\", numberlist)"));
    int round = 0;
    // The same dialog comes back to the script after each refused OK, with the texts typed so far
    // still in it. Round 1 has both faults and reports the missing list first; round 2 fills the
    // list, so the bad number is reported; round 3 corrects the number and the dialog closes.
    PromptScript script([&](const PFPrompt& p) {
        // The refusal's message box also passes through the script, and is answered without
        // counting as a round.
        if (p.kind == PFPrompt::MessageBox) return IDOK;
        ++round;
        if (round == 1) typeInto(p.window, 0, u"12x");   // the list is still null
        if (round == 2) typeInto(p.window, 1, u"1 2");
        if (round == 3) typeInto(p.window, 0, u"12");
        return IDOK;
    });
    TFRetrieveArgValues* values = tfRetrievalArgumentsDialog(record);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(script.boxes(), (std::vector<std::u16string>{u"Please supply argument 'list' with a value.",
                                                  u"Retrieve argument 1 does not match expected type."}));
    EXPECT_EQ(*static_cast<double*>(values->entries[0].value), 12);
    EXPECT_EQ(values->entries[1].count, 2);
    tfFreeRetrieveArgValues(values);
}

TEST_F(ArgumentDialogTest, RememberWritesOkWithoutItDeletesCancelTouchesNothing) {
    TFReportRecord* record = windowed(reportWith(u"(\"who\", string)", u"select id, name from t", u""));
    // The title names the store key, so it is filled with characters that have a meaning in an ini
    // file; the remembered value "a=b;c" does the same for the value side.
    EXPECT_EQ(tfModify(control, u"tabulaform.message.title='Staff; [list]=1'"), nullptr);
    const std::u16string key = u"RetrieveArg\\Staff; [list]=1";
    struct Step {
        const char16_t* typed;
        bool tick;
        int button;
        const char16_t* expectShown;   // the value the dialog opens with
        bool keyAfter;
    };
    // The steps depend on their order, each opening on what the one before left in the store. OK
    // with the tick writes the key, Cancel keeps it, OK without the tick deletes it, and the last
    // Cancel finds nothing and creates nothing.
    const Step steps[] = {
        {u"a=b;c", true, IDOK, u"", true},
        {nullptr, false, IDCANCEL, u"a=b;c", true},
        {nullptr, false, IDOK, u"a=b;c", false},   // Remember unticked by the script
        {nullptr, false, IDCANCEL, u"", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(s.expectShown));
        PromptScript script([&](const PFPrompt& p) {
            EXPECT_EQ(pfWindowText(GetDlgItem(p.window, editId(0))), s.expectShown);
            if (s.typed) typeInto(p.window, 0, s.typed);
            const bool ticked = IsDlgButtonChecked(p.window, TF_ARGS_REMEMBER) == BST_CHECKED;
            // For Cancel the box is left as it opened. For OK it is clicked only if its state
            // differs from the wanted one, because a click toggles.
            const bool wanted = s.button == IDOK ? s.tick : ticked;
            if (ticked != wanted) SendMessageW(GetDlgItem(p.window, TF_ARGS_REMEMBER), BM_CLICK, 0, 0);
            return s.button;
        });
        tfFreeRetrieveArgValues(tfRetrievalArgumentsDialog(record));
        EXPECT_EQ(zvshrStoreOpenKey(key, false), s.keyAfter);
    }
}

TEST_F(ArgumentDialogTest, RememberIsHiddenOrDisabledByTheTitle) {
    struct Case {
        const char16_t* title;
        bool visible;
        bool enabled;
    };
    // Without a title there is nothing to remember under, and the box is hidden; the untitled
    // preview shows it disabled.
    for (const Case& c : {Case{u"", false, false}, Case{u"Preview - (untitled)", true, false}, Case{u"Staff", true, true}}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.title));
        TFReportRecord* record = windowed(reportWith(u"(\"who\", string)"));
        EXPECT_EQ(tfModify(control, (u"tabulaform.message.title='" + std::u16string(c.title) + u"'").c_str()), nullptr);
        PromptScript script([&](const PFPrompt& p) {
            HWND box = GetDlgItem(p.window, TF_ARGS_REMEMBER);
            EXPECT_EQ(bool(IsWindowVisible(box)), c.visible);
            if (c.visible) {
                EXPECT_EQ(bool(IsWindowEnabled(box)), c.enabled);
            }
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(p.window, TF_ARGS_HELP)));   // no help file
            return IDOK;
        });
        tfFreeRetrieveArgValues(tfRetrievalArgumentsDialog(record));
        // OK was pressed in every pass, so this also proves that the untitled preview wrote no
        // key.
        EXPECT_FALSE(zvshrStoreOpenKey(u"RetrieveArg\\Preview - (untitled)", false));
        DestroyWindow(control);
    }
}

// Gives the control a transaction on a scratch table of four rows. Tests tell the outcomes apart
// by row count alone, with -1 for a retrieve that did not run; the name with an apostrophe serves
// the quoting test.
class ArgumentRetrieveTest : public ArgumentDialogTest {
protected:
    controltest::ScratchDatabase db{"argretrieve",
                                    "create table t(id integer, name text);"
                                    "insert into t values (1,'a'),(2,'b'),(3,'c'),(4,'o''brien');"};
    TFReportRecord* connected(const std::u16string& definition) {
        TFReportRecord* record = windowed(definition);
        // The transaction is set on the window, so the control must exist first.
        tfSetTrans(control, db.transaction());
        return record;
    }
};

TEST_F(ArgumentRetrieveTest, RetrieveAsksAndCancelAllSilencesTheRetrieve) {
    connected(reportWith(u"(\"low\", number)", u"select id, name from t where id >= :low"));
    struct Case {
        const char16_t* typed;
        int button;
        int32_t rows;
        bool cancelledAll;
    };
    // A low of 2 matches ids 2, 3 and 4, hence three rows. Both cancels return -1, and the flag on
    // the record is what separates them. Cancel All comes last because all three passes share one
    // control.
    for (const Case& c : {Case{u"2", IDOK, 3, false}, Case{nullptr, IDCANCEL, -1, false},
                          Case{nullptr, TF_ARGS_CANCEL_ALL, -1, true}}) {
        PromptScript script([&](const PFPrompt& p) {
            if (c.typed) typeInto(p.window, 0, c.typed);
            return c.button;
        });
        EXPECT_EQ(tfRetrieve(control, nullptr, 0), c.rows);
        EXPECT_EQ((tfRecordOfWindow(control)->flags & TF_RECORD_ARGUMENTS_CANCELLED) != 0, c.cancelledAll);
    }
}

// A nested child's Cancel All silences the arguments of its parent's retrieve: the
// flag goes on the parent, and the next child asks no more.
TEST_F(ArgumentDialogTest, ANestedChildsCancelAllGoesOnItsParent) {
    TFReportRecord* parent = windowed(reportWith(u"(\"a\", string)"));
    TFReportRecord* child = compile(reportWith(u"(\"b\", string)"));
    HWND childWindow = makeControl(child);
    child = tfRecordOfWindow(childWindow);
    // The child is tied to its parent by hand, with the state bit and the link, instead of by a
    // nested report.
    child->state2 |= TF_STATE2_NESTED_CHILD;
    tfNestedLinkMake(child)->parent = parent;
    // Starts as true so that the check below fails if the script never ran.
    bool rememberShown = true;
    PromptScript script([&](const PFPrompt& p) {
        rememberShown = IsWindowVisible(GetDlgItem(p.window, TF_ARGS_REMEMBER)) != 0;
        return TF_ARGS_CANCEL_ALL;
    });
    EXPECT_EQ(tfRetrievalArgumentsDialog(child), nullptr);
    EXPECT_FALSE(rememberShown);
    EXPECT_NE(parent->flags & TF_RECORD_ARGUMENTS_CANCELLED, 0u);
    EXPECT_EQ(child->flags & TF_RECORD_ARGUMENTS_CANCELLED, 0u);
    // The second call returns null without a prompt, as the single entry in script.seen confirms:
    // the child heeds the flag on its parent though its own is clear.
    EXPECT_EQ(tfRetrievalArgumentsDialog(child), nullptr);
    EXPECT_EQ(script.seen.size(), 1u);
    // The hand-made tie is undone before the child's window is destroyed, while the record is
    // still there to be changed.
    child->state2 &= ~TF_STATE2_NESTED_CHILD;
    tfNestedLinkFree(child);
    DestroyWindow(childWindow);
}

TEST_F(ArgumentRetrieveTest, FailedDialogIsAPlainCancel) {
    TFReportRecord* record = connected(reportWith(u"(\"low\", number)", u"select id, name from t where id >= :low"));
    // Without its template the dialog cannot be created, which must end the retrieve like Cancel
    // and leave the flag clear, so that later retrieves still ask.
    pfUnregisterDialogTemplate(tfModuleInstance(), TF_DIALOG_ARGUMENTS);
    EXPECT_EQ(tfRetrieve(control, nullptr, 0), -1);
    // Registered again at once, since the second half and later tests need the template. The check
    // in between is an EXPECT, which does not leave the function when it fails.
    tfRegisterBuiltinDialogTemplates();
    EXPECT_EQ(record->flags & TF_RECORD_ARGUMENTS_CANCELLED, 0u);
    // The template is back, but the dialog ends with -1, which is none of its buttons; the result
    // is the same plain cancel.
    PromptScript unanswered([](const PFPrompt&) { return -1; });
    EXPECT_EQ(tfRetrieve(control, nullptr, 0), -1);
    EXPECT_EQ(record->flags & TF_RECORD_ARGUMENTS_CANCELLED, 0u);
}

TEST_F(ArgumentRetrieveTest, ALongListReachesTheStatementWhole) {
    connected(reportWith(u"(\"ids\", numberlist)", u"select id, name from t where id in (:ids)"));
    // 40,000 elements, of which only the last three name rows.
    std::u16string list;
    // These run from 100 to 40,096 and match no id, so the three matching ones stand at the very
    // end. A list cut short anywhere would return fewer than three rows. The tail also mixes a
    // comma, a blank and a quoted number.
    for (int i = 0; i < 39997; ++i) list += zvshrUtf8ToUtf16(std::to_string(100 + i)) + u" ";
    list += u"1,2 '3'";
    PromptScript script([&](const PFPrompt& p) {
        // Sets the whole text in one call; typing this many characters key by key would be slow.
        SetDlgItemTextW(p.window, editId(0), list.c_str());
        return IDOK;
    });
    EXPECT_EQ(tfRetrieve(control, nullptr, 0), 3);
}

// A list element with quotes reaches the statement as one value, never as SQL.
TEST_F(ArgumentRetrieveTest, AListElementIsAValueNotSql) {
    connected(reportWith(u"(\"names\", stringlist)", u"select id, name from t where name in (:names)"));
    PromptScript script([&](const PFPrompt& p) {
        // The blank splits this into two elements, and an apostrophe inside an element stays part
        // of it. The first equals the name in row 4 and the second equals no name, so exactly one
        // row comes back.
        SetDlgItemTextW(p.window, editId(0), u"o'brien x')or('1'='1");
        return IDOK;
    });
    EXPECT_EQ(tfRetrieve(control, nullptr, 0), 1);
}

TEST_F(ArgumentRetrieveTest, NoPromptReportNeverAsks) {
    TFReportRecord* record = connected(reportWith(u"(\"low\", number)", u"select id, name from t where id >= :low"));
    // The retrieve then fails for want of its argument instead of opening the dialog. The script
    // would have answered OK, so its empty record proves that nothing was asked.
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    PromptScript script([](const PFPrompt&) { return IDOK; });
    EXPECT_EQ(tfRetrieve(control, nullptr, 0), -1);
    EXPECT_TRUE(script.seen.empty());
}

} // namespace
