/*
 * The numbers of identification texts and the page choices a browser level makes
 * (see browser_level.h).
 */
#include "web/browser_level.h"

// Reads the leading digits of a text as a number and maps a browser's family and level to four
// page switches.
int32_t tfBrowserNumber(std::u16string_view text) {
    int32_t n = 0;
    // The first character that is no digit ends the number, so 5.5 gives 5.
    for (size_t i = 0; i < text.size() && i < 15 && text[i] >= u'0' && text[i] <= u'9'; ++i)
        n = n * 10 + (text[i] - u'0');
    return n;
}

TFPageChoices tfPageChoices(const TFBrowser& b, TFPageChoices c, bool netscapeLayers, bool html40Asked) {
    auto set = [&](bool js, bool js40, bool css, bool h40) { c = {js, js40, css, h40}; };
    // The first family set decides. A level outside its ranges, such as 10 here, changes nothing
    // and the report's own choices stand.
    if (b.internetExplorer) {
        if (b.level <= 2) set(false, false, false, false);
        else if (b.level == 3) set(true, false, true, false);
        else if (b.level <= 9) set(true, true, true, true);
    } else if (b.netscape) {
        if (b.level >= 1 && b.level <= 3) set(true, false, false, false);
        else if (b.level == 4) set(true, true, true, netscapeLayers);
        else if (b.level >= 5 && b.level <= 9) set(true, true, true, true);
    } else if (b.opera) {
        set(true, false, false, false);
    } else if (html40Asked) {
        set(true, true, true, true);
    }
    return c;
}
