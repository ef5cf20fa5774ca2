/*
 * The generation arguments of an HTML page (see html_gen_args.h).
 */
#include "web/html_gen_args.h"

#include "model/report_record.h"
#include "web/html40_tag_writer.h"
#include "web/html_style_sheet_writer.h"
#include "web/web_settings.h"

namespace {

// Slots of the htmltable record, and htmlgen's NETSCAPELAYERS.
constexpr int kBorder = 0, kCellPadding = 1, kCellSpacing = 2, kGenerateCss = 3, kNoWrap = 4, kWidth = 6;
constexpr int kNetscapeLayers = 0x18;

}  // namespace

TFHTMLGenArgs::TFHTMLGenArgs(TFReportRecord* r) : TFWebGenArgs(r), absoluteUnits(r) {
    TFWebSettings table(record, TF_WEB_HTMLTABLE);
    // Page mode and gridLike must be settled before the border is read below, because the border
    // depends on both.
    pageMode = (record->state3 & TF_STATE3_HTMLTF) != 0;
    objectNameSet = !objectName.empty();
    if (!objectNameSet) objectName = u"htmltf";
    netscapeLayers = TFWebSettings(record, TF_WEB_HTMLGEN).on(kNetscapeLayers, false);
    styleSheet = table.on(kGenerateCss, false);
    noWrap = table.on(kNoWrap, false);
    // Outside page mode the BORDER setting counts as given. In page mode it counts only for a
    // grid-like report, and any other report gets -1, meaning not set.
    border = !pageMode || gridLike ? table.number(kBorder, -1) : -1;
    cellSpacing = table.number(kCellSpacing, -1);
    cellPadding = table.number(kCellPadding, -1);
    width = table.number(kWidth, -1);

    DetectBrowser();
    const TFPageChoices choices = tfPageChoices(browser, {generateJavaScript, false, styleSheet, false},
                                                netscapeLayers, htmlVersion == u"4.0");
    // The browser's choice can only take script away; it never turns on what the settings left
    // off.
    generateJavaScript = choices.javaScript && generateJavaScript;
    switches.javaScript40 = choices.javaScript40;
    styleSheet = choices.styleSheet;
    html40 = choices.html40;
    if (pageMode && !generateJavaScript) switches.inputForm = false;

    MakeWriter();
}

// HTML 4.0 is tested first, so it wins when a style sheet is asked for as well. A caller that
// changes html40 or styleSheet must call this again, as the existing writer does not follow the
// flags.
void TFHTMLGenArgs::MakeWriter() {
    // Without this reset the assignment would build the new writer while the old one still lived,
    // and the two would overlap on the report's heap and unit switch.
    writer.reset();
    if (html40)
        writer = std::make_unique<TFHTML40>(record, objectName.c_str(), browser.internetExplorer, browser.netscape,
                                            gridLike, absoluteUnits);
    else if (styleSheet)
        writer = std::make_unique<TFHTML32WithStyleSheet>(record, objectName.c_str(), browser.internetExplorer,
                                                          browser.netscape, gridLike);
    else
        writer = std::make_unique<TFHTML32>(record->heap, browser.internetExplorer, browser.netscape, gridLike);
    writer->SetBrowserVersion(browser.level);
}
