/*
 * Enhanced metafile records to Windows metafile records; see wmf_convert.h.
 * Every WMF record is its size in 16-bit words (32 bits), its function number
 * and its parameters; points go y before x and rectangles bottom, right,
 * top, left, as the format has them. Objects live in a table whose lowest
 * free slot each new object takes; stock objects, which the format cannot
 * name, are made as ordinary objects from their descriptions.
 */
#include "platform/wmf_convert.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/emf_format.h"
#include "platform/metafile.h"
#include "platform/region.h"
#include "platform/text.h"

namespace pf {
namespace {

// Translates an enhanced metafile record by record into a stream of 16-bit words. convertToWmf
// walks the input, decodes what follows the header into EmfItems and hands them to
// Converter::convert, which writes zero or more records through its Writer. Between records the
// Converter keeps the two origins folded into coordinates, the occupied object slots, and the maps
// from input indices and stock numbers to slots. Deletes for the remaining objects and the end
// record come last; the file header is built after them, because its totals are known only then.
enum : uint16_t {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107,
    META_RESTOREDC = 0x0127, META_SELECTCLIPREGION = 0x012C, META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E, META_DIBCREATEPATTERNBRUSH = 0x0142, META_DELETEOBJECT = 0x01F0, META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C, META_SETVIEWPORTEXT = 0x020E,
    META_LINETO = 0x0213, META_MOVETO = 0x0214, META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325, META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F, META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D, META_CREATEREGION = 0x06FF, META_EXTTEXTOUT = 0x0A32, META_STRETCHDIB = 0x0F43,
};

// Builds the record stream in memory. A record is begin, its parameters, then end, and one must be
// closed before the next begins, because start_ remembers a single position: end goes back there
// to fill in the size that begin left as zero.
class Writer {
public:
    void begin(uint16_t function) {
        start_ = w_.size();
        word(0);
        word(0);
        word(function);
    }
    void word(uint16_t v) { w_.push_back(v); }
    // Holds a value to the 16-bit range instead of letting it wrap: 40000 becomes 32767, where a
    // bare cast would give -25536 and throw a point to the opposite side.
    void num(long long v) { word(uint16_t(int16_t(std::clamp<long long>(v, -32768, 32767)))); }
    void dword(uint32_t v) {
        word(uint16_t(v));
        word(uint16_t(v >> 16));
    }
    // Bytes packed two to a word, low byte first, padded to a whole word.
    void bytes(const std::vector<uint8_t>& b) {
        // For example, the bytes 01 02 03 become the words 0x0201 and 0x0003.
        for (size_t i = 0; i < b.size(); i += 2) word(uint16_t(b[i] | (i + 1 < b.size() ? b[i + 1] << 8 : 0)));
    }
    void end() {
        uint32_t n = uint32_t(w_.size() - start_);
        w_[start_] = uint16_t(n);
        w_[start_ + 1] = uint16_t(n >> 16);
        maxRecord_ = std::max(maxRecord_, n);
    }
    // The header and the records as bytes.
    std::vector<uint8_t> finish(uint16_t objects) const {
        std::vector<uint16_t> all;
        // The total includes the nine header words. Like the largest record size it is split over
        // two words, low one first.
        uint32_t total = uint32_t(9 + w_.size());
        for (uint16_t v : {uint16_t(1), uint16_t(9), uint16_t(0x0300), uint16_t(total), uint16_t(total >> 16), objects,
                           uint16_t(maxRecord_), uint16_t(maxRecord_ >> 16), uint16_t(0)})
            all.push_back(v);
        all.insert(all.end(), w_.begin(), w_.end());
        std::vector<uint8_t> out;
        for (uint16_t v : all) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
        return out;
    }

private:
    std::vector<uint16_t> w_;
    size_t start_ = 0;
    // Starts at the size of a record without parameters: two size words and the function number.
    uint32_t maxRecord_ = 3;
};

struct Converter {
    Writer out;
    // True when the input's own mapping mode and extents are passed on; false when convertToWmf
    // has written a fixed mapping that they must not override.
    bool verbatim = true;
    // Set by the input's origin records, which produce no output of their own; x and y apply them
    // to the coordinates that follow.
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    std::vector<bool> slots;                 // the WMF object table
    std::map<uint32_t, uint16_t> fromEmf;    // EMF index to slot
    // Kept apart from fromEmf because the numbers overlap once the stock bit is removed: stock
    // object 7 is not the input's object 7.
    std::map<uint32_t, uint16_t> stock;      // stock number to slot

