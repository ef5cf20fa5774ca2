/*
 * The designer's enumeration of a compiled report (tf_info.h): the regions in painting
 * order, the objects of a region, the table's columns and the single values. The
 * regions and the blocks made for the caller live on the report heap until tfInfoEnd,
 * which frees them all, so that a designer enumerating often leaves the heap as it was.
 * A dynamic crosstab is enumerated through a report of the definition its rebuilds start
 * from: its source, as its rebuilds take it.
 */
#include "tf_info.h"

#include "api/designer_blocks.h"
#include "api/slot_call.h"
#include "control/window_record.h"
#include "crosstab/crosstab_layout.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "model/tree_definition.h"
#include "paint/layout/layout_scale.h"
#include "platform/window.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_file.h"

#include <vector>

namespace {

const char16_t* textOf(const TFAttrValue* value) { return value ? tfAttrText(value) : nullptr; }

TFRegionInfo* bandRegion(TFInfoState* state, const TFBandRecord* band, int16_t kind, int16_t number) {
    auto* region = static_cast<TFRegionInfo*>(tfInfoAllocate(state, sizeof(TFRegionInfo)));
    region->kind = kind;
    region->number = number;
    if (!band) return region;
    region->firstObject = band->firstObject;
    region->height = band->height;
    region->pointer = textOf(band->pointer);
    region->color = textOf(band->color);
    region->heightAutosize = band->heightAutosize;
    return region;
}

TFRegionInfo* groupRegion(TFInfoState* state, const TFGroupRecord* group, bool header, int16_t number) {
    TFRegionInfo* region = bandRegion(state, header ? group->header : group->trailer,
                                      header ? TF_REGION_GROUP_HEADER : TF_REGION_GROUP_TRAILER, number);
    region->groupByCount = int16_t(group->byCount);
    if (group->byCount > 0) {
        auto* texts = static_cast<const char16_t**>(tfInfoAllocate(state, group->byCount * sizeof(char16_t*)));
        for (uint16_t i = 0; i < group->byCount; ++i) texts[i] = textOf(group->by[i].value);
        region->groupBy = texts;
    }
    if (header) {
        region->newPage = group->newpage ? 1 : 0;
        region->resetPageCount = group->resetPageCount ? 1 : 0;
        region->headerSuppress = group->headerSuppress ? 1 : 0;
        region->sortKeys = tfInfoSortKeyBlock(state, group->sortText);
    }
    return region;
}

void buildRegions(TFInfoState* state, const TFReportRecord* record) {
    std::vector<TFRegionInfo*> regions;
    if (record->backgroundBand) regions.push_back(bandRegion(state, record->backgroundBand, TF_REGION_BACKGROUND, 0));
    for (const TFBandRecord* band = record->headerBands; band; band = band->next)
        regions.push_back(bandRegion(state, band, TF_REGION_HEADER, int16_t(band->headerNumber)));
    std::vector<const TFGroupRecord*> groups;
    for (const TFGroupRecord* group = record->groups; group; group = group->next) groups.push_back(group);
    for (size_t g = 0; g < groups.size(); ++g) regions.push_back(groupRegion(state, groups[g], true, int16_t(g + 1)));
    regions.push_back(bandRegion(state, record->detailBand, TF_REGION_DETAIL, 0));
    // Trailers from the innermost group out: the one nearest the detail is number 1.
    for (size_t g = groups.size(); g-- > 0;)
        regions.push_back(groupRegion(state, groups[g], false, int16_t(groups.size() - g)));
    regions.push_back(bandRegion(state, record->summaryBand, TF_REGION_SUMMARY, 0));
    regions.push_back(bandRegion(state, record->footerBand, TF_REGION_FOOTER, 0));
    if (record->foregroundBand) regions.push_back(bandRegion(state, record->foregroundBand, TF_REGION_FOREGROUND, 0));
    for (TFRegionInfo* region : regions) zvshrListAppend(state->regions, region);
}

// The tree block of a tree report whose levels are its groups, with one entry per
// level in level order.
void buildTree(TFInfoState* state, const TFReportRecord* record) {
    const auto* def = static_cast<const TFTreeDef*>(record->treeRecord);
    if (!def || def->type != 1) return;
    auto* tree = static_cast<TFTreeInfo*>(tfInfoAllocate(state, sizeof(TFTreeInfo)));
    tree->levelCount = int32_t(def->levelCount);
    tree->showConnectLines = int32_t(def->showConnectLines);
    tree->showLeafConnectLines = int32_t(def->showLeafConnectLines);
    tree->indent = def->indent;
    tree->showTreeNodeIcon = int32_t(def->showTreeNodeIcon);
    tree->defaultExpandToLevel = def->defaultExpansion + 1;
    tree->stateIconAlignMode = def->stateIconAlignMode;
    if (def->extension) {
        tree->selectNodeByMouse = int32_t(def->extension->selectNodeByMouse);
        tree->rightToLeft = int32_t(def->extension->rightToLeft);
    }
    for (const TFTreeLevelDef* level = def->firstLevel; level; level = level->next) {
        auto* entry = static_cast<TFTreeLevelInfo*>(tfInfoAllocate(state, sizeof(TFTreeLevelInfo)));
        entry->expandedIcon = textOf(level->values[TF_TREE_EXPANDED_ICON]);
        entry->collapsedIcon = textOf(level->values[TF_TREE_COLLAPSED_ICON]);
        entry->expandedTransColor = textOf(level->values[TF_TREE_EXPANDED_TRANSCOLOR]);
        entry->collapsedTransColor = textOf(level->values[TF_TREE_COLLAPSED_TRANSCOLOR]);
        entry->previous = tree->lastLevel;
        if (tree->lastLevel) tree->lastLevel->next = entry;
        else tree->firstLevel = entry;
        tree->lastLevel = entry;
    }
    state->tree = tree;
}

int32_t copyRegion(TFInfoState* state, const TFRegionInfo* region, TFRegionInfo* out) {
    if (!region) return 0;
    if (out) *out = *region;
    state->currentObject = region->firstObject;
    return 1;
}

TFObjectRecord* listedFrom(TFObjectRecord* object) {
    while (object && (object->flags & TF_OBJF_GENERATED_COPY)) object = object->next;
    return object;
}

int32_t nextColumn(TFInfoState* state, TFTableColumnInfo* out) {
    const TFTableBlock* table = tfSlotReport(state->record) ? state->record->table : nullptr;
    if (!table || state->nextColumn < 1 || state->nextColumn >= int32_t(table->descriptorCount)) return 0;
    const TFTableColumn& c = table->columns[state->nextColumn];
    if (c.type == TF_COL_BLOB || c.type == TF_COL_BLOB2) return 0;
    if (!out) return 0;
    *out = TFTableColumnInfo{};
    out->name = c.name;
    out->dbName = c.dbName;
    out->validation = c.validationText;
    out->validationMsg = c.validationMsgText;
    out->values = c.values;
    out->compute = c.computeText;
    out->initial = c.initial;
    out->size = int32_t(c.type == TF_COL_CHAR && c.width > 0 ? c.width - 1 : c.width);
    out->number = int16_t(state->nextColumn);
    out->type = c.type;
    out->key = (c.flags & TF_COLF_KEY) ? 1 : 0;
    out->update = (c.flags & TF_COLF_UPDATE) ? 1 : 0;
    out->criteriaDialog = (c.flags & TF_COLF_CRITERIA_DIALOG) ? 1 : 0;
    out->identity = (c.flags & TF_COLF_IDENTITY) ? 1 : 0;
    out->updateWhereClause = (c.flags & TF_COLF_NO_UPDATEWHERE) ? 0 : 1;
    out->places = c.type == TF_COL_DECIMAL ? c.places : 0;
    out->binaryHex = (c.flags & TF_COLF_BINARYHEX) ? 1 : 0;
    ++state->nextColumn;
    return 1;
}

// The report a designer reads: for a dynamic crosstab the definition each rebuild
// starts from (its own layout and table change with each retrieve).
TFReportRecord* designedReport(TFReportRecord* record) {
    if (!tfIsCrosstabStyle(record->processing)) return record;
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    return crosstab && !crosstab->isStatic ? tfCrosstabDesignedReport(record) : record;
}

}  // namespace

