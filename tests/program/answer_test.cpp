// --answer: the grammar of an answer, and the staff sample answered from the
// command line: arguments remembered between runs, a refused value, the save
// dialog's file, type and encoding, and a cancelled save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/dbi.h"
#include "host/program/answer_queue.h"
#include "host/program/dialog_driver.h"
#include "host/program/host_program.h"
#include "host/shr/wstr.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_database.h"
#include "tf_dialogs.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_window.h"
#include "tests/program/in_process_run.h"

namespace {

using tabulaform::PromptAnswer;

// The reads flag picks which half of a row is checked: a refused text must leave an error message,
// an accepted one must give the listed fields in their order and the button.
TEST(AnswerText, FieldsButtonsAndDoubledSemicolons) {
    struct Case {
        const char* text;
        bool reads;
        std::vector<std::pair<std::u16string, std::u16string>> fields;
        std::u16string button;
    };
    // A doubled semicolon stands for one inside a value, so "a=1;b=x;;y;no" gives a = "1", b =
    // "x;y" and the button no. Only the first equals sign splits a field, which leaves "a = b"
    // whole as the value of expr. Without a closing button word the button is ok. A bare word that
    // is no button, or a field without a name, makes the whole text unreadable.
    const Case cases[] = {
        {"cancel", true, {}, u"cancel"},
        {"cancelall", true, {}, u"cancelall"},
        {"a=1;b=x;;y;no", true, {{u"a", u"1"}, {u"b", u"x;y"}}, u"no"},
        {"expr=a = b;", true, {{u"expr", u"a = b"}}, u"ok"},
        {"n=", true, {{u"n", u""}}, u"ok"},
        {"sure", false, {}, u""},
        {"a=1;later;ok", false, {}, u""},
        {"=1", false, {}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto answer = tabulaform::readPromptAnswer(zvshrUtf8ToUtf16(c.text), error);
        // A mismatch ends the test here, so the dereferences further down are reached only with an
        // answer that was read.
        ASSERT_EQ(answer.has_value(), c.reads) << error;
        if (!answer) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(answer->fields, c.fields);
        EXPECT_EQ(answer->button, c.button);
    }
}

// Binary mode keeps carriage returns, which the line ending check on the saved CSV depends on. A
// file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each test works in a directory of its own making, with a database built from the sample script
// and a store file beside it. Several runs within one test share both, which is how a value
// remembered by one run can open the dialog of the next.
class AnswerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process reuse the same name, so TearDown has to remove the directory before the next
        // SetUp fills it.
        dir = std::filesystem::temp_directory_path() / ("tf_answer_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        database = (dir / "sample.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        const std::string script = slurp(std::string(TF_SOURCE_DIR) + "/examples/sample.sql");
        ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The script's connection is closed before any run, as the program opens the file through
        // its own.
        sqlite3_close(db);
        // The program runs inside this process and so sees the variable. The 1 overwrites a value
        // set outside, which keeps the runs away from the user's own store.
        setenv("ZV_STORE_FILE", (dir / "store.ini").c_str(), 1);
    }
    void TearDown() override {
        // The environment outlives the test, so a variable left set would point later tests at a
        // directory that is gone.
        unsetenv("ZV_STORE_FILE");
        std::filesystem::remove_all(dir);
    }
    // The action list is taken by value, so putting the definition and the database in front does
    // not change the caller's copy. Both output strings are replaced on each call, not appended
    // to.
    int run(std::vector<std::string> actions, std::string& out, std::string& err) {
        actions.insert(actions.begin(), {std::string(TF_SOURCE_DIR) + "/examples/staff.tfs", "--window", "--db",
                                         "sqlite:" + database});
        testtools::HostRun result = programtest::runInProcess(actions);
        out = result.out;
        err = result.err;
        return result.status;
    }
    std::filesystem::path dir;
    std::string database;
};

TEST_F(AnswerProgram, RememberedArgumentsAndTheSaveDialogFromTheCommandLine) {
    std::string expected, out, err;
    ASSERT_EQ(run({"--retrieve", "6000", "--data"}, expected, err), 0) << err;
    // Later runs are compared with this output, and two empty outputs would also be equal.
    ASSERT_FALSE(expected.empty());
    const std::string csv = (dir / "out.csv").string();
    // Answers are used up in the order of the dialogs: the first fills the retrieval argument,
    // since --retrieve carries no value here, and the second fills the save dialog.
    EXPECT_EQ(run({"--answer", "minsalary=6000;remember=yes", "--retrieve", "--data", "--answer",
                   "file=" + csv + ";type=CSV;encoding=utf8", "--save-as", "csv", ""},
                  out, err),
              0)
        << err;
    EXPECT_EQ(out, expected);
    const std::string bytes = slurp(csv);
    // This is the first field only, cut at the first tab. The file has to begin with it and a
    // comma, so anything written ahead of the data would fail the check.
    const std::string firstRow = expected.substr(0, expected.find('\t'));
    EXPECT_EQ(bytes.rfind(firstRow + ",", 0), 0u) << bytes.substr(0, 40);   // no mark, no heading row
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    // Without this the file of the first save would still be there when the cancelled save is
    // checked for having written nothing.
    std::filesystem::remove(csv);

    // The remembered value opens the dialog; a cancelled save writes nothing.
    EXPECT_EQ(run({"--answer", "ok", "--retrieve", "--data", "--answer", "cancel", "--save-as", "csv", ""}, out, err),
              1);
    // The retrieve and --data come before the save, so their output is complete although the
    // cancelled save makes the run end with 1.
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(std::filesystem::exists(csv));

    // A value that does not read keeps the dialog open: the box takes "ok", the
    // dialog "cancel", and nothing is retrieved.
    EXPECT_EQ(run({"--answer", "minsalary=abc", "--answer", "ok", "--answer", "cancel", "--retrieve", "--data"}, out,
                  err),
              1);
    EXPECT_NE(err.find("Staff: Retrieve argument 1 does not match expected type."), std::string::npos) << err;
    EXPECT_EQ(out, "");
}

// The second row's salary, "abc", does not read as a number and raises the question. Yes goes on
// and keeps all three rows, no gives up the import and leaves none.
TEST_F(AnswerProgram, TheImportQuestionTakesTheAnswerThatIsOneOfItsButtons) {
    const std::filesystem::path csv = dir / "f.csv";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(csv) << "1,Ann,Sales,100,2020-01-01,1\n2,Bob,Sales,abc,2020-01-02,2\n3,Cy,Sales,300,2020-01-03,3\n";
    struct Case {
        const char* answer;
        int status;
        size_t rows;
    };
    for (const Case& c : {Case{"yes", 0, 3}, Case{"no", 1, 0}}) {
        SCOPED_TRACE(c.answer);
        std::vector<std::string> words = {std::string(TF_SOURCE_DIR) + "/examples/staff_edit.tfs", "--answer",
                                          c.answer, "--import", "csv", csv.string(), "--data"};
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(tabulaform::runHostProgram(words, in, out, err), c.status) << err.str();
        const std::string text = out.str();
        // Each row is printed as one line, so the newlines count the rows.
        EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')), c.rows) << text;
        if (c.rows) {
            EXPECT_NE(text.find("2\tBob\tSales\t\t"), std::string::npos) << text;   // salary at its initial value
        }
    }
}

// Sorting by --sort gives the expected order and the dialog must reproduce it. A refused answer
// must leave the rows in the order they were retrieved.
TEST_F(AnswerProgram, TheSortButtonsDialogTakesItsKeysFromTheCommandLine) {
    // The staff rows with a sort button over them: --click presses it, the sort
    // dialog opens without a text and the answer's keys are dropped into it.
    const std::filesystem::path definition = dir / "sorted_staff.tfs";
    // The button covers x 10 to 90 and y 5 to 35, so the click at 20, 20 lands on it. Moving or
    // shrinking it means changing the click in the runs below.
    std::ofstream(definition) << "release 11;\ntabulaform(units=1 message.title=\"Staff\")\n"
                                 "header(height=40)\ndetail(height=20)\n"
                                 "table(column=(type=long name=id dbname=\"emp.id\" key=yes)\n"
                                 " column=(type=char(20) name=name dbname=\"emp.name\")\n"
                                 " column=(type=char(20) name=dept dbname=\"dept.name\")\n"
                                 " column=(type=decimal(2) name=salary dbname=\"emp.salary\")\n"
                                 " retrieve=\"select e.id, e.name, d.name, e.salary from emp e join dept d on "
                                 "d.id = e.dept_id where e.id <= 12\")\n"
                                 "button(band=header x=\"10\" y=\"5\" height=\"30\" width=\"80\" text=\"Sort\" "
                                 "action=\"8\")\n"
                                 "column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\n";
    auto runSorted = [&](std::vector<std::string> actions, std::string& out, std::string& err) {
        actions.insert(actions.begin(), {definition.string(), "--window", "--db", "sqlite:" + database, "--retrieve"});
        testtools::HostRun result = programtest::runInProcess(actions);
        out = result.out;
        err = result.err;
        return result.status;
    };
    struct Case {
        const char* answer;
        const char* sort;   // the same keys as a sort text
    };
    // Each key field adds one sort key, in order. The second case has a blank and a comma inside
    // its expression: "mod(id, 3) d" has to be taken as mod(id, 3) descending, not cut at the
    // first blank.
    for (const Case& c : {Case{"key=dept a;key=salary d", "dept a, salary d"},
                          Case{"key=mod(id, 3) d;key=name a", "mod(id, 3) d, name a"}}) {
        SCOPED_TRACE(c.answer);
        std::string expected, out, err;
        ASSERT_EQ(runSorted({"--sort", c.sort, "--data"}, expected, err), 0) << err;
        ASSERT_EQ(runSorted({"--answer", c.answer, "--click", "20", "20", "--data"}, out, err), 0) << err;
        EXPECT_EQ(out, expected);
        // The dialog's name among the messages shows that it was opened by the click.
        EXPECT_NE(err.find("Specify Sort Columns"), std::string::npos) << err;
    }
    std::string unsorted, out, err;
    ASSERT_EQ(runSorted({"--data"}, unsorted, err), 0) << err;
    struct Refused {
        const char* answer;
        const char* error;
    };
    // One answer for each kind of refusal: an expression that is not accepted, a direction other
    // than a or d, and a field this dialog does not have.
    for (const Refused& r : {Refused{"key=nosuch(1) a", "--answer: the sort key is refused: nosuch(1)"},
                             Refused{"key=dept up", "--answer: a sort key is an expression, a blank and a or d"},
                             Refused{"filter=x", "--answer: the dialog has no field filter"}}) {
        SCOPED_TRACE(r.answer);
        runSorted({"--answer", r.answer, "--click", "20", "20", "--data"}, out, err);
        // The rows are still printed after the refusal, so the run carries on to --data with the
        // order untouched.
        EXPECT_EQ(out, unsorted);
        EXPECT_NE(err.find(r.error), std::string::npos) << err;
    }
}

// The crosstab sample retrieved in a window of its own, its dialog answered by the
// driver as --answer would.
TEST_F(AnswerProgram, TheCrosstabDialogTakesItsItemsFromAnAnswer) {
    const std::u16string definition =
        zvshrUtf8ToUtf16(slurp(std::string(TF_SOURCE_DIR) + "/examples/orders_crosstab.tfs"));
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + database);
    // One connection serves all the cases. It is freed only after the loop, when the last window
    // using it has been destroyed.
    ZVDbiTransaction* transaction = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    ASSERT_EQ(zvshrDbiConnect(transaction), 0);
    struct Case {
        const char* answer;
        int dialog;            // what the dialog answers
        std::u16string columns, values;
        const char* error;     // what the driver says, or ""
    };
    const std::u16string before = u"sum(amount for crosstab), count(amount for crosstab)";
    // The values given replace the whole list: a single sum drops the count the sample had, while
    // the columns, not mentioned, stay. The box for rebuild takes yes but refuses no. A refused
    // answer makes the dialog return 0 and leaves both lists as they were.
    const Case cases[] = {
        {"column=year(placed);value=max(amount for crosstab);value=count(amount for crosstab);rebuild=yes", 1,
         u"year(placed)", u"max(amount for crosstab), count(amount for crosstab)", ""},
        {"value=sum(amount for crosstab)", 1, u"month(placed)", u"sum(amount for crosstab)", ""},
        {"rebuild=no", 0, u"month(placed)", before, "box cannot be changed"},
        {"filter=x", 0, u"month(placed)", before, "the dialog has no field filter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        // A fresh report and window for each case keep one case's redefinition from reaching the
        // next.
        HWND window = tfCreateWindow(nullptr, nullptr, WS_POPUP, 0, 0, 600, 400, nullptr, 0, nullptr, record);
        ASSERT_NE(window, nullptr);
        tfSetTrans(window, transaction);
        ASSERT_GT(tfRetrieve(window, nullptr, 0), 0);
        std::string said;
        // The handler holds references to this case's locals, so the previous one is put back
        // before they go out of scope. Prompts raised from within the dialog are offered to
        // answerNestedPrompt first; only what it does not answer is driven with the case's text.
        PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
            if (const std::optional<int> nested = tabulaform::answerNestedPrompt(p)) return *nested;
            std::string why;
            const auto answer = tabulaform::readPromptAnswer(zvshrUtf8ToUtf16(c.answer), why);
            const int button = tabulaform::driveDialog(p, *answer, why);
            said += why;
            return button;
        });
        EXPECT_EQ(tfCrosstabDLG(window), c.dialog);
        pfSetPromptHandler(previous);
        // Searching for an empty text always succeeds, so the cases without an error need the
        // separate check that the driver said nothing.
        EXPECT_NE(said.find(c.error), std::string::npos) << said;
        if (!*c.error) {
            EXPECT_EQ(said, "");
        }
        // The answer is copied before it is handed back to the window's storage, so the returned
        // string does not depend on it.
        auto describe = [&](const char16_t* request) {
            char16_t* answer = tfDescribe(window, request);
            std::u16string text = answer ? answer : u"";
            if (answer) tfStgFree(window, answer);
            return text;
        };
        EXPECT_EQ(describe(u"tabulaform.crosstab.columns"), c.columns);
        EXPECT_EQ(describe(u"tabulaform.crosstab.values"), c.values);
        DestroyWindow(window);
    }
    zvshrDbiFreeStatement(transaction);
}

