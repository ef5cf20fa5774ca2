/*
 * The generation arguments of an HTML page: the web arguments with the report's
 * htmltable settings evaluated once, the page's modes, the choices the browser
 * level makes, and the markup writer the page is written through (made here, owned
 * here).
 */
#pragma once
#include <cstdint>
#include <memory>

#include "web/absolute_units.h"
#include "web/html_tag_writer.h"
#include "web/web_gen_args.h"

struct TFHTMLGenArgs : TFWebGenArgs {
    explicit TFHTMLGenArgs(TFReportRecord* record);
    // Makes the markup writer again for the page's choices (the style sheet, HTML 4.0).
    void MakeWriter();

    // The report's switch to absolute units, which an HTML 4.0 writer turns on; made
    // before the writer and ended after it, on every way out of the rendering.
    TFAbsoluteUnits absoluteUnits;
    std::unique_ptr<TFHTML32> writer;
    bool objectNameSet;         // htmlgen OBJECTNAME was given (else the name is "htmltf")
    bool pageMode;              // a full interactive page (the report's HTMLTF property)
    bool nestedMode = false;    // a nested child being rendered into its parent's page
    bool netscapeLayers;        // htmlgen NETSCAPELAYERS
    bool positionedLayout = true;   // objects wrapped in SPAN elements; the table layout clears it
    bool styleSheet;            // htmltable generateCSS, then what the browser allows
    bool html40;                // chosen by the browser level, or htmlVersion "4.0" for an unknown one
    bool noWrap;
    // -1 when not set.
    int32_t border, cellSpacing, cellPadding, width;
};
