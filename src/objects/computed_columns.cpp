/*
 * Computed columns become computed fields (see computed_columns.h).
 */
#include "objects/computed_columns.h"

#include <vector>

#include "definition/band_record.h"
#include "definition/parse_context.h"
#include "definition/report_record.h"
#include "expr/attr_value.h"
#include "objects/common_attrs.h"
#include "objects/compute_object.h"
#include "objects/object_record.h"
#include "rows/table_block.h"
#include "shr/hash.h"

namespace {

constexpr uint16_t kMaxNumber = 32000;

struct Pass {
    TFParseContext* ctx;
    TFTableBlock* table;
    uint16_t firstComputed;
};

// The computed field that takes the column object's place.
TFComputeRecord* fieldOf(TFParseContext* ctx, const TFColumnRecord* c, const TFTableColumn& column) {
    auto* f = static_cast<TFComputeRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFComputeRecord), ctx->recordGroup));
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

void convert(TFObjectRecord* object, void* arg) {
    auto* pass = static_cast<Pass*>(arg);
    if (object->kind != TF_OBJ_COLUMN) return;
    auto* c = reinterpret_cast<TFColumnRecord*>(object);
    if (c->columnId < pass->firstComputed) return;
    TFComputeRecord* field = fieldOf(pass->ctx, c, pass->table->columns[c->columnId]);
    replace(object, &field->header);
    if (pass->ctx->record->objectNames && object->name) {
        zvshrHashRemove(pass->ctx->record->objectNames, object->name, object);
        zvshrHashInsert(pass->ctx->record->objectNames, field->header.name, &field->header);
    }
    zvshrPoolFree(pass->ctx->heap, c->editRecord);
    zvshrPoolFree(pass->ctx->heap, c->ink);
    zvshrPoolFree(pass->ctx->heap, c->editName);
    zvshrPoolFree(pass->ctx->heap, c);
}

void number(TFObjectRecord* object, void* arg) {
    auto* n = static_cast<uint32_t*>(arg);
    if (object->kind != TF_OBJ_COMPUTE) return;
    ++*n;
    reinterpret_cast<TFComputeRecord*>(object)->number = *n <= kMaxNumber ? uint16_t(*n) : 0;
}

} // namespace

void tfComputedColumnsToFields(TFParseContext* ctx) {
    TFTableBlock* table = ctx->record->table;
    if (!table || !table->computedCount) return;
    std::vector<bool> shown(table->descriptorCount, false);
    tfForEachObject(
        ctx->record,
        [](TFObjectRecord* object, void* arg) {
            auto* marks = static_cast<std::vector<bool>*>(arg);
            if (object->kind != TF_OBJ_COLUMN) return;
            uint16_t id = reinterpret_cast<TFColumnRecord*>(object)->columnId;
            if (id < marks->size()) (*marks)[id] = true;
        },
        &shown);
    uint16_t first = table->descriptorCount;
    while (first > 1 && shown[first - 1] && table->columns[first - 1].computeText) --first;
    uint16_t dropped = uint16_t(table->descriptorCount - first);
    for (uint16_t c = 1; c < first; ++c)
        if (shown[c] && table->columns[c].computeText) return;   // a data column follows it
    if (!dropped) return;
    Pass pass{ctx, table, first};
    tfForEachObject(ctx->record, convert, &pass);
    uint32_t counter = 0;
    tfForEachObject(ctx->record, number, &counter);
    table->descriptorCount = first;
    table->descriptorCountCopy = first;
    table->computedCount = uint16_t(table->computedCount - dropped);
}
