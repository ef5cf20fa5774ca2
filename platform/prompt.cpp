/*
 * Prompts: one handler for every message box and dialog; see prompt.h.
 */
#include "platform/prompt.h"

#include <cstdio>
#include <string>

#include <unicode/unistr.h>

namespace {

PFPromptHandler& handler() {
    static PFPromptHandler h;
    return h;
}

std::string toUtf8(const std::u16string& s) {
    std::string out;
    icu::UnicodeString(s.data(), int32_t(s.size())).toUTF8String(out);
    return out;
}

} // namespace

PFPromptHandler pfSetPromptHandler(PFPromptHandler h) {
    PFPromptHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

int pfDefaultMessageBoxAnswer(UINT style) {
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},     {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    UINT type = style & MB_TYPEMASK;
    if (type > 5) type = 0;
    UINT def = (style & MB_DEFMASK) >> 8;
    if (def > 2) def = 0;
    return buttons[type][def];
}

int pfPrompt(const PFPrompt& prompt) {
    if (handler()) return handler()(prompt);
    std::fprintf(stderr, "%s: %s\n", toUtf8(prompt.title).c_str(), toUtf8(prompt.text).c_str());
    return prompt.kind == PFPrompt::MessageBox ? pfDefaultMessageBoxAnswer(prompt.style) : -1;
}

int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT style) {
    PFPrompt p;
    p.kind = PFPrompt::MessageBox;
    p.owner = owner;
    p.title = caption ? caption : u"Error";
    p.text = text ? text : u"";
    p.style = style;
    return pfPrompt(p);
}