    // With a window origin of 100 and a viewport origin of 10, an input of 150 becomes 60. The
    // wide type keeps 32-bit coordinates from overflowing before num clamps the result.
    long long x(long long v) const { return v - windowOrg.x + viewportOrg.x; }
    long long y(long long v) const { return v - windowOrg.y + viewportOrg.y; }

    // A create record does not name its slot: the player puts the object in the lowest free one.
    // This search must follow the same rule and run once per create record, or later selects and
    // deletes would hit the wrong object. With slots 0 and 2 taken it answers 1, then 3. The
    // vector never shrinks, so its final size is the most slots held at once, which the header
    // reports.
    uint16_t takeSlot() {
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i]) {
                slots[i] = true;
                return uint16_t(i);
            }
        slots.push_back(true);
        return uint16_t(slots.size() - 1);
    }
    void freeSlot(uint16_t s) {
        if (s < slots.size()) slots[s] = false;
    }

    void simple(uint16_t fn, long long v) {
        out.begin(fn);
        out.num(v);
        out.end();
    }
    void color(uint16_t fn, uint32_t c) {
        out.begin(fn);
        out.dword(c & 0xFFFFFF);
        out.end();
    }
    // Writes the values as given, since extents pass through here as well as points; a caller with
    // a position applies x and y first.
    void pointRecord(uint16_t fn, long long px, long long py) {
        out.begin(fn);
        out.num(py);
        out.num(px);
        out.end();
    }
    void rectParams(const RECT& r) {
        out.num(y(r.bottom));
        out.num(x(r.right));
        out.num(y(r.top));
        out.num(x(r.left));
    }
    void rectRecord(uint16_t fn, const RECT& r) {
        out.begin(fn);
        rectParams(r);
        out.end();
    }

    uint16_t createPen(const LOGPEN& p) {
        out.begin(META_CREATEPENINDIRECT);
        out.word(uint16_t(p.lopnStyle));
        out.num(p.lopnWidth.x);
        out.num(0);
        out.dword(p.lopnColor);
        out.end();
        return takeSlot();
    }
    uint16_t createBrush(const LOGBRUSH& b) {
        out.begin(META_CREATEBRUSHINDIRECT);
        out.word(uint16_t(b.lbStyle));
        out.dword(b.lbColor);
        out.word(uint16_t(b.lbHatch));
        out.end();
        return takeSlot();
    }
    uint16_t createFont(const LOGFONTW& f) {
        out.begin(META_CREATEFONTINDIRECT);
        for (long long v : {(long long)f.lfHeight, (long long)f.lfWidth, (long long)f.lfEscapement,
                            (long long)f.lfOrientation, (long long)f.lfWeight})
            out.num(v);
        std::vector<uint8_t> b{f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                               f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily};
        // The face in single bytes: characters beyond Latin-1 become "?".
        for (int i = 0; i < LF_FACESIZE; ++i) {
            // The last place is forced to zero so that a name filling the whole array still ends.
            char16_t c = i < LF_FACESIZE - 1 ? f.lfFaceName[i] : 0;
            b.push_back(c > 0xFF ? '?' : uint8_t(c));
        }
        out.bytes(b);
        out.end();
        return takeSlot();
    }
    void select(uint16_t slot) { simple(META_SELECTOBJECT, slot); }

    // A stock object, made once from its description.
    void selectStock(uint32_t index) {
        // Stock slots are not freed during the conversion, so a remembered slot still holds the
        // same object.
        auto it = stock.find(index);
        if (it != stock.end()) {
            select(it->second);
            return;
        }
        HGDIOBJ obj = GetStockObject(int(index));
        if (!obj) return;
        uint16_t slot;
        switch (GetObjectType(obj)) {
        case OBJ_PEN: {
            LOGPEN lp{};
            GetObjectW(obj, sizeof lp, &lp);
            slot = createPen(lp);
            break;
        }
        case OBJ_BRUSH: {
            LOGBRUSH lb{};
            GetObjectW(obj, sizeof lb, &lb);
            slot = createBrush(lb);
            break;
        }
        case OBJ_FONT: {
            LOGFONTW lf{};
            GetObjectW(obj, sizeof lf, &lf);
            slot = createFont(lf);
            break;
        }
        default: return;
        }
        stock[index] = slot;
        select(slot);
    }

