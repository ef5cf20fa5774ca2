/*
 * Computed columns become computed fields (see computed_columns.h). The entries that
 * leave the table take their numbers with them: every column after them moves down,
 * and every holder of a column number learns the new one, that is the column objects,
 * the column references of every compiled expression of the report, the group and
 * sort keys, the key list, the update arguments, the rows given with the definition
 * and the expression context.
 */
#include "objects/computed_columns.h"

#include <unordered_set>
#include <vector>

#include "expr/attr_value.h"
#include "expr/expr_walk.h"
#include "host/shr/hash.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/compute_object.h"
#include "objects/edit_style.h"

namespace {

// Plans new numbers for the table's columns, tests that nothing names a column about to go, and
// then rewrites the report. The plan is one vector from old number to new, with 0 for a dropped
// column, shared by the tests, the conversion of column objects and the compaction of the table.
// Column references are gathered once, tested, and later patched through the same pointers. The
// tests come before the first write, so an early return leaves the report as it was. Column
// objects are converted while the table still has its old order, because they find their
// expression by the old number.
constexpr uint16_t kMaxNumber = 32000;

// The column references of the compiled values of the report, each once (values may
// be shared between holders).
class ColumnRefs {
public:
    // The visited set does more than save time. A shared reference listed twice would be
    // renumbered twice: with column 3 dropped, a reference to 5 would become 4 and then 3. A null
    // node is skipped, so callers can pass optional values unchecked.
    void Add(const TFExprNode* node) {
        if (!node || !visited_.insert(node).second) return;
        if (tfExprFamily(node->opcode) == TF_FAMILY_COLUMN) {
            // The walk takes const nodes, but tfComputedColumnsToFields later writes the new
            // number through this pointer.
            refs_.push_back(const_cast<TFExprColumnRef*>(static_cast<const TFExprColumnRef*>(node)));
            return;
        }
        int family = tfExprFamily(node->opcode);
        if (family == TF_FAMILY_AGGREGATE || family == TF_FAMILY_RANKED) {
            // The distinct expressions hang off the node in a list of their own, so they are added
            // here besides the children below. The cast relies on ranked nodes sharing the layout
            // of TFExprAggregate.
            if (const TFExprDistinct* distinct = static_cast<const TFExprAggregate*>(node)->distinct)
                for (uint16_t i = 0; i < distinct->count; ++i) Add(distinct->items[i].expr);
        }
        tfForEachExprChild(node, [this](const TFExprNode* child) { Add(child); });
    }
    const std::vector<TFExprColumnRef*>& refs() const { return refs_; }

private:
    std::unordered_set<const TFExprNode*> visited_;
    std::vector<TFExprColumnRef*> refs_;
};

void addFont(ColumnRefs& refs, const TFFontRecord* font) {
    if (!font) return;
    for (const TFAttrValue* value : font->values) refs.Add(value);
}

void addLink(ColumnRefs& refs, const TFLinkBlock* link) {
    if (!link) return;
    refs.Add(link->link);
    refs.Add(link->target);
}

void addEditStyle(ColumnRefs& refs, const TFColumnRecord* c) {
    if (!c->editRecord) return;
    // The type of editRecord follows from the style bits, so the style must be tested before the
    // cast. These two records hold a compiled value; the check box and drop-down report records
    // hold plain strings.
    switch (c->editStyle & TF_STYLE_MASK) {
    case TF_STYLE_EDIT: refs.Add(static_cast<const TFEditRecord*>(c->editRecord)->format); break;
    case TF_STYLE_EDITMASK: refs.Add(static_cast<const TFEditMaskRecord*>(c->editRecord)->mask); break;
    default: break;
    }
}

// Every attribute value of an object.
void addObject(TFObjectRecord* object, void* arg) {
    auto& refs = *static_cast<ColumnRefs*>(arg);
    refs.Add(object->visible);
    refs.Add(object->tag);
    refs.Add(object->pointer);
    // A value field added to one of these records has to join its list here. Otherwise its column
    // references escape the test for dropped columns and keep their old numbers.
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* r = reinterpret_cast<const TFTextRecord*>(object);
        addFont(refs, r->font);
        addLink(refs, r->link);
        for (const TFAttrValue* v : {r->background.mode, r->background.color, r->color, r->alignment, r->border, r->x,
                                     r->y, r->height, r->width, r->text, r->valueIsHtml, r->appendedHtml,
                                     r->accessibleName, r->accessibleDescription})
            refs.Add(v);
        break;
    }
    case TF_OBJ_COMPUTE: {
        auto* r = reinterpret_cast<const TFComputeRecord*>(object);
        addFont(refs, r->font);
        addLink(refs, r->link);
        for (const TFAttrValue* v : {r->background.mode, r->background.color, r->color, r->x, r->y, r->height,
                                     r->width, r->format, r->expression, r->alignment, r->border, r->valueIsHtml,
                                     r->appendedHtml, r->accessibleName, r->accessibleDescription})
            refs.Add(v);
        break;
    }
    case TF_OBJ_COLUMN: {
        auto* r = reinterpret_cast<const TFColumnRecord*>(object);
        addFont(refs, r->font);
        addLink(refs, r->link);
        addEditStyle(refs, r);
        for (const TFAttrValue* v : {r->background.mode, r->background.color, r->color, r->x, r->y, r->height,
                                     r->width, r->alignment, r->border, r->format, r->protect, r->valueIsHtml,
                                     r->appendedHtml, r->accessibleName, r->accessibleDescription})
            refs.Add(v);
        break;
    }
    default: break;
    }
}

