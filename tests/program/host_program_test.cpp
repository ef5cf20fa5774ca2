// The host program in-process: command-line grammar, compile results on the
// streams, prompt printing and UTF-8 text at the edges.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/actions.h"
#include "host/program/command_line.h"
#include "host/program/console_text.h"
#include "host/program/host_program.h"
#include "host/program/prompt_printer.h"
#include "platform/prompt.h"
#include "tests/program/in_process_run.h"

namespace {

using RunResult = testtools::HostRun;

using tabulaform::parseCommandLine;

RunResult run(const std::vector<std::string>& words, const std::string& input = "") {
    return programtest::runInProcess(words, input);
}

const std::string kGood = "release 11;\ntable(column=(type=char(10) name=a dbname=\"a\") retrieve=\"select a from t\")\n";

// The definition must be the first word and whatever follows it must be an action, so
// "--keep-going" is refused in first place and accepted in second.
TEST(HostCommandLine, UsageErrorsAreFoundBeforeAnythingRuns) {
    struct Case { std::vector<std::string> words; bool ok; };
    const Case cases[] = {
        {{}, false},
        {{"--keep-going", "def.tfs"}, false},
        {{"def.tfs", "value"}, false},
        {{"def.tfs", "--no-such-action"}, false},
        {{"def.tfs", "--keep-going", "--keep-going"}, false},
        {{"def.tfs"}, true},
        {{"-", "--keep-going"}, true},
        {{"\\--odd-name.tfs"}, true},
    };
    for (const Case& c : cases) {
        auto parsed = parseCommandLine(c.words);
        // Exactly one side of the parse result is filled: a command line with no error text, or an
        // error text with no command line.
        EXPECT_EQ(parsed.line.has_value(), c.ok) << (c.words.empty() ? "" : c.words[0]);
        EXPECT_EQ(parsed.usageError.empty(), c.ok);
    }
    // The C++ literal stands for \--odd-name.tfs. The leading backslash lets a definition's name
    // begin with two dashes, and the parser removes it, so the path comes out as --odd-name.tfs.
    auto parsed = parseCommandLine({"\\--odd-name.tfs", "--keep-going"});
    ASSERT_TRUE(parsed.line);
    EXPECT_EQ(parsed.line->definitionPath, "--odd-name.tfs");
    EXPECT_TRUE(parsed.line->keepGoing);
}

TEST(HostProgram, CompilesSilentlyOrPrintsTheEngineError) {
    RunResult ok = run({"-"}, kGood);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ok.err, "");

    RunResult bad = run({"-"}, "release 11;\ndetail(height=1 width=2)\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Line 2  Column 17: incorrect syntax.\n");

    // A wrong release number is reported without the line and column that a syntax error carries.
    RunResult release = run({"-"}, "release 12;\n");
    EXPECT_EQ(release.status, 1);
    EXPECT_EQ(release.err, "Tabulaform syntax has incorrect release number.\n");

