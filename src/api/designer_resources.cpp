/*
 * The files a report needs when it is deployed, as a designer asks for them: the
 * bitmaps it shows, the child reports of its drop-down columns and nested reports
 * (".tfo") and the host functions its expressions call (".fun"), in the order of its
 * bands, groups and table. A name used twice is listed twice.
 */
#include "tf_info.h"

#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "tabulaform.h"
#include "tf_library.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

void addFunctions(Names& names, const TFAttrValue* value) {
    if (value && value->expr) tfCollectExprFunctionNames(&names, value->expr);
}

void addObject(Names& names, const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_BITMAP: {
        const TFAttrValue* file = reinterpret_cast<const TFBitmapRecord*>(object)->filename;
        if (!file || !tfAttrText(file)) break;
        const std::u16string text = tfAttrText(file);
        names.push_back(text.substr(0, text.find(u'\t')));
        break;
    }
    case TF_OBJ_COLUMN: {
        const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
        if ((column->editStyle & TF_STYLE_MASK) != TF_STYLE_DDTF || !column->editRecord) break;
        const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
        if (ddtf->name) names.push_back(std::u16string(ddtf->name) + u".tfo");
        break;
    }
    case TF_OBJ_REPORT: {
        const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
        if (nested->dataObject) names.push_back(std::u16string(nested->dataObject) + u".tfo");
        break;
    }
    case TF_OBJ_COMPUTE:
        addFunctions(names, reinterpret_cast<const TFComputeRecord*>(object)->expression);
        break;
    default:
        break;
    }
}

void addBand(Names& names, const TFBandRecord* band) {
    for (const TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next)
        addObject(names, object);
}

void addTable(Names& names, TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table) return;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        addFunctions(names, table->columns[c].validation);
        addFunctions(names, table->columns[c].validationMsg);
    }
    if (table->filterText && table->filterText[0]) {
        char16_t error[256] = {};
        TFAttrValue* filter = tfCompileReportExprForCheck(record, table->filterText, TF_ATTR_BOOLEAN, error);
        addFunctions(names, filter);
        if (filter) tfFreeExpr(record->heap, filter);
    }
    for (uint16_t k = 0; k < table->sortKeyCount; ++k) addFunctions(names, table->sortKeys[k].expr);
}

Names resourceNames(TFReportRecord* record) {
    Names names;
    addBand(names, record->backgroundBand);
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) addBand(names, band);
    addBand(names, record->footerBand);
    addBand(names, record->detailBand);
    addBand(names, record->summaryBand);
    addBand(names, record->foregroundBand);
    for (const TFGroupRecord* group = record->groups; group; group = group->next) {
        addBand(names, group->header);
        addBand(names, group->trailer);
        for (uint16_t i = 0; i < group->byCount; ++i) addFunctions(names, group->by[i].value);
    }
    addTable(names, record);
    return names;
}

}  // namespace

TF_EXPORT ZVList* tfInfoResourceNames(ZVHeap* heap, uint32_t group, const char16_t* library, const char16_t* entry) {
    if (!heap) return nullptr;
    ZVList* list = zvshrListCreate(heap, group);
    if (!list || !library || !entry) return list;
    TFHostObject quiet{1, nullptr};
    TFReportRecord* record = tfLoadLibrary(&library, 1, entry, &quiet);
    if (!record) return list;
    Names names;
    try {
        names = resourceNames(record);
    } catch (...) {
        names.clear();
    }
    tfFree(record);
    for (const std::u16string& name : names)
        if (char16_t* copy = zvshrPoolStrDup(heap, name.c_str(), group)) zvshrListAppend(list, copy);
    return list;
}
