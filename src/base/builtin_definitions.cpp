/*
 * The look-up of the built-in report definitions (see builtin_definitions.h).
 */
#include "base/builtin_definitions.h"

#include <string>

#include "host/shr/wstr.h"

// Scans the generated table in order, widening each name to 16-bit units for the case-blind
// comparison. The first match wins; a null entry or no match gives null.
const char* tfBuiltinDefinitionText(const char16_t* entry) {
    if (entry == nullptr) return nullptr;
    for (size_t i = 0; i < tfBuiltinDefinitionCount; ++i) {
        const std::string name = tfBuiltinDefinitions[i].name;
        if (_wcsicmp(std::u16string(name.begin(), name.end()).c_str(), entry) == 0) return tfBuiltinDefinitions[i].text;
    }
    return nullptr;
}
