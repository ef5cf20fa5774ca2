// The compile entry: release statements, export header lines, error reporting by
// buffer or message box, and a failed compile leaving nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "tabulaform.h"

namespace {

// The same message serves for an unknown number, a missing semicolon and a text with no release
// statement.
const std::u16string kBadRelease = u"Tabulaform syntax has incorrect release number.";
const std::u16string kTable = u"table(column=(type=long name=a dbname=\"a\"))\r\n";

// Records every prompt and answers it with its default button.
class PromptRecorder {
public:
    PromptRecorder() {
        // The handler captures this object, so the recorder must stay where it is and must hand
        // back the previous handler before it goes away.
        previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(p);
            // Answering with the default button lets the caller go on without anyone at the
            // screen.
            return pfDefaultMessageBoxAnswer(p.style);
        });
    }
    ~PromptRecorder() { pfSetPromptHandler(std::move(previous_)); }
    std::vector<PFPrompt> prompts;

private:
    PFPromptHandler previous_;
};

// Compiles with an error buffer; answers the error text ("" on success) and frees
// the report.
std::u16string compileError(const std::u16string& text) {
    // The question mark shows up a failure that writes no message: the result is then not the
    // empty string that means success.
    char16_t error[TF_ERROR_BUFFER_CHARS] = {u'?', 0};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    if (!record) return error;
    tfFree(record);
    return u"";
}

// Whole releases from 2 to 11 pass, and 10.5 passes while 10.4 does not. The keyword may be in
// capitals, but the semicolon is required.
TEST(Compile, AcceptsOnlyTheKnownReleases) {
    struct Case { const char16_t* release; bool ok; };
    const Case cases[] = {
        {u"release 2;", true},   {u"release 3;", true},  {u"release 4;", true},  {u"release 5;", true},
        {u"release 6;", true},   {u"release 7;", true},  {u"release 8;", true},  {u"release 9;", true},
        {u"release 10;", true},  {u"release 10.5;", true}, {u"RELEASE 11;", true},
        {u"release 12;", false}, {u"release 0;", false}, {u"release 10.4;", false},
        {u"release 11", false},  {u"", false},           {u"relapse 11;", false},
    };
    for (const Case& c : cases) {
        std::u16string text = std::u16string(c.release) + u"\r\n" + kTable;
        // The release is plain ASCII, so it can be narrowed character by character for the failure
        // message.
        EXPECT_EQ(compileError(text), c.ok ? u"" : kBadRelease) << std::string(c.release, c.release + std::u16string(c.release).size());
    }
}

TEST(Compile, SkipsExportHeaderLines) {
    EXPECT_EQ(compileError(u"$ZVExport one\r\n$ZVExport two\nrelease 11;\n" + kTable), u"");
    // A header line ends at its line feed. Without one it takes up the rest of the text, and no
    // release statement is left to read.
    EXPECT_EQ(compileError(u"$ZVExport without a line feed"), kBadRelease);
    EXPECT_EQ(compileError(u"$ZVExport one\n$ZVExport last"), kBadRelease);
}

