/*
 * Reading and replacing a report's select (select_text.h). A new select is checked
 * by preparing and describing it on the report's transaction; only a text that is a
 * query reaches the database, so nothing else can run there.
 */
#include "db/select_text.h"

#include <string>

#include "db/query_mode.h"
#include "db/report_update_site.h"
#include "db/result_columns.h"
#include "db/retrieval.h"
#include "db/transaction.h"
#include "host/db/dbi.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/structured_select.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "model/describe_append.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/item_value.h"
#include "rows/row_sharing.h"

namespace {

constexpr int16_t kMsgColumnsDiffer = 49;

void replaceText(TFReportRecord* record, char16_t*& slot, const char16_t* text) {
    char16_t* copy = zvshrPoolStrDup(record->heap, text, 0);
    if (slot) zvshrPoolFree(record->heap, slot);
    slot = copy;
}

// The one table the select reads, or empty when it reads none or several.
std::u16string onlyTable(const ZVDbiDescription* d) {
    std::u16string only;
    for (const ZVDbiColumnInfo& c : d->columns) {
        if (c.table.empty()) continue;
        if (only.empty()) only = c.table;
        else if (_wcsicmp(only.c_str(), c.table.c_str()) != 0) return {};
    }
    return only;
}

// Checks the select against the database; answers 1 with the update table it reads
// (empty when not exactly one), or -1 after the error was shown.
int16_t checkSelect(TFReportRecord* record, const char16_t* text, std::u16string& updateTable) {
    const TFTableBlock* table = record->table;
    TFRecordTransaction check(record);
    if (!check.transaction) return -1;
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(check.transaction, &s) != 0 || !s) {
        tfReportSelectError(record, check.transaction->errorCode, check.transaction->errorText, text);
        return -1;
    }
    int16_t answer = 1;
    const std::vector<uint16_t> read = tfColumnsReadBySelect(table);
    if (zvshrDbiPrepare(s, text, 0) != 0 || tfBindTableResults(s, table, read) != 0) {
        tfReportSelectError(record, s->errorCode, s->errorText, text);
        answer = -1;
    }
    if (answer == 1 && !tfTableResultsFit(s, table, read)) {
        tfReportSelectError(record, -1, nullptr, text, kMsgColumnsDiffer);
        answer = -1;
    }
    ZVDbiDescription* description = nullptr;
    if (answer == 1) {
        if (zvshrDbiDescribeSelect(s, text, &description, 0) != 0 || !description) {
            tfReportSelectError(record, s->errorCode, s->errorText, text);
            answer = -1;
        } else {
            updateTable = onlyTable(description);
        }
    }
    zvshrDbiFreeDescription(description);
    zvshrDbiFreeStatement(s);
    return answer;
}

bool isStructured(const std::u16string& text) { return _wcsnicmp(text.c_str(), u"ZVSELECT", 8) == 0; }

// A structured select as the SQL it stands for on the host's transaction; false when
// it cannot be converted. Any other text, or no transaction, leaves the text as it is.
bool structuredAsSql(TFReportRecord* record, std::u16string& text) {
    ZVDbiTransaction* t = tfRetrievalOf(record)->transaction;
    if (!isStructured(text) || t == nullptr) return true;
    std::u16string sql;
    if (zvshrSqlFromStructuredSelect(record->heap, t, text.c_str(), sql) != 0) return false;
    text = std::move(sql);
    return true;
}

}  // namespace

int32_t tfGetSqlSelect(TFReportRecord* record, char16_t** text) {
    *text = nullptr;
    TFReportRecord* owner = tfRowsOwner(record);
    const TFTableBlock* table = owner->table;
    if (!table || table->sourceKind != TF_SOURCE_SELECT) return -1;
    std::u16string select = tfTableSourceWithNames(*table);
    // With query criteria the select is the one the next retrieve runs.
    ZVDbiTransaction* t = tfRetrievalOf(owner)->transaction;
    std::u16string withCriteria;
    if (t != nullptr && tfQueryModeOf(owner) != nullptr) {
        if (tfApplyQueryCriteria(owner, t, select, withCriteria) != 0) return -1;
        select = std::move(withCriteria);
    }
    if (!structuredAsSql(owner, select)) return -1;
    *text = zvshrPoolStrDup(record->heap, select.c_str(), 0);
    return 0;
}

bool tfDescribeStructuredSelect(TFReportRecord* record, const char16_t* attribute, TFTextBuffer* answer) {
    const TFTableBlock* table = record->table;
    if (!table || table->sourceKind != TF_SOURCE_SELECT || !attribute) return false;
    if (_wcsicmp(attribute, u"select") != 0 && _wcsicmp(attribute, u"sqlselect") != 0) return false;
    std::u16string select = tfTableSourceWithNames(*table);
    if (!isStructured(select) || tfRetrievalOf(record)->transaction == nullptr) return false;
    tfDescribeAppendText(answer, structuredAsSql(record, select) ? select.c_str() : u"!");
    return true;
}

int16_t tfSetSqlSelect(TFReportRecord* record, const char16_t* text) {
    TFTableBlock* table = record->table;
    if (!table || table->sourceKind != TF_SOURCE_SELECT || table->argumentRefCount != 0 || !text) return -1;
    // Only a query is ever handed to the database, and only a query is kept: any other
    // statement would run at the next retrieve.
    if (!zvshrSqlIsQuery(text)) return -1;
    if (!tfScanArgumentRefs(text, false).names.empty()) return -1;
    if (!table->updateTable) {
        replaceText(record, table->sourceText, text);
        return 1;
    }
    std::u16string updateTable;
    if (checkSelect(record, text, updateTable) != 1) return -1;
    if (updateTable.empty()) {
        zvshrPoolFree(record->heap, table->updateTable);
        table->updateTable = nullptr;
    } else if (_wcsicmp(updateTable.c_str(), table->updateTable) != 0) {
        replaceText(record, table->updateTable, updateTable.c_str());
    }
    replaceText(record, table->sourceText, text);
    return 1;
}
