/*
 * The built-in file dialogs, filled in by a dialog driver: the chosen path and
 * its parts, the default extension, the overwrite question, the hook's
 * notifications and its refusal, and failure without a driver.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <algorithm>
#include <vector>

#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/file_dialog.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// Widens byte by byte with no UTF-8 decoding, so it is right only for ASCII text, which the names
// and paths compared here must keep to.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Pairs of label and pattern, each ended by a null; the literal's own closing null supplies the
// second one that ends the list.
constexpr char16_t filter[] = u"All Files(*.*)\0*.*\0Print files(*.prn)\0*.prn\0";

// Gives each test a fresh directory and an OPENFILENAMEW ready for use, so that a test sets only
// what differs. The structure points into the fixture's own members (file, title, dirText), which
// therefore have to stay in place while a dialog runs.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory,
        // which TearDown removes whole.
        dir = fs::temp_directory_path() / ("tffile-" + std::to_string(getpid()));
        fs::create_directories(dir);
        dirText = u16(dir.string());
        ofn = OPENFILENAMEW{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = filter;
        // Counts from 1, so 2 picks the "*.prn" pair.
        ofn.nFilterIndex = 2;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = 64;
        ofn.lpstrInitialDir = dirText.c_str();
        ofn.lpstrDefExt = u"prn";
        // The arrays have no initialiser; an empty file also means that the dialog starts without
        // a proposed name.
        file[0] = title[0] = 0;
    }
    void TearDown() override {
        // Handlers capture locals of the test by reference, and those are gone by now, so none may
        // stay installed.
        pfSetPromptHandler(nullptr);
        fs::remove_all(dir);
        EXPECT_EQ(pfLiveWindowCount(), 0);
    }
    fs::path dir;
    std::u16string dirText;
    OPENFILENAMEW ofn{};
    char16_t file[260];
    char16_t title[64];
};

TEST_F(FileDialogTest, TheDriverTypesANameAndSaves) {
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // Runs while GetSaveFileNameW is still in progress, with the dialog open. It returns -1 where
    // its own key presses have already ended the dialog, and a button id where that button is
    // still to be pressed.
    pfSetPromptHandler([](const PFPrompt& p) {
        EXPECT_EQ(p.kind, PFPrompt::Dialog);
        // The typing below names no window and goes to the focus, so the name field has to have it
        // from the start.
        EXPECT_EQ(GetFocus(), GetDlgItem(p.window, pfFileNameEdit));
        pfType(u"report");
        pfPressKey(VK_RETURN);
        return -1;
    });
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    // Only "report" was typed; the extension comes from lpstrDefExt.
    std::u16string expected = u16((dir / "report.prn").string());
    EXPECT_EQ(std::u16string(file), expected);
    EXPECT_EQ(std::u16string(title), u"report.prn");
    // "report.prn" has 10 characters, so the name starts 10 before the end of the path.
    EXPECT_EQ(ofn.nFileOffset, expected.size() - 10);
    EXPECT_EQ(std::u16string(file + ofn.nFileExtension), u"prn");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedAndCanBeRefused) {
    std::ofstream(dir / "old.prn") << "x";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    std::vector<PFPrompt> seen;
    bool stayed = false;
    // Entered a second time, nested, when Return brings up the overwrite question: the outer call
    // is then still inside pfPressKey. Recording the prompt before branching makes seen[0] the
    // dialog and seen[1] the question.
    pfSetPromptHandler([&](const PFPrompt& p) {
        seen.push_back(p);
        if (p.kind == PFPrompt::MessageBox) return int(IDNO);
        SetDlgItemTextW(p.window, pfFileNameEdit, u"old.prn");
        pfPressKey(VK_RETURN);   // asked, answered no: the dialog stays
        stayed = IsWindowVisible(p.window);
        pfPressKey(VK_ESCAPE);
        return -1;
    });
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(CommDlgExtendedError(), 0u);   // cancelled
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, PFPrompt::MessageBox);
    // The style can also carry icon and default-button bits, so the mask leaves just the set of
    // buttons.
    EXPECT_EQ(seen[1].style & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_NE(seen[1].text.find(u"already exists"), std::u16string::npos);
}

// The hook is a plain function pointer and can capture nothing, so its record and its count of
// refusals are globals that the test resets before use.
std::vector<int> hookCodes;
int refusals = 0;

UINT_PTR hook(HWND dlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    auto* n = reinterpret_cast<const OFNOTIFYW*>(lParam);
    hookCodes.push_back(int(n->hdr.code));
    // The count drops only on CDN_FILEOK, as && stops earlier for other codes. Starting at 1, the
    // first name is refused (1 > 0) and the second passes (0 > 0 is false).
    if (int(n->hdr.code) == CDN_FILEOK && refusals-- > 0) {
        // A dialog procedure's answer to WM_NOTIFY travels in DWLP_MSGRESULT; the return value 1
        // only says that the message was handled.
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1);
        return 1;
    }
    return 0;
}

TEST_F(FileDialogTest, TheHookHearsTheDialogAndMayRefuseAName) {
    std::ofstream(dir / "data.txt") << "x";
    ofn.Flags = OFN_ENABLEHOOK | OFN_FILEMUSTEXIST | OFN_SHOWHELP;
    ofn.lpfnHook = hook;
    // Starts on the first type so that the Down key has a second one to move to, which gives
    // CDN_TYPECHANGE.
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = nullptr;
    hookCodes.clear();
    refusals = 1;
    pfSetPromptHandler([&](const PFPrompt& p) {
        if (p.kind == PFPrompt::MessageBox) return int(IDOK);
        HWND dlg = p.window;
        SetFocus(GetDlgItem(dlg, pfFileTypeCombo));
        pfPressKey(VK_DOWN);   // the second type
        SendMessageW(dlg, WM_COMMAND, pfFileHelpButton, 0);
        SetDlgItemTextW(dlg, pfFileNameEdit, u"missing.txt");
        SendMessageW(dlg, WM_COMMAND, IDOK, 0);   // not there: a message, the dialog stays
        SetDlgItemTextW(dlg, pfFileNameEdit, u"data.txt");
        SendMessageW(dlg, WM_COMMAND, IDOK, 0);   // refused once by the hook
        return int(IDOK);                         // pressed once more: taken
    });
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::u16string(title), u"data.txt");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    // Three names are submitted but CDN_FILEOK comes twice: the missing file is turned down before
    // the hook is asked.
    EXPECT_EQ(hookCodes, (std::vector<int>{CDN_INITDONE, CDN_TYPECHANGE, CDN_HELP, CDN_FILEOK, CDN_FILEOK}));
}

TEST_F(FileDialogTest, WithoutADriverItFailsAtOnceAndATooSmallBufferIsTold) {
    // Keeps whatever the expected failure prints out of the test log.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_DIALOGFAILURE));
    // Four characters cannot hold the full path, however short the temporary directory's name is.
    ofn.nMaxFile = 4;
    pfSetPromptHandler([](const PFPrompt& p) {
        SetDlgItemTextW(p.window, pfFileNameEdit, u"long-name.prn");
        SendMessageW(p.window, WM_COMMAND, IDOK, 0);
        return -1;
    });
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
}

// The old-style dialog: a template of the standard ids, its hook the dialog's own.
constexpr int kOldTemplate = 4711;
constexpr int kOldExtra = 300;
// Serves as a key only: registering, opening and unregistering the template must all pass this
// same value together with kOldTemplate.
HINSTANCE oldModule() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x5151)); }

void registerOldTemplate() {
    PFDialogTemplate t;
    t.caption = u"Old";
    t.cx = 264;
    t.cy = 158;
    // LBS_SORT fixes the order of the entries, which the test compares as whole lists.
    const DWORD list = WS_BORDER | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS;
    t.items = {
        {u"edit", u"", pfFileNameEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 6, 16, 90, 12},
        {u"listbox", u"", pfOldFileList, list, 0, 6, 32, 90, 68},
        {u"STATIC", u"", pfOldFolderText, SS_LEFT, 0, 110, 18, 92, 9},
        {u"listbox", u"", pfOldFolderList, list, 0, 110, 32, 92, 68},
        {u"combobox", u"", pfFileTypeCombo, CBS_DROPDOWNLIST, 0, 6, 114, 90, 36},
        {u"combobox", u"", pfOldDriveCombo, CBS_DROPDOWNLIST, 0, 110, 114, 92, 68},
        {u"button", u"OK", IDOK, BS_DEFPUSHBUTTON, 0, 208, 6, 50, 14},
        {u"button", u"Cancel", IDCANCEL, BS_PUSHBUTTON, 0, 208, 24, 50, 14},
        {u"button", u"&Help", pfOldHelpButton, BS_PUSHBUTTON, 0, 208, 46, 50, 14},
        {u"button", u"&Read Only", pfOldReadOnlyBox, BS_AUTOCHECKBOX, 0, 208, 68, 50, 12},
        {u"button", u"Extra", kOldExtra, BS_AUTOCHECKBOX, 0, 208, 84, 50, 12},
    };
    pfRegisterDialogTemplate(oldModule(), kOldTemplate, t);
}

struct OldHook {
    std::vector<UINT> messages;
    LPARAM initParam = 0;
    int refuseOk = 0;
};
// Points to a local of the test, and has to be set before the dialog opens because the hook uses
// it unchecked.
OldHook* oldHook = nullptr;

// Returning 1 keeps a message from the dialog, 0 lets it through. Commands are recorded before the
// refusal is decided, so a refused OK is counted too.
UINT_PTR oldStyleHook(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        oldHook->initParam = lParam;
        SetWindowLongPtrW(dlg, DWLP_USER, 77);   // the hook's own user data
    }
    if (message == WM_INITDIALOG || message == WM_COMMAND) oldHook->messages.push_back(message);
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && oldHook->refuseOk-- > 0) return 1;
    return 0;
}

// LB_GETTEXT is given no buffer size, so an entry must stay below 256 characters with its null. An
// empty list gives an empty vector.
std::vector<std::u16string> listEntries(HWND list) {
    std::vector<std::u16string> out;
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t text[256] = {};
        SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

TEST_F(FileDialogTest, WithoutExplorerTheTemplateIsTheDialogAndItsHookHearsFirst) {
    std::ofstream(dir / "a.prn") << "x";
    std::ofstream(dir / "b.txt") << "x";
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "sub" / "c.prn") << "x";
    registerOldTemplate();
    OldHook heard;
    oldHook = &heard;
    heard.refuseOk = 1;
    // OFN_EXPLORER is left out, which selects the old style. Without OFN_SHOWHELP the Help button
    // is hidden, and OFN_HIDEREADONLY hides the check box, though the template has both.
    ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY;
    ofn.hInstance = oldModule();
    ofn.lpTemplateName = MAKEINTRESOURCEW(kOldTemplate);
    ofn.lpfnHook = oldStyleHook;
    ofn.lpstrDefExt = nullptr;
    std::vector<std::u16string> filesShown, folders, subFiles;
    // Each flag starts as the opposite of what is expected, so a handler that never ran would fail
    // the checks.
    bool helpShown = true, readOnlyShown = true, stayed = false;
    LONG_PTR userData = 0;
    std::u16string folderShown;
    pfSetPromptHandler([&](const PFPrompt& p) {
        HWND dlg = p.window;
        EXPECT_EQ(p.dialogId, kOldTemplate);
        filesShown = listEntries(GetDlgItem(dlg, pfOldFileList));
        folders = listEntries(GetDlgItem(dlg, pfOldFolderList));
        folderShown = pfWindowText(GetDlgItem(dlg, pfOldFolderText));
        helpShown = IsWindowVisible(GetDlgItem(dlg, pfOldHelpButton));
        readOnlyShown = IsWindowVisible(GetDlgItem(dlg, pfOldReadOnlyBox));
        userData = GetWindowLongPtrW(dlg, DWLP_USER);
        // Into the folder "sub" (a double click), then its one file chosen from the list.
        HWND folderList = GetDlgItem(dlg, pfOldFolderList);
        // LB_SETCURSEL sends no notification to the parent, so the selection is set first and the
        // matching WM_COMMAND is then sent by hand.
        SendMessageW(folderList, LB_SETCURSEL,
                     WPARAM(SendMessageW(folderList, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(u"sub"))), 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(pfOldFolderList, LBN_DBLCLK), reinterpret_cast<LPARAM>(folderList));
        subFiles = listEntries(GetDlgItem(dlg, pfOldFileList));
        SendMessageW(GetDlgItem(dlg, pfOldFileList), LB_SETCURSEL, 0, 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(pfOldFileList, LBN_SELCHANGE), 0);
        SendMessageW(dlg, WM_COMMAND, IDOK, 0);   // the hook takes this press: the dialog stays
        stayed = IsWindowVisible(dlg);
        return int(IDOK);
    });
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(heard.initParam, reinterpret_cast<LPARAM>(&ofn));
    EXPECT_EQ(userData, 77) << "the dialog's user data is the hook's";
    EXPECT_EQ(folderShown, dirText);
    // "b.txt" is missing because filter 2, "*.prn", is in force.
    EXPECT_EQ(filesShown, (std::vector<std::u16string>{u"a.prn"})) << "the files of the chosen type";
    EXPECT_EQ(folders, (std::vector<std::u16string>{u"..", u"sub"}));
    EXPECT_EQ(subFiles, (std::vector<std::u16string>{u"c.prn"}));
    EXPECT_FALSE(helpShown);
    EXPECT_FALSE(readOnlyShown);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(std::u16string(file), u16((dir / "sub" / "c.prn").string()));
    EXPECT_EQ(heard.messages.front(), UINT(WM_INITDIALOG));
    // The four are the double click, the selection change, the refused OK and the accepted one;
    // the controls may add notifications of their own, hence no exact count.
    EXPECT_GE(std::count(heard.messages.begin(), heard.messages.end(), UINT(WM_COMMAND)), 4);
    pfUnregisterDialogTemplate(oldModule(), kOldTemplate);
}

} // namespace