void addBand(ColumnRefs& refs, const TFBandRecord* band) {
    if (!band) return;
    refs.Add(band->color);
    refs.Add(band->pointer);
}

// The column references of every compiled value of the report and its table.
ColumnRefs reportColumnRefs(TFReportRecord* record, const TFTableBlock* table) {
    ColumnRefs refs;
    tfForEachObject(record, addObject, &refs);
    refs.Add(record->pointer);
    for (const TFBandRecord* b = record->headerBands; b; b = b->next) addBand(refs, b);
    for (const TFBandRecord* b : {record->detailBand, record->summaryBand, record->footerBand, record->backgroundBand,
                                  record->foregroundBand})
        addBand(refs, b);
    for (const TFGroupRecord* g = record->groups; g; g = g->next) {
        addBand(refs, g->header);
        addBand(refs, g->trailer);
        for (uint16_t i = 0; i < g->byCount; ++i) refs.Add(g->by[i].value);
    }
    // Column numbers start at 1 and descriptorCount counts slot 0 as well, so a count of 6 means
    // columns 1 to 5.
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        refs.Add(column.compute);
        refs.Add(column.validation);
        refs.Add(column.validationMsg);
    }
    for (uint16_t k = 0; k < table->sortKeyCount; ++k) refs.Add(table->sortKeys[k].expr);
    for (const TFUpdateMethod* method : table->methods) {
        if (!method) continue;
        for (uint16_t a = 0; a < method->argCount; ++a) refs.Add(method->args[a].expr);
    }
    return refs;
}

