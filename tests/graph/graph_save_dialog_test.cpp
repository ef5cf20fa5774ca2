/*
 * The graph's save dialog under a dialog driver: what it opens on, the type,
 * encoding and headers it gives back, what a cancel leaves, and names longer
 * than the old fixed buffer kept whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "graph/ui/save_as_dialog.h"
#include "host/shr/heap.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tests/tools/scratch_dir.h"

namespace {

std::u16string selectedText(HWND box) {
    const LRESULT item = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected, so an empty selection reads as a text no
    // entry is compared with.
    if (item < 0) return u"(none)";
    // CB_GETLBTEXT takes no buffer size, so an entry must fit in 255 characters and its
    // terminator.
    char16_t text[256] = {};
    SendMessageW(box, CB_GETLBTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text));
    return text;
}

// Chooses a box's entry by its text as a person would: selected, then told.
void choose(HWND dialog, int id, const std::u16string& text) {
    HWND box = GetDlgItem(dialog, id);
    // A start of -1 searches the whole list from the top, and the match is on the full text, not a
    // prefix.
    const LRESULT item = SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // A failed assertion leaves only this helper; the calling handler still runs on to its return
    // value, so the dialog closes and the test is marked failed.
    ASSERT_GE(item, 0) << "no entry of that text";
    SendMessageW(box, CB_SETCURSEL, WPARAM(item), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so without this message the dialog would not
    // hear of the new choice.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

struct GraphSaveDialog : testtools::ScratchDirTest {
    GraphSaveDialog() : ScratchDirTest("tfgsave") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        record = new BGRSaveAsRecord{};
        record->heap = heap;
        record->group = zvshrPoolNewGroup(heap);
    }
    // The order matters: the handler goes first because it captures locals of the test body by
    // reference, and the group's blocks are counted while the heap and the record still exist.
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        EXPECT_EQ(zvshrPoolGroupBlockCount(heap, record->group), 0u) << "the dialog's memory went back";
        delete record;
        zvshrHeapDestroy(heap);
        EXPECT_EQ(pfLiveWindowCount(), 0);
        ScratchDirTest::TearDown();
    }
    // The name and its terminator must fit in fileName. The terminator also cuts off what a longer
    // earlier name left behind.
    void propose(const std::u16string& name) {
        std::copy(name.begin(), name.end(), record->fileName);
        record->fileName[name.size()] = 0;
    }
    std::u16string chosen() const { return reinterpret_cast<const char16_t*>(record->fileName); }

    ZVHeap* heap = zvshrHeapCreate(0);
    BGRSaveAsRecord* record = nullptr;
};

TEST_F(GraphSaveDialog, OpensOnTextAndUnicodeLeAndGivesBackTheChoices) {
    // 4 is the code for UTF8, yet the box is expected to open on Unicode LE: the record's encoding
    // does not set the opening choice, while its headers flag does.
    record->encoding = 4;
    record->headers = 1;
    propose(path("data"));
    std::u16string openedType, openedEncoding, title;
    // Both flags start opposite to what is expected, so a handler that never ran fails the test.
    bool headersShown = false, readOnlyShown = true;
    pfSetPromptHandler([&](const PFPrompt& p) {
        EXPECT_EQ(p.dialogId, BGR_DIALOG_SAVE_AS);
        title = pfWindowText(p.window);
        openedType = selectedText(GetDlgItem(p.window, pfFileTypeCombo));
        openedEncoding = selectedText(GetDlgItem(p.window, BGR_SAVE_AS_ENCODING));
        headersShown = IsDlgButtonChecked(p.window, BGR_SAVE_AS_HEADERS) == BST_CHECKED;
        readOnlyShown = IsWindowVisible(GetDlgItem(p.window, pfOldReadOnlyBox));
        choose(p.window, pfFileTypeCombo, u"dBase 3");
        choose(p.window, BGR_SAVE_AS_ENCODING, u"UTF8");
        // The click toggles a box that opened checked, which is why headers comes back as 0.
        SendMessageW(GetDlgItem(p.window, BGR_SAVE_AS_HEADERS), BM_CLICK, 0, 0);
        return IDOK;
    });
    ASSERT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), 0);
    EXPECT_EQ(title, u"Save Graph Data As");
    EXPECT_EQ(openedType, u"Text");
    EXPECT_EQ(openedEncoding, u"Unicode LE");
    EXPECT_TRUE(headersShown);
    EXPECT_FALSE(readOnlyShown);
    EXPECT_EQ(record->fileType, 9) << "dBase 3, whose pattern is dBase 2's too";
    EXPECT_EQ(record->encoding, 4);
    EXPECT_EQ(record->headers, 0);
    // The proposed name has no extension, and choosing another type adds none.
    EXPECT_EQ(chosen(), path("data"));
}

TEST_F(GraphSaveDialog, EveryEncodingGivesItsCode) {
    const struct {
        const char16_t* name;
        int32_t code;
    } cases[] = {{u"ANSI/DBCS", 2}, {u"Unicode LE", 8}, {u"Unicode BE", 9}, {u"UTF8", 4}};
    // One record serves all the rounds. Neighbouring codes differ, so a value left from the round
    // before cannot pass for the new one.
    for (const auto& c : cases) {
        propose(path("data.txt"));
        pfSetPromptHandler([&](const PFPrompt& p) {
            choose(p.window, BGR_SAVE_AS_ENCODING, c.name);
            return IDOK;
        });
        ASSERT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), 0);
        EXPECT_EQ(record->encoding, c.code) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        // The type box is left alone here, so 2 is the code of the Text entry it opens on.
        EXPECT_EQ(record->fileType, 2);
    }
}

TEST_F(GraphSaveDialog, CancellingLeavesTheRecordAsItWas) {
    // The handler moves away from these values, for example from encoding 9 to ANSI/DBCS, whose
    // code is 2, so a write made despite the cancel would show.
    record->encoding = 9;
    record->headers = 1;
    record->fileType = 5;
    propose(u"proposed.txt");
    pfSetPromptHandler([&](const PFPrompt& p) {
        choose(p.window, BGR_SAVE_AS_ENCODING, u"ANSI/DBCS");
        choose(p.window, pfFileTypeCombo, u"CSV");
        SendMessageW(GetDlgItem(p.window, BGR_SAVE_AS_HEADERS), BM_CLICK, 0, 0);
        SetDlgItemTextW(p.window, pfFileNameEdit, u"other.csv");
        return IDCANCEL;
    });
    EXPECT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), -1);
    EXPECT_EQ(record->encoding, 9);
    EXPECT_EQ(record->headers, 1);
    EXPECT_EQ(record->fileType, 5);
    EXPECT_EQ(chosen(), u"proposed.txt");
}

TEST_F(GraphSaveDialog, ALongProposedNameStaysWhole) {
    // A name of 300 characters in a folder that exists: far past the 127 the
    // record once held, within the platform's longest path.
    const std::string folder(150, 'f');
    std::filesystem::create_directory(dir / folder);
    // The file part fills what the folder leaves: if the folder's path takes 200 characters, the
    // slash takes one and 99 remain. Splitting the length over two parts keeps each below the 255
    // characters file systems commonly allow for one name.
    std::u16string name = path(folder + "/" + std::string(300 - path(folder).size() - 1, 'n'));
    ASSERT_EQ(name.size(), 300u);
    propose(name);
    std::u16string shown;
    pfSetPromptHandler([&](const PFPrompt& p) {
        shown = pfWindowText(GetDlgItem(p.window, pfFileNameEdit));
        return IDOK;
    });
    ASSERT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), 0);
    // The edit box proves the name whole on the way in, the record on the way out.
    EXPECT_EQ(shown, name);
    EXPECT_EQ(chosen(), name);
}

// No handler is set, as each call is expected to fail with its own code: -4 for the title, -5 for
// the filter, -3 for a record without a heap. The fixture's block count at the end also covers
// what the first two calls took from the group.
TEST_F(GraphSaveDialog, MissingStringsAndMemoryAreRefused) {
    EXPECT_EQ(BGRSaveAsDialog(nullptr, record, 32000, BGR_STRING_SAVE_AS_FILTER), -4);
    EXPECT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, 32000), -5);
    BGRSaveAsRecord noHeap{};
    EXPECT_EQ(BGRSaveAsDialog(nullptr, &noHeap, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), -3);
}

} // namespace
