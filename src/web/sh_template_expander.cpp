/*
 * The engine's hold on the host's template expander (see sh_template_expander.h).
 */
#include "web/sh_template_expander.h"

#include <string>

namespace {

void appendTo(TFTextBuffer* out, const std::u16string& text) {
    if (!text.empty()) tfTextAppendCounted(out, text.data(), text.size());
}

}  // namespace

int32_t SH_TEMPLATE_EXPANDER::Expand(const char16_t* templ, TFTextBuffer* out, SH_TEMPLATE_ARGS* args) {
    std::u16string text;
    const int32_t result = handle_->Expand(templ, &text, args);
    appendTo(out, text);
    return result;
}

int32_t SH_TEMPLATE_EXPANDER::ExpandSection(const char16_t* templ, const char16_t* section, TFTextBuffer* out,
                                            SH_TEMPLATE_ARGS* args) {
    std::u16string text;
    const int32_t result = handle_->ExpandSection(templ, section, &text, args);
    appendTo(out, text);
    return result;
}
