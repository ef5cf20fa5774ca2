/*
 * The external slots of query mode: the grid definition of the report's columns and
 * its set-up after them, the criteria rows in use kept as the host's text, and criteria accepted into or parsed
 * for a criteria cell. The three-argument slots take (row, column, text): the row from
 * 1 among the criteria rows (the sort row first with query sort), the column by number.
 */
#include "api/external_slots.h"
#include "api/criteria_services.h"
#include "db/query_mode.h"
#include "model/dialog_hooks.h"
#include "model/host_words.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tf_accept.h"

namespace tfexternal {
namespace {

bool inQueryMode(const TFReportRecord* record) { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }

}  // namespace

int32_t BuildColumnsSyntax(TFExt*, TFReportRecord* record, intptr_t result, intptr_t font, intptr_t* answer) {
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        const int32_t built =
            tfBuildColumnsSyntax(report, reinterpret_cast<char16_t**>(result), reinterpret_cast<HFONT>(font));
        if (answer) *answer = built;
        return 1;
    });
}

// A criteria report the host made from the source's columns (BuildColumnsSyntax) is
// set up after them: database names, the columns shown, lists, required columns.
int32_t SetupCriteriaReport(TFExt*, TFReportRecord* criteria, TFReportRecord* source) {
    if (!tfSlotReport(source)) return 0;
    return tfQuietSlot(criteria, [&](TFReportRecord* grid) {
        uint32_t firstShown = 0;
        const TFDialogHooks* hooks = tfDialogHooks();
        return hooks && hooks->criteriaGridSetup(source, grid, false, true, &firstShown) ? 1 : 0;
    });
}

int32_t GetCriteriaDataText(TFExt*, TFReportRecord* record, TFReportRecord* other) {
    if (!tfSlotReport(other)) return 0;
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        const std::u16string text = tfGetCriteriaDataText(other);
        TFHostWords& words = report->reportObject->hostWords();
        return words.SetText(&words.reportText, text.c_str()) || text.empty() ? 1 : 0;
    });
}

int32_t AcceptQueryText(TFExt*, TFReportRecord* record, intptr_t row, intptr_t column, intptr_t text,
                        int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        if (!inQueryMode(report)) {
            if (result) *result = 0;
            return 1;
        }
        const int32_t accepted =
            DS_AcceptText(report, int32_t(row), int32_t(column), reinterpret_cast<const char16_t*>(text));
        if (result) *result = accepted;
        return 1;
    });
}

int32_t QueryCriteriaText(TFExt*, TFReportRecord* record, intptr_t row, intptr_t column, intptr_t text,
                          int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        const int verdict = row < 1 ? 1
                                    : tfQuerySetCriterionText(report, reinterpret_cast<const char16_t*>(text),
                                                              uint32_t(column), uint32_t(row - 1));
        if (result) *result = int16_t(verdict);
        return 1;
    });
}

}  // namespace tfexternal
