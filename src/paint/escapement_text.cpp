/*
 * Object texts whose font has an escapement, drawn turned by the host's drawer. The
 * placement flags follow the process's escapement mode, read from the host settings
 * once, on the first such text, and kept for the life of the process.
 */
#include "host/shr/draw_text.h"
#include "host/shr/settings.h"
#include "model/report_record.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"

namespace {

int32_t escapementMode() {
    static const int32_t mode = [] {
        char16_t text[2] = {};
        zvshrGetProfileString(u"ZV", u"ZVESCAPEMENTMODE", u"0", text, 2);
        return text[0] >= u'0' && text[0] <= u'9' ? int32_t(text[0] - u'0') : 0;
    }();
    return mode;
}

}  // namespace

void tfDrawEscapementText(TFPaintContext* context, const char16_t* text, const RECT& rect, const LOGFONTW& font,
                          int32_t alignment, bool metafileOutput) {
    const bool plain = escapementMode() == 0;
    UINT flags = plain ? 0x282 : 0x843;
    if (alignment & 1) flags = plain ? 0x444 : 0x845;
    else if (alignment & 2) flags = plain ? 0x908 : 0x849;
    const LOGFONTW copy = font;
    HDC reference = metafileOutput && context->referenceDc ? context->referenceDc : context->dc;
    zvshrDrawRotatedText(context->dc, text, &rect, &copy, flags, reference);
}
