/*
 * The engine's hold on the host's template expander: one lives inside every markup
 * writer, made and destroyed with it, and expands sections of the client run-time
 * template into the writer's buffers. The argument object the expansions ask is the
 * host's ZVTemplateArgs, which the generation arguments implement.
 */
#pragma once
#include "base/text_buffer.h"
#include "host/shr/template_expander.h"

using SH_TEMPLATE_ARGS = ZVTemplateArgs;

class SH_TEMPLATE_EXPANDER {
public:
    SH_TEMPLATE_EXPANDER() : handle_(zvshrTemplateExpanderCreate()) {}
    ~SH_TEMPLATE_EXPANDER() { zvshrTemplateExpanderDestroy(handle_); }
    SH_TEMPLATE_EXPANDER(const SH_TEMPLATE_EXPANDER&) = delete;
    SH_TEMPLATE_EXPANDER& operator=(const SH_TEMPLATE_EXPANDER&) = delete;

    // Appends the whole template, expanded, to `out`.
    int32_t Expand(const char16_t* templ, TFTextBuffer* out, SH_TEMPLATE_ARGS* args);
    // Appends section `section` expanded to `out`; an unknown section appends
    // nothing (-1).
    int32_t ExpandSection(const char16_t* templ, const char16_t* section, TFTextBuffer* out,
                          SH_TEMPLATE_ARGS* args);

private:
    ZVTemplateExpander* handle_;
};
