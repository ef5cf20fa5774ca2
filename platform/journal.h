/*
 * The journal of a device context: every drawing call with the state that
 * decides its result (pen, brush, font, colours, background mode, raster
 * operation, clip box), so that tests can check what was drawn without
 * comparing pixels. A journal DC (pfCreateJournalDC) keeps one from the start;
 * any other DC keeps one once pfStartJournal is called on it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/win32_types.h"

// The source pixels of a bitmap call, in the order of the source rectangle (a
// negative source extent mirrors them), so that a device without pixels of its
// own (a printer) can draw them again. 0xAARRGGBB, alpha 0 where the source had
// no pixel (outside its bitmap).
struct PFJournalImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

struct PFJournalEntry {
    std::string call;      // "Rectangle", "TextOut", "FillRect" ...
    std::string args;      // the arguments as text, e.g. "10,10,50,30" or the text drawn
    std::string pen;       // "style,width,#RRGGBB" or "" when none
    std::string brush;     // "solid #RRGGBB", "hatch 2 #RRGGBB", "null"
    std::string font;      // "face,height,weight" or ""
    COLORREF textColor = 0, bkColor = 0;
    int bkMode = 0, rop2 = 0;
    int polyFill = 0;      // ALTERNATE or WINDING, for polygons
    RECT clipBox{};        // logical coordinates
    // Where the call lands on the device: the viewport origin added to its
    // logical coordinates, and the clip region it was drawn under (device
    // coordinates; `clipped` false means the whole device).
    POINT origin{0, 0};
    bool clipped = false;
    std::vector<RECT> clipRects;
    // The brush the call paints with, beyond its text: the tile of a hatch or
    // pattern brush with the colours it painted in (alpha 0 where a hatch left
    // its gaps alone), and the device pixel where the tile starts.
    std::shared_ptr<const PFJournalImage> brushTile;
    POINT brushOrg{0, 0};
    // The pixels a BitBlt, StretchBlt, SetDIBitsToDevice or StretchDIBits took
    // from its source; null for every other call.
    std::shared_ptr<const PFJournalImage> image;
    // One line: call(args) followed by the state.
    std::string text() const;
};

BOOL pfStartJournal(HDC hdc);
std::vector<PFJournalEntry> pfJournal(HDC hdc);
// The calls only, one per line ("Rectangle(10,10,50,30)").
std::string pfJournalCalls(HDC hdc);
void pfClearJournal(HDC hdc);

// Colours in journal texts: "#RRGGBB", and the first such colour in a text read
// back (0 when there is none).
std::string pfJournalColorText(COLORREF color);
COLORREF pfJournalColorOf(const std::string& text);
