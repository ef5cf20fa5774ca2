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
#include <vector>

#include "platform/file_dialog.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

constexpr char16_t filter[] = u"All Files(*.*)\0*.*\0Print files(*.prn)\0*.prn\0";

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tffile-" + std::to_string(getpid()));
        fs::create_directories(dir);
        dirText = u16(dir.string());
        ofn = OPENFILENAMEW{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = filter;
        ofn.nFilterIndex = 2;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = 64;
        ofn.lpstrInitialDir = dirText.c_str();
        ofn.lpstrDefExt = u"prn";
        file[0] = title[0] = 0;
    }
    void TearDown() override {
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
    pfSetPromptHandler([](const PFPrompt& p) {
        EXPECT_EQ(p.kind, PFPrompt::Dialog);
        EXPECT_EQ(GetFocus(), GetDlgItem(p.window, pfFileNameEdit));
        pfType(u"report");
        pfPressKey(VK_RETURN);
        return -1;
    });
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    std::u16string expected = u16((dir / "report.prn").string());
    EXPECT_EQ(std::u16string(file), expected);
    EXPECT_EQ(std::u16string(title), u"report.prn");
    EXPECT_EQ(ofn.nFileOffset, expected.size() - 10);
    EXPECT_EQ(std::u16string(file + ofn.nFileExtension), u"prn");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedAndCanBeRefused) {
    std::ofstream(dir / "old.prn") << "x";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    std::vector<PFPrompt> seen;
    bool stayed = false;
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
    EXPECT_EQ(seen[1].style & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_NE(seen[1].text.find(u"already exists"), std::u16string::npos);
}

std::vector<int> hookCodes;
int refusals = 0;

UINT_PTR hook(HWND dlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    auto* n = reinterpret_cast<const OFNOTIFYW*>(lParam);
    hookCodes.push_back(int(n->hdr.code));
    if (int(n->hdr.code) == CDN_FILEOK && refusals-- > 0) {
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1);
        return 1;
    }
    return 0;
}

TEST_F(FileDialogTest, TheHookHearsTheDialogAndMayRefuseAName) {
    std::ofstream(dir / "data.txt") << "x";
    ofn.Flags = OFN_ENABLEHOOK | OFN_FILEMUSTEXIST | OFN_SHOWHELP;
    ofn.lpfnHook = hook;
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
    EXPECT_EQ(hookCodes, (std::vector<int>{CDN_INITDONE, CDN_TYPECHANGE, CDN_HELP, CDN_FILEOK, CDN_FILEOK}));
}

TEST_F(FileDialogTest, WithoutADriverItFailsAtOnceAndATooSmallBufferIsTold) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_DIALOGFAILURE));
    ofn.nMaxFile = 4;
    pfSetPromptHandler([](const PFPrompt& p) {
        SetDlgItemTextW(p.window, pfFileNameEdit, u"long-name.prn");
        SendMessageW(p.window, WM_COMMAND, IDOK, 0);
        return -1;
    });
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
}

} // namespace
