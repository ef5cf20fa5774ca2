/*
 * The geometry of a group box: where its caption sits on the frame's top edge,
 * the gap the caption leaves in that edge, the frame and the part inside it. The
 * painter and the hit tests over group boxes share it.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFPaintService;
struct TFGroupBoxRecord;

struct TFGroupBoxLayout {
    RECT caption{};   // one text line high at the object's top, indented from its left (right for right-to-left)
    RECT gap{};       // the caption less a quarter of the indent at either side
    RECT frame{};     // the frame's outer edge: its top line runs through the caption's middle
    RECT inner{};     // the object below the caption line
};

// Lays out the group box `box` whose client rectangle is *rect, with the caption
// `text` (null or empty: none) measured in the font selected into the pass's
// context, the frame in border style `border` (all widths 1 with `themed`). *rect
// becomes the frame with its top at the caption's top.
void tfLayoutGroupBox(TFPaintService& service, const TFGroupBoxRecord* box, const char16_t* text, int32_t border,
                      bool themed, RECT* rect, TFGroupBoxLayout* layout);
