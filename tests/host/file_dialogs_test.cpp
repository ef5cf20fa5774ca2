/*
 * The host's file dialogs, driven by a dialog driver: a typed name of an
 * existing file is chosen through each wrapper; cancelling answers 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/shr/file_dialogs.h"
#include "platform/input.h"
#include "platform/prompt.h"

namespace {

namespace fs = std::filesystem;

// Runs the three dialog wrappers through one loop, with a prompt handler playing the user: the
// first types a name found in the initial directory and presses Return, the second cancels. Each
// answer is checked, and after the first the path left in the caller's buffer too. u16 turns each
// byte into one code unit, so it is right for ASCII paths only.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(FileDialogsTest, EachWrapperAnswersTheChosenFile) {
    fs::path dir = fs::temp_directory_path() / ("tfhostfile-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "data.txt") << "x";
    std::u16string dirText = u16(dir.string());
    using Wrapper = BOOL (*)(OPENFILENAMEW*);
    for (Wrapper run : {zvshrGetOpenFileName, zvshrOpenFileDialog, zvshrGetSaveFileName}) {
        char16_t file[260] = {};
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = u"Text(*.txt)\0*.txt\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        ofn.lpstrInitialDir = dirText.c_str();
        // The file exists in all three runs, but only the two open wrappers demand it by flag.
        ofn.Flags = run == zvshrGetSaveFileName ? 0 : OFN_FILEMUSTEXIST;
        pfSetPromptHandler([](const PFPrompt&) {
            pfType(u"data.txt");
            pfPressKey(VK_RETURN);
            return -1;
        });
        ASSERT_TRUE(run(&ofn));
        EXPECT_EQ(std::u16string(file), u16((dir / "data.txt").string()));
        pfSetPromptHandler([](const PFPrompt&) { return IDCANCEL; });
        EXPECT_FALSE(run(&ofn));
    }
    // The handler outlasts the test unless it is taken away here.
    pfSetPromptHandler(nullptr);
    EXPECT_FALSE(zvshrGetOpenFileName(nullptr));
    fs::remove_all(dir);
}

} // namespace