    // A clip region of the recording's device units: a region object of one
    // scan per band of rectangles, selected and let go at once (a null
    // region becomes one that holds all coordinates).
    void clipRegion(std::vector<RECT> rects) {
        if (rects.empty()) rects.push_back(RECT{-32768, -32768, 32767, 32767});
        std::vector<std::vector<RECT>> bands;
        for (const RECT& r : rects) {
            // Only the last band is compared, so the rectangles of one band must arrive next to
            // each other. As left, top, right, bottom, (0,0,10,5), (20,0,30,5) and (0,5,30,9) make
            // two bands.
            if (!bands.empty() && bands.back()[0].top == r.top && bands.back()[0].bottom == r.bottom) bands.back().push_back(r);
            else bands.push_back({r});
        }
        RECT box = rects[0];
        size_t maxScan = 0, scanWords = 0;
        for (const RECT& r : rects) UnionRect(&box, &box, &r);
        for (const auto& b : bands) {
            maxScan = std::max(maxScan, b.size());
            // A band takes its count, top, bottom and the count again, plus left and right per
            // rectangle: 8 and 6 words for the two bands above.
            scanWords += 4 + 2 * b.size();
        }
        auto clampRect = [](RECT r) {
            auto h = [](LONG v) { return std::clamp<LONG>(v, -32768, 32767); };
            return RECT{h(r.left), h(r.top), h(r.right), h(r.bottom)};
        };
        out.begin(META_CREATEREGION);
        out.word(0);                                   // next in chain
        out.word(6);                                   // region object
        out.dword(0);                                  // object count
        // The fixed part, from the chain word through the bounding box, is 22 bytes; with 14 scan
        // words the region has 50.
        out.word(uint16_t(22 + scanWords * 2));        // bytes of the region
        out.word(uint16_t(bands.size()));
        out.word(uint16_t(maxScan * 2));
        RECT b = clampRect(box);
        out.num(b.left);
        out.num(b.top);
        out.num(b.right);
        out.num(b.bottom);
        for (const auto& band : bands) {
            RECT f = clampRect(band[0]);
            out.word(uint16_t(band.size() * 2));
            out.num(f.top);
            out.num(f.bottom);
            for (const RECT& r : band) {
                RECT c = clampRect(r);
                out.num(c.left);
                out.num(c.right);
            }
            out.word(uint16_t(band.size() * 2));
        }
        out.end();
        uint16_t slot = takeSlot();
        simple(META_SELECTCLIPREGION, slot);
        // Selecting a clip region copies it, so the object can go right away and its slot serves
        // the next create.
        simple(META_DELETEOBJECT, slot);
        freeSlot(slot);
    }

    // Writes no record when the bitmap description yields no size or there are no pixel bits. Only
    // the destination corner is shifted by the origins; the source position and both sizes go out
    // unshifted.
    void dib(const EmfItem& e) {
        if (!emfDibBitsSize(e.bmi.data(), e.bmi.size()) || e.bits.empty()) return;
        out.begin(META_STRETCHDIB);
        out.dword(e.rop);
        out.word(uint16_t(e.usage));
        out.num(e.srcH);
        out.num(e.srcW);
        out.num(e.srcY);
        out.num(e.srcX);
        out.num(e.dstH);
        out.num(e.dstW);
        out.num(y(e.dstY));
        out.num(x(e.dstX));
        out.bytes(e.bmi);
        out.bytes(e.bits);
        out.end();
    }

    // Here x goes before y, unlike in the records for a single point.
    void points(uint16_t fn, const std::vector<POINT>& pts) {
        out.begin(fn);
        out.num((long long)pts.size());
        for (const POINT& p : pts) {
            out.num(x(p.x));
            out.num(y(p.y));
        }
        out.end();
    }

