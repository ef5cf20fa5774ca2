/*
 * TFSheetChangeScope: a piece of work that may change a grid's columns as the user
 * does (a Modify's clauses, a column moved or resized). In print preview the columns
 * stand where the preview's pages put them, and the screen's places are kept for the
 * preview's end; what the work changes in the sheet is taken into those kept places,
 * so that it outlives the preview. Scopes nest: the outermost one takes the change.
 * The paint layer, which keeps the places, defines the two calls.
 */
#pragma once

#include <exception>

#include "host/shr/live_registry.h"
#include "model/report_object.h"

// Keeps the sheet's places ahead of a change when the report is in print preview with
// the screen's places kept and no scope open; answers whether it did.
bool tfBeginUserSheetChange(TFTabulaform* report);
// Takes the change since tfBeginUserSheetChange into the kept places (`take` false
// only drops the places kept ahead of it).
void tfEndUserSheetChange(TFTabulaform* report, bool take);

class TFSheetChangeScope {
public:
    explicit TFSheetChangeScope(TFTabulaform* report)
        : report_(report), record_(report ? report->record() : nullptr), exceptions_(std::uncaught_exceptions()),
          open_(report && tfBeginUserSheetChange(report)) {}
    // Work left by an exception changed what it changed, but is not taken as the
    // user's; a report that went meanwhile is left alone.
    ~TFSheetChangeScope() noexcept(false) {
        if (open_ && zvshrLiveContains(record_))
            tfEndUserSheetChange(report_, std::uncaught_exceptions() == exceptions_);
    }
    TFSheetChangeScope(const TFSheetChangeScope&) = delete;
    TFSheetChangeScope& operator=(const TFSheetChangeScope&) = delete;

private:
    TFTabulaform* report_;
    TFReportRecord* record_;
    int exceptions_;
    bool open_;
};
