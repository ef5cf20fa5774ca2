/*
 * The client-side transform an XHTML page's browser gets: Internet Explorer 4 and 5
 * read the working-draft XSL dialect through MSXML 2.5 (their style sheet files carry
 * "2" after the stem), Netscape-family browsers 6 to 9 transform as Mozilla does, and
 * every other browser and version gets none of these.
 */
#pragma once
#include "web/browser_level.h"

struct TFXhtmlTransform {
    bool wdXsl = false;     // the working-draft "WD-xsl" dialect
    bool msxml25 = false;   // the MSXML 2.5 transform
    bool mozilla = false;   // the Mozilla transform
};

TFXhtmlTransform tfXhtmlTransformFor(const TFBrowser& browser);