    // Types without a case leave nothing in the output. Origins and object slots change as records
    // pass, so the input has to be fed in its own order.
    void convert(const EmfItem& e) {
        switch (e.type) {
        case EMR_SETMAPMODE:
            if (verbatim) simple(META_SETMAPMODE, e.value);
            break;
        case EMR_SETWINDOWEXTEX:
            if (verbatim) pointRecord(META_SETWINDOWEXT, e.point.x, e.point.y);
            break;
        case EMR_SETVIEWPORTEXTEX:
            if (verbatim) pointRecord(META_SETVIEWPORTEXT, e.point.x, e.point.y);
            break;
        case EMR_SETWINDOWORGEX: windowOrg = e.point; break;
        case EMR_SETVIEWPORTORGEX: viewportOrg = e.point; break;
        case EMR_SETBKMODE: simple(META_SETBKMODE, e.value); break;
        case EMR_SETPOLYFILLMODE: simple(META_SETPOLYFILLMODE, e.value); break;
        case EMR_SETROP2: simple(META_SETROP2, e.value); break;
        case EMR_SETSTRETCHBLTMODE: simple(META_SETSTRETCHBLTMODE, e.value); break;
        case EMR_SETTEXTALIGN: simple(META_SETTEXTALIGN, e.value); break;
        case EMR_SETTEXTCOLOR: color(META_SETTEXTCOLOR, uint32_t(e.value)); break;
        case EMR_SETBKCOLOR: color(META_SETBKCOLOR, uint32_t(e.value)); break;
        case EMR_SAVEDC: out.begin(META_SAVEDC); out.end(); break;
        // The sign survives num, so a relative level of -1 goes out as 0xFFFF.
        case EMR_RESTOREDC: simple(META_RESTOREDC, e.value); break;
        case EMR_CREATEPEN: fromEmf[e.object] = createPen(e.pen); break;
        case EMR_CREATEBRUSHINDIRECT: fromEmf[e.object] = createBrush(e.brush); break;
        case EMR_EXTCREATEFONTINDIRECTW: fromEmf[e.object] = createFont(e.font); break;
        case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT:
            // Leaving before the record is begun keeps the slot table in step: no slot is taken
            // without a create record.
            if (!emfDibBitsSize(e.bmi.data(), e.bmi.size())) break;
            out.begin(META_DIBCREATEPATTERNBRUSH);
            out.word(5);   // a device-independent pattern
            out.word(uint16_t(e.usage));
            out.bytes(e.bmi);
            out.bytes(e.bits);
            out.end();
            fromEmf[e.object] = takeSlot();
            break;
        case EMR_SELECTOBJECT: {
            uint32_t i = uint32_t(e.value);
            if (i & emfStockBit) {
                selectStock(i & ~emfStockBit);
                break;
            }
            auto it = fromEmf.find(i);
            if (it != fromEmf.end()) select(it->second);
            break;
        }
        case EMR_DELETEOBJECT: {
            auto it = fromEmf.find(uint32_t(e.value));
            if (it == fromEmf.end()) break;
            // The slot number is still read from the map entry here and in the next step, so the
            // erase has to be last.
            simple(META_DELETEOBJECT, it->second);
            freeSlot(it->second);
            fromEmf.erase(it);
            break;
        }
        case EMR_MOVETOEX: pointRecord(META_MOVETO, x(e.point.x), y(e.point.y)); break;
        case EMR_LINETO: pointRecord(META_LINETO, x(e.point.x), y(e.point.y)); break;
        case EMR_SETPIXELV:
            out.begin(META_SETPIXEL);
            out.dword(uint32_t(e.value));
            out.num(y(e.point.y));
            out.num(x(e.point.x));
            out.end();
            break;
        case EMR_RECTANGLE: rectRecord(META_RECTANGLE, e.rect); break;
        case EMR_ELLIPSE: rectRecord(META_ELLIPSE, e.rect); break;
        case EMR_ROUNDRECT:
            out.begin(META_ROUNDRECT);
            out.num(e.corner.cy);
            out.num(e.corner.cx);
            rectParams(e.rect);
            out.end();
            break;
        case EMR_INTERSECTCLIPRECT: rectRecord(META_INTERSECTCLIPRECT, e.rect); break;
        case EMR_EXCLUDECLIPRECT: rectRecord(META_EXCLUDECLIPRECT, e.rect); break;
        case EMR_POLYGON: points(META_POLYGON, e.points); break;
        case EMR_POLYLINE: points(META_POLYLINE, e.points); break;
        case EMR_POLYLINETO: {
            // The format has no polyline from the current point: lines do it.
            for (const POINT& p : e.points) pointRecord(META_LINETO, x(p.x), y(p.y));
            break;
        }
        case EMR_EXTSELECTCLIPRGN:
            if (e.value == RGN_COPY) clipRegion(e.rects);
            break;
        case EMR_EXTTEXTOUTW: {
            out.begin(META_EXTTEXTOUT);
            out.num(y(e.point.y));
            out.num(x(e.point.x));
            out.num((long long)e.text.size());
            uint16_t options = uint16_t(e.options & (ETO_OPAQUE | ETO_CLIPPED));
            out.word(options);
            // The rectangle is present only when an option asks for it, and it runs left, top,
            // right, bottom, the reverse of rectParams.
            if (options) {
                out.num(x(e.rect.left));
                out.num(y(e.rect.top));
                out.num(x(e.rect.right));
                out.num(y(e.rect.bottom));
            }
            std::vector<uint8_t> text;
            // One byte per UTF-16 unit keeps the text as long as the count written above.
            for (char16_t c : e.text) text.push_back(c > 0xFF ? '?' : uint8_t(c));
            out.bytes(text);
            for (int32_t d : e.dx) out.num(d);
            out.end();
            break;
        }
        case EMR_BITBLT:
            // Without a source bitmap the destination and the selected brush are enough, so a
            // pattern fill record does.
            if (e.bmi.empty()) {
                out.begin(META_PATBLT);
                out.dword(e.rop);
                out.num(e.dstH);
                out.num(e.dstW);
                out.num(y(e.dstY));
                out.num(x(e.dstX));
                out.end();
            } else {
                dib(e);
            }
            break;
        case EMR_STRETCHDIBITS: dib(e); break;
        default: break;
        }
    }
};

} // namespace

