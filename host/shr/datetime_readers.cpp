/*
 * The named date and time readers over the two fallback chains (see
 * datetime_readers.h).
 */
#include "host/shr/datetime_readers.h"

namespace {

// Any first status other than ZV_DATETIME_OK is dropped and the second parser's status becomes the
// answer. Both parsers get the caller's out directly, with no temporary between, so *out staying
// as it was on a refusal rests on them.
int userText(TFDateTime* out, const char16_t* text, int kind) {
    // Goes first so that a text with a canonical reading never reaches the mode 1 parse, where the
    // regional order counts.
    if (zvshrParseDateTime(out, text, kind) == ZV_DATETIME_OK) return ZV_DATETIME_OK;
    return zvshrParseDateTimeEx(out, text, kind, 1);
}

// Differs from userText in the final mode argument alone, so a canonical text gives the same value
// through either chain.
int programText(TFDateTime* out, const char16_t* text, int kind) {
    if (zvshrParseDateTime(out, text, kind) == ZV_DATETIME_OK) return ZV_DATETIME_OK;
    return zvshrParseDateTimeEx(out, text, kind, 0);
}

}  // namespace

// Eight readers forward to userText, so a change there reaches them all.
int zvshrReadTypedDateTime(TFDateTime* out, const char16_t* text, int kind) { return userText(out, text, kind); }
int zvshrReadCodeTableDateTime(TFDateTime* out, const char16_t* text, int kind) { return userText(out, text, kind); }
int zvshrReadInitialValueDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return userText(out, text, kind);
}
int zvshrReadArgumentDateTime(TFDateTime* out, const char16_t* text, int kind) { return userText(out, text, kind); }
int zvshrReadCriteriaDateTime(TFDateTime* out, const char16_t* text, int kind) { return userText(out, text, kind); }
int zvshrReadDataArrayDateTime(TFDateTime* out, const char16_t* text, int kind) { return userText(out, text, kind); }
int zvshrReadReportItemDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return userText(out, text, kind);
}
int zvshrReadExpressionDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return userText(out, text, kind);
}
// Through userText instead, a numeric date here would change meaning with the regional settings.
int zvshrReadDataBlockDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return programText(out, text, kind);
}
int zvshrReadHostProgramDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return programText(out, text, kind);
}
