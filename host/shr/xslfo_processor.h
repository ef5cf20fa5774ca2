/*
 * The host's XSL-FO processor: an XSL-FO file turned into a PDF or PostScript file
 * by the external processor (the program ZV_FOP names, else "fop" on the PATH),
 * started without a shell. The output goes to a temporary file beside the target
 * and is renamed over it only once the processor exited with 0; a run longer than
 * 300 seconds is killed and fails. The processor fetches nothing from the network:
 * Java's proxies point at a loopback port that refuses every connection, so a
 * picture named by an address does not load and the document is still made.
 */
#pragma once
#include <cstdint>
#include <string>

enum : int32_t {
    ZV_XSLFO_TO_PDF = 0,
    ZV_XSLFO_TO_POSTSCRIPT = 1,
};

struct ZVXslFoOptions {
    int32_t output = ZV_XSLFO_TO_PDF;
    // The processor's "-q" (ZV_FOP_SUPPRESSLOG=1).
    bool quiet = false;
    // A configuration written beside the XSL-FO file and given with "-c": the
    // family "Cyberbit" mapped to DejaVu Sans in its four faces, the current
    // directory as the base; for texts outside code page 1252.
    bool unicodeFonts = false;
    int32_t timeoutSeconds = 300;
};

// Runs the processor as [-q] [-c CONF] -fo IN -pdf OUT (or -ps OUT). Answers 0 when
// the output was made; -1 otherwise, with `errorText` (when given) holding the
// processor's [ERROR] and SEVERE lines, or why it could not run ("no XSL-FO
// processor" when none is found). An old output file is kept on failure.
int32_t zvshrXslFoToPdf(const char16_t* foPath, const char16_t* outPath, const ZVXslFoOptions& options,
                        std::u16string* errorText);
