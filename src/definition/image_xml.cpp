/*
 * The report's XML settings in the compiled definition image: the import block (the
 * template name), the export block (template name, head-groups and white-space
 * values, the metadata type and place, the first template) and one block per
 * template, linked both ways, with the texts of its items; and the PDF export settings
 * (the method and the two option values; an option's number and expression text are
 * made again from its value on load) with the XHTML export list as its child: the
 * template in use and one block per template, linked both ways, with its name,
 * comment and XHTML text.
 */
#include <vector>

#include "definition/image_load.h"
#include "definition/image_save.h"
#include "definition/pdf_export.h"
#include "expr/attr_value.h"
#include "model/report_record.h"
#include "model/data_templates.h"

namespace {

// The items in the order of their fields after the two links.
const uint16_t kItemFields[TF_XMLT_ITEM_COUNT] = {TF_XMLT_NAME,     TF_XMLT_COMMENT,  TF_XMLT_XML,
                                                  TF_XMLT_ENCODING, TF_XMLT_PUBLICID, TF_XMLT_SYSTEMID,
                                                  TF_XMLT_INTERNALSUBSET, TF_XMLT_OPTIONS};

// The chain from its first template: the first block's number, 0 for none.
uint32_t saveTemplates(TFImageSaveContext& ctx, const CTF_ExportDataXMLTemplate* first) {
    std::vector<TFImageSaveContext::Registered> saved;
    for (const CTF_ExportDataXMLTemplate* item = first; item; item = item->next()) {
        TFImageSaveContext::Registered r = ctx.registerBlock(item, TF_IMAGE_XMLTEMPLATE, 40);
        if (r.existed) throw TFImageUnsavable{};   // a chain that runs into itself
        for (int i = 0; i < TF_XMLT_ITEM_COUNT; ++i)
            TFImageSaveContext::putU32(r.bytes, 8 + 4 * i, ctx.saveString(item->text(TFXMLTemplateItem(kItemFields[i]))));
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
    const CTF_ExportDataXMLTemplateList* list = tfFindXMLExportList(record);
    if (!list || !list->defined()) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_XMLEXPORT, 24);
    uint8_t* bytes = r.bytes;
    TFImageSaveContext::putU32(bytes, 4, ctx.saveNode(list->templateSetting()));
    TFImageSaveContext::putU32(bytes, 8, ctx.saveNode(list->headGroupsSetting()));
    TFImageSaveContext::putU32(bytes, 12, ctx.saveNode(list->includeWhitespaceSetting()));
    auto* settings = const_cast<CTF_ExportDataXMLTemplateList*>(list);
    TFImageSaveContext::putU16(bytes, 16, uint16_t(settings->GetMetaDataType()));
    TFImageSaveContext::putU16(bytes, 18, uint16_t(settings->GetSaveMetaData()));
    TFImageSaveContext::putU32(bytes, 20, saveTemplates(ctx, list->firstTemplate()));
    return r.number;
}

uint32_t tfImageSaveXMLImport(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const CTF_ImportDataXMLTemplateList* list = tfFindXMLImportList(record);
    if (!list || !list->defined()) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_XMLIMPORT, 8);
    TFImageSaveContext::putU32(r.bytes, 4, ctx.saveNode(list->templateSetting()));
    return r.number;
}

void tfImageLoadXMLExport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_XMLEXPORT);
    if (!b) return;
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    CTF_ExportDataXMLTemplateList* list = tfEnsureXMLExportList(record);
    list->setDefined();
    list->SplitTemplateEntry(ctx.heap(), ctx.loadAttr(ctx.u32(bytes, 4), TF_AC_TEXT));
    list->SplitHeadGroups(ctx.heap(), ctx.loadAttr(ctx.u32(bytes, 8), TF_AC_ANY));
    list->SplitIncludeWhitespace(ctx.heap(), ctx.loadAttr(ctx.u32(bytes, 12), TF_AC_ANY));
    list->SetMetaDataType(ctx.u16(bytes, 16));
    list->SetSaveMetaData(ctx.u16(bytes, 18));
    // The chain is followed through its next links; each previous link must name the
    // template before it. Each template joins the list as it is read, which owns it.
    uint32_t prior = 0;
    for (uint32_t at = ctx.u32(bytes, 20); at;) {
        TFImageLoadContext::Block* t = ctx.ownBlock(at, TF_IMAGE_XMLTEMPLATE);
        t->state = 2;
        uint32_t before = ctx.u32(t->bytes, 4);
        if (before != prior) TFImageLoadContext::refuse();
        auto* item = new CTF_ExportDataXMLTemplate();
        list->AppendTemplate(item);
        for (int i = 0; i < TF_XMLT_ITEM_COUNT; ++i) {
            char16_t* text = ctx.loadString(ctx.u32(t->bytes, 8 + 4 * i));
            ZVXmlString* field = nullptr;
            tfSetHostText(&field, text);
            item->setField(TFXMLTemplateItem(kItemFields[i]), field);
            if (field) field->Release();
        }
        t->loaded = item;
        prior = at;
        at = ctx.u32(t->bytes, 0);
    }
    b->state = 2;
    b->loaded = list;
}

void tfImageLoadXMLImport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_XMLIMPORT);
    if (!b) return;
    b->state = 1;
    CTF_ImportDataXMLTemplateList* list = tfEnsureXMLImportList(record);
    list->setDefined();
    list->SplitTemplateEntry(ctx.heap(), ctx.loadAttr(ctx.u32(b->bytes, 4), TF_AC_TEXT));
    b->state = 2;
    b->loaded = list;
}

