/*
 * The Describe and Modify item loops and their clause handlers (see
 * request_items.h). Objects are reached through object_lookup.h and answered by
 * their class object, which is made for the call and destroyed again; a column
 * without a column object is answered by a temporary column object over it.
 */
#include "definition/request_items.h"

#include <string>

#include "base/format_message.h"
#include "base/operator_token.h"
#include "definition/removed_object_values.h"
#include "definition/request_engine.h"
#include "definition/table_reader.h"
#include "definition/table_replace.h"
#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/lexer.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/describe_append.h"
#include "model/dependency_lists.h"
#include "model/graph_record.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/bitmap_object.h"
#include "objects/button_object.h"
#include "objects/column_keywords.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/gob.h"
#include "objects/graph_object.h"
#include "objects/groupbox_object.h"
#include "objects/inkpic_object.h"
#include "objects/line_object.h"
#include "objects/object_extent.h"
#include "objects/nested_report_object.h"
#include "objects/object_lookup.h"
#include "objects/shape_objects.h"
#include "objects/tableblob_object.h"
#include "objects/text_object.h"
#include "rows/data_buffer.h"
#include "rows/row_rebuild.h"
#include "rows/table_rows.h"

namespace {

constexpr size_t kDescribeWordLimit = 645;
constexpr size_t kModifyWordLimit = 511;
constexpr size_t kColumnAttributeLimit = 389;
constexpr uint16_t kLabelStyle = 2;
constexpr int16_t kMsgIncorrectSyntax = 93;

std::u16string lowered(const char16_t* text) {
    std::u16string s(text);
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return s;
}

// The next word, lower-cased, when it is at most `limit` characters; false without
// one (nothing consumed) or for a longer one.
bool readWord(ZVLexer* lexer, ZVHeap* heap, size_t limit, std::u16string* word, bool* present) {
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_WORD);
    *present = token != nullptr;
    if (!token) return false;
    *word = lowered(token->text);
    zvshrRefStringRelease(heap, token);
    // The numbered crosstab data lines are named "crosstabdata(n)".
    if (word->ends_with(u"crosstabdata") && zvshrLexRemaining(lexer)[0] == u'(') {
        const std::u16string_view rest = zvshrLexRemaining(lexer);
        const size_t close = rest.find(u')');
        if (close != std::u16string_view::npos && close > 1 && close <= 6 &&
            rest.substr(1, close - 1).find_first_not_of(u"0123456789") == std::u16string_view::npos) {
            zvshrLexAccept(lexer, ZV_TOKEN_OPEN);
            zvshrLexAccept(lexer, ZV_TOKEN_INTEGER);
            zvshrLexAccept(lexer, ZV_TOKEN_CLOSE);
            *word += rest.substr(0, close + 1);
        }
    }
    return word->size() <= limit;
}

// A temporary column object over table column n, living for one call. Over a column
// that a column object shows, it reads that object's settings (a copy, read only)
// under the table column's own name.
class TemporaryColumn {
public:
    TemporaryColumn(TFReportRecord* record, uint16_t n, const TFObjectRecord* shown = nullptr)
        : gob_(record, &init(record, n, shown)->header) {}
    TFColumnGob& gob() { return gob_; }

private:
    TFColumnRecord* init(TFReportRecord* record, uint16_t n, const TFObjectRecord* shown) {
        if (shown) {
            column_ = *reinterpret_cast<const TFColumnRecord*>(shown);
            column_.header.name = nullptr;
            return &column_;
        }
        column_ = TFColumnRecord{};
        column_.header.kind = TF_OBJ_COLUMN;
        column_.header.band = record->detailBand;
        column_.columnId = n;
        column_.tabSequence = 32766;
        return &column_;
    }
    TFColumnRecord column_{};
    TFColumnGob gob_;
};

// ---- Describe ----

// The object (and its column) or column stays in the context after the call, so that
// the by-path Describe can tell what the path named even when the attribute failed.
int describeObject(TFDescribeContext& ctx, TFObjectRecord* object, const char16_t* attribute) {
    TFGob* gob = tfCreateGob(ctx.record, object);
    if (!gob) return 1;
    ctx.object = object;
    ctx.columnNumber = object->kind == TF_OBJ_COLUMN ? reinterpret_cast<TFColumnRecord*>(object)->columnId : 0;
    int status = gob->Describe(ctx, attribute);
    delete gob;
    return status;
}