// The computed field that takes the column object's place.
TFComputeRecord* fieldOf(TFParseContext* ctx, const TFColumnRecord* c, const TFTableColumn& column) {
    // The field takes over the column object's value pointers without copying what they point to.
    // That works because convert frees the old record afterwards and leaves these values alone.
    auto* f = static_cast<TFComputeRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFComputeRecord), ctx->recordGroup));
    // Copying the whole header brings the name, the band and the links to both neighbours along,
    // so replace has to fix just the neighbours' side.
    f->header = c->header;
    f->header.kind = TF_OBJ_COMPUTE;
    f->font = c->font;
    f->background = c->background;
    f->color = c->color;
    f->x = c->x;
    f->y = c->y;
    f->height = c->height;
    f->width = c->width;
    f->expression = column.compute;
    // The format now displays the result of the expression, so it takes that result's type. An
    // expression still to be compiled has no known type yet, and the format keeps the one it had.
    f->format = c->format;
    if (f->format && f->expression && !tfAttrIsCompileLater(f->expression))
        f->format->formatKind = tfResultColumnType(tfAttrKind(f->expression));
    f->alignment = c->alignment;
    f->border = c->border;
    f->link = c->link;
    f->valueIsHtml = c->valueIsHtml;
    f->appendedHtml = c->appendedHtml;
    f->accessibleName = c->accessibleName;
    f->accessibleDescription = c->accessibleDescription;
    f->accessibleRole = c->accessibleRole;
    f->crosstabRepeat = (c->flags2 & TF_COLOBJ_CROSSTAB_REPEAT) ? 1 : 0;
    return f;
}

void replace(TFObjectRecord* old, TFObjectRecord* now) {
    // Expects the new object to carry the old one's links already. At either end of the list there
    // is no neighbour, and the band's first or last pointer is moved instead.
    TFBandRecord* band = old->band;
    if (old->previous)
        old->previous->next = now;
    else
        band->firstObject = now;
    if (old->next)
        old->next->previous = now;
    else
        band->lastObject = now;
}

struct Pass {
    TFParseContext* ctx;
    TFTableBlock* table;
    const std::vector<uint16_t>* renumbered;   // old column number -> new, 0 for a dropped one
};

// A column object of a dropped column becomes a computed field; any other learns its
// column's new number.
void convert(TFObjectRecord* object, void* arg) {
    auto* pass = static_cast<Pass*>(arg);
    if (object->kind != TF_OBJ_COLUMN) return;
    auto* c = reinterpret_cast<TFColumnRecord*>(object);
    // The number is still the old one here, and so is the order of table->columns. This is why the
    // conversion must run before compactTable. A number beyond the table is left alone.
    if (c->columnId >= pass->renumbered->size()) return;
    if (uint16_t now = (*pass->renumbered)[c->columnId]) {
        c->columnId = now;
        return;
    }
    TFComputeRecord* field = fieldOf(pass->ctx, c, pass->table->columns[c->columnId]);
    replace(object, &field->header);
    // The name table must stop pointing at the old record before that record is freed. The name
    // string itself lives on, since the field's header holds the same pointer.
    if (pass->ctx->record->objectNames && object->name) {
        zvshrHashRemove(pass->ctx->record->objectNames, object->name, object);
        zvshrHashInsert(pass->ctx->record->objectNames, field->header.name, &field->header);
    }
    // What the field did not take over goes now. The object being visited is freed inside the
    // callback, so the walk must not read it after this call.
    zvshrPoolFree(pass->ctx->heap, c->editRecord);
    zvshrPoolFree(pass->ctx->heap, c->ink);
    zvshrPoolFree(pass->ctx->heap, c->editName);
    zvshrPoolFree(pass->ctx->heap, c);
}

void number(TFObjectRecord* object, void* arg) {
    auto* n = static_cast<uint32_t*>(arg);
    if (object->kind != TF_OBJ_COMPUTE) return;
    // Fields are numbered from 1 in the order of the walk, so a newly made field shifts the
    // numbers of those after it. From the 32001st on, a field gets 0.
    ++*n;
    reinterpret_cast<TFComputeRecord*>(object)->number = *n <= kMaxNumber ? uint16_t(*n) : 0;
}

