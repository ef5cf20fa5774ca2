/*
 * The built-in dialogs made ready when the engine is loaded: their templates under
 * the engine module, and the hooks by which the layers below the dialogs open them.
 */
#include "base/module_instance.h"
#include "dialogs/argument_dialog.h"
#include "dialogs/builtin_dialogs.h"
#include "dialogs/criteria_dialog.h"
#include "dialogs/criteria_grid.h"
#include "dialogs/crosstab_dialog.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/print_dialog.h"
#include "dialogs/save_rows_dialog.h"
#include "dialogs/sort_dialog.h"
#include "model/dialog_hooks.h"
#include "model/report_record.h"
#include "model/retrieve_arg_values.h"
#include "paint/print/abort_dialog.h"

namespace {

TFRetrieveArgValues* askArguments(TFReportRecord* record) { return tfRetrievalArgumentsDialog(record); }

// The criteria dialog before a retrieve: its answer replaces the statement.
bool askCriteria(TFReportRecord* record, ZVDbiTransaction* transaction, std::u16string& statement) {
    TFCriteriaRequest request;
    request.select = statement;
    request.transaction = transaction;
    std::optional<std::u16string> answer = tfQueryCriteriaDialog(record, request);
    if (!answer) return false;
    statement = std::move(*answer);
    return true;
}

constexpr TFDialogHooks kHooks{askArguments, tfFilterDialog, tfSortDialog, askCriteria, tfCrosstabDialog,
                               tfCriteriaGridSetup};

} // namespace

void tfRegisterBuiltinDialogTemplates() {
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_ARGUMENTS, tfArgumentDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_FILTER, tfFilterDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_SORT, tfSortDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_CROSSTAB, tfCrosstabDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_CRITERIA, tfCriteriaDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_EXPRESSION, tfExpressionDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_SAVE_ROWS, tfSaveRowsTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_PRINT_ABORT, tfAbortDialogTemplate());
    pfRegisterDialogTemplate(tfModuleInstance(), TF_DIALOG_PRINT, tfPrintDialogTemplate());
    tfSetDialogHooks(&kHooks);
}

namespace {

// Set when the engine is loaded, before any report exists.
const bool dialogsPlaced = [] {
    tfRegisterBuiltinDialogTemplates();
    return true;
}();

} // namespace
