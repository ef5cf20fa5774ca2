/*
 * Prompts: one handler for every message box and dialog; see prompt.h.
 */
#include "platform/prompt.h"

#include <cstdio>
#include <string>


#include "platform/kernel.h"
#include "platform/window.h"

namespace {

PFPromptHandler& handler() {
    static PFPromptHandler h;
    return h;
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
    std::fprintf(stderr, "%s: %s\n", pfUtf8(prompt.title).c_str(), pfUtf8(prompt.text).c_str());
    return prompt.kind == PFPrompt::MessageBox ? pfDefaultMessageBoxAnswer(prompt.style) : -1;
}

namespace {

// Disables the top-level window of a message box's owner for as long as the
// box is up, as a modal box does, and enables it again afterwards, also when
// the handler throws. A window that was disabled already stays so.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner) {
        HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
        if (top && IsWindowEnabled(top)) {
            top_ = top;
            EnableWindow(top_, FALSE);
        }
    }
    ~OwnerDisabled() {
        if (top_ && IsWindow(top_)) EnableWindow(top_, TRUE);
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    HWND top_ = nullptr;
};

} // namespace

int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT style) {
    OwnerDisabled disabled(owner);
    PFPrompt p;
    p.kind = PFPrompt::MessageBox;
    p.owner = owner;
    p.title = caption ? caption : u"Error";
    p.text = text ? text : u"";
    p.style = style;
    return pfPrompt(p);
}
