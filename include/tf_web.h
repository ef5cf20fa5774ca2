/*
 * Web page generation for the host: the client script library file that generated
 * pages can load instead of carrying their run-time inline, and the action and context
 * an interactive page posts back.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

// Options of tfGenJSFile: which groups of the library the file holds and the client
// features its code is written for (1 on, anything else off for the groups).
enum TFJSFileOption : int32_t {
    TF_JS_COMMON = 0, TF_JS_DATE = 1, TF_JS_NUMBER = 2, TF_JS_STRING = 3,
    TF_JS_CLIENT_EVENTS = 4, TF_JS_SCRIPTABLE = 5, TF_JS_JAVASCRIPT40 = 6, TF_JS_OPTION_COUNT = 7,
};

// Writes the client script library file `fileName` (ASCII, lines ending CR LF): the
// header, then the common, date, number and string groups whose option is 1. The
// file is replaced only once it is written whole. Answers 0; 0x80004005 for an
// absent or empty name or when the engine's template resource cannot be had;
// 0x80000000 when the file cannot be written (an existing file stays as it was).
TF_EXPORT int32_t tfGenJSFile(const char16_t* fileName, const int32_t options[TF_JS_OPTION_COUNT]);

struct HWND__;

// Applies what an interactive page posted (its "%s_action" and "%s_context" fields) to
// the window's report: the context (null or empty: none) is read back into the rows,
// then the action named (case ignored; APPENDROW, DELETEROW, INSERTROW, PAGEFIRST,
// PAGELAST, PAGENEXT, PAGEPRIOR, QUERYCLEAR, QUERYMODEON, QUERYSORTON, RETRIEVE, SORT,
// UPDATE; null or empty: the context alone) is performed. Answers 0 or the row the
// action gives (UPDATE: 1); -2 refused (no column in the tab order, or an update
// without an update table); -4 refused by the owner's event 0xC00; -5 for no report, a
// context that does not read or does not fit the report (nothing of it applied), a
// stale page posted to a report with changes of its own, or an unknown action; else
// the failing operation's negative answer.
TF_EXPORT int16_t tfSetHTMLAction(HWND__* window, const char16_t* action, const char16_t* context);