int describeColumn(TFDescribeContext& ctx, uint16_t n, const char16_t* attribute,
                   const TFObjectRecord* shown = nullptr) {
    TemporaryColumn column(ctx.record, n, shown);
    ctx.object = nullptr;
    ctx.columnNumber = n;
    return column.gob().Describe(ctx, attribute);
}

// "evaluate" ( "expression" [,] row ): the arguments are read here; the value
// needs the evaluator over the report's rows, which answers through
// tfEvaluateForDescribe.
int describeEvaluate(TFDescribeContext& ctx) {
    ZVLexer* lexer = ctx.lexer;
    ZVHeap* heap = ctx.record->heap;
    if (!zvshrLexAccept(lexer, ZV_TOKEN_OPEN)) return 1;
    ZVRefString* expression = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    if (!expression) return 1;
    std::u16string text(expression->text);
    zvshrRefStringRelease(heap, expression);
    tfAcceptOperatorToken(lexer, heap, u",");
    bool negative = tfAcceptOperatorToken(lexer, heap, u"-");
    ZVRefString* number = zvshrLexNextToken(lexer, ZV_TOKEN_INTEGER);
    if (!number) return 1;
    long row = _wtoi(number->text);
    zvshrRefStringRelease(heap, number);
    if (!zvshrLexAccept(lexer, ZV_TOKEN_CLOSE)) return 1;
    return tfEvaluateForDescribe(ctx, text.c_str(), negative ? -row : row);
}

int describeOne(TFTabulaform& report, TFDescribeContext& ctx) {
    std::u16string word;
    bool present = false;
    bool ok = readWord(ctx.lexer, ctx.record->heap, kDescribeWordLimit, &word, &present);
    if (!present) {
        int status = 1;
        return tfDescribeColumnByNumber(ctx, &status) ? status : 1;
    }
    if (!ok) return 1;
    size_t dot = word.find(u'.');
    if (dot == std::u16string::npos) return word == u"evaluate" ? describeEvaluate(ctx) : 1;
    std::u16string prefix = word.substr(0, dot);
    const char16_t* rest = word.c_str() + dot + 1;
    if (prefix == u"tabulaform") return report.Describe(ctx, rest);
    if (TFObjectRecord* object = tfFindLayoutObject(ctx.record, prefix.c_str())) return describeObject(ctx, object, rest);
    if (uint16_t n = tfFindColumnByName(ctx.record, prefix.c_str())) return describeColumn(ctx, n, rest);
    return 1;
}

// ---- Modify ----

void setSyntaxError(TFModifyContext& ctx) {
    if (ctx.errorText[0]) return;
    char16_t* message = tfFormatMessage(ctx.heap, ctx.group, kMsgIncorrectSyntax,
                                        {zvshrLexLine(ctx.lexer), zvshrLexColumn(ctx.lexer)});
    size_t n = 0;
    for (; message && message[n] && n < TF_ERROR_TEXT_LIMIT; ++n) ctx.errorText[n] = message[n];
    ctx.errorText[n] = 0;
    zvshrPoolFree(ctx.heap, message);
}

// An object that was made or changed: kept for the work after the request, and its
// dependencies taken again from its attributes as they are now.
void touch(TFModifyContext& ctx, TFObjectRecord* object) {
    if (!ctx.touchedObjects) ctx.touchedObjects = zvshrListCreate(ctx.heap, ctx.group);
    zvshrListAppend(ctx.touchedObjects, object);
    tfUnregisterObjectDependencies(ctx.record, object);
    tfRegisterObjectDependencies(ctx.record, object);
}

// A label report's copies share their sources' values: they go before a source
// changes and are made again when the Modify ends.
void removeLabelCopies(TFModifyContext& ctx) {
    if (ctx.record->processing != kLabelStyle || !ctx.record->reportObject) return;
    ctx.record->reportObject->RemoveLabelCopies();
    ctx.label = 1;
}

