/*
 * The generation arguments of an HTML page (see html_gen_args.h).
 */
#include "web/html_gen_args.h"

#include "definition/web_blocks.h"
#include "expr/attr_eval.h"
#include "model/report_record.h"
#include "rows/report_eval.h"

namespace {

// Slots of the htmltable record, and htmlgen's NETSCAPELAYERS.
constexpr int kBorder = 0, kCellPadding = 1, kCellSpacing = 2, kGenerateCss = 3, kNoWrap = 4, kWidth = 6;
constexpr int kNetscapeLayers = 0x18;

int32_t longOr(TFAttrReport* attrs, const TFWebBlockRecord* block, int slot, int32_t unset) {
    return block && block->values[slot] ? tfEvalAttrLong(attrs, block->values[slot]) : unset;
}

}  // namespace

TFHTMLGenArgs::TFHTMLGenArgs(TFReportRecord* r) : TFWebGenArgs(r) {
    TFRecordAttrReport evaluation(record, record->currentRow);
    TFAttrReport* attrs = evaluation.get();
    const TFWebBlockRecord* table = tfWebBlockRecord(record, TF_WEB_HTMLTABLE);
    pageMode = (record->state3 & TF_STATE3_HTMLTF) != 0;
    if (objectName.empty()) objectName = u"htmltf";
    netscapeLayers = longOr(attrs, tfWebBlockRecord(record, TF_WEB_HTMLGEN), kNetscapeLayers, 0) != 0;
    styleSheet = longOr(attrs, table, kGenerateCss, 0) != 0;
    noWrap = longOr(attrs, table, kNoWrap, 0) != 0;
    border = !pageMode || gridLike ? longOr(attrs, table, kBorder, -1) : -1;
    cellSpacing = longOr(attrs, table, kCellSpacing, -1);
    cellPadding = longOr(attrs, table, kCellPadding, -1);
    width = longOr(attrs, table, kWidth, -1);

    DetectBrowser();
    const TFPageChoices choices = tfPageChoices(browser, {generateJavaScript, false, styleSheet, false},
                                                netscapeLayers, htmlVersion == u"4.0");
    generateJavaScript = choices.javaScript && generateJavaScript;
    switches.javaScript40 = choices.javaScript40;
    styleSheet = choices.styleSheet;
    html40 = choices.html40;
    if (pageMode && !generateJavaScript) switches.inputForm = false;

    writer = std::make_unique<TFHTML32>(record->heap, browser.internetExplorer, browser.netscape, gridLike);
    writer->SetBrowserVersion(browser.level);
}
