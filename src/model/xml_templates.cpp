/*
 * The report's XML template lists (see xml_templates.h).
 */
#include "model/xml_templates.h"

#include <string_view>

#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/modify_attr.h"
#include "model/report_record.h"

namespace {

// Walks the chain from its head, so an empty chain gives null and the first list of the kind wins.
template <typename List>
List* findIn(List* first, uint16_t kind) {
    for (List* list = first; list; list = list->next)
        if (list->kind == kind) return list;
    return nullptr;
}

// `chain` is a reference to the record's own head pointer, so the first list made becomes visible
// in the record at once. Only `kind` is written here: the null `next` that ends each walk comes
// from the allocation.
template <typename List>
List* ensureIn(ZVHeap* heap, void*& chain, uint16_t kind) {
    List* first = static_cast<List*>(chain);
    if (List* found = findIn(first, kind)) return found;
    auto* list = static_cast<List*>(zvshrPoolAlloc(heap, sizeof(List), 0));
    list->kind = kind;
    if (!first) {
        chain = list;
        return list;
    }
    List* last = first;
    while (last->next) last = last->next;
    last->next = list;
    list->previous = last;
    return list;
}

template <typename List>
void splitEntry(ZVHeap* heap, List* list, TFAttrValue* value) {
    // A caller may pass the value the list already holds. Replacing it with itself would free the
    // text that is split below, so only the two parts are rebuilt then.
    if (list->templateName != value) tfReplaceAttrValue(heap, &list->templateName, value);
    // The split overwrites both pointers without looking at them, so the old parts are freed
    // first.
    zvshrPoolFree(heap, list->templateNameText);
    zvshrPoolFree(heap, list->templateNameExpr);
    tfSplitSettingText(heap, value, &list->templateNameText, &list->templateNameExpr);
}

}  // namespace

TFXMLExportList* tfFindExportList(TFReportRecord* record, uint16_t kind) {
    return findIn(static_cast<TFXMLExportList*>(record->exportTemplates), kind);
}

TFXMLImportList* tfFindImportList(TFReportRecord* record, uint16_t kind) {
    return findIn(static_cast<TFXMLImportList*>(record->importTemplates), kind);
}

TFXMLExportList* tfEnsureExportList(TFReportRecord* record, uint16_t kind) {
    return ensureIn<TFXMLExportList>(record->heap, record->exportTemplates, kind);
}

TFXMLImportList* tfEnsureImportList(TFReportRecord* record, uint16_t kind) {
    return ensureIn<TFXMLImportList>(record->heap, record->importTemplates, kind);
}

TFXMLTemplate* tfNewXMLTemplate(ZVHeap* heap) {
    auto* item = static_cast<TFXMLTemplate*>(zvshrPoolAlloc(heap, sizeof(TFXMLTemplate), 0));
    return item;
}

void tfAppendXMLTemplate(TFXMLExportList* list, TFXMLTemplate* item) {
    if (!list->firstTemplate) {
        list->firstTemplate = item;
        return;
    }
    TFXMLTemplate* last = list->firstTemplate;
    while (last->next) last = last->next;
    last->next = item;
    item->previous = last;
}

size_t tfXMLTemplateCount(const TFXMLExportList* list) {
    size_t n = 0;
    // A null list counts as empty, giving 0.
    for (const TFXMLTemplate* t = list ? list->firstTemplate : nullptr; t; t = t->next) ++n;
    return n;
}

TFXMLTemplate* tfFindXMLTemplate(const TFXMLExportList* list, const char16_t* name) {
    if (!list || !name) return nullptr;
    // Templates without a name are passed over and can't be found by any text, not even an empty
    // one.
    for (TFXMLTemplate* t = list->firstTemplate; t; t = t->next)
        if (t->items[TF_XMLT_NAME] && wcscmp(t->items[TF_XMLT_NAME], name) == 0) return t;
    return nullptr;
}

void tfSplitSettingText(ZVHeap* heap, const TFAttrValue* value, char16_t** constant, char16_t** expression) {
    *constant = *expression = nullptr;
    if (!value || !value->text) return;
    const std::u16string_view text(value->text);
    const size_t tab = text.find(u'\t');
    // The part is copied because a view into the middle of a text has no terminator. Without a tab
    // `tab` is npos and the whole text is taken.
    const std::u16string before(text.substr(0, tab));
    *constant = zvshrPoolStrDup(heap, before.c_str(), 0);
    if (tab == std::u16string_view::npos) return;
    // Only the first tab divides: "a", tab, "b", tab, "c" gives the constant "a" and an expression
    // that still holds the second tab.
    const std::u16string after(text.substr(tab + 1));
    *expression = zvshrPoolStrDup(heap, after.c_str(), 0);
}

void tfSplitTemplateEntry(ZVHeap* heap, TFXMLExportList* list, TFAttrValue* value) { splitEntry(heap, list, value); }

void tfSplitTemplateEntry(ZVHeap* heap, TFXMLImportList* list, TFAttrValue* value) { splitEntry(heap, list, value); }

bool tfAcceptTemplateName(const TFXMLExportList* templates, const TFAttrValue* value) {
    if (!value || !value->text || !*value->text || wcschr(value->text, u'\t')) return true;
    // A null export list has no template to match, so a non-empty constant is refused there.
    return tfFindXMLTemplate(templates, value->text) != nullptr;
}
