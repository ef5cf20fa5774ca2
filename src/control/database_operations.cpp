/*
 * The report's database operations (database_operations.h) over the retrieval object,
 * the table's stored connection settings and the statement events of the database
 * road.
 */
#include "control/database_operations.h"

#include <string>

#include "rows/report_scope.h"
#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "db/running_update.h"
#include "db/update_context.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// Where each connection text lives among the stored settings of the database
// interface (DBMS, database, user, password, login user, login password, server,
// options).
constexpr int kSettingOf[TF_DB_TEXT_COUNT] = {0, 4, 5, 6, 1, 2, 3, 7};

// The slot of the text for a select or procedure source, else null.
char16_t** connectionSlot(TFReportRecord* record, TFConnectionText which) {
    TFTableBlock* table = record->table;
    if (!table || which < 0 || which >= TF_DB_TEXT_COUNT) return nullptr;
    if (table->sourceKind != TF_SOURCE_SELECT && table->sourceKind != TF_SOURCE_PROCEDURE) return nullptr;
    return &table->connectSettings[kSettingOf[which]];
}

void copyOut(char16_t* buffer, int32_t length, const char16_t* text) {
    const char16_t* from = text ? text : u"";
    bool ended = false;
    for (int32_t i = 0; i < length; ++i) {
        ended = ended || from[i] == 0;
        buffer[i] = ended ? 0 : from[i];
    }
}

int32_t lengthOf(const char16_t* text) { return text ? int32_t(std::char_traits<char16_t>::length(text)) : 0; }

bool isNested(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

}  // namespace

int16_t tfGetConnectionText(TFReportRecord* record, TFConnectionText which, char16_t* buffer, int32_t length) {
    if (!buffer || length < 1) return -5;
    TFReportScope scope(record);
    char16_t** slot = scope.record() ? connectionSlot(scope.record(), which) : nullptr;
    if (!slot) return -5;
    copyOut(buffer, length, *slot);
    return 0;
}

int16_t tfGetConnectionTextLength(TFReportRecord* record, TFConnectionText which) {
    TFReportScope scope(record);
    char16_t** slot = scope.record() ? connectionSlot(scope.record(), which) : nullptr;
    if (!slot) return -5;
    return int16_t(lengthOf(*slot));
}

int16_t tfSetConnectionText(TFReportRecord* record, TFConnectionText which, const char16_t* text) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    char16_t** slot = r ? connectionSlot(r, which) : nullptr;
    if (!slot) return -5;
    char16_t* copy = text ? zvshrPoolStrDup(r->heap, text, 0) : nullptr;
    zvshrPoolFree(r->heap, *slot);
    *slot = copy;
    return 0;
}

int32_t tfGetDBErrorText(TFReportRecord* record, char16_t* buffer, int32_t length) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!r->table) return 0;
    if (buffer && length > 0) copyOut(buffer, length, r->table->lastErrorText);
    return r->table->lastErrorCode;
}

int16_t tfDBErrorLength(TFReportRecord* record) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    return r->table ? int16_t(lengthOf(r->table->lastErrorText)) : 0;
}

int16_t tfSetTransaction(TFReportRecord* record, ZVDbiTransaction* transaction) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    tfRetrievalOf(r)->transaction = transaction;
    return 0;
}

int16_t tfResetTransaction(TFReportRecord* record) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    TFRetrieval* retrieval = tfRetrievalOf(r);
    if (retrieval->running || retrieval->pending) tfCancelDatabase(r);
    retrieval->transaction = nullptr;
    return 0;
}

int16_t tfCancelDatabase(TFReportRecord* record) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    TFRetrieval* retrieval = tfRetrievalOf(r);
    if (retrieval->pending && !retrieval->running) tfEndRetrieve(r);
    if (!retrieval->statement) return -3;
    // The fetch loop stops after the row it is on and closes the statement itself.
    retrieval->cancel = true;
    return retrieval->statement->errorCode != 0 ? -7 : 1;
}

const char16_t* tfGetSQLSyntax(TFReportRecord* record) {
    TFReportScope scope(record);
    const std::u16string* text = scope.record() ? tfStatementInEvent(scope.record()) : nullptr;
    return text ? text->c_str() : nullptr;
}

int16_t tfSetSQLSyntax(TFReportRecord* record, const char16_t* text) {
    if (!text || isNested(record)) return -5;
    return tfReplaceStatement(record, text) ? 1 : -5;
}

int16_t tfGetUpdateSQLBuffer(TFReportRecord* record) {
    if (isNested(record)) return -5;
    const TFUpdateContext* update = tfRunningUpdateOf(record);
    return update ? int16_t(update->updateBuffer) : 0;
}

int32_t tfGetUpdateSQLRow(TFReportRecord* record) {
    if (isNested(record)) return -5;
    const TFUpdateContext* update = tfRunningUpdateOf(record);
    return update ? int32_t(update->updateRow) : 0;
}
