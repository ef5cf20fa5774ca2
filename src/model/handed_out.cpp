/*
 * The texts, report objects and result sets a report hands out (handed_out.h), as
 * blocks of the live registry.
 */
#include "model/handed_out.h"

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"

namespace {

enum HandedOutKind : int { kText = 1, kReportObject = 2, kResultSet = 3 };

}  // namespace

char16_t* tfHandOutText(TFReportRecord* record, char16_t* text) {
    zvshrLiveBlockAdd(record, text, kText);
    return text;
}

void tfGiveBackText(TFReportRecord* record, void* text) {
    if (text == nullptr || zvshrLiveBlockOwner(text, kText) != record) return;
    zvshrLiveBlockRemove(text);
    zvshrPoolFree(record->heap, text);
}

void tfHandOutReportObject(TFReportRecord* record) { zvshrLiveBlockAdd(record, record->reportObject, kReportObject); }

TFReportRecord* tfRecordOfReportObject(const TFTabulaform* reportObject) {
    const void* owner = zvshrLiveBlockOwner(reportObject, kReportObject);
    return static_cast<TFReportRecord*>(const_cast<void*>(owner));
}

void tfHandOutResultSet(TFReportRecord* record, const void* resultSet) {
    zvshrLiveBlockAdd(record, resultSet, kResultSet);
}

TFReportRecord* tfResultSetOwner(const void* resultSet) {
    return static_cast<TFReportRecord*>(const_cast<void*>(zvshrLiveBlockOwner(resultSet, kResultSet)));
}

void tfForgetResultSet(const void* resultSet) {
    if (tfResultSetOwner(resultSet)) zvshrLiveBlockRemove(resultSet);
}
