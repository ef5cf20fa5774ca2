/*
 * The host program's report file actions (see report_file_actions.h), over the
 * control's save-as message and the engine's report file exports.
 */
#include "host/program/report_file_actions.h"

#include "host/program/action_args.h"

#include <algorithm>
#include <sys/stat.h>

#include "host/program/report_setup.h"
#include "host/shr/wstr.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_report_file.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

} // namespace

ActionOutcome saveReportAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string path = zvshrUtf8ToUtf16(args[0]);
    TFSaveAsRequest request{};
    if (path.empty() || path.size() >= std::size(request.fileName))
        return failedAction("--save-report: " + args[0] + " is no file name the save takes");
    std::copy(path.begin(), path.end(), request.fileName);
    request.type = TF_SAVE_AS_REPORT_FILE;
    const auto answer = int32_t(tfSendMessage(session.window, TF_MSG_SAVE_AS, 0, reinterpret_cast<intptr_t>(&request)));
    if (answer < 0) return failedAction("--save-report: " + args[0] + " could not be made, or the report could not be saved");
    return {};
}

ActionOutcome loadReportAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string path = zvshrUtf8ToUtf16(args[0]);
    TFReportRecord* loaded = tfLoadFile(path.c_str(), nullptr);
    if (!loaded) {
        struct stat info;
        if (::stat(args[0].c_str(), &info) != 0) return failedAction("--load-report: " + args[0] + " cannot be read");
        return failedAction("--load-report: " + args[0] + " holds no report this engine can load");
    }
    HWND__* control = setUpReport(loaded, session.frame);
    if (!control) {
        tfFree(loaded);
        return failedAction("--load-report: the loaded report could not be set up");
    }
    // The rows come with the report.
    if (tfLoadData(path.c_str(), control) != 0) {
        DestroyWindow(control);
        return failedAction("--load-report: the rows of " + args[0] + " could not be read");
    }
    // The old report goes with its control window.
    DestroyWindow(session.window);
    session.window = control;
    session.record = loaded;
    return {};
}

} // namespace tabulaform