// When the header cannot be decoded this returns before touching result, which is otherwise
// replaced as a whole at the end.
bool convertToWmf(const std::vector<uint8_t>& emf, int mapMode, std::vector<uint8_t>* result) {
    EmfHeader h;
    if (!decodeEmfHeader(emf.data(), emf.size(), &h)) return false;
    Converter c;
    c.verbatim = mapMode == 0;
    if (!c.verbatim) {
        // Written ahead of all other records so that it governs the whole picture.
        c.simple(META_SETMAPMODE, mapMode);
        if (mapMode == MM_ANISOTROPIC || mapMode == MM_ISOTROPIC) {
            // The bounds include their right and bottom edges, hence the added one in the extent:
            // 0 to 99 is 100 units wide.
            c.pointRecord(META_SETWINDOWORG, h.bounds.left, h.bounds.top);
            // An empty picture still gets a window a player can divide by.
            c.pointRecord(META_SETWINDOWEXT, std::max(1LL, (long long)h.bounds.right - h.bounds.left + 1),
                          std::max(1LL, (long long)h.bounds.bottom - h.bounds.top + 1));
        }
    }
    uint32_t type = 0, size = 0;
    size_t at = 0;
    bool first = true;
    while (emfRecordAt(emf.data(), emf.size(), at, &type, &size)) {
        if (type == EMR_EOF) break;
        EmfItem e;
        // The first record is the header, already read above. One that fails to decode is passed
        // over, and the walk goes on by its size.
        if (!first && decodeEmfRecord(emf.data() + at, size, &e)) c.convert(e);
        first = false;
        at += size;
    }
    // Objects still in the table go before the end.
    for (const auto& [index, slot] : c.fromEmf) c.simple(META_DELETEOBJECT, slot);
    // Stock copies are ordinary objects in this format, so they are deleted like the rest.
    for (const auto& [index, slot] : c.stock) c.simple(META_DELETEOBJECT, slot);
    c.out.begin(META_EOF);
    c.out.end();
    *result = c.out.finish(uint16_t(c.slots.size()));
    return true;
}

} // namespace pf
