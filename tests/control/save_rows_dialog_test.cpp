// The Save Rows As and import dialogs: the type a request opens on, what the
// chosen entry gives, the encoding list that follows the type, the folder the
// dialog opens in, and a chosen name longer than the old buffers, kept whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/save_rows_dialog.h"
#include "control/window_record.h"
#include "control_fixture.h"
#include "prompt_script.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/prompt.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "tf_requests.h"

namespace {

using controltest::PromptScript;

// CB_GETCURSEL answers a negative value when the list is empty or nothing is chosen, so an emptied
// list reads as an empty string and item -1 is not asked for.
std::u16string selectedText(HWND list) {
    const LRESULT item = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (item < 0) return u"";
    char16_t text[256] = {};
    SendMessageW(list, CB_GETLBTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text));
    return text;
}

// GetDlgItem looks among the direct children of the window it is given, and the encoding list sits
// one level deeper, inside a child of the dialog. So each child is asked in turn; null means that
// none of them holds the list.
HWND encodingList(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HWND list = GetDlgItem(child, TF_SAVE_ENCODING_LIST)) return list;
    return nullptr;
}

// CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE is therefore
// sent by hand, as a user's choice would cause it; without it the dialog would not learn of the
// new type and the encoding list would stay as it was.
void chooseType(HWND dialog, int index) {
    HWND types = GetDlgItem(dialog, pfFileTypeCombo);
    SendMessageW(types, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(pfFileTypeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
}

// The match is on the whole entry, so "Text" does not find "Text with headers". The start index -1
// searches from the top; a text that is not in the list gives CB_ERR (-1), which chooseType would
// turn into no selection.
int findType(HWND dialog, const std::u16string& text) {
    HWND types = GetDlgItem(dialog, pfFileTypeCombo);
    return int(SendMessageW(types, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

class SaveRowsDialogTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        control = makeControl(compile());
        record = tfRecordOfWindow(control);
        // The process id keeps test programs that run side by side out of each other's folder,
        // which TearDown removes with its contents.
        folder = std::filesystem::temp_directory_path() / ("saverows_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ControlTest::TearDown();
    }
    std::u16string inFolder(const std::string& name) const { return zvshrUtf8ToUtf16((folder / name).string()); }
    HWND control = nullptr;
    TFReportRecord* record = nullptr;
    std::filesystem::path folder;
};

TEST_F(SaveRowsDialogTest, TheRequestPicksTheTypeAndTheChosenEntryGivesTypeAndFlags) {
    // The first four members are the request, the last two what the choice must hold afterwards.
    // Bit 1 of the flags goes with the headers entries: type 3 with flags 1 opens on "CSV with
    // headers", and choosing plain "CSV" gives 0. Excel8 gives 4 without headers and 5 (4 + 1)
    // with them. Types 11 and 16 open on the text entry and come back as type 2.
    struct Case {
        int32_t type;
        uint32_t flags;
        bool reduced;
        const char16_t* opensOn;
        const char16_t* choose;   // null: keep the entry it opened on
        int32_t chosenType;
        uint32_t chosenFlags;
    };
    const Case cases[] = {
        {11, 0, false, u"Text with headers", nullptr, 2, 1},
        {16, 0, false, u"Text with headers", nullptr, 2, 1},
        {3, 1, false, u"CSV with headers", u"CSV", 3, 0},
        {20, 0, false, u"Excel8 (97 / 2000 / XP / 2003)", nullptr, 20, 4},
        {0, 0, true, u"Text with headers", u"Excel8 (97 / 2000 / XP / 2003) with headers", 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.opensOn));
        std::u16string opened;
        PromptScript script([&](const PFPrompt& p) {
            // A message box has no type list or name field, so it is answered before the lines
            // that reach for them.
            if (p.kind == PFPrompt::MessageBox) return IDYES;
            opened = selectedText(GetDlgItem(p.window, pfFileTypeCombo));
            if (c.choose) chooseType(p.window, findType(p.window, c.choose));
            // The name ends in .txt for the CSV and Excel8 cases too, and is expected back
            // unchanged: the chosen type does not rewrite the extension.
            SetDlgItemTextW(p.window, pfFileNameEdit, inFolder("out.txt").c_str());
            return IDOK;
        });
        TFSaveRowsChoice choice;
        choice.type = c.type;
        choice.flags = c.flags;
        choice.reducedList = c.reduced;
        ASSERT_TRUE(tfSaveRowsAsDialog(record, choice));
        EXPECT_EQ(opened, c.opensOn);
        EXPECT_EQ(choice.type, c.chosenType);
        EXPECT_EQ(choice.flags, c.chosenFlags);
        EXPECT_EQ(choice.fileName, inFolder("out.txt"));
    }
}

TEST_F(SaveRowsDialogTest, TheEncodingListFollowsTheType) {
    // The defaults are the opposite of what is expected for PDF (enabled, -1 items), so a script
    // that never ran cannot pass for a list that was disabled and emptied.
    struct Seen {
        std::u16string first;
        bool pdfEnabled = true;
        int pdfItems = -1;
        std::u16string afterText;
    };
    // Encoding 0 names no entry of its own: the list opens on "Unicode LE" and the choice comes
    // back as 8. Encoding 9 opens on "Unicode BE" and stays 9.
    for (int32_t encoding : {0, 9}) {
        SCOPED_TRACE(encoding);
        Seen seen;
        PromptScript script([&](const PFPrompt& p) {
            HWND list = encodingList(p.window);
            seen.first = selectedText(list);
            chooseType(p.window, findType(p.window, u"PDF"));
            seen.pdfEnabled = IsWindowEnabled(list) != 0;
            seen.pdfItems = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
            // PDF has just emptied the list, so going back to Text must both refill it and select
            // the earlier encoding again, not merely the first entry.
            chooseType(p.window, findType(p.window, u"Text"));
            seen.afterText = selectedText(list);
            SetDlgItemTextW(p.window, pfFileNameEdit, inFolder("t.txt").c_str());
            return IDOK;
        });
        TFSaveRowsChoice choice;
        choice.type = 2;
        choice.encoding = encoding;
        ASSERT_TRUE(tfSaveRowsAsDialog(record, choice));
        const std::u16string expected = encoding == 9 ? u"Unicode BE" : u"Unicode LE";
        EXPECT_EQ(seen.first, expected);
        EXPECT_FALSE(seen.pdfEnabled);
        EXPECT_EQ(seen.pdfItems, 0);
        EXPECT_EQ(seen.afterText, expected);
        EXPECT_EQ(choice.encoding, encoding == 9 ? 9 : 8);
    }
}

TEST_F(SaveRowsDialogTest, CancelLeavesTheRequestAndALongNameIsKeptWhole) {
    {
        // The block ends this script's life before the second one is made below, so the cancelling
        // answer does not reach the later dialog.
        PromptScript script([](const PFPrompt&) { return IDCANCEL; });
        TFSaveRowsChoice choice;
        choice.type = 3;
        choice.fileName = u"kept.csv";
        EXPECT_FALSE(tfSaveRowsAsDialog(record, choice));
        EXPECT_EQ(choice.fileName, u"kept.csv");
        EXPECT_EQ(choice.type, 3);
    }
    std::filesystem::path deep = folder;
    // Six folders of 60 letters, "aaa..." to "fff...", add 6 x 61 = 366 characters with their
    // separators. Each single name stays below the usual limit of 255 for one path component, so
    // the folders can really be created.
    for (int i = 0; i < 6; ++i) deep /= std::string(60, char('a' + i));
    std::filesystem::create_directories(deep);
    const std::u16string name = zvshrUtf8ToUtf16((deep / "rows.csv").string());
    // Guards the test itself: a shorter name would pass without showing anything about long ones.
    ASSERT_GT(name.size(), 300u);
    PromptScript script([&](const PFPrompt& p) {
        SetDlgItemTextW(p.window, pfFileNameEdit, name.c_str());
        return IDOK;
    });
    TFSaveRowsChoice choice;
    choice.type = 3;
    ASSERT_TRUE(tfSaveRowsAsDialog(record, choice));
    EXPECT_EQ(choice.fileName, name);
}

TEST_F(SaveRowsDialogTest, ANameBeyondTheLongestPathIsSaidSoAndNothingIsTaken) {
    // With the leading slash the name has PATH_MAX + 11 characters. It is never created on disk,
    // just typed into the name field.
    const std::u16string name = u"/" + std::u16string(PATH_MAX + 10, u'x');
    std::vector<std::u16string> boxes;
    PromptScript script([&](const PFPrompt& p) {
        // The box's text is recorded and the box closed. The script would type the same long name
        // again if it were asked again, so the single recorded box also shows that the dialog
        // ended after the message.
        if (p.kind == PFPrompt::MessageBox) {
            boxes.push_back(p.text);
            return IDOK;
        }
        SetDlgItemTextW(p.window, pfFileNameEdit, name.c_str());
        return IDOK;
    });
    TFSaveRowsChoice choice;
    choice.type = 3;
    choice.fileName = u"kept.csv";
    EXPECT_FALSE(tfSaveRowsAsDialog(record, choice));
    EXPECT_EQ(choice.fileName, u"kept.csv");
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(boxes[0].rfind(u"The file name is longer than ", 0), 0u);
}

TEST_F(SaveRowsDialogTest, TheDialogOpensInTheFolderOfTheName) {
    // Both kinds of separator end a folder. The separator is dropped from the answer except at the
    // root, where "/out.csv" must give "/", since an empty answer means that the name has no
    // folder.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"C:\\data\\out.csv", u"C:\\data"},
        {u"/home/a/out.csv", u"/home/a"},
        {u"out.csv", u""},
        {u"/out.csv", u"/"},
    };
    for (const auto& [name, folder] : cases) EXPECT_EQ(tfInitialDirectory(name), folder) << zvshrUtf16ToUtf8(name);
}

// With a help file the dialogs show Help, and Help opens the dialog's topic (the
// report's default topic without one of its own); without one they show none.
TEST_F(SaveRowsDialogTest, HelpFollowsTheReportsHelpFile) {
    struct Case {
        const char16_t* modify;
        bool shown;
        const char16_t* keyword;
    };
    // The order matters: the changes add up on one control. The third case sets just the topic for
    // saving and relies on the help file set by the second.
    const Case cases[] = {
        {u"", false, nullptr},
        {u"tabulaform.help.file='staff.hlp' tabulaform.help.command=2 tabulaform.help.typeid='start'", true, u"start"},
        {u"tabulaform.help.typeid.saveas='saving'", true, u"saving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.modify));
        if (*c.modify) {
            ASSERT_EQ(tfModify(control, c.modify), nullptr);
        }
        // The recorded calls outlive a case, so they are cleared for the count below to cover this
        // dialog alone.
        pfHelpCalls().clear();
        bool shown = false;
        PromptScript script([&](const PFPrompt& p) {
            HWND help = GetDlgItem(p.window, pfFileHelpButton);
            shown = IsWindowVisible(help) != 0;
            if (shown) SendMessageW(p.window, WM_COMMAND, MAKEWPARAM(pfFileHelpButton, BN_CLICKED), 0);
            return IDCANCEL;
        });
        TFSaveRowsChoice choice;
        choice.type = 3;
        EXPECT_FALSE(tfSaveRowsAsDialog(record, choice));
        EXPECT_EQ(shown, c.shown);
        // Fatal on a wrong count, because the first call is read right after.
        ASSERT_EQ(pfHelpCalls().size(), c.keyword ? 1u : 0u);
        if (c.keyword) {
            EXPECT_EQ(pfHelpCalls()[0].file, u"staff.hlp");
            EXPECT_EQ(pfHelpCalls()[0].keyword, c.keyword);
        }
    }
}

TEST_F(SaveRowsDialogTest, TheImportDialogAnswersTheChosenFile) {
    const std::u16string file = inFolder("rows.txt");
    // An empty file is enough: the dialog answers a path, and the test reads no rows from it.
    std::FILE* made = std::fopen(zvshrUtf16ToUtf8(file).c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    std::u16string title;
    PromptScript script([&](const PFPrompt& p) {
        title = p.title;
        SetDlgItemTextW(p.window, pfFileNameEdit, file.c_str());
        return IDOK;
    });
    EXPECT_EQ(tfImportFileDialog(record), file);
    EXPECT_EQ(title, u"Select Import File");
}

} // namespace
