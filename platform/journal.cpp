/*
 * DC journals; see journal.h.
 */
#include "platform/journal.h"

#include <cstdio>
#include <cstdlib>


#include "platform/gdi_store.h"
#include "platform/kernel.h"
#include "platform/metafile_recorder.h"
#include "platform/region.h"

namespace pf {

struct Journal {
    std::vector<PFJournalEntry> entries;
};

namespace {

std::string hex(COLORREF c) { return pfJournalColorText(c); }

std::string brushText(DC* dc, GdiObject* b) {
    if (b->brushStyle == BS_NULL) return "null";
    if (b->brushStyle == BS_HATCHED) return "hatch " + std::to_string(b->hatch) + " " + hex(b->color);
    if (b->brushStyle == BS_PATTERN) return "pattern";
    // The DC brush paints in the DC's brush colour, not its own.
    uint32_t pixel = 0;
    brushPixel(dc, b, 0, 0, &pixel);
    return "solid " + hex(toColor(pixel));
}

// The tile a hatch or pattern brush repeats, as the DC paints it now (the
// hatch's gaps take the background colour in opaque mode and are left out in
// transparent mode; a monochrome pattern takes the text and background
// colours); null for other brushes. Pixel (0, 0) is the one at the brush origin.
std::shared_ptr<const PFJournalImage> brushTile(DC* dc, GdiObject* b) {
    int w = 8, h = 8;
    if (b->brushStyle == BS_PATTERN) {
        GdiObject* bm = findObject(b->pattern, GdiKind::Bitmap);
        if (!bm) return nullptr;
        w = cairo_image_surface_get_width(bm->surface);
        h = cairo_image_surface_get_height(bm->surface);
    } else if (b->brushStyle != BS_HATCHED) {
        return nullptr;
    }
    if (w <= 0 || h <= 0) return nullptr;
    auto tile = std::make_shared<PFJournalImage>();
    tile->width = w;
    tile->height = h;
    tile->pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t pixel = 0;
            bool painted = brushPixel(dc, b, dc->st.brushOrg.x + x, dc->st.brushOrg.y + y, &pixel);
            tile->pixels[size_t(y) * size_t(w) + size_t(x)] = painted ? 0xFF000000u | pixel : 0;
        }
    }
    return tile;
}

// The DC's clip region for the entry, in device coordinates.
void recordClip(DC* dc, PFJournalEntry& e) {
    e.clipped = dc->st.hasClip;
    if (e.clipped) e.clipRects = dc->st.clip.rects();
}

} // namespace

std::string journalRect(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

std::string journalText(const char16_t* text, int count) {
    return pfUtf8(std::u16string(text, size_t(count)));
}

void journalEntry(DC* dc, const char* call, const std::string& args, GdiObject* brush) {
    if (!dc->journal) return;
    if (dc->meta) {
        // A metafile DC keeps its calls as records; its journal only carries
        // the latest call's source pixels to them.
        metaCall(dc, call, args, brush);
        dc->journal->entries.clear();
    }
    PFJournalEntry e;
    e.call = call;
    e.args = args;
    if (GdiObject* p = findObject(dc->st.pen, GdiKind::Pen))
        e.pen = std::to_string(p->penStyle) + "," + std::to_string(p->penWidth) + "," + hex(p->color);
    if (GdiObject* b = brush ? brush : findObject(dc->st.brush, GdiKind::Brush)) {
        e.brush = brushText(dc, b);
        e.brushTile = brushTile(dc, b);
        e.brushOrg = dc->st.brushOrg;
    }
    if (GdiObject* f = findObject(dc->st.font, GdiKind::Font))
        e.font = pfUtf8(f->logFont.lfFaceName) + "," + std::to_string(f->logFont.lfHeight) + "," +
                 std::to_string(f->logFont.lfWeight);
    e.textColor = dc->st.textColor;
    e.bkColor = dc->st.bkColor;
    e.bkMode = dc->st.bkMode;
    e.rop2 = dc->st.rop2;
    e.polyFill = dc->st.polyFill;
    GetClipBox(dc->handle, &e.clipBox);
    e.origin = dc->st.viewportOrg;
    recordClip(dc, e);
    dc->journal->entries.push_back(std::move(e));
}

void journalAttach(DC* dc, std::shared_ptr<const PFJournalImage> image) {
    if (dc->meta && image) metaImage(dc, *image);
    if (dc->journal && !dc->journal->entries.empty()) dc->journal->entries.back().image = std::move(image);
}

void startJournal(DC* dc) {
    if (!dc->journal) dc->journal.reset(new Journal);
}

void JournalDeleter::operator()(Journal* j) const { delete j; }

} // namespace pf

std::string PFJournalEntry::text() const {
    return call + "(" + args + ") pen=" + pen + " brush=" + brush + " font=" + font + " text=" +
           pf::hex(textColor) + " bk=" + pf::hex(bkColor) + " mode=" + std::to_string(bkMode) +
           " rop2=" + std::to_string(rop2) + " clip=" + pf::journalRect(clipBox);
}

BOOL pfStartJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::startJournal(dc);
    return TRUE;
}

std::vector<PFJournalEntry> pfJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !dc->journal) return {};
    return dc->journal->entries;
}

std::string pfJournalCalls(HDC hdc) {
    std::string out;
    for (const PFJournalEntry& e : pfJournal(hdc)) out += e.call + "(" + e.args + ")\n";
    return out;
}

void pfClearJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (dc && dc->journal) dc->journal->entries.clear();
}

std::string pfJournalColorText(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

COLORREF pfJournalColorOf(const std::string& text) {
    const size_t at = text.find('#');
    if (at == std::string::npos) return 0;
    const unsigned long rgb = std::strtoul(text.c_str() + at + 1, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