// Moves the kept entries of the table and of the definition rows down over the
// dropped ones and renumbers the lists that name columns.
void compactTable(TFTableBlock* table, const std::vector<uint16_t>& renumbered, uint16_t kept) {
    // Moving in place is possible because a new number is at most the old one and the loop
    // ascends, so no entry is overwritten before it has been read. With column 3 of 5 dropped,
    // entry 4 goes to 3 and 5 to 4, and the count falls from 6 to 5.
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        uint16_t now = renumbered[c];
        if (!now) continue;
        table->columns[now] = table->columns[c];
        table->columns[now].number = now;
        for (uint32_t r = 0; r < table->definitionRowCount; ++r)
            table->definitionRows[r].items[now] = table->definitionRows[r].items[c];
    }
    // The key columns were tested before, so none of them turns into 0 here.
    for (uint16_t k = 0; k < table->keyCount; ++k) table->keyColumns[k] = renumbered[table->keyColumns[k]];
    for (TFUpdateMethod* method : table->methods) {
        if (!method) continue;
        // An argument that names a dropped column gets 0, and one beyond the table keeps its
        // number.
        for (uint16_t a = 0; a < method->argCount; ++a)
            if (method->args[a].column < renumbered.size()) method->args[a].column = renumbered[method->args[a].column];
    }
    table->descriptorCount = kept;
    table->descriptorCountCopy = kept;
}

} // namespace

void tfComputedColumnsToFields(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    TFTableBlock* table = record->table;
    if (!table || !table->computedCount) return;
    // Marks the columns that some column object shows. A computed column without such an object
    // has no place to become a field.
    std::vector<bool> shown(table->descriptorCount, false);
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            auto* marks = static_cast<std::vector<bool>*>(arg);
            if (object->kind != TF_OBJ_COLUMN) return;
            uint16_t id = reinterpret_cast<TFColumnRecord*>(object)->columnId;
            if (id < marks->size()) (*marks)[id] = true;
        },
        &shown);
    std::vector<uint16_t> renumbered(table->descriptorCount, 0);
    // Numbering starts at 1, as 0 is the mark of a dropped column. If column 3 of 5 is computed
    // and shown, the plan reads 0, 1, 2, 0, 3, 4, with kept at 5 and dropped at 1.
    uint16_t kept = 1;
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (!(shown[c] && table->columns[c].computeText)) renumbered[c] = kept++;
    uint16_t dropped = uint16_t(table->descriptorCount - kept);
    if (!dropped) return;
    ColumnRefs refs = reportColumnRefs(record, table);
    // A value, group key or key column that names a dropped column by its number keeps
    // the column in the table.
    auto keeps = [&](uint16_t column) { return column < renumbered.size() && renumbered[column]; };
    // One reference to a dropped column stops the whole change, including the columns nobody
    // refers to. The expressions of the dropped columns are tested too, since they live on in the
    // fields.
    for (const TFExprColumnRef* ref : refs.refs())
        if (!keeps(ref->column)) return;
    // A group key with column 0 does not name a column by number. Its value was covered by the
    // references above.
    for (const TFGroupRecord* g = record->groups; g; g = g->next)
        for (uint16_t i = 0; i < g->byCount; ++i)
            if (g->by[i].column && !keeps(g->by[i].column)) return;
    for (uint16_t k = 0; k < table->keyCount; ++k)
        if (!keeps(table->keyColumns[k])) return;
    // From here on the report is being changed, so nothing below may return early.
    Pass pass{ctx, table, &renumbered};
    tfForEachObject(record, convert, &pass);
    for (TFExprColumnRef* ref : refs.refs()) ref->column = renumbered[ref->column];
    for (TFGroupRecord* g = record->groups; g; g = g->next)
        for (uint16_t i = 0; i < g->byCount; ++i)
            if (g->by[i].column) g->by[i].column = renumbered[g->by[i].column];
    compactTable(table, renumbered, kept);
    table->computedCount = uint16_t(table->computedCount - dropped);
    uint32_t counter = 0;
    tfForEachObject(record, number, &counter);
    // Built last, from the finished table and the renumbered fields. The parse context keeps its
    // own pointer to the expression context and has to take the new one.
    tfBuildExprContext(record);
    ctx->exprContext = record->exprContext;
}
