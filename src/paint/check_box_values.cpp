/*
 * Check-box values (see check_box_values.h).
 */
#include "paint/check_box_values.h"

#include "host/shr/wstr.h"
#include "objects/edit_style.h"

namespace {

// A setting that is not defined matches nothing, not even an empty value.
bool same(const char16_t* setting, const std::u16string& value) { return setting && value == setting; }
bool sameIgnoringCase(const char16_t* setting, const std::u16string& value) {
    return setting && _wcsicmp(setting, value.c_str()) == 0;
}
std::u16string textOf(const char16_t* setting) { return setting ? setting : u""; }

} // namespace

TFCheckBoxState tfCheckBoxState(const TFCheckboxRecord& settings, const std::u16string& value) {
    // The order decides when two settings hold the same text: on wins over off, and off over
    // other.
    if (same(settings.on, value)) return TF_CHECK_ON;
    if (same(settings.off, value)) return TF_CHECK_OFF;
    if (same(settings.other, value)) return TF_CHECK_OTHER;
    return settings.off ? TF_CHECK_OFF : TF_CHECK_ON;
}

// Because case is ignored here, with on "Y" and off "N" the value "y" toggles to "N", although
// tfCheckBoxState paints it as off.
std::optional<std::u16string> tfCheckBoxToggled(const TFCheckboxRecord& settings, const std::u16string& value) {
    if (sameIgnoringCase(settings.on, value)) {
        if (!settings.off) return std::nullopt;
        return textOf(settings.off);
    }
    if (sameIgnoringCase(settings.off, value)) return textOf(settings.other ? settings.other : settings.on);
    // Without an on value the result is an empty text, not a refusal.
    return textOf(settings.on);
}