int modifyObject(TFModifyContext& ctx, TFObjectRecord* object, const char16_t* attribute) {
    if (!tfModifyParseEquals(&ctx)) return 1;
    removeLabelCopies(ctx);
    TFGob* gob = tfCreateGob(ctx.record, object);
    if (!gob) return 1;
    int status = gob->Modify(ctx, attribute);
    delete gob;
    if (status != 0) return status;
    touch(ctx, object);
    tfExtendAfterModify(ctx, object, attribute);
    return 0;
}

// Whether the attribute belongs to the table column itself: all that a column
// without a column object takes.
bool isTableColumnAttribute(const char16_t* attribute) {
    switch (tfLookupKeyword(attribute, tfColumnObjectKeywords, tfColumnObjectKeywordCount)) {
    case TF_COLATTR_DBNAME:
    case TF_COLATTR_IDENTITY:
    case TF_COLATTR_INITIAL:
    case TF_COLATTR_KEY:
    case TF_COLATTR_UPDATE:
    case TF_COLATTR_UPDATEWHERECLAUSE:
    case TF_COLATTR_VALIDATION:
    case TF_COLATTR_VALIDATIONMSG:
    case TF_COLATTR_VALUES:
    case TF_COLATTR_CRITERIA_DIALOG: return true;
    default: return false;
    }
}

int modifyColumn(TFModifyContext& ctx, uint16_t n, const char16_t* attribute) {
    if (!tfModifyParseEquals(&ctx)) return 1;
    if (TFObjectRecord* object = tfColumnObjectOf(ctx.record, n)) {
        TFGob* gob = tfCreateGob(ctx.record, object);
        int status = gob ? gob->Modify(ctx, attribute) : 1;
        delete gob;
        if (status != 0) return status;
        touch(ctx, object);
        tfExtendAfterModify(ctx, object, attribute);
        return 0;
    }
    // Without a column object there is nothing that would keep a layout attribute.
    if (!isTableColumnAttribute(attribute)) return 1;
    TemporaryColumn column(ctx.record, n);
    return column.gob().Modify(ctx, attribute);
}

// Frees what a destroyed column holds and marks its entry destroyed; its number
// stays taken until a new table column reuses the slot.
void destroyColumn(TFModifyContext& ctx, uint16_t n) {
    TFReportRecord* record = ctx.record;
    TFTableBlock* table = record->table;
    TFTableColumn& column = table->columns[n];
    if (TFExprContext* expr = record->exprContext; expr && column.name && expr->columnNames) {
        if (TFExprColumn* entry = tfExprContextFindColumn(expr, column.name))
            zvshrHashRemove(expr->columnNames, entry->name, entry);
    }
    // Every column object of the column goes: none may show a column that is gone.
    // The label copies share their sources' values and go first.
    removeLabelCopies(ctx);
    while (TFObjectRecord* object = tfColumnObjectOf(record, n)) {
        tfRemoveLayoutObject(record, object);
        tfFreeRemovedObjectValues(record, object);
        ctx.objectsDestroyed = 1;
    }
    for (uint32_t row = 0; row < table->definitionRowCount; ++row) {
        void*& item = table->definitionRows[row].items[n];
        zvshrPoolFree(ctx.heap, item);
        item = nullptr;
    }
    // The column's items and their originals go from every row of the three buffers.
    for (int kind = 0; kind < 3; ++kind) {
        TFDataBuffer* b = tfBufferByKind(table, kind);
        for (uint32_t row = 0; b && row < b->rowCount(); ++row) {
            b->FreeItem(row, n);
            b->DropOriginal(row, n);
        }
    }
    tfFreeTableColumnTexts(ctx.heap, column);
    uint32_t number = column.number;
    column = TFTableColumn{};
    column.number = number;
    column.flags = TF_COLF_DELETED;
    ++table->deletedCount;
    ctx.columnSheet = 1;
}