    // Empty input is still a failed compile with status 1, but there is no syntax error to quote,
    // so the line gives the action and its result code instead.
    RunResult empty = run({"-"}, "");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "compile: 0\n");

    // The definition is good, so the unknown action alone accounts for the status of 2.
    RunResult usage = run({"-", "--nothing"}, kGood);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("unknown action --nothing"), std::string::npos);

    RunResult missing = run({"/no/such/file.tfs"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read /no/such/file.tfs"), std::string::npos);
}

TEST(HostProgram, HelpListsEveryActionOfTheTableWithItsArguments) {
    RunResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    ASSERT_EQ(help.out.rfind("usage: tabulaform DEFINITION-FILE [--keep-going] [ACTION [ARGUMENT ...] ...]\n", 0), 0u);
    // One line for each action of the table: the action, its arguments, what it does.
    for (const tabulaform::ActionEntry& entry : tabulaform::actionTable()) {
        // The separating space is added only when the action takes arguments: "--set" with "ROW
        // COLUMN VALUE" gives "--set ROW COLUMN VALUE", while an action with an empty argument
        // text stays bare.
        const std::string call = std::string(entry.name) + (*entry.arguments ? " " : "") + entry.arguments;
        // The newline and two spaces before the call and the two spaces after it pin the whole
        // entry, so an action whose name merely begins another one's cannot match that longer
        // line. The match starts on the newline, which is why the search for the line's end begins
        // one character later.
        const size_t at = help.out.find("\n  " + call + "  ");
        ASSERT_NE(at, std::string::npos) << call;
        const size_t end = help.out.find('\n', at + 1);
        EXPECT_NE(help.out.substr(at, end - at).find(entry.summary), std::string::npos) << call;
    }
    EXPECT_NE(help.out.find("\n  --set ROW COLUMN VALUE  "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --retrieve [ARG ...]  "), std::string::npos) << help.out;

    // A usage error gives the same list after its reason.
    RunResult usage = run({"-", "--sort"}, kGood);
    // The good definition is never reported on: the missing argument alone decides the status, and
    // standard error is the reason line followed by exactly the text that --help prints.
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "tabulaform: --sort: wrong number of arguments (0)\n" + help.out);
}

TEST(HostProgram, ReadsUtf8WithOrWithoutByteOrderMark) {
    const std::string text = "release 11;\ntable(column=(type=char(10) name=a dbname=\"a\") "
                             "retrieve=\"select a from t where a = 'Grüße, 東京'\")\n";
    EXPECT_EQ(run({"-"}, text).status, 0);
    EXPECT_EQ(run({"-"}, "\xEF\xBB\xBF" + text).status, 0);
    // The explicit length keeps the text from ending at its first NUL. The 20 characters are the
    // 11 of "release 11;", the NUL, the 7 of "table()" and the literal's own terminator.
    RunResult nul = run({"-"}, std::string("release 11;\0table()", 20));
    EXPECT_EQ(nul.status, 1);
    EXPECT_NE(nul.err.find("NUL"), std::string::npos);
}

TEST(HostProgram, PrintsPromptsAndAnswersTheDefaultButton) {
    std::ostringstream err;
    {
        tabulaform::AnswerQueue answers;
        // pfPrompt is never handed this printer, yet its text lands in err, so the printer has to
        // be alive while the prompts run. It is declared after the queue it refers to and
        // therefore goes away first.
        tabulaform::PromptPrinter printer(err, answers);
        PFPrompt prompt;
        prompt.title = u"Tabulaform Error";
        prompt.text = u"Zeile 3\r\nfehlt: ä";
        // The queue is empty, so the style picks the answer: the second button of Yes and No is
        // No. The OK and Cancel style below names no default, which leaves the first button, OK.
        prompt.style = MB_YESNO | MB_DEFBUTTON2;
        EXPECT_EQ(pfPrompt(prompt), IDNO);
        prompt.style = MB_OKCANCEL;
        EXPECT_EQ(pfPrompt(prompt), IDOK);
    }
    EXPECT_EQ(err.str(), "Tabulaform Error: Zeile 3\nfehlt: ä\nTabulaform Error: Zeile 3\nfehlt: ä\n");
}

TEST(HostProgram, ConsoleTextFoldsCrLfOnly) {
    std::ostringstream out;
    // Only the CR LF pair becomes a single LF. The lone CR after b stays, and U+00E9 goes out as
    // the two UTF-8 bytes C3 A9.
    tabulaform::writeText(out, u"a\r\nb\rc\n\u00e9");
    EXPECT_EQ(out.str(), "a\nb\rc\n\xC3\xA9");
    std::ostringstream line;
    // A text that already ends in a line break gets no second one, while "y" below has one added.
    tabulaform::writeLine(line, u"x\r\n");
    tabulaform::writeLine(line, u"y");
    EXPECT_EQ(line.str(), "x\ny\n");
}

} // namespace
