/*
 * What a page is written for: the browser named by a report's identification text
 * (its family and major level), and the choices that follow from it for an HTML
 * page (client script, the newer script language, style sheets, HTML 4.0).
 */
#pragma once
#include <cstdint>

struct TFBrowser {
    bool internetExplorer = false;
    bool netscape = false;
    bool opera = false;
    int32_t level = 0;
};

// The browser of an identification text; no family and level 0 when the text does
// not begin "Mozilla" or names no family known here.
TFBrowser tfDetectBrowser(const char16_t* identification);

struct TFPageChoices {
    bool javaScript;
    bool javaScript40;
    bool styleSheet;
    bool html40;
};

// The choices for the browser, starting from the report's own; `netscapeLayers`
// decides HTML 4.0 for Netscape 4, `html40Asked` (htmlVersion "4.0") turns
// everything on when no browser was recognised.
TFPageChoices tfPageChoices(const TFBrowser& browser, TFPageChoices fromReport, bool netscapeLayers,
                            bool html40Asked);