// "destroy column NAME", "destroy column #n" or "destroy NAME".
int destroyTarget(TFModifyContext& ctx) {
    TFReportRecord* record = ctx.record;
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    std::u16string name = lowered(word->text);
    zvshrRefStringRelease(ctx.heap, word);
    if (name == u"column") {
        uint16_t n = 0;
        if (ZVRefString* number = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_COLUMN_NUMBER)) {
            long value = _wtoi(number->text);
            zvshrRefStringRelease(ctx.heap, number);
            const TFTableColumn* column = tfTableColumnOf(record, value);
            if (!column || (column->flags & TF_COLF_DELETED)) return 1;
            n = uint16_t(value);
        } else {
            ZVRefString* columnName = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
            if (!columnName) return 1;
            n = tfFindColumnByName(record, columnName->text);
            zvshrRefStringRelease(ctx.heap, columnName);
            // An unknown column fails like an unknown object, so that a script learns
            // that nothing was destroyed.
            if (!n) return 1;
        }
        if (tfIsCrosstabStyle(record->processing)) return 0;
        destroyColumn(ctx, n);
        return 0;
    }
    TFObjectRecord* object = tfFindLayoutObject(record, name.c_str());
    if (!object) return 1;
    removeLabelCopies(ctx);
    tfRemoveLayoutObject(record, object);
    tfFreeRemovedObjectValues(record, object);
    ctx.objectsDestroyed = 1;
    ctx.relayout = 1;
    return 0;
}

// "create tablecolumn(ATTRIBUTES)" after its "(": a new table column in the first
// destroyed slot, or after the last column. Every row is rebuilt for it; its items
// start null. 1 when the text is no column or a column of that name exists.
int addTableColumn(TFModifyContext& ctx, TFParseContext& parse) {
    TFReportRecord* record = ctx.record;
    TFTableBlock* table = record->table;
    TFTableColumn column{};
    if (!table || !tfParseTableColumn(&parse, column) || !column.name || column.type == 0) {
        tfFreeTableColumnTexts(ctx.heap, column);
        return 1;
    }
    if (!record->exprContext) tfBuildExprContext(record);
    if (tfExprContextFindColumn(record->exprContext, column.name)) {
        tfFreeTableColumnTexts(ctx.heap, column);
        return 1;
    }
    uint16_t slot = 0;
    for (uint16_t c = 1; c < table->descriptorCount && !slot; ++c)
        if (table->columns[c].flags & TF_COLF_DELETED) slot = c;
    if (slot) {
        --table->deletedCount;
    } else {
        slot = table->descriptorCount;
        table->columns = static_cast<TFTableColumn*>(
            zvshrPoolRealloc(ctx.heap, table->columns, sizeof(TFTableColumn) * (slot + 1u), 0));
        ++table->descriptorCount;
        ++table->descriptorCountCopy;
    }
    column.number = slot;
    table->columns[slot] = column;
    if (column.computeText) ++table->computedCount;
    if (column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2) ++table->blobCount;
    if (column.flags & TF_COLF_KEY) {
        table->keyColumns = static_cast<uint16_t*>(
            zvshrPoolRealloc(ctx.heap, table->keyColumns, sizeof(uint16_t) * (table->keyCount + 1u), 0));
        table->keyColumns[table->keyCount++] = slot;
    }
    tfRebuildRowsForColumns(record, slot);
    tfBuildExprContext(record);
    // The validation rule may name the new column itself.
    parse.exprContext = record->exprContext;
    TFTableColumn& added = table->columns[slot];
    if (added.validationText) added.validation = tfCompileAttrText(&parse, added.validationText, TF_ATTR_ANY);
    if (added.validationMsgText) added.validationMsg = tfCompileAttrText(&parse, added.validationMsgText, TF_ATTR_ANY);
    ctx.columnSheet = 1;
    return 0;
}

