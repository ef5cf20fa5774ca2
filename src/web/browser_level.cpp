/*
 * The browser of an identification text and the page choices it makes (see
 * browser_level.h).
 */
#include "web/browser_level.h"

#include <string_view>

namespace {

// The whole number at the start of the text (at most 15 characters), 0 for none.
int32_t leadingNumber(std::u16string_view text) {
    int32_t n = 0;
    for (size_t i = 0; i < text.size() && i < 15 && text[i] >= u'0' && text[i] <= u'9'; ++i)
        n = n * 10 + (text[i] - u'0');
    return n;
}

}  // namespace

TFBrowser tfDetectBrowser(const char16_t* identification) {
    TFBrowser b;
    if (!identification) return b;
    const std::u16string_view text(identification);
    if (!text.starts_with(u"Mozilla")) return b;
    const int32_t version = text.size() > 8 ? leadingNumber(text.substr(8)) : 0;
    const size_t open = text.find(u'(');
    if (open == text.npos) return b;
    const std::u16string_view inside = text.substr(open + 1);
    if (!inside.starts_with(u"compatible;")) {
        b.netscape = true;
        const size_t name = text.find(u"Netscape");
        const size_t slash = name == text.npos ? text.npos : text.find(u'/', name);
        if (version < 5) b.level = version;
        else b.level = slash != text.npos ? leadingNumber(text.substr(slash + 1)) : 6;
        return b;
    }
    const std::u16string_view token = inside.size() > 12 ? inside.substr(12) : std::u16string_view();
    const size_t opera = token.find(u"Opera");
    if (opera != token.npos) {
        b.opera = true;
        b.level = token.size() > opera + 6 ? leadingNumber(token.substr(opera + 6)) : 0;
    } else if (token.starts_with(u"MSIE")) {
        b.internetExplorer = true;
        b.level = token.size() > 5 ? leadingNumber(token.substr(5)) : 0;
    }
    return b;
}

TFPageChoices tfPageChoices(const TFBrowser& b, TFPageChoices c, bool netscapeLayers, bool html40Asked) {
    auto set = [&](bool js, bool js40, bool css, bool h40) { c = {js, js40, css, h40}; };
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
