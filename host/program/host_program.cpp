/*
 * The host program: the stand-in for the host product. It reads a definition (UTF-8),
 * compiles it into one report through the engine's exported interface, gives it its
 * control window (a DataStore's hidden window, or with --window a visible one in a
 * frame) and runs the actions of its command line on that window. Every message box
 * the engine shows meanwhile is printed to standard error as "title: text" and
 * answered with the next answer of --answer, else with its default button (a dialog
 * is then left unanswered), so nothing ever waits for a person. The run ends
 * by destroying the window, which takes the report down.
 */
#include "host/program/host_program.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/db/dbi.h"
#include "host/program/actions.h"
#include "host/program/command_line.h"
#include "host/program/console_text.h"
#include "host/program/host_stand_ins.h"
#include "host/program/ink_actions.h"
#include "host/program/prompt_printer.h"
#include "host/program/report_setup.h"
#include "host/program/window_action.h"
#include "host/shr/settings_store.h"
#include "host/shr/rich_text_control.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_rich_text.h"
#include "tf_window.h"
#include "host/ws/ws_runtime.h"

namespace tabulaform {
namespace {

// Takes the report down when the run ends, however it ends: with its control window
// once it has one, else as a compiled report.
class ReportHolder {
public:
    explicit ReportHolder(TFReportRecord* record) : record_(record) {}
    ~ReportHolder() {
        if (!windows_.control) tfFree(record_);
        destroyReportWindows(windows_);
    }
    ReportHolder(const ReportHolder&) = delete;
    ReportHolder& operator=(const ReportHolder&) = delete;
    TFReportRecord* get() const { return record_; }
    // The report's windows; an action may have put another report in the place of
    // the compiled one (and destroyed that).
    void setWindows(const ReportWindows& windows, TFReportRecord* record) {
        windows_ = windows;
        record_ = record;
    }

private:
    TFReportRecord* record_;
    ReportWindows windows_;
};

// The definition's bytes from the file or, for "-", from `in`; false when unreadable.
bool readDefinition(const std::string& path, std::istream& in, std::string& bytes) {
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The definition as UTF-16, without a leading byte-order mark.
std::u16string definitionText(std::string bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return zvshrUtf8ToUtf16(bytes);
}

// Frees the connection of --db when the run ends; made before the report, so that it
// goes after the report that used it.
struct ConnectionHolder {
    ZVDbiTransaction* transaction = nullptr;
    ConnectionHolder() = default;
    ~ConnectionHolder() {
        if (transaction != nullptr) zvshrDbiFreeStatement(transaction);
    }
    ConnectionHolder(const ConnectionHolder&) = delete;
    ConnectionHolder& operator=(const ConnectionHolder&) = delete;
};

enum class RunResult { Ok, Failed, Usage };

// Runs the actions in order; answers whether all succeeded. Without keep-going the
// first failure stops the run. A failure without a message of its own prints its
// answer only when the engine said nothing: a message box it showed has said why.
RunResult runActions(const CommandLine& line, HostSession& session, const PromptPrinter& prompts) {
    RunResult result = RunResult::Ok;
    for (size_t i = line.switches; i < line.actions.size(); ++i) {
        const ActionCall& call = line.actions[i];
        const size_t promptsBefore = prompts.printed();
        ActionOutcome outcome = call.action->run(session, call.args);
        session.out.flush();
        if (outcome.ok) continue;
        if (result != RunResult::Usage) result = outcome.usageError ? RunResult::Usage : RunResult::Failed;
        if (!outcome.message.empty())
            writeLine(session.err, outcome.message);
        else if (prompts.printed() == promptsBefore)
            session.err << call.name << ": " << outcome.answer << '\n';
        if (!line.keepGoing || outcome.usageError) break;
    }
    return result;
}

} // namespace

int runHostProgram(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    if (words.size() == 1 && words[0] == "--help") {
        out << usageText();
        return EXIT_OK;
    }
    CommandLineResult parsed = parseCommandLine(words);
    if (!parsed.line) {
        err << "tabulaform: " << parsed.usageError << '\n' << usageText();
        return EXIT_USAGE;
    }
    const CommandLine& line = *parsed.line;

    std::string bytes;
    if (!readDefinition(line.definitionPath, in, bytes)) {
        err << "tabulaform: cannot read " << line.definitionPath << '\n';
        return EXIT_FAILED;
    }
    std::u16string text = definitionText(std::move(bytes));
    if (text.find(u'\0') != std::u16string::npos) {
        err << "tabulaform: " << line.definitionPath << " holds a NUL character\n";
        return EXIT_FAILED;
    }

    zvshrSettingsStoreAttach(zvshrSettingsStorePath());
    AnswerQueue answers;
    PromptPrinter prompts(err, answers);
    // The host brings its rich-text control, which a rich-text report's window hosts
    // and which calls back into the engine.
    zvshrRegisterRichTextControl();
    const ZVRichTextCallbacks callbacks{tfrte_terminate_check, tfrte_terminate_save, tfrte_notify};
    zvshrRichTextSetCallbacks(&callbacks);
    // And its web-service proxy generator and runtime, its help and its display formats.
    zvwsRegisterModules();
    registerHostStandIns(err);
    // The switches of the run hold from before the report is made to the end.
    HostSession switchSession{nullptr, nullptr, nullptr, out, err};
    for (size_t i = 0; i < line.switches; ++i) line.actions[i].action->run(switchSession, line.actions[i].args);
    const InkSwitches inkSwitches(line.switches > 0);
    char16_t errorText[TF_ERROR_BUFFER_CHARS] = {};
    TFHostObject host{0, nullptr};
    ConnectionHolder connection;
    ReportHolder report(tfCompile(text.c_str(), errorText, &host, 0));
    if (!report.get()) {
        if (errorText[0])
            writeLine(err, errorText);
        else
            err << "compile: 0\n";
        return EXIT_FAILED;
    }

    const bool framed = line.framed;
    ReportWindows windows;
    if (framed && !(windows.frame = makeFrame())) {
        err << "tabulaform: the frame of --window could not be made\n";
        return EXIT_FAILED;
    }
    windows.control = setUpReport(report.get(), windows.frame);
    report.setWindows(windows, report.get());
    if (!windows.control) {
        err << "tabulaform: the report could not be set up\n";
        return EXIT_FAILED;
    }

    HostSession session{windows.control, tfGetProgram(windows.control), windows.frame, out, err};
    session.answers = &answers;
    session.prompts = &prompts;
    RunResult result = runActions(line, session, prompts);
    windows.control = session.window;
    report.setWindows(windows, session.record);
    connection.transaction = session.transaction;
    out.flush();
    if (result != RunResult::Usage) showUntilClosed(windows);
    if (result == RunResult::Usage) {
        err << usageText();
        return EXIT_USAGE;
    }
    return result == RunResult::Ok ? EXIT_OK : EXIT_FAILED;
}

} // namespace tabulaform
