/*
 * Conversion of number texts between the locale-free form of definition and
 * expression text ("." as decimal point) and the user's regional form. The
 * regional decimal point is the first character of the regional decimal separator
 * (sDecimal of the host's regional settings); when it is "." both conversions leave
 * the text alone.
 */
#pragma once

// Replaces the first regional decimal point in `text` by ".", in place.
void tfNormalizeDecimalPoint(char16_t* text);
// Replaces the first "." in `text` by the regional decimal point, in place.
void tfLocalizeDecimalPoint(char16_t* text);
