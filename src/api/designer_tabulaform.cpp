/*
 * The designer's record of the enumerated report's own settings (tf_info_report.h):
 * print, label and grid settings, the web-generation blocks' texts, the XML template
 * lists and, for a rich-text report, its settings and the two lists of its input
 * fields, made for the caller.
 */
#include "tf_info.h"
#include "tf_info_report.h"

#include "api/designer_blocks.h"
#include "api/slot_call.h"
#include "definition/report_block.h"
#include "definition/web_blocks.h"
#include "expr/attr_value.h"
#include "model/data_templates.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "objects/rich_text_fields.h"
#include "rows/report_eval.h"
#include "model/table_block.h"

#include <cstring>
#include <string>

namespace {

const char16_t* textOf(const TFAttrValue* value) { return value ? tfAttrText(value) : nullptr; }
int32_t flag(uint32_t word, uint32_t bit) { return (word & bit) ? 1 : 0; }

constexpr uint16_t kLabelStyle = 2;
constexpr uint16_t kRichTextStyle = 7;

// Copies at most capacity - 1 characters, terminated.
template <size_t N>
void copyCut(char16_t (&field)[N], const char16_t* text) {
    for (size_t i = 0; text && i + 1 < N && text[i]; ++i) field[i] = text[i];
}

// The texts of a web-generation block's settings by keyword id; null for a block
// the report does not have.
struct WebTexts {
    const TFWebBlockRecord* block;
    const char16_t* operator()(int slot) const { return block ? textOf(block->values[slot]) : nullptr; }
};

void fillWebBlocks(TFReportRecord* record, TFTabulaformInfo* info) {
    const WebTexts table{tfWebBlockRecord(record, TF_WEB_HTMLTABLE)};
    info->htmlTable = {table(3), table(4), table(0), table(2), table(1), table.block ? table.block->styleSheet : nullptr,
                       table(6)};
    const WebTexts gen{tfWebBlockRecord(record, TF_WEB_HTMLGEN)};
    auto& g = info->htmlGen;
    g.generateJavaScript = gen(0x14);
    g.clientEvents = gen(0x2);
    g.clientValidation = gen(0x3);
    g.clientComputedFields = gen(0x4);
    g.clientFormatting = gen(0x5);
    g.clientScriptable = gen(0x6);
    g.firstOnPage = gen(0x11);
    g.pageSize = gen(0x1c);
    g.selfLink = gen(0x28);
    g.selfLinkArgs = gen.block ? gen.block->selfLinkArgs : nullptr;
    g.encodeSelfLinkArgs = gen(0xf);
    g.objectName = gen(0x1a);
    g.browser = gen(0x0);
    g.htmlVersion = gen(0x16);
    g.resourceBase = gen(0x26);
    g.commonJsFile = gen(0x7);
    g.dateJsFile = gen(0x9);
    g.numberJsFile = gen(0x19);
    g.stringJsFile = gen(0x2d);
    g.userJsFile = gen(0x33);
    g.netscapeLayers = gen(0x18);
    g.tabIndexBase = gen(0x30);
    g.pagingMethod = gen.block ? int16_t(gen.block->pagingMethod) : int16_t(0);
    g.generateDdtfFrames = gen(0x13);
    info->xhtmlBrowser = WebTexts{tfWebBlockRecord(record, TF_WEB_XHTMLGEN)}(0);
    const WebTexts css{tfWebBlockRecord(record, TF_WEB_CSSGEN)};
    info->cssGen = {css(1), css(0), css(2)};
    const WebTexts xml{tfWebBlockRecord(record, TF_WEB_XMLGEN)};
    info->xmlGen = {xml(2), xml(1), xml(0)};
    const WebTexts xslt{tfWebBlockRecord(record, TF_WEB_XSLTGEN)};
    info->xsltGen = {xslt(1), xslt(0)};
    const WebTexts js{tfWebBlockRecord(record, TF_WEB_JSGEN)};
    info->jsGen = {js(1), js(0)};
}

// The base flags word of an input field: 32, 96 with line remove, and the bits of a
// fixed width, multiline and an alignment of 1.
uint16_t fieldFlags(TFAttrReport* report, const TFObjectRecord* field) {
    const uint16_t control = tfRichTextFieldFlags(report, field);
    uint16_t flags = TF_INFO_FIELD_BASE;
    flags |= control & (TF_RTF_LINEREMOVE | TF_RTF_FIXED_WIDTH | TF_RTF_MULTILINE);
    if (tfRichTextFieldAlignment(report, field) == 1) flags |= TF_INFO_FIELD_ALIGN_1;
    return flags;
}

void fillRichText(TFInfoState* state, TFReportRecord* record, TFTabulaformInfo* info) {
    const TFRichTextSettings* settings = tfRichTextSettings(record);
    auto& rt = info->richText;
    rt.backColor = settings->backColor;
    rt.inputFieldBackColor = settings->inputFieldBackColor;
    rt.unitBase = settings->unitBase;
    const uint32_t bits = settings->flags;
    rt.flags = {flag(bits, TF_RT_HEADERFOOTER),   flag(bits, TF_RT_WORDWRAP),       flag(bits, TF_RT_RETURNSVISIBLE),
                flag(bits, TF_RT_SPACESVISIBLE),  flag(bits, TF_RT_TABSVISIBLE),    flag(bits, TF_RT_FIELDSVISIBLE),
                flag(bits, TF_RT_PICTUREFRAME),   flag(bits, TF_RT_FIELDNAMESVISIBLE), flag(bits, TF_RT_POPMENU),
                flag(bits, TF_RT_TOOLBAR),        flag(bits, TF_RT_TABBAR),         flag(bits, TF_RT_RULERBAR),
                flag(bits, TF_RT_READONLY)};
    TFRecordAttrReport report(record, record->table ? record->table->currentRow : 0);
    // Each list is built by prepending: it reads from the last field back.
    const TFInfoComputeField* computes = nullptr;
    for (const TFObjectRecord* f = settings->computeFields; f; f = f->next) {
        const auto* compute = reinterpret_cast<const TFComputeRecord*>(f);
        auto* entry = static_cast<TFInfoComputeField*>(tfInfoAllocate(state, sizeof(TFInfoComputeField)));
        entry->next = computes;
        entry->name = f->name;
        entry->expression = textOf(compute->expression);
        entry->format = textOf(compute->format);
        entry->flags = fieldFlags(report.get(), f);
        entry->width = int16_t(tfRichTextFieldWidth(report.get(), f));
        entry->resultType = tfInfoResultType(compute->expression);
        computes = entry;
    }
    const TFInfoColumnField* columns = nullptr;
    for (const TFObjectRecord* f = settings->columnFields; f; f = f->next) {
        const auto* column = reinterpret_cast<const TFColumnRecord*>(f);
        auto* entry = static_cast<TFInfoColumnField*>(tfInfoAllocate(state, sizeof(TFInfoColumnField)));
        entry->next = columns;
        entry->name = f->name;
        entry->format = textOf(column->format);
        entry->flags = fieldFlags(report.get(), f);
        entry->width = int16_t(tfRichTextFieldWidth(report.get(), f));
        columns = entry;
    }
    rt.computeFields = computes;
    rt.columnFields = columns;
}

void fillSettings(TFReportRecord* r, TFTabulaformInfo* info) {
    info->timerInterval = r->timerInterval;
    info->color = r->color;
    info->rowsPerDetail = r->processing == kLabelStyle ? 1 : r->rowsPerDetail;
    info->pointer = textOf(r->pointer);
    info->units = int16_t(r->units);
    info->processing = int16_t(r->processing);
    copyCut(info->documentName, r->printDocumentName);
    copyCut(info->printerName, r->printerName);
    info->orientation = r->printOrientation;
    for (int i = 0; i < 4; ++i) info->margins[i] = r->printMargins[i];
    info->columnsWidth = r->printColumnWidth;
    info->columns = int16_t(r->printColumns);
    info->paperSize = int16_t(r->paperSize);
    info->paperSource = int16_t(r->paperSource);
    info->canUseDefaultPrinter = flag(r->printFlags, TF_PRINT_DEFAULT_PRINTER);
    info->prompt = flag(r->state2, TF_STATE2_PRINT_PROMPT);
    info->buttons = flag(r->state3, TF_STATE3_PRINT_BUTTONS);
    info->previewButtons = flag(r->state3, TF_STATE3_PREVIEW_BUTTONS);
    info->overridePrintJob = flag(r->printFlags, TF_PRINT_OVERRIDE_JOB);
    info->clipText = flag(r->printFlags, TF_PRINT_CLIPTEXT);
    info->collate = flag(r->state2, TF_STATE2_PRINT_COLLATE);
    info->previewOutline = flag(r->state3, TF_STATE3_PREVIEW_OUTLINE);
    info->oleClientClass = r->oleClientClass;
    info->oleClientName = r->oleClientName;
    info->labelName = r->labelName;
    const uint16_t* label = r->labelLayout;
    info->labelWidth = int16_t(label[TF_LABEL_WIDTH]);
    info->labelHeight = int16_t(label[TF_LABEL_HEIGHT]);
    info->labelRows = int16_t(label[TF_LABEL_ROWS]);
    info->labelRowsSpacing = int16_t(label[TF_LABEL_ROWS_SPACING]);
    info->labelColumns = int16_t(label[TF_LABEL_COLUMNS]);
    info->labelColumnsSpacing = int16_t(label[TF_LABEL_COLUMNS_SPACING]);
    info->labelTopDown = label[TF_LABEL_TOPDOWN] ? 1 : 0;
    info->labelSheet = label[TF_LABEL_SHEET] ? 1 : 0;
    const uint16_t shape = label[TF_LABEL_SHAPE];
    info->labelShape = shape == 3 || shape == 5 ? shape : 6;
    info->labelEllipseHeight = int16_t(label[TF_LABEL_ELLIPSE_HEIGHT]);
    info->labelEllipseWidth = int16_t(label[TF_LABEL_ELLIPSE_WIDTH]);
    info->gridLines = int16_t(r->gridLines);
    info->rowResize = int16_t(r->rowResize);
    info->gridColumnMove = flag(r->state2, TF_STATE2_GRID_COLUMNMOVE);
    info->selectedMouse = flag(r->state1, TF_STATE1_SELECTED_MOUSE);
    info->htmlTf = flag(r->state3, TF_STATE3_HTMLTF);
    info->exportTemplates = r->exportTemplates;
    info->importTemplates = r->importTemplates;
    info->importXmlTrace = flag(r->state3, TF_STATE3_IMPORT_TRACE);
    info->importTraceFile = r->importTraceFile;
    info->hideGrayLine = flag(r->state3, TF_STATE3_HIDEGRAYLINE);
    info->showBackColorOnXp = flag(r->state3, TF_STATE3_SHOW_BACKCOLOR_XP);
}

}  // namespace

TF_EXPORT int32_t tfInfoTabulaform(TFInfoState* state, TFTabulaformInfo* info) {
    if (!info) return 0;
    std::memset(static_cast<void*>(info), 0, sizeof *info);
    if (!state || !tfSlotReport(state->record) || !state->allocations) return 0;
    TFReportRecord* record = state->record;
    return tfExportBoundary(record, int32_t(0), [&] {
        // The painter is handed the two template chains, made when the report has
        // none yet, without a reference of its own.
        tfEnsureXMLImportList(record);
        fillSettings(record, info);
        fillWebBlocks(record, info);
        if (record->processing == kRichTextStyle) fillRichText(state, record, info);
        return int32_t(1);
    });
}
