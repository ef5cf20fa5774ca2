/*
 * The host program's result-set actions (see result_set_actions.h).
 */
#include "host/program/result_set_actions.h"

#include "host/program/action_args.h"
#include "platform/com.h"
#include "tf_semantic_functions.h"

namespace tabulaform {
namespace {

// The buffer code a word names: primary, delete or filter, or with `anyNumber` a
// whole number too; -1 for another word.
int32_t bufferOfWord(const std::vector<std::string>& args, bool anyNumber) {
    if (args.empty() || args[0] == "primary") return 0;
    if (args[0] == "delete") return 1;
    if (args[0] == "filter") return 2;
    int32_t number = 0;
    return anyNumber && readRowNumber(args[0], number) ? number : -1;
}

ActionOutcome answered(int32_t ran, int32_t result) {
    ActionOutcome outcome;
    outcome.ok = false;
    outcome.answer = ran != 1 ? -1 : result;
    return outcome;
}

} // namespace

ActionOutcome resultSetReportAction(HostSession& session, const std::vector<std::string>& args) {
    const int32_t buffer = bufferOfWord(args, false);
    if (buffer < 0) return failedAction("--result-set-report: BUFFER is primary, delete or filter", true);
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    void* set = nullptr;
    int32_t result = 0;
    int32_t ran = semantic->table->CreateResultSet(semantic, session.record, buffer, &set, &result);
    if (ran != 1 || result != 0) {
        semantic->table->Release(semantic);
        return answered(ran, result);
    }
    TFReportRecord* made = nullptr;
    ran = semantic->table->SetResultSet(semantic, session.window, session.record, set, &made, &result);
    static_cast<IUnknown*>(set)->lpVtbl->Release(static_cast<IUnknown*>(set));
    semantic->table->Release(semantic);
    // The new report stands in the window whatever its rows' answer.
    if (made) session.record = made;
    if (ran != 1 || result < 0) return answered(ran, result);
    return {};
}

ActionOutcome sendResultSetAction(HostSession& session, const std::vector<std::string>& args) {
    const int32_t buffer = bufferOfWord(args, true);
    if (buffer < 0) return failedAction("--send-result-set: BUFFER is primary, delete, filter or a number", true);
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    int32_t result = 0;
    const int32_t ran = semantic->table->SendResultSet(semantic, session.record, buffer, &result);
    semantic->table->Release(semantic);
    if (ran != 1 || result != 0) return answered(ran, result);
    return {};
}

} // namespace tabulaform
