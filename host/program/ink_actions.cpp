/*
 * The host program's ink actions (see ink_actions.h). The row's ink is reached
 * through the engine's exports: read through the semantic table's GetBlobItem and
 * cleared through its ResetInk, both by the name of the ink picture that shows the
 * column; new ink comes through the stand-in container's site, as the host's ink
 * picture reports it.
 */
#include "host/program/ink_actions.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/program/action_args.h"
#include "host/program/described_object.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "platform/ink_edit.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tf_semantic_functions.h"

namespace tabulaform {
namespace {

struct Target {
    int32_t row = 0;
    int32_t column = 0;
    std::u16string object;   // the ink picture that shows the column
};

// The row (from `lowest`) and the column's ink picture; false with the failed
// outcome.
bool readTarget(HostSession& session, const std::string& action, const std::vector<std::string>& args,
                int32_t lowest, Target* t, ActionOutcome* failed) {
    if (!readRowNumber(args[0], t->row) || t->row < lowest) {
        *failed = failedAction(action + ": " + args[0] + " is no row number", true);
        return false;
    }
    t->column = columnOfWord(session.window, args[1]);
    if (t->column <= 0) {
        *failed = failedAction(action + ": " + args[1] + " is no column of the report");
        return false;
    }
    t->object = objectShowingColumn(session, t->column, u"inkpic");
    if (t->object.empty()) {
        *failed = failedAction(action + ": " + args[1] + " is shown by no ink picture");
        return false;
    }
    return true;
}

}  // namespace

ActionOutcome inkDataAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--ink-data", args, 1, &t, &failed)) return failed;
    std::ifstream in(args[2], std::ios::binary);
    if (!in) return failedAction("--ink-data: " + args[2] + " cannot be read");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The report's ink picture is the container the stand-in made last.
    const std::vector<ZVVMOleHandle> sites = zvvmInkSites();
    if (sites.empty()) return failedAction("--ink-data: the report has no ink picture (is ink unavailable?)");
    std::vector<uint8_t> block(4 + bytes.size());
    const auto count = uint32_t(bytes.size());
    std::memcpy(block.data(), &count, 4);
    if (count) std::memcpy(block.data() + 4, bytes.data(), count);
    if (zvvmInkSiteDataChanged(sites.back(), t.row - 1, t.column, block.data()) != 0)
        return failedAction("--ink-data: the ink picture took no ink");
    return {};
}

ActionOutcome inkFileAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--ink-file", args, 1, &t, &failed)) return failed;
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    void* block = nullptr;
    int32_t answer = 0;
    semantic->table->GetBlobItem(semantic, session.record, t.object.c_str(), t.row, &block, &answer);
    semantic->table->Release(semantic);
    if (answer != 1 || !block) return failedAction("--ink-file: row " + args[0] + " holds no ink in " + args[1]);
    uint32_t count = 0;
    std::memcpy(&count, block, 4);
    std::ofstream out(args[2], std::ios::binary);
    out.write(static_cast<const char*>(block) + 4, std::streamsize(count));
    tfStgFree(session.window, block);
    if (!out) return failedAction("--ink-file: " + args[2] + " cannot be written");
    return {};
}

ActionOutcome inkResetAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--ink-reset", args, 0, &t, &failed)) return failed;
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    int32_t answer = 0;
    semantic->table->ResetInk(semantic, session.record, t.object.c_str(), t.row, &answer);
    semantic->table->Release(semantic);
    if (answer != 1) return failedAction("--ink-reset: no ink was cleared in " + args[1]);
    return {};
}

ActionOutcome inkUnavailableAction(HostSession&, const std::vector<std::string>&) {
    zvvmInkSetUnavailable(true);
    return {};
}

ActionOutcome inkStandInAction(HostSession&, const std::vector<std::string>&) {
    pfInstallRecordingInkEdit(true);
    return {};
}

ActionOutcome inkRecognizeAction(HostSession& session, const std::vector<std::string>& args) {
    // The current item's editor takes the focus that comes to the control.
    SetFocus(session.window);
    pfRunUntilIdle();
    HWND ink = GetFocus();
    if (!pfIsInkEditWindow(ink) || GetParent(ink) != session.window)
        return failedAction("--ink-recognize: the current item is edited by no ink edit control (is --ink-stand-in "
                            "given, and the current column an ink edit column?)");
    pfInkEditWriteStroke(ink);
    const std::u16string text = zvshrUtf8ToUtf16(args[0]);
    pfInkEditRecognize(ink, text.c_str());
    pfRunUntilIdle();
    return {};
}

InkSwitches::~InkSwitches() {
    if (!given_) return;
    zvvmInkSetUnavailable(false);
    pfInstallRecordingInkEdit(false);
}

} // namespace tabulaform
