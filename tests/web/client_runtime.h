// The client run-time as the browser tests load it: every section of the library's
// groups expanded from the engine's template, then the regional values a page tells
// the client (IntlDateFormats, IntlNumberFormats); and script literals of test values.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/web_template_resource.h"
#include "host/shr/regional.h"
#include "host/shr/template_expander.h"
#include "host/shr/wstr.h"
#include "web/html_template_args.h"

namespace clienttest {

// What IntlDateFormats and IntlNumberFormats assign; the defaults are the host's.
struct ClientRegional {
    std::u16string shortDate = u"m/d/yyyy", time = u"hh:mm:ss", longDate = u"dddd, mmmm d, yyyy";
    std::u16string currency = u"$#,##0.00", negativeCurrency = u"($#,##0.00)";
    std::u16string decimal = u".", thousands = u",";
};

// The values a page hands the client for regional settings: the patterns as they
// are, the currency pattern placed by iCurrency with iCurrDigits decimals and written
// with the regional separators.
inline ClientRegional clientRegionalOf(const ZVRegionalSettings& r) {
    ClientRegional c;
    c.shortDate = r.shortDate;
    c.time = r.timeFormat;
    c.longDate = r.longDate;
    c.decimal = r.decimal;
    c.thousands = r.thousand;
    std::u16string number = u"#,##0";
    if (r.currencyDigits > 0) number += u"." + std::u16string(size_t(r.currencyDigits), u'0');
    for (char16_t& ch : number) {
        if (ch == u',') ch = r.thousandChar();
        else if (ch == u'.') ch = r.decimalChar();
    }
    switch (r.currencyPosition) {
    case 1: c.currency = number + r.currency; break;
    case 2: c.currency = r.currency + u" " + number; break;
    case 3: c.currency = number + u" " + r.currency; break;
    default: c.currency = r.currency + number;
    }
    c.negativeCurrency = u"-" + c.currency;
    return c;
}

inline const char16_t* const kLibrarySections[] = {
    u"CommonClassHeader", u"CommonClass", u"TF_ShowCodeTableDisplayValue", u"TF_Between", u"TF_BetweenByFunc",
    u"TF_In", u"TF_InByFunc", u"DatetimeManagement", u"TF_FormatDate", u"TF_DaysAfter", u"TF_SecondsAfter",
    u"TF_DatetimeToDate", u"TF_DatetimeToTime", u"TF_RelativeDate", u"TF_RelativeTime", u"TF_DatetimeCompare",
    u"TF_DateCompare", u"TF_TimeCompare", u"TF_DayNumber", u"TF_DayName", u"NumberManagement", u"TF_FormatNumber",
    u"TF_Fact", u"TF_LogTen", u"TF_Sign", u"TF_Truncate", u"StringManagement", u"TF_FormatString", u"TF_LeftTrim",
    u"TF_RightTrim", u"TF_ConvertLike", u"TF_Fill", u"TF_Mid", u"TF_Replace", u"TF_Right", u"TF_Space",
    u"TF_WordCap"};

// Appends the sections to `script` through `args`; every name must be a section.
inline void expandSections(std::u16string* script, TFHTMLTemplateArgs& args,
                           std::initializer_list<const char16_t*> sections) {
    const char16_t* templ = tfWebTemplate();
    ASSERT_NE(templ, nullptr);
    ZVTemplateExpander* expander = zvshrTemplateExpanderCreate();
    for (const char16_t* s : sections) EXPECT_EQ(expander->ExpandSection(templ, s, script, &args), 0) << zvshrUtf16ToUtf8(s);
    zvshrTemplateExpanderDestroy(expander);
}

// The whole library with the regional values, for the page object "htmltf".
inline std::u16string clientRuntimeScript(const ClientRegional& regional) {
    TFWebGenSwitches switches;
    switches.javaScript40 = true;
    TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);
    std::u16string script;
    const char16_t* templ = tfWebTemplate();
    EXPECT_NE(templ, nullptr);
    if (!templ) return script;
    ZVTemplateExpander* expander = zvshrTemplateExpanderCreate();
    for (const char16_t* s : kLibrarySections) EXPECT_EQ(expander->ExpandSection(templ, s, &script, &args), 0);
    args.Reset(0, 0, nullptr, 0);
    args.action = regional.shortDate.c_str();
    args.displayFormat = regional.time.c_str();
    args.body = regional.longDate.c_str();
    expander->ExpandSection(templ, u"IntlDateFormats", &script, &args);
    args.Reset(0, 0, nullptr, 0);
    args.action = regional.currency.c_str();
    args.body = regional.negativeCurrency.c_str();
    args.displayFormat = regional.decimal.c_str();
    args.editFormat = regional.thousands.c_str();
    expander->ExpandSection(templ, u"IntlNumberFormats", &script, &args);
    zvshrTemplateExpanderDestroy(expander);
    return script;
}

// A script string literal of the text: ASCII, everything else as \uXXXX.
inline std::string jsString(const std::u16string& text) {
    std::string out = "\"";
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\' && c != u'<') {
            out += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace clienttest
