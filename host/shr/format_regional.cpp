/*
 * The display formats' view of the regional settings (see format_regional.h).
 */
#include "host/shr/format_regional.h"

namespace zvfmt {

std::shared_ptr<const ZVRegionalSettings> readRegional(const ZVRegionalSettings* context) {
    if (!context) return zvshrRegionalSettings();
    // The caller owns the context: a handle that does not own it.
    return std::shared_ptr<const ZVRegionalSettings>(std::shared_ptr<const ZVRegionalSettings>(), context);
}

void readRegionalSeparators(const ZVRegionalSettings* context, char16_t* decimal, char16_t* thousand) {
    std::shared_ptr<const ZVRegionalSettings> settings = readRegional(context);
    *decimal = settings->decimalChar();
    *thousand = settings->thousandChar();
}

}  // namespace zvfmt