TEST(Compile, EmptyTextAnswersNullWithoutMessage) {
    PromptRecorder recorder;
    // Null and empty text are not errors: no message box opens, although there is no buffer to
    // take a message.
    EXPECT_EQ(tfCompile(nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(tfCompile(u"", nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(recorder.prompts.empty());
}

TEST(Compile, ErrorGoesToTheBufferOrOneMessageBox) {
    const std::u16string bad = u"release 11;\r\ndetail(height=x)\r\n" + kTable;
    const std::u16string message = u"Line 2  Column 15: incorrect syntax.";
    {
        PromptRecorder recorder;
        EXPECT_EQ(compileError(bad), message);
        EXPECT_TRUE(recorder.prompts.empty());
    }
    {
        PromptRecorder recorder;
        EXPECT_EQ(tfCompile(bad.c_str(), nullptr, nullptr, 0), nullptr);
        ASSERT_EQ(recorder.prompts.size(), 1u);
        EXPECT_EQ(recorder.prompts[0].title, u"Tabulaform Error");
        EXPECT_EQ(recorder.prompts[0].text, message);
        EXPECT_EQ(recorder.prompts[0].style & MB_TASKMODAL, UINT(MB_TASKMODAL));
        // The icon is a field of several bits, so it is masked out and compared whole.
        EXPECT_EQ(recorder.prompts[0].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(recorder.prompts[0].owner, nullptr);
    }
    {
        PromptRecorder recorder;
        // With a host object and no buffer, the compile still fails but opens no message box.
        TFHostObject host{1, nullptr};
        EXPECT_EQ(tfCompile(bad.c_str(), nullptr, &host, 0), nullptr);
        EXPECT_TRUE(recorder.prompts.empty());
    }
}

TEST(Compile, FailureLeavesNoHeapAndNoRecord) {
    // The texts fail at different depths. The first stops at its release number, while the fourth
    // gets through a header and a table before the detail height fails, so there is more to clean
    // up.
    const std::u16string failing[] = {
        u"release 12;\n" + kTable,
        u"$ZVExport",
        u"release 11;\nheader(color=\"1\" pointer=\"x\")\ngroup(level=1 header.color=\"2\")\n" + kTable,
        u"release 11;\nheader(color=\"1\")\n" + kTable + u"detail(height=-)",
        u"release 11;\ntable(column=(type=char(5) name=a dbname=\"a\") retrieve=\"select :x\")",
        u"release 11;\nheader[3](color=\"4\")\n",
    };
    // The counts are compared with their values before the loop, not with zero, so objects that
    // are already live do not matter.
    size_t heaps = zvshrHeapLiveCount();
    size_t records = zvshrLiveCount();
    for (const std::u16string& text : failing) {
        EXPECT_NE(compileError(text), u"");
        EXPECT_EQ(zvshrHeapLiveCount(), heaps);
        EXPECT_EQ(zvshrLiveCount(), records);
    }
}

TEST(Compile, ARecordIsLiveUntilFreed) {
    size_t records = zvshrLiveCount();
    TFReportRecord* record = tfCompile((u"release 11;\n" + kTable).c_str(), nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(zvshrLiveContains(record));
    // The tag is three letters closed by a zero.
    EXPECT_EQ(std::string(record->tag, 3), "ztf");
    EXPECT_EQ(record->tag[3], 0);
    EXPECT_EQ(record->rowsPerDetail, 1);
    // This is the default colour, the flag in bit 30 that tfResolveColor turns into the window
    // colour.
    EXPECT_EQ(record->color, 0x40000000);
    TFTabulaform* object = nullptr;
    EXPECT_EQ(tfReportObjectFromRecord(record, &object), 1);
    EXPECT_EQ(object, record->reportObject);
    EXPECT_EQ(tfFree(record), 1);
    EXPECT_EQ(zvshrLiveCount(), records);
    EXPECT_EQ(tfFree(nullptr), 0);
    // The variable still holds the object of the freed record, so this shows that a failed lookup
    // clears it.
    EXPECT_EQ(tfReportObjectFromRecord(nullptr, &object), 0);
    EXPECT_EQ(object, nullptr);
}

} // namespace

namespace {

// A table of `columns` long columns, one a line after the "table(" line.
std::u16string tableOf(int columns) {
    std::u16string text = u"release 11;\r\ntable(\r\n";
    // Column i stands on line i + 2, after the release line and the "table(" line. The names
    // differ by their number, so the limit is the only thing that can fail.
    for (int i = 1; i <= columns; ++i) text += u"column=(type=long name=c" + zvshrUtf8ToUtf16(std::to_string(i)) + u" dbname=\"c\")\r\n";
    return text + u")\r\n";
}

TEST(Compile, ATableOfMoreColumnsThanItHoldsNamesTheLimitAtTheColumnPastIt) {
    EXPECT_EQ(compileError(tableOf(1000)), u"");
    // Line 1003 holds column 1001; its value starts after "column=".
    EXPECT_EQ(compileError(tableOf(1001)), u"Line 1003  Column 8: a table holds at most 1000 columns.");
    // The message is the same as for 1001 columns, so the compile stops at the first column past
    // the limit and does not count the rest.
    EXPECT_EQ(compileError(tableOf(5000)), u"Line 1003  Column 8: a table holds at most 1000 columns.");
}

}  // namespace
