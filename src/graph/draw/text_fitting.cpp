/*
 * Measuring the texts of a pass and shrinking an autosized text to its room
 * (paint_pass.h).
 */
#include "base/message_lookup.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"
#include "graph/engine/text_object.h"

// Null and empty text both come back empty, and so does text equal to string resource 1008, which
// is loaded on the first call and reused after that.
std::u16string BGRShownText(const char16_t* text) {
    if (!text || !*text) return {};
    static const std::u16string none = [] {
        char16_t buffer[64] = {};
        tfLoadString(1008, buffer, 64);
        return std::u16string(buffer);
    }();
    if (none == text) return {};
    return text;
}

std::u16string BGRShownLabel(BGRGraph* g, int32_t textIndex) {
    const char16_t* stored = nullptr;
    if (textIndex == 1) stored = g->TitleText();
    else if (BGRAxis* axis = g->Axis(textIndex - 2)) axis->label->GetText(&stored);
    std::u16string shown = BGRShownText(stored);
    std::u16string label;
    // The expression value stands in only when the stored text shows something, so a label with no
    // shown text stays empty.
    if (!shown.empty() && BGRLabelValue(g, textIndex, &label)) return label;
    return shown;
}

void BGRMeasureText(HDC dc, BGRText* object, const std::u16string& text, int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (text.empty() || object->Measure(dc, text.c_str(), width, height) < 0) *width = *height = 0;
}

// The font height moves one unit at a time towards zero, whichever its sign, and stays changed in
// the object. From -12 it tries -12, then -11, and gives up at -4 even if the text is still too
// wide.
void BGRShrinkToWidth(HDC dc, BGRText* object, const std::u16string& text, int32_t room) {
    LONG& height = object->Font().lfHeight;
    while (height > 4 || height < -4) {
        int32_t w = 0, h = 0;
        BGRMeasureText(dc, object, text, &w, &h);
        if (w <= room) return;
        height += height > 0 ? -1 : 1;
    }
}