TF_EXPORT void tfInfoBegin(TFReportRecord* record, TFInfoState* state) {
    if (!state) return;
    *state = TFInfoState{};
    state->nextColumn = -1;
    if (!tfSlotReport(record)) return;
    record = designedReport(record);
    tfExportBoundary(record, 0, [&] {
        state->record = record;
        state->heap = record->heap;
        state->group = zvshrPoolNewGroup(record->heap);
        zvshrPoolNameGroup(record->heap, state->group, u"tfInfo");
        state->allocations = zvshrListCreate(record->heap, state->group);
        state->regions = zvshrListCreate(record->heap, state->group);
        buildRegions(state, record);
        buildTree(state, record);
        return 0;
    });
}

TF_EXPORT void tfInfoEnd(TFInfoState* state) {
    if (!state || !state->heap) return;
    // The group holds the lists, the regions and every block made for the caller.
    if (tfSlotReport(state->record)) zvshrPoolFreeGroup(state->heap, state->group);
    const int16_t cursor = state->nextColumn;
    *state = TFInfoState{};
    state->nextColumn = cursor;
}

TF_EXPORT int32_t tfInfoRegionFirst(TFInfoState* state, TFRegionInfo* region) {
    if (!state || !state->regions) return 0;
    return copyRegion(state, static_cast<TFRegionInfo*>(zvshrListFirst(state->regions)), region);
}

