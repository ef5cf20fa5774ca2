/*
 * The crosstab's lists compiled against its source, and their names (see
 * crosstab_lists.h).
 */
#include "crosstab/crosstab_lists.h"

#include "crosstab/crosstab_state.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"

namespace {

// Turns the stored list texts of a crosstab into expression lists in the source report's context,
// then into plain name strings. tfGetCrosstabLists finds the source first, building it if needed,
// compiles the lists through TFCrosstabCompiledLists, and copies the names out before that object
// frees the lists.
constexpr size_t kItemNameLimit = 389;

const char16_t* textOf(const TFAttrValue* list) { return list != nullptr ? list->text : nullptr; }

std::vector<std::u16string> itemNames(const TFAttrValue* list) {
    std::vector<std::u16string> names;
    for (uint16_t i = 0; i < list->itemCount; ++i) {
        // An item without text still adds an empty name, so positions in the result match the
        // list's items. The list itself must not be null.
        const char16_t* text = list->items[i] ? tfAttrText(list->items[i]) : nullptr;
        names.emplace_back(text ? text : u"");
    }
    return names;
}

} // namespace

TFAttrValue* tfCrosstabCompileList(TFReportRecord* source, const char16_t* text) {
    if (text == nullptr || *text == 0 || source->exprContext == nullptr) return nullptr;
    TFExprContext* ctx = source->exprContext;
    const char16_t* before = ctx->text;
    // The compiler gets no text argument, so the text is lent to the shared context for this one
    // call and the previous pointer put back afterwards.
    ctx->text = text;
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* compiled = tfCompileExpr(ctx, TF_ATTR_LIST, false, error);
    ctx->text = before;
    // An empty list is freed here and reported as null, so complete() needs to test only pointers.
    if (compiled != nullptr && compiled->itemCount == 0) {
        tfFreeExpr(source->heap, compiled);
        return nullptr;
    }
    return compiled;
}

TFCrosstabCompiledLists::TFCrosstabCompiledLists(TFReportRecord* source, const char16_t* columns,
                                                 const char16_t* rows, const char16_t* values)
    : source_(source) {
    lists_.columns = tfCrosstabCompileList(source, columns);
    if (!lists_.columns) return;
    lists_.rows = tfCrosstabCompileList(source, rows);
    lists_.values = tfCrosstabCompileList(source, values);
}

TFCrosstabCompiledLists::TFCrosstabCompiledLists(TFReportRecord* source, const TFCrosstabRecord* crosstab)
    : TFCrosstabCompiledLists(source, textOf(crosstab->columns), textOf(crosstab->rows),
                              textOf(crosstab->values)) {}

// The lists go back to the source's heap, so the source must outlive this object.
TFCrosstabCompiledLists::~TFCrosstabCompiledLists() {
    for (TFAttrValue* list : {lists_.columns, lists_.rows, lists_.values})
        if (list != nullptr) tfFreeExpr(source_->heap, list);
}

std::u16string tfCrosstabSourceItemName(const char16_t* name) {
    std::u16string text = name ? name : u"";
    if (text.empty() || text[0] < u'0' || text[0] > u'9') return text;
    // "2024=x" becomes "#2024". Without "=", find gives npos and the minimum keeps 388 characters,
    // 389 with the "#". Names not starting with a digit are never cut.
    return u"#" + text.substr(0, std::min(text.find(u'='), kItemNameLimit - 1));
}

int32_t tfGetCrosstabLists(TFReportRecord* record, TFCrosstabNameLists* out) {
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    if (crosstab == nullptr) return -1;
    TFReportRecord* source = tfCrosstabStateOf(record)->source;
    // The source is read from the state again after a successful build, since the earlier pointer
    // was null.
    if (source == nullptr && record->reportObject != nullptr && record->reportObject->BuildSourceTable() != nullptr)
        source = tfCrosstabStateOf(record)->source;
    if (source == nullptr || source->table == nullptr) return -1;
    const TFCrosstabCompiledLists compiled(source, crosstab);
    if (!compiled.complete()) return -2;
    TFCrosstabNameLists names;
    const TFTableBlock* table = source->table;
    // Starts at 1, so column 0 is not offered as a source.
    for (uint16_t i = 1; i < table->descriptorCount; ++i)
        names.sources.push_back(tfCrosstabSourceItemName(table->columns[i].name));
    names.rows = itemNames(compiled.lists().rows);
    names.columns = itemNames(compiled.lists().columns);
    names.values = itemNames(compiled.lists().values);
    // Written only on success: after -1 or -2 the caller's lists are unchanged. A null out still
    // gets the result code.
    if (out) *out = std::move(names);
    return 1;
}
