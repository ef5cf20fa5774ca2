/*
 * What every built-in dialog of the control shares: the ids of its templates in
 * the engine module, the events its embedded lists send, the data block kept as
 * a window property, the colours, the modal run with its owner, wait cursor and
 * the pop-up it disables, its message boxes and its help. The dialogs of the
 * control (arguments, filter, sort, expression, the file dialogs) are built on
 * these calls alone, and so is any later dialog.
 */
#pragma once
#include <cstdint>

#include "control/report_dialog_info.h"
#include "platform/dialog.h"
#include "platform/win32_types.h"

struct TFReportRecord;

// Template ids of the engine module's dialogs.
enum : int {
    TF_DIALOG_FILTER = 7,
    TF_DIALOG_ARGUMENTS = 9,
    TF_DIALOG_SORT = 14,
    TF_DIALOG_CRITERIA = 16,
    TF_DIALOG_EXPRESSION = 18,
    TF_DIALOG_CROSSTAB = 19,
    TF_DIALOG_SAVE_ROWS = 20,
};

// What an embedded list of a dialog tells it, in the high word of WM_COMMAND's
// first parameter.
enum : int {
    TF_LIST_ROW_DOUBLE_CLICKED = 0x500,
    TF_LIST_ROW_CLICKED = 0x501,
    TF_LIST_TAB_PAST_LAST = 0x900,
    TF_LIST_TAB_BEFORE_FIRST = 0x901,
    TF_LIST_ENTER = 0x904,
};

// The help topics of the dialogs: indexes of the report's help topics.
enum TFDialogTopic : int {
    TF_TOPIC_DEFAULT = 0,
    TF_TOPIC_IMPORT_FILE = 1,
    TF_TOPIC_RETRIEVE_ARGUMENT = 2,
    TF_TOPIC_RETRIEVE_CRITERIA = 3,
    TF_TOPIC_SAVE_AS = 4,
    TF_TOPIC_SET_CROSSTAB = 5,
    TF_TOPIC_SET_FILTER = 6,
    TF_TOPIC_SET_SORT = 7,
    TF_TOPIC_SET_SORT_EXPR = 8,
};

// Registers the templates of the built-in dialogs under the engine module and
// installs the hooks by which the layers below open them; done when the engine is
// loaded.
void tfRegisterBuiltinDialogTemplates();

// What the message dialog and help read of the report.
TFReportDialogInfo tfDialogInfoOf(const TFReportRecord* record);
// False when the report may not ask a person anything (a DataStore): the
// argument, sort, expression, crosstab and criteria dialogs then answer at once.
bool tfDialogPromptsAllowed(const TFReportRecord* record);
// Whether the report names a help file (the dialogs show their Help button).
bool tfDialogHasHelp(const TFReportRecord* record);
// Shows the report's help at the dialog's topic (the default topic when it has none).
void tfDialogShowHelp(const TFReportRecord* record, TFDialogTopic topic);

// How a built-in dialog runs.
struct TFDialogRun {
    bool waitCursor = true;     // the wait cursor is held while it runs
    bool disablePopup = false;  // the nearest pop-up above the report is disabled meanwhile
};
// Runs template `id` of the engine module modally over the report's owner frame
// with `data` as its creation parameter; answers what the dialog ended with, or -1
// when it could not run (or no one answered it).
INT_PTR tfRunBuiltinDialog(const TFReportRecord* record, int id, DLGPROC proc, void* data, TFDialogRun how);

// The data block of a dialog: kept as the window property `property` from
// WM_INITDIALOG until the dialog ends.
void tfDialogAttachData(HWND dialog, const char16_t* property, void* data);
void* tfDialogData(HWND dialog, const char16_t* property);
void tfDialogDetachData(HWND dialog, const char16_t* property);

// The dialogs' colours: WM_CTLCOLORDLG and WM_CTLCOLORSTATIC paint on the button
// face. True for those two messages.
bool tfIsDialogColourMessage(UINT message);
// Sets the face colour as the background of `dc` and answers the brush to paint
// with (`brush`, or the system's face brush when null).
INT_PTR tfDialogColour(WPARAM dc, HBRUSH brush);

// A message box of a dialog, owned by it and captioned with the report's title
// (untitled: "Tabulaform Error" for an error, "Tabulaform" for a question).
int tfDialogMessageBox(const TFReportRecord* record, HWND dialog, const char16_t* text, UINT style, bool error);
// The same with message `id` of the string table, in an exclamation box.
int tfDialogShowMessage(const TFReportRecord* record, HWND dialog, int16_t id, bool error);
// The same with the message's values filled in: the task-modal warning box of a
// refused entry.
int tfDialogWarn(const TFReportRecord* record, HWND dialog, int16_t id, const char16_t* value);
int tfDialogWarnNumber(const TFReportRecord* record, HWND dialog, int16_t id, int32_t value);