TF_EXPORT int32_t tfInfoRegionNext(TFInfoState* state, TFRegionInfo* region) {
    if (!state || !state->regions) return 0;
    return copyRegion(state, static_cast<TFRegionInfo*>(zvshrListNext(state->regions)), region);
}

TF_EXPORT void* tfInfoGetFirstObject(TFInfoState* state) {
    if (!state) return nullptr;
    state->currentObject = listedFrom(static_cast<TFObjectRecord*>(state->currentObject));
    return state->currentObject;
}

TF_EXPORT void* tfInfoGetNextObject(TFInfoState* state) {
    if (!state || !state->currentObject) return nullptr;
    state->currentObject = listedFrom(static_cast<TFObjectRecord*>(state->currentObject)->next);
    return state->currentObject;
}

TF_EXPORT int32_t tfInfoGetObjectType(TFInfoState*, void* object) {
    if (!object) return -1;
    const uint16_t kind = static_cast<const TFObjectRecord*>(object)->kind;
    return kind <= TF_OBJ_INKPIC ? int32_t(kind) : -1;
}

TF_EXPORT int32_t tfInfoGetFirstColumn(TFInfoState* state, TFTableColumnInfo* column) {
    if (!state) return 0;
    state->nextColumn = 1;
    return nextColumn(state, column);
}

TF_EXPORT int32_t tfInfoGetNextColumn(TFInfoState* state, TFTableColumnInfo* column) {
    return state ? nextColumn(state, column) : 0;
}

TF_EXPORT int16_t tfInfoProcessType(TFReportRecord* record) {
    return tfSlotReport(record) ? int16_t(record->processing) : int16_t(0);
}

TF_EXPORT const char16_t* tfInfoSparse(TFInfoState* state) {
    return state && tfSlotReport(state->record) ? state->record->sparseNames : nullptr;
}

TF_EXPORT void* tfInfoTableExtract(TFReportRecord* record) {
    return tfSlotReport(record) ? record->table : nullptr;
}

TF_EXPORT int32_t tfInfoGetTFWidth(HWND__* window) {
    if (!window || !IsWindow(window)) return -5;
    TFReportRecord* record = tfRecordOfWindow(window);
    if (!tfSlotReport(record)) return -5;
    const int32_t units =
        record->printColumns > 1 ? int32_t(record->printColumns) * record->printColumnWidth : record->reportWidth;
    return tfUnitsToPixelsX(tfLayoutScale(record, false, 0, 0), units);
}

TF_EXPORT void tfInfoSetTLRFileName(TFReportRecord* record, const char16_t* path, void*) {
    if (!tfSlotReport(record) || !path) return;
    tfExportBoundary(record, 0, [&] {
        TFTLRBinding* binding = tfMakeBinding(record);
        if (!binding || !binding->path.empty()) return 0;
        binding->path = path;
        TFTLRFile* file = nullptr;
        if (tfNewTLRFileForPath(path, &file) == S_OK && file) binding->file = file;
        return 0;
    });
}
