/*
 * The report's XML settings in the compiled definition image: the import block (the
 * template name), the export block (template name, head-groups and white-space
 * values, the metadata type and place, the first template) and one block per
 * template, linked both ways, with the texts of its items; and the PDF export settings
 * (the method and the two option values; an option's number and expression text are
 * made again from its value on load).
 */
#include <vector>

#include "definition/image_load.h"
#include "definition/image_save.h"
#include "definition/pdf_export.h"
#include "expr/attr_value.h"
#include "model/report_record.h"
#include "model/xml_templates.h"

namespace {

// The items in the order of their fields after the two links.
const uint16_t kItemFields[TF_XMLT_ITEM_COUNT] = {TF_XMLT_NAME,     TF_XMLT_COMMENT,  TF_XMLT_XML,
                                                  TF_XMLT_ENCODING, TF_XMLT_PUBLICID, TF_XMLT_SYSTEMID,
                                                  TF_XMLT_INTERNALSUBSET, TF_XMLT_OPTIONS};

// The chain from its first template: the first block's number, 0 for none.
uint32_t saveTemplates(TFImageSaveContext& ctx, const TFXMLTemplate* first) {
    std::vector<TFImageSaveContext::Registered> saved;
    for (const TFXMLTemplate* item = first; item; item = item->next) {
        TFImageSaveContext::Registered r = ctx.registerBlock(item, TF_IMAGE_XMLTEMPLATE, 40);
        if (r.existed) throw TFImageUnsavable{};   // a chain that runs into itself
        for (int i = 0; i < TF_XMLT_ITEM_COUNT; ++i)
            TFImageSaveContext::putU32(r.bytes, 8 + 4 * i, ctx.saveString(item->items[kItemFields[i]]));
        saved.push_back(r);
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        TFImageSaveContext::putU32(saved[i].bytes, 0, i + 1 < saved.size() ? saved[i + 1].number : 0);
        TFImageSaveContext::putU32(saved[i].bytes, 4, i ? saved[i - 1].number : 0);
    }
    return saved.empty() ? 0 : saved.front().number;
}

}  // namespace

uint32_t tfImageSaveXMLExport(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const TFXMLExportList* list = tfFindExportList(const_cast<TFReportRecord*>(record), TF_XML_LIST_XML);
    if (!list) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_XMLEXPORT, 24);
    uint8_t* bytes = r.bytes;
    TFImageSaveContext::putU32(bytes, 4, ctx.saveNode(list->templateName));
    TFImageSaveContext::putU32(bytes, 8, ctx.saveNode(list->headGroups));
    TFImageSaveContext::putU32(bytes, 12, ctx.saveNode(list->includeWhitespace));
    TFImageSaveContext::putU16(bytes, 16, list->metadataType);
    TFImageSaveContext::putU16(bytes, 18, list->saveMetadata);
    TFImageSaveContext::putU32(bytes, 20, saveTemplates(ctx, list->firstTemplate));
    return r.number;
}

uint32_t tfImageSaveXMLImport(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const TFXMLImportList* list = tfFindImportList(const_cast<TFReportRecord*>(record), TF_XML_LIST_XML);
    if (!list) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_XMLIMPORT, 8);
    TFImageSaveContext::putU32(r.bytes, 4, ctx.saveNode(list->templateName));
    return r.number;
}

void tfImageLoadXMLExport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_XMLEXPORT);
    if (!b) return;
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    auto* list = ctx.make<TFXMLExportList>();
    tfSplitTemplateEntry(ctx.heap(), list, ctx.loadAttr(ctx.u32(bytes, 4), TF_AC_TEXT));
    list->headGroups = ctx.loadAttr(ctx.u32(bytes, 8), TF_AC_ANY);
    list->includeWhitespace = ctx.loadAttr(ctx.u32(bytes, 12), TF_AC_ANY);
    list->metadataType = ctx.u16(bytes, 16);
    list->saveMetadata = ctx.u16(bytes, 18);
    // The chain is followed through its next links; each previous link must name the
    // template before it.
    TFXMLTemplate* previous = nullptr;
    uint32_t prior = 0;
    for (uint32_t at = ctx.u32(bytes, 20); at;) {
        TFImageLoadContext::Block* t = ctx.ownBlock(at, TF_IMAGE_XMLTEMPLATE);
        t->state = 2;
        auto* item = ctx.make<TFXMLTemplate>();
        uint32_t before = ctx.u32(t->bytes, 4);
        if (before != prior) TFImageLoadContext::refuse();
        for (int i = 0; i < TF_XMLT_ITEM_COUNT; ++i)
            item->items[kItemFields[i]] = ctx.loadString(ctx.u32(t->bytes, 8 + 4 * i));
        t->loaded = item;
        item->previous = previous;
        if (previous) previous->next = item;
        else list->firstTemplate = item;
        previous = item;
        prior = at;
        at = ctx.u32(t->bytes, 0);
    }
    b->state = 2;
    b->loaded = list;
    record->exportTemplates = list;
}

void tfImageLoadXMLImport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_XMLIMPORT);
    if (!b) return;
    b->state = 1;
    auto* list = ctx.make<TFXMLImportList>();
    tfSplitTemplateEntry(ctx.heap(), list, ctx.loadAttr(ctx.u32(b->bytes, 4), TF_AC_TEXT));
    b->state = 2;
    b->loaded = list;
    record->importTemplates = list;
}

uint32_t tfImageSaveExportPDF(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const TFXMLExportList* list = tfFindExportList(const_cast<TFReportRecord*>(record), TF_XML_LIST_PDF);
    if (!list) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_PDFEXPORT, 12);
    TFImageSaveContext::putU16(r.bytes, 0, list->pdfMethod);
    TFImageSaveContext::putU32(r.bytes, 4, ctx.saveNode(list->pdfOptions[0]));
    TFImageSaveContext::putU32(r.bytes, 8, ctx.saveNode(list->pdfOptions[1]));
    return r.number;
}

void tfImageLoadExportPDF(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_PDFEXPORT);
    if (!b) return;
    b->state = 1;
    TFXMLExportList* list = tfEnsureExportList(record, TF_XML_LIST_PDF);
    list->pdfMethod = ctx.u16(b->bytes, 0);
    for (int i = 0; i < 2; ++i) tfSetPDFOption(ctx.heap(), list, i, ctx.loadAttr(ctx.u32(b->bytes, 4 + 4 * i), TF_AC_ANY));
    b->state = 2;
    b->loaded = list;
}
