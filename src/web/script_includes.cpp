/*
 * Script file addresses and client object names (see script_includes.h).
 */
#include "web/script_includes.h"

#include <string_view>

std::u16string tfJoinUrl(const char16_t* base, const char16_t* path) {
    if (!path || !*path) return {};
    const std::u16string_view p(path);
    if (!base || !*base || p.find(u"//") != p.npos) return std::u16string(p);
    std::u16string url(base);
    if (url.back() != u'/' && p.front() != u'/') url += u'/';
    url += p;
    return url;
}

std::u16string tfScriptObjectName(const char16_t* name) {
    std::u16string out;
    for (const char16_t* c = name; c && *c; ++c) {
        const bool letter = (*c >= u'a' && *c <= u'z') || (*c >= u'A' && *c <= u'Z');
        const bool digit = *c >= u'0' && *c <= u'9';
        if (out.empty() && digit) out += u'_';
        out += letter || digit || *c == u'_' ? *c : u'_';
    }
    return out;
}
