/*
 * The display formats' view of the regional settings (see format_regional.h).
 */
#include "shr/format_regional.h"

namespace zvfmt {

FormatRegional readRegional(const ZVRegional* context) {
    (void)context;
    return FormatRegional{};
}

void readRegionalSeparators(const ZVRegional* context, char16_t* decimal, char16_t* thousand) {
    FormatRegional settings = readRegional(context);
    *decimal = settings.decimal;
    *thousand = settings.thousand;
}

}  // namespace zvfmt