namespace {

// The XHTML list as the child of the PDF block numbered `owner`: its block number, 0
// when the report has no export.xhtml block. A template chain that runs into itself
// cannot be kept.
uint32_t saveXhtmlList(TFImageSaveContext& ctx, const CTF_ExportDataXHTMLTemplateList* list, uint32_t owner) {
    if (!list || !list->defined()) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_XHTMLLIST, 16);
    if (r.existed) return r.number;
    uint8_t* bytes = r.bytes;
    TFImageSaveContext::putU32(bytes, 4, owner);
    TFImageSaveContext::putU32(bytes, 8, ctx.saveNode(list->templateSetting()));
    std::vector<TFImageSaveContext::Registered> saved;
    for (CTF_ExportDataXHTMLTemplate* item = list->firstTemplate(); item; item = item->next()) {
        TFImageSaveContext::Registered t = ctx.registerBlock(item, TF_IMAGE_XHTMLTEMPLATE, 20);
        if (t.existed) throw TFImageUnsavable{};
        TFImageSaveContext::putU32(t.bytes, 8, ctx.saveString(tfHostText(item->GetName())));
        TFImageSaveContext::putU32(t.bytes, 12, ctx.saveString(tfHostText(item->GetComment())));
        TFImageSaveContext::putU32(t.bytes, 16, ctx.saveString(tfHostText(item->GetXHTML())));
        saved.push_back(t);
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        TFImageSaveContext::putU32(saved[i].bytes, 0, i + 1 < saved.size() ? saved[i + 1].number : 0);
        TFImageSaveContext::putU32(saved[i].bytes, 4, i ? saved[i - 1].number : 0);
    }
    TFImageSaveContext::putU32(bytes, 12, saved.empty() ? 0 : saved.front().number);
    return r.number;
}

void loadXhtmlList(TFImageLoadContext& ctx, uint32_t number, uint32_t owner, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_XHTMLLIST);
    if (!b) return;
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    if (ctx.u32(bytes, 4) != owner) TFImageLoadContext::refuse();
    CTF_ExportDataXHTMLTemplateList* list = tfEnsureXHTMLExportList(record);
    list->setDefined();
    list->SplitTemplateEntry(ctx.heap(), ctx.loadAttr(ctx.u32(bytes, 8), TF_AC_TEXT));
    uint32_t prior = 0;
    for (uint32_t at = ctx.u32(bytes, 12); at;) {
        TFImageLoadContext::Block* t = ctx.ownBlock(at, TF_IMAGE_XHTMLTEMPLATE);
        if (!t) TFImageLoadContext::refuse();
        t->state = 2;
        if (ctx.u32(t->bytes, 4) != prior) TFImageLoadContext::refuse();
        auto* item = new CTF_ExportDataXHTMLTemplate();
        list->AppendTemplate(item);
        int32_t (CTF_ExportDataXHTMLTemplate::*setters[])(ZVXmlString*) = {
            &CTF_ExportDataXHTMLTemplate::SetName, &CTF_ExportDataXHTMLTemplate::SetComment,
            &CTF_ExportDataXHTMLTemplate::SetXHTML};
        for (int i = 0; i < 3; ++i) {
            ZVXmlString* field = nullptr;
            tfSetHostText(&field, ctx.loadString(ctx.u32(t->bytes, 8 + 4 * i)));
            (item->*setters[i])(field);
            if (field) field->Release();
        }
        t->loaded = item;
        prior = at;
        at = ctx.u32(t->bytes, 0);
    }
    b->state = 2;
    b->loaded = list;
}

}  // namespace

uint32_t tfImageSaveExportPDF(TFImageSaveContext& ctx, const TFReportRecord* record) {
    CTF_ExportDataPDF* list = tfFindPDFExport(record);
    const CTF_ExportDataXHTMLTemplateList* xhtml = tfFindXHTMLExportList(record);
    const bool hasXhtml = xhtml && xhtml->defined();
    if (!list || (!list->defined() && !hasXhtml)) return 0;
    // A report with XHTML templates and no export.pdf block gets a PDF block that
    // only carries them, and says so.
    TFImageSaveContext::Registered r = ctx.registerBlock(list, TF_IMAGE_PDFEXPORT, hasXhtml ? 16 : 12);
    TFImageSaveContext::putU16(r.bytes, 0, uint16_t(list->GetMethod()));
    TFImageSaveContext::putU16(r.bytes, 2, list->defined() ? 0 : 1);
    TFImageSaveContext::putU32(r.bytes, 4, ctx.saveNode(list->optionSetting(CTF_ExportDataPDF::kCustomPostScript)));
    TFImageSaveContext::putU32(r.bytes, 8, ctx.saveNode(list->optionSetting(CTF_ExportDataPDF::kPrint)));
    if (hasXhtml) TFImageSaveContext::putU32(r.bytes, 12, saveXhtmlList(ctx, xhtml, r.number));
    return r.number;
}

void tfImageLoadExportPDF(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_PDFEXPORT);
    if (!b) return;
    b->state = 1;
    CTF_ExportDataPDF* list = tfEnsurePDFExport(record);
    if (ctx.u16(b->bytes, 2) == 0) list->setDefined();
    list->SetMethod(ctx.u16(b->bytes, 0));
    for (int i = 0; i < 2; ++i) list->SetOption(ctx.heap(), i, ctx.loadAttr(ctx.u32(b->bytes, 4 + 4 * i), TF_AC_ANY));
    if (b->size >= 16) loadXhtmlList(ctx, ctx.u32(b->bytes, 12), number, record);
    b->state = 2;
    b->loaded = list;
}
