// Message 0x552: a request written in qorvani.ini beside the host settings file is
// answered into the file it names (UTF-16 LE with its mark), read afresh at every
// message; refused requests and unwritable outputs leave no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "control_fixture.h"
#include "host/shr/wstr.h"
#include "platform/window.h"

namespace {

std::string slurp(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so the mark and the line ends can be compared
    // exactly. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The low byte is written first whatever the machine's own byte order: "r2" becomes FF FE 72 00 32
// 00. An empty text still gives the two bytes of the mark, which is what a command with an empty
// answer must write.
std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

class ScriptedCommandTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("tf_scripted_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // The variable names a file that the fixture does not write; it is its folder that counts,
        // as qorvani.ini is looked for there.
        setenv("ZV_SETTINGS_FILE", (dir / "tabulaform.ini").c_str(), 1);
        control = makeControl(compile(controltest::pixelReport() + controltest::dataRows(3)));
    }
    void TearDown() override {
        unsetenv("ZV_SETTINGS_FILE");
        std::filesystem::remove_all(dir);
        ControlTest::TearDown();
    }
    // Opening truncates the earlier request, and the temporary stream is closed at the end of the
    // statement, so the whole text is on disk before a command is sent.
    void settings(const std::string& text) { std::ofstream(dir / "qorvani.ini") << text; }
    long command(int number) { return long(SendMessageW(control, 0x552, WPARAM(number), 0)); }
    std::filesystem::path dir;
    HWND control = nullptr;
};

TEST_F(ScriptedCommandTest, CommandsAnswerIntoTheOutputFile) {
    const std::string out = (dir / "answer.txt").string();
    const std::string saved = (dir / "rows.txt").string();
    struct Case {
        const char* label;
        int command;
        std::string request;
        long result;
        bool written;
        std::u16string answer;
    };
    // Rows count from 1: row 2 answers "r2" and row 0 is refused with -5, as is a describe without
    // text. A save without a file name gives -1. The successful save puts its rows in its own file
    // and leaves the output file with the mark alone.
    const Case cases[] = {
        {"describe", 1, "[Describe]\nCommand=tabulaform.units\n", 0, true, u"1"},
        {"no describe text", 1, "", -5, false, u""},
        {"item", 2, "[Item]\nRow=2\nColumn=2\n", 0, true, u"r2"},
        {"row 0", 2, "[Item]\nRow=0\nColumn=2\n", -5, false, u""},
        {"another command", 9, "", 0, true, u""},
        {"save without a name", 3, "", -1, false, u""},
        {"save with headings", 3, "[Save]\nFilename=" + saved + "\nType=1\nHeadings=1\n", 0, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An answer left by the case before would otherwise make a refused request look as if it
        // had written one.
        std::filesystem::remove(out);
        settings(c.request + "[Output]\nFilename=" + out + "\n");
        EXPECT_EQ(command(c.command), c.result);
        EXPECT_EQ(std::filesystem::exists(out), c.written);
        if (c.written) {
            EXPECT_EQ(slurp(out), utf16le(c.answer));
        }
    }
    // Type 1 with headings saved as tab-separated text (UTF-16 LE) with a heading row.
    const std::string heading = utf16le(u"id\tname\r\n");
    // Compares the first 20 bytes, the mark and nine characters of two bytes each; the data rows
    // after them are not checked.
    EXPECT_EQ(slurp(saved).substr(0, heading.size()), heading);
}

TEST_F(ScriptedCommandTest, AChangedSettingsFileCountsAndAnUnwritableOutputLeavesNoFile) {
    const std::filesystem::path first = dir / "first.txt", second = dir / "second.txt";
    settings("[Output]\nFilename=" + first.string() + "\n");
    EXPECT_EQ(command(9), 0);
    // The same control gets both messages, so a name remembered from the first would leave
    // second.txt unwritten.
    settings("[Output]\nFilename=" + second.string() + "\n");
    EXPECT_EQ(command(9), 0);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    const std::filesystem::path missing = dir / "no such folder" / "answer.txt";
    settings("[Output]\nFilename=" + missing.string() + "\n");
    EXPECT_EQ(command(9), -1);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Settings without an output name fail with the same -1 as a file that cannot be created.
    settings("");
    EXPECT_EQ(command(9), -1);
}

} // namespace
