/*
 * The designer's record of the enumerated report's table (tf_info_report.h): the
 * settings as the table keeps them, and the blocks made for the caller from them: the
 * sort keys, the retrieval arguments, the statement with the argument names in place
 * of its markers, the stored rows as a "data(" text and the update procedures.
 */
#include "tf_info.h"
#include "tf_info_report.h"

#include "api/designer_blocks.h"
#include "api/slot_call.h"
#include "expr/attr_value.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "model/argument_refs.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/rows_text.h"

#include <cstring>
#include <string>

namespace {

const char16_t* textOf(const TFAttrValue* value) { return value ? tfAttrText(value) : nullptr; }

const TFArgumentBlock* argumentBlock(TFInfoState* state, const TFTableBlock* table) {
    const std::vector<uint8_t> bytes = tfTableArgumentBlock(*table);
    if (bytes.empty()) return nullptr;
    void* block = tfInfoAllocate(state, bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return static_cast<const TFArgumentBlock*>(block);
}

// A number in the "[general]" display format.
std::u16string generalNumber(uint8_t type, const void* item) {
    char16_t format[64];
    if (zvshrFormatCompileNumber(format, u"[general]", 64) != 0) return u"";
    char16_t text[128] = {};
    switch (type) {
    case TF_COL_NUMBER: zvshrFormatNumber(text, 127, format, *static_cast<const double*>(item), 0, nullptr); break;
    case TF_COL_LONG: zvshrFormatNumber(text, 127, format, *static_cast<const int32_t*>(item), 0, nullptr); break;
    case TF_COL_ULONG: zvshrFormatNumber(text, 127, format, *static_cast<const uint32_t*>(item), 0, nullptr); break;
    case TF_COL_REAL: zvshrFormatValue32(text, 127, format, *static_cast<const float*>(item), 0, nullptr); break;
    default: break;
    }
    return text;
}

void appendItem(std::u16string& out, uint8_t type, const void* item) {
    switch (type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP: tfAppendDataQuoted(out, static_cast<const char16_t*>(item)); break;
    case TF_COL_NUMBER:
    case TF_COL_LONG:
    case TF_COL_ULONG:
    case TF_COL_REAL: out += generalNumber(type, item); break;
    case TF_COL_DATE:
    case TF_COL_DATETIME:
    case TF_COL_TIME: out += tfDataDateTimeText(type, *static_cast<const TFDateTime*>(item)); break;
    case TF_COL_DECIMAL: {
        char16_t text[80] = {};
        zvshrDecimalToText(text, 80, static_cast<const TFDecimal*>(item));
        out += text;
        break;
    }
    default: break;
    }
}

// The rows given with the definition as a "data(" text, every stored column's value
// followed by ", " and a missing one as "null "; null without stored rows.
const char16_t* storedData(TFInfoState* state, const TFTableBlock* table) {
    if (table->definitionRowCount == 0 || !table->definitionRows) return nullptr;
    std::u16string out = u"data(";
    for (uint32_t r = 0; r < table->definitionRowCount; ++r) {
        void** items = table->definitionRows[r].items;
        for (uint16_t n = 1; n < table->descriptorCount; ++n) {
            const TFTableColumn& column = table->columns[n];
            if (column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2 || column.computeText ||
                (column.flags & TF_COLF_DELETED))
                continue;
            const void* item = items ? items[n] : nullptr;
            if (!item) {
                out += u"null ";
                continue;
            }
            appendItem(out, column.type, item);
            out += u", ";
        }
    }
    out += u") ";
    return tfInfoCopyText(state, out);
}

TFWebServiceInfo serviceOf(const TFWebServiceSource* source) {
    TFWebServiceInfo info{};
    if (!source) return info;
    info.assembly = source->assembly;
    info.nameSpace = source->nameSpace;
    info.className = source->className;
    info.method = source->method;
    info.methodDefinition = source->methodDefinition;
    info.structureName = source->structureName;
    info.inputParms = source->inputParms;
    info.wsdl = source->wsdl;
    info.resultSetParm = source->resultSetParm;
    return info;
}

// A stored-procedure or web-service method with its parameters; null for a method
// of generated SQL or none.
const TFProcedureInfo* procedureOf(TFInfoState* state, const TFUpdateMethod* method) {
    if (!method || (method->type != TF_METHOD_SP && method->type != TF_METHOD_WS)) return nullptr;
    const uint16_t count = method->args ? method->argCount : 0;
    auto* block = static_cast<uint8_t*>(
        tfInfoAllocate(state, sizeof(TFProcedureInfo) + count * sizeof(TFProcedureParamInfo)));
    auto* procedure = reinterpret_cast<TFProcedureInfo*>(block);
    procedure->kind = int16_t(method->type);
    if (method->type == TF_METHOD_SP) {
        procedure->text = method->text;
    } else if (method->webService) {
        auto* service = static_cast<TFWebServiceInfo*>(tfInfoAllocate(state, sizeof(TFWebServiceInfo)));
        *service = serviceOf(method->webService);
        procedure->service = service;
    }
    procedure->paramCount = int16_t(count);
    for (uint16_t i = 0; i < count; ++i) {
        const TFMethodArg& arg = method->args[i];
        auto* param = reinterpret_cast<TFProcedureParamInfo*>(block + sizeof(TFProcedureInfo) +
                                                              i * sizeof(TFProcedureParamInfo));
        param->columnName = arg.columnName;
        param->name = arg.name;
        param->expression = textOf(arg.expr);
        param->column = int16_t(arg.column);
        param->mode = arg.mode;
        param->original = arg.version == TF_MARG_ORIGINAL ? 1 : 0;
    }
    return procedure;
}

// The crosstabdata texts, ended by a null.
const char16_t* const* crosstabDataOf(TFInfoState* state, const TFTableBlock* table) {
    if (table->crosstabDataCount == 0 || !table->crosstabData) return nullptr;
    auto* list = static_cast<const char16_t**>(
        tfInfoAllocate(state, (table->crosstabDataCount + 1) * sizeof(const char16_t*)));
    for (uint16_t i = 0; i < table->crosstabDataCount; ++i) list[i] = table->crosstabData[i];
    return list;
}

enum { kDeleteMethod = 0, kInsertMethod = 1, kUpdateMethod = 2 };

}  // namespace

TF_EXPORT int32_t tfInfoTable(TFInfoState* state, TFTableInfo* info) {
    if (!info) return 0;
    std::memset(static_cast<void*>(info), 0, sizeof *info);
    if (!state || !tfSlotReport(state->record) || !state->record->table || !state->allocations) return 0;
    state->nextColumn = 0;
    const TFTableBlock* table = state->record->table;
    return tfExportBoundary(state->record, int32_t(0), [&] {
        info->sortKeys = tfInfoSortKeyBlock(state, table->sortText);
        info->arguments = argumentBlock(state, table);
        info->updateTable = table->updateTable;
        info->filter = table->filterText;
        if (table->sourceKind != TF_SOURCE_NONE && table->sourceKind != TF_SOURCE_WEBSERVICE)
            if (table->sourceText) info->statement = tfInfoCopyText(state, tfTableSourceWithNames(*table));
        info->language = table->language;
        info->data = storedData(state, table);
        info->columnCount = int16_t(table->descriptorCount > 0 ? table->descriptorCount - 1 : 0);
        const uint8_t kind = table->sourceKind;
        info->sourceKind = int16_t(kind >= TF_SOURCE_SELECT && kind <= TF_SOURCE_WEBSERVICE ? kind : uint8_t(TF_SOURCE_NONE));
        info->updateWhere = int16_t(table->updateWhere);
        info->updateKeyInPlace = (table->tableFlags & TF_TABLE_UPDATE_KEY_IN_PLACE) ? 1 : 0;
        info->updateKeys = table->updateTable && table->keyCount > 0 && table->keyColumns ? 1 : 0;
        info->retrieveAsNeeded = (table->tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) ? 1 : 0;
        info->memoryStorage = table->dataStorage == 0 ? 1 : 0;
        info->crosstabData = crosstabDataOf(state, table);
        info->insertProcedure = procedureOf(state, table->methods[kInsertMethod]);
        info->deleteProcedure = procedureOf(state, table->methods[kDeleteMethod]);
        info->updateProcedure = procedureOf(state, table->methods[kUpdateMethod]);
        if (kind == TF_SOURCE_WEBSERVICE) info->webService = serviceOf(table->webService);
        return int32_t(1);
    });
}
