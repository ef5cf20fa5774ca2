/*
 * The client run-time template as a resource of the engine's module (see
 * web_template_resource.h).
 */
#include "base/web_template_resource.h"

#include <cstdint>

#include "base/module_instance.h"
#include "platform/resources.h"

namespace {

// Registers the compiled-in template under the engine's module and finds it again through the
// Win32 resource calls, both sides naming it by the same integer cast to a pointer.
const char16_t* templateId() { return reinterpret_cast<const char16_t*>(uintptr_t(TF_WEB_TEMPLATE_ID)); }

}  // namespace

void tfRegisterWebTemplateResource() {
    // The static initialiser runs on the first call only, so later calls register nothing more.
    static const bool registered =
        pfRegisterDataResource(tfModuleInstance(), u"TEMPLATE", templateId(), tfWebTemplateText, tfWebTemplateSize);
    (void)registered;
}

const char16_t* tfWebTemplate() {
    HINSTANCE module = tfModuleInstance();
    HRSRC found = FindResourceW(module, templateId(), u"TEMPLATE");
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* text = loaded ? static_cast<const char16_t*>(LockResource(loaded)) : nullptr;
    if (!text || SizeofResource(module, found) < 2 * sizeof(char16_t)) return nullptr;
    return text[0] == 0xFEFF ? text + 1 : text;
}
