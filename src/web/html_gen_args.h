/*
 * The generation arguments of an HTML page: the report's htmlgen and htmltable
 * settings evaluated once, the page's modes, and the markup writer the page is
 * written through (made here, owned here).
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "web/browser_level.h"
#include "web/html_tag_writer.h"

struct TFReportRecord;

struct TFHTMLGenArgs {
    explicit TFHTMLGenArgs(TFReportRecord* record);

    TFReportRecord* record;
    std::unique_ptr<TFHTML32> writer;
    bool pageMode;            // a full interactive page (the report's HTMLTF property)
    bool nestedMode = false;  // a nested child being rendered into its parent's page
    bool inputForm;           // rows can be edited on the page
    bool gridLike;            // processing style grid, crosstab or 9
    bool layers = true;       // objects wrapped in SPAN elements
    bool styleSheet;          // htmltable generateCSS
    bool html40;              // the htmlgen version asks for HTML 4.0
    bool highlightText;       // htmlgen HIGHLIGHTTEXT
    bool noWrap;
    // -1 when not set.
    int32_t border, cellSpacing, cellPadding, width;
    std::u16string objectName;   // default "htmltf", made a script identifier
    TFBrowser browser;           // htmlgen BROWSER
    bool javaScript;             // client script: GENERATEJAVASCRIPT and the browser
    bool javaScript40;           // the newer script language
    int32_t generationId;        // process-unique, new for each rendering
};
