/*
 * The settings the library reads when it is attached; see attach_settings.h.
 */
#include "base/attach_settings.h"

#include "host/shr/settings.h"

// Holds the process-wide settings as plain globals that carry their defaults from the start, and
// refills the switches from the host's profile. Both readers share one helper, so each switch ends
// up as exactly 1 or 0. The separators and the window rule are only defined here, not read.
char16_t tfDecimalChar = u'.';
char16_t tfThousandsChar = u',';
int32_t tfDataStoreHasWindow = 1;
int32_t tfHtmlGenOnKeyPress = 1;
int32_t tfHtmlThinBorder = 0;
int32_t tfHtmlEnhancedGrid = 0;
int32_t tfHtmlClipText = 0;
int32_t tfHtmlDynamicEventHook = 0;
int32_t tfRtlNoAlignment = 0;

namespace {

int32_t readSwitch(const char16_t* section, const char16_t* key, const char16_t* defaultValue) {
    char16_t buf[64] = {};
    // The default travels as text and passes the same test as a stored value: "YES" ends as 1,
    // "FALSE" as 0.
    zvshrGetProfileString(section, key, defaultValue, buf, 64);
    return zvshrProfileIsOn(buf) ? 1 : 0;
}

}  // namespace

void tfReadDataStoreBehavior() {
    const char16_t* section = u"DataStore Behavior";
    tfHtmlGenOnKeyPress = readSwitch(section, u"HTMLGenOnKeyPress", u"YES");
    tfHtmlThinBorder = readSwitch(section, u"HTMLThinBorder", u"FALSE");
    tfHtmlEnhancedGrid = readSwitch(section, u"HTMLEnhancedGrid", u"FALSE");
    tfHtmlClipText = readSwitch(section, u"HTMLClipText", u"FALSE");
    tfHtmlDynamicEventHook = readSwitch(section, u"HTMLDynamicEventHook", u"FALSE");
}

void tfReadRtlSetting() { tfRtlNoAlignment = readSwitch(u"Tabula Form", u"RTL_NoAlignment", u"NO"); }
