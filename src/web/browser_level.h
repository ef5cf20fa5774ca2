/*
 * What a page is written for: the browser family and major level that a report's
 * identification text names (the generation arguments recognise it), and the
 * choices that follow from them for an HTML page (client script, the newer script
 * language, style sheets, HTML 4.0).
 */
#pragma once
#include <cstdint>
#include <string_view>

struct TFBrowser {
    bool internetExplorer = false;
    bool netscape = false;
    bool opera = false;
    int32_t level = 0;
};

// The whole number an identification text gives at `text` (at most 15 digits read),
// 0 when it holds none there.
int32_t tfBrowserNumber(std::u16string_view text);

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
