/*
 * Dialog help; see dialog_help.h.
 */
#include "dialogs/dialog_help.h"

#include "control/owner_frame.h"
#include "host/shr/wstr.h"
#include "platform/win_help.h"

// Opens the report's help file through WinHelpW, the report's help command choosing how the topic
// text is read.
int tfShowDialogHelp(const TFReportDialogInfo* report, const char16_t* topic) {
    if (!report || !report->helpFile || !*report->helpFile) return 0;
    HWND owner = tfGetOwnerFrame(report->control, false);
    // An empty topic that is not null still replaces the default one.
    const char16_t* t = topic ? topic : report->helpTopic;
    switch (report->helpCommand) {
    // Text that does not start with a number converts to 0, the same context as no topic.
    case 1: return WinHelpW(owner, report->helpFile, HELP_CONTEXT, ULONG_PTR(t ? _wtol(t) : 0));
    case 2: return WinHelpW(owner, report->helpFile, HELP_KEY, reinterpret_cast<ULONG_PTR>(t ? t : u""));
    default: return WinHelpW(owner, report->helpFile, HELP_CONTENTS, 0);
    }
}
