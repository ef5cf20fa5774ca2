/*
 * The retrieval-argument dialog (template 9, "Specify Retrieval Arguments"): four
 * visible rows of position, name, type, value and a Null box over the report's
 * declared arguments, a scroll bar past four, Remember (the values kept in the
 * host's settings store under "RetrieveArg\" and the report's title), OK, Cancel,
 * Cancel All and Help. OK converts every value and refuses a missing array value
 * (message 83) or a value that does not read as its type (message 86).
 */
#pragma once
#include <cstdint>

#include "model/retrieve_arg_values.h"
#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

// Control ids of the dialog.
enum : int {
    TF_ARGS_MARKER = 110,       // row k: 110 + 5k marker, +1 position, +2 name, +3 type, +4 value edit
    TF_ARGS_SCROLL = 130,
    TF_ARGS_HELP = 131,
    TF_ARGS_GROUP = 132,
    TF_ARGS_CANCEL_ALL = 133,
    TF_ARGS_REMEMBER = 134,
    TF_ARGS_NULL = 135,         // row k: 135 + 5k
};
constexpr int TF_ARGS_ROWS = 4;
// The dialog's answer for Cancel All, apart from -1 (it could not run).
constexpr INT_PTR TF_ARGS_CANCELLED_ALL = 3;

// The template of dialog 9.
PFDialogTemplate tfArgumentDialogTemplate();

// Runs the dialog for the report: the values at OK (the caller frees them), else
// null. Null at once when the report may not prompt or declares no arguments;
// Cancel All also sets the report's cancel-all flag, which keeps later argument
// dialogs of the retrieve from opening.
TFRetrieveArgValues* tfRetrievalArgumentsDialog(TFReportRecord* record);
