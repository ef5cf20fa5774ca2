/*
 * The client-side transform of a browser (see xhtml_transform.h).
 */
#include "xhtml/xhtml_transform.h"

TFXhtmlTransform tfXhtmlTransformFor(const TFBrowser& browser) {
    TFXhtmlTransform t;
    // Opera is tested first, so a browser also flagged as Internet Explorer or Netscape still gets
    // no transform, whatever its level.
    if (browser.opera) return t;
    if (browser.internetExplorer) {
        t.wdXsl = t.msxml25 = browser.level == 4 || browser.level == 5;
    } else if (browser.netscape) {
        t.mozilla = browser.level >= 6 && browser.level <= 9;
    }
    return t;
}