// "create KIND(attributes)": the object's reader runs with a parse context over the
// request; the object is in its band once the reader succeeded, so a missing ")"
// fails but leaves it there.
int modifyCreate(TFModifyContext& ctx) {
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    std::u16string kind = lowered(word->text);
    zvshrRefStringRelease(ctx.heap, word);
    if (!zvshrLexAccept(ctx.lexer, ZV_TOKEN_OPEN)) return 1;
    TFReportRecord* record = ctx.record;
    // A crosstab's columns, and the objects that read a column or a row of their own
    // (ink pictures, table blobs, nested reports), come only from its layout of the
    // key groups.
    const bool crosstabOwned = kind == u"column" || kind == u"inkpic" || kind == u"report" || kind == u"tableblob";
    if (crosstabOwned && tfIsCrosstabStyle(record->processing) && !(record->flags & TF_RECORD_CROSSTAB_REBUILDING))
        return 1;
    TFParseContext parse = tfParseContextOf(ctx);
    if (kind == u"tablecolumn") return addTableColumn(ctx, parse);
    TFObjectRecord* object = nullptr;
    int status = 1;
    using Reader = int (*)(TFParseContext*, TFObjectRecord**);
    static const struct {
        const char16_t* kind;
        Reader read;
    } kReaders[] = {
        {u"text", tfCompileTextObject},           {u"compute", tfCompileComputeObject},
        {u"column", tfCompileColumnObject},       {u"rectangle", tfCompileRectObject},
        {u"roundrectangle", tfCompileRoundRectObject}, {u"ellipse", tfCompileEllipseObject},
        {u"oval", tfCompileEllipseObject},        {u"line", tfCompileLineObject},
        {u"groupbox", tfCompileGroupBoxObject},   {u"button", tfCompileButtonObject},
        {u"bitmap", tfCompileBitmapObject},       {u"report", tfCompileReportObject},
        {u"tableblob", tfCompileTableBlobObject}, {u"inkpic", tfCompileInkPicObject},
        {u"graph", tfCompileGraphObject},
    };
    // A crosstab placeholder comes only with its definition; the other kinds (OLE
    // objects) join the table with their readers.
    for (const auto& reader : kReaders)
        if (kind == reader.kind) status = reader.read(&parse, &object);
    if (status != 0 || !object) return 1;
    touch(ctx, object);
    // The new object shows in every row in view; a new nested report has no child in
    // its rows yet.
    if (object->kind != TF_OBJ_REPORT) tfInvalidateObject(record, object, -1, true);
    // A computed field or a graph over a range of rows needs the groups and aggregates
    // again.
    if (object->kind == TF_OBJ_COMPUTE) {
        const TFAttrValue* expression = reinterpret_cast<TFComputeRecord*>(object)->expression;
        if (expression && expression->expr && tfExprHasAggregate(expression->expr)) ctx.regroup = 1;
    }
    if (const TFGraphRecord* graph = tfGraphRecordOf(object); graph && graph->values) {
        for (uint16_t i = 0; i < graph->values->itemCount; ++i) {
            const TFAttrValue* item = graph->values->items[i];
            if (item && item->expr && tfExprHasAggregate(item->expr)) ctx.regroup = 1;
        }
    }
    ctx.relayout = 1;
    ctx.columnSheet = 1;
    if (record->processing == kLabelStyle) ctx.label = 1;
    return zvshrLexAccept(ctx.lexer, ZV_TOKEN_CLOSE) ? 0 : 1;
}

// Collects the names of the named objects, each ended by a zero character, before
// any of them is changed.
void collectName(TFObjectRecord* object, void* arg) {
    if (!object->name) return;
    auto* names = static_cast<std::u16string*>(arg);
    names->append(object->name);
    names->push_back(u'\0');
}

// "*." and the rest of the request: the rest is applied to every named object as a
// request of its own; their failures are ignored. The clause takes the whole rest of
// the request, so the loop ends after it.
void modifyAllObjects(TFTabulaform& report, TFModifyContext& ctx) {
    std::u16string rest(zvshrLexRemaining(ctx.lexer) + 1);
    std::u16string names;
    tfVisitLayoutObjects(ctx.record, collectName, &names);
    for (size_t at = 0; at < names.size();) {
        std::u16string name(names.c_str() + at);
        at += name.size() + 1;
        std::u16string request = name + u"." + rest;
        char16_t* error = tfModifyInternal(&report, request.c_str());
        zvshrPoolFree(ctx.record->heap, error);
    }
}

