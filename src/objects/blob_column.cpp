/*
 * The blob column's presenting objects (see blob_column.h).
 */
#include "objects/blob_column.h"

#include "host/shr/heap.h"
#include "model/describe_append.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"

namespace {

// 0 can stand for "no column" because table columns are numbered from 1. The kind is checked
// first, since the two records are laid out as different types.
uint16_t columnIdOf(const TFObjectRecord* object) {
    if (object->kind == TF_OBJ_TABLEBLOB) return reinterpret_cast<const TFTableBlobRecord*>(object)->columnId;
    if (object->kind == TF_OBJ_INKPIC) return reinterpret_cast<const TFInkPicRecord*>(object)->columnId;
    return 0;
}

} // namespace

// The column's type and its presenter's kind must both fit; a blob column without a presenter
// gives 0.
uint16_t tfBlobPresenterKind(const TFTableColumn& column) {
    if ((column.type != TF_COL_BLOB && column.type != TF_COL_BLOB2) || !column.presenter) return 0;
    const uint16_t kind = column.presenter->kind;
    return kind == TF_OBJ_TABLEBLOB || kind == TF_OBJ_INKPIC ? kind : 0;
}

TFTableColumn* tfBlobColumnOf(TFReportRecord* record, uint16_t id) {
    TFTableBlock* table = record->table;
    // Entry 0 is never handed out and descriptorCount includes it: with a count of 4, the ids 1 to
    // 3 are accepted.
    if (!table || id < 1 || id >= table->descriptorCount) return nullptr;
    TFTableColumn& column = table->columns[id];
    if (column.type != TF_COL_BLOB && column.type != TF_COL_BLOB2) return nullptr;
    return &column;
}

int tfLinkBlobPresenter(TFParseContext* ctx, void* record, TFObjectRecord* header, uint16_t columnId,
                        bool complete, std::initializer_list<void*> owned, TFObjectRecord** out) {
    // A missing attribute and a wrong column take the same path: a null column makes the status 1,
    // which has the object given up.
    TFTableColumn* column = complete ? tfBlobColumnOf(ctx->record, columnId) : nullptr;
    if (tfEndObjectCompile(ctx, record, header, column ? 0 : 1, owned, out)) return 1;
    // Set after the object is linked, so a failed compile never leaves a column pointing at a
    // freed record.
    column->presenter = header;
    return 0;
}

// The id is checked against the table again, as the object may name no column or the report may
// have no table.
void tfBlobPresenterRemoved(TFReportRecord* record, TFObjectRecord* object) {
    const uint16_t id = columnIdOf(object);
    TFTableBlock* table = record->table;
    if (!id || !table || id >= table->descriptorCount) return;
    // A column that another object presents by now keeps it.
    if (table->columns[id].presenter == object) table->columns[id].presenter = nullptr;
}

int tfModifyStoredString(TFModifyContext& ctx, char16_t** slot) {
    // The new string is read before the old one is freed, so a failed Modify keeps the stored
    // text.
    char16_t* text = tfParseStringInModify(&ctx);
    if (!text) return 1;
    zvshrPoolFree(ctx.heap, *slot);
    *slot = text;
    return 0;
}

void tfWriteStoredString(TFTextBuffer* out, const char16_t* name, const char16_t* text) {
    tfTextAppend(out, name);
    tfTextAppend(out, u"=\"");
    tfAppendEscaped(out, text ? text : u"");
    tfTextAppend(out, u"\" ");
}

void tfDescribeStoredString(TFTextBuffer* answer, const char16_t* text) {
    // The escaped copy is temporary: it is made from the answer's own heap and has to be freed to
    // that same heap.
    char16_t* escaped = tfEscapeSyntaxString(answer->heap, answer->group, text);
    tfDescribeAppendText(answer, escaped);
    zvshrPoolFree(answer->heap, escaped);
}
