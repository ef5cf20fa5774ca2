/*
 * The generation arguments of an HTML page (see html_gen_args.h).
 */
#include "web/html_gen_args.h"

#include "definition/web_blocks.h"
#include "host/shr/unique_id.h"
#include "web/script_includes.h"
#include "expr/attr_eval.h"
#include "model/report_record.h"
#include "rows/report_eval.h"

namespace {

// Slots of the htmltable and htmlgen records.
constexpr int kBorder = 0, kCellPadding = 1, kCellSpacing = 2, kGenerateCss = 3, kNoWrap = 4, kWidth = 6;
constexpr int kBrowser = 0x0, kGenerateJavaScript = 0x14, kHighlightText = 0x15, kHtmlVersion = 0x16,
              kNetscapeLayers = 0x18, kObjectName = 0x1a;

int32_t longOr(TFAttrReport* attrs, const TFWebBlockRecord* block, int slot, int32_t unset) {
    return block && block->values[slot] ? tfEvalAttrLong(attrs, block->values[slot]) : unset;
}

std::u16string textOf(TFAttrReport* attrs, const TFWebBlockRecord* block, int slot) {
    if (!block || !block->values[slot]) return {};
    const char16_t* text = tfEvalAttrString(attrs, block->values[slot]);
    return text ? text : u"";
}

}  // namespace

TFHTMLGenArgs::TFHTMLGenArgs(TFReportRecord* r) : record(r) {
    TFRecordAttrReport evaluation(record, record->currentRow);
    TFAttrReport* attrs = evaluation.get();
    const TFWebBlockRecord* table = tfWebBlockRecord(record, TF_WEB_HTMLTABLE);
    const TFWebBlockRecord* gen = tfWebBlockRecord(record, TF_WEB_HTMLGEN);
    pageMode = (record->state3 & TF_STATE3_HTMLTF) != 0;
    inputForm = pageMode;
    gridLike = tfIsGridLikeStyle(record);
    styleSheet = longOr(attrs, table, kGenerateCss, 0) != 0;
    noWrap = longOr(attrs, table, kNoWrap, 0) != 0;
    border = longOr(attrs, table, kBorder, -1);
    cellSpacing = longOr(attrs, table, kCellSpacing, -1);
    cellPadding = longOr(attrs, table, kCellPadding, -1);
    width = longOr(attrs, table, kWidth, -1);
    html40 = textOf(attrs, gen, kHtmlVersion) == u"4.0";
    highlightText = gen && gen->runtime && gen->runtime->switches[kHighlightText] != 0;
    objectName = tfScriptObjectName(textOf(attrs, gen, kObjectName).c_str());
    if (objectName.empty()) objectName = u"htmltf";
    browser = tfDetectBrowser(textOf(attrs, gen, kBrowser).c_str());
    const TFPageChoices choices = tfPageChoices(browser, {true, false, styleSheet, html40},
                                                longOr(attrs, gen, kNetscapeLayers, 0) != 0, html40);
    styleSheet = choices.styleSheet;
    html40 = choices.html40;
    javaScript = choices.javaScript && longOr(attrs, gen, kGenerateJavaScript, 1) != 0;
    javaScript40 = choices.javaScript40;
    generationId = zvshrUniqueId();
    writer = std::make_unique<TFHTML32>(record->heap, browser.internetExplorer, browser.netscape, gridLike);
    writer->SetBrowserVersion(browser.level);
}