// 0 done, nonzero failed, -1 the request ended successfully (all-objects clause).
int modifyOne(TFTabulaform& report, TFModifyContext& ctx) {
    std::u16string word;
    bool present = false;
    bool ok = readWord(ctx.lexer, ctx.heap, kModifyWordLimit, &word, &present);
    if (!present) {
        int status = 1;
        if (tfModifyColumnByNumber(ctx, &status)) return status;
        ZVRefString* star = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_OPERATOR);
        if (!star) return 1;
        bool all = wcscmp(star->text, u"*") == 0 && zvshrLexRemaining(ctx.lexer)[0] == u'.';
        zvshrRefStringRelease(ctx.heap, star);
        if (!all) return 1;
        modifyAllObjects(report, ctx);
        return -1;
    }
    if (!ok) return 1;
    size_t dot = word.find(u'.');
    if (dot == std::u16string::npos) {
        if (word == u"create") return modifyCreate(ctx);
        if (word == u"destroy") return destroyTarget(ctx);
        if (word == u"table") return tfModifyReplaceTable(ctx);
        return 1;
    }
    std::u16string prefix = word.substr(0, dot);
    const char16_t* rest = word.c_str() + dot + 1;
    if (prefix == u"tabulaform") return report.Modify(ctx, rest);
    if (TFObjectRecord* object = tfFindLayoutObject(ctx.record, prefix.c_str())) return modifyObject(ctx, object, rest);
    if (uint16_t n = tfFindColumnByName(ctx.record, prefix.c_str())) return modifyColumn(ctx, n, rest);
    return 1;
}

// "#", n, "." and a lower-cased attribute of at most `limit` characters, n naming a
// column of the table: 1 with them; 0 when no column-number token came; -1 when one
// came but the rest is wrong.
int readColumnNumber(ZVLexer* lexer, ZVHeap* heap, TFReportRecord* record, uint16_t* n, std::u16string* attribute,
                     size_t limit) {
    ZVRefString* number = zvshrLexNextToken(lexer, ZV_TOKEN_COLUMN_NUMBER);
    if (!number) return 0;
    long value = number->text[0] && wcslen(number->text) < 6 ? _wtoi(number->text) : 0;
    zvshrRefStringRelease(heap, number);
    if (!zvshrLexAccept(lexer, ZV_TOKEN_COLUMN_DOT)) return -1;
    const TFTableColumn* column = tfTableColumnOf(record, value);
    if (!column || (column->flags & TF_COLF_DELETED)) return -1;
    bool present = false;
    if (!readWord(lexer, heap, limit, attribute, &present)) return -1;
    *n = uint16_t(value);
    return 1;
}

} // namespace

int tfDescribeColumnByNumber(TFDescribeContext& ctx, int* status) {
    uint16_t n = 0;
    std::u16string attribute;
    int found = readColumnNumber(ctx.lexer, ctx.record->heap, ctx.record, &n, &attribute, kDescribeWordLimit);
    if (found == 0) return 0;
    // The settings of the column object answer, as it takes the Modify of the same
    // path; the name stays the table column's.
    *status = found < 0 ? 1 : describeColumn(ctx, n, attribute.c_str(), tfColumnObjectOf(ctx.record, n));
    return 1;
}

int tfModifyColumnByNumber(TFModifyContext& ctx, int* status) {
    uint16_t n = 0;
    std::u16string attribute;
    int found = readColumnNumber(ctx.lexer, ctx.heap, ctx.record, &n, &attribute, kColumnAttributeLimit);
    if (found == 0) return 0;
    *status = found < 0 ? 1 : modifyColumn(ctx, n, attribute.c_str());
    if (*status == 0 && ctx.record->processing == kLabelStyle) ctx.label = 1;
    return 1;
}

TFParseContext tfParseContextOf(const TFModifyContext& ctx) {
    TFParseContext parse{};
    parse.heap = ctx.heap;
    parse.group = ctx.group;
    parse.lexer = ctx.lexer;
    parse.record = ctx.record;
    parse.exprContext = ctx.record->exprContext;
    return parse;
}

int tfDescribeItems(TFTabulaform& report, TFDescribeContext& ctx) {
    while (zvshrLexPeekClass(ctx.lexer) != ZV_TOKEN_END) {
        const uint32_t start = ctx.answer.text ? ctx.answer.length : 0;
        int status = describeOne(report, ctx);
        if (status != 0) {
            tfDescribeAppendText(&ctx.answer, u"!");
            return status;
        }
        tfDescribeSeparateFrom(&ctx.answer, start);
    }
    return 0;
}

int tfModifyItems(TFTabulaform& report, TFModifyContext& ctx) {
    while (zvshrLexPeekClass(ctx.lexer) != ZV_TOKEN_END) {
        int status = modifyOne(report, ctx);
        if (status < 0) return 0;
        if (status != 0) {
            setSyntaxError(ctx);
            return status;
        }
    }
    return 0;
}