// The crosstab sample reshaped from the command line: each --crosstab-dialog takes the
// next answer, the crosstab is generated again from its lists and its rows are built
// from the source rows it kept, and the later actions work on the new report.
TEST_F(AnswerProgram, TheCrosstabDialogReshapesTheCrosstabFromTheCommandLine) {
    auto runCrosstab = [&](std::vector<std::string> actions, std::string& out, std::string& err) {
        actions.insert(actions.begin(), {std::string(TF_SOURCE_DIR) + "/examples/orders_crosstab.tfs", "--window",
                                         "--db", "sqlite:" + database, "--retrieve"});
        testtools::HostRun result = programtest::runInProcess(actions);
        out = result.out;
        err = result.err;
        return result.status;
    };
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) out.push_back(line);
        return out;
    };
    auto fields = [](const std::string& line) { return size_t(std::count(line.begin(), line.end(), '\t')) + 1; };
    // "\tSUM\tCOUNT" of the first month of a department's line.
    auto firstMonth = [](const std::string& line) {
        // For "Sales\t10\t2\t30\t1" the first tab is at 5 and the third at 10, so the five
        // characters "\t10\t2" are returned. The leading tab keeps a sum from matching the tail of
        // a longer number.
        const size_t start = line.find('\t');
        return line.substr(start, line.find('\t', line.find('\t', start + 1) + 1) - start);
    };
    std::string before, err;
    ASSERT_EQ(runCrosstab({"--data"}, before, err), 0) << err;
    const std::vector<std::string> departments = lines(before);
    ASSERT_EQ(departments.size(), 5u);
    // One department field and two values for each of twelve months: 1 + 12 * 2 = 25.
    ASSERT_EQ(fields(departments[0]), 25u);   // the department, then a sum and a count per month

    // The three descriptions print one line each ahead of the rows, so the rows start at the
    // fourth line.
    const std::vector<std::string> lists = {"--describe", "tabulaform.crosstab.columns", "--describe",
                                            "tabulaform.crosstab.rows", "--describe", "tabulaform.crosstab.values",
                                            "--data"};
    struct Case {
        const char* what;
        std::vector<std::string> dialogs;   // --answer TEXT --crosstab-dialog each
        std::string columns, rows, values;
        size_t fieldsPerRow;
        bool asBefore;                      // the rows are the ones before the dialogs
    };
    // The field counts follow from the lists: a second row key makes 2 + 12 * 2 = 26, a third
    // value 1 + 12 * 3 = 37. The number of rows stays at five even with the year as a row key, so
    // each department has orders in one year only. In the middle case the second answer names the
    // month alone, which drops the year again.
    const Case cases[] = {
        {"a second row key", {"row=dept;row=year(placed)"}, "month(placed)", "dept, year(placed)",
         "sum(amount for crosstab), count(amount for crosstab)", 26, false},
        {"a column key added, then taken out again",
         {"column=year(placed);column=month(placed)", "column=month(placed)"}, "month(placed)", "dept",
         "sum(amount for crosstab), count(amount for crosstab)", 25, true},
        {"a value added",
         {"value=sum(amount for crosstab);value=count(amount for crosstab);value=max(amount for crosstab)"},
         "month(placed)", "dept", "sum(amount for crosstab), count(amount for crosstab), max(amount for crosstab)",
         37, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> actions;
        for (const std::string& answer : c.dialogs) actions.insert(actions.end(), {"--answer", answer, "--crosstab-dialog"});
        actions.insert(actions.end(), lists.begin(), lists.end());
        std::string out;
        ASSERT_EQ(runCrosstab(actions, out, err), 0) << err;
        const std::vector<std::string> printed = lines(out);
        ASSERT_EQ(printed.size(), 3 + departments.size()) << out;
        EXPECT_EQ(printed[0], c.columns);
        EXPECT_EQ(printed[1], c.rows);
        EXPECT_EQ(printed[2], c.values);
        for (size_t d = 0; d < departments.size(); ++d) {
            const std::string& row = printed[3 + d];
            EXPECT_EQ(fields(row), c.fieldsPerRow) << row;
            // Each department keeps its first month's sum and count.
            const std::string department = departments[d].substr(0, departments[d].find('\t'));
            // The tab after the name keeps a department from matching another whose name merely
            // begins the same way.
            EXPECT_EQ(row.rfind(department + "\t", 0), 0u) << row;
            // An added value comes after the sum and the count within a month, so the pair stays
            // adjacent and can still be found as one piece.
            EXPECT_NE(row.find(firstMonth(departments[d])), std::string::npos) << row;
        }
        if (c.asBefore) {
            // The comparison starts at the first department's line, past the descriptions, and
            // runs to the end of the output, so a missing or extra row also fails.
            EXPECT_EQ(out.substr(out.find(departments[0])), before);
        }
    }
    // Cancelled, the dialog leaves the crosstab as it was and the action fails.
    std::string out;
    EXPECT_EQ(runCrosstab({"--answer", "cancel", "--crosstab-dialog"}, out, err), 1);
    EXPECT_NE(err.find("--crosstab-dialog: the crosstab was not redefined"), std::string::npos) << err;
}

// An answer that reads but names an unknown argument is refused only once the dialog is up, and
// the run ends with 1. One that breaks the grammar, here a bare word that is not the last part,
// ends with 2.
TEST_F(AnswerProgram, AFieldTheDialogLacksLeavesItUnanswered) {
    std::string out, err;
    EXPECT_EQ(run({"--answer", "nosuch=1", "--retrieve"}, out, err), 1);
    EXPECT_NE(err.find("--answer: the dialog has no argument nosuch"), std::string::npos) << err;
    EXPECT_EQ(run({"--answer", "maybe;ok", "--retrieve"}, out, err), 2);
}

} // namespace
