/*
 * The height an autosizing text, computed field or column needs for a row: its
 * text for the row broken at words within its width and measured in its own font,
 * resolved for the context measured with (the screen's, a printer's, the preview's
 * zoom). The layout measures the bands with it, the painters size the object's box.
 */
#pragma once
#include <cstdint>

struct HDC__;
struct TFAttrReport;
struct TFDeviceCaps;
struct TFObjectRecord;
class TFPaintService;

// The height in dc's pixels, 0 for an empty text or a kind that shows none; width
// and text are evaluated with attrs, the column's value taken from the 0-based row.
// dc's font and character spacing come back as they were. With caps, the font is
// selected with what they answered for dc before (asked when they are for another
// context), and they keep the answers for the next call.
int32_t tfNeededTextHeight(TFPaintService& service, TFObjectRecord* object, TFAttrReport* attrs, int32_t row,
                           HDC__* dc, TFDeviceCaps* caps);
