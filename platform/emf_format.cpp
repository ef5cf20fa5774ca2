/*
 * Enhanced-metafile records field by field, little-endian; see emf_format.h.
 * Writing and reading of each record sit side by side so that the two cannot
 * drift apart. Reading never trusts a stated count or offset: every field is
 * checked against the record's own size.
 */
#include "platform/emf_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/little_endian.h"

namespace pf {
namespace {

// Appends one record to a vector that the caller owns. It keeps the record's starting offset and
// not a pointer, because the vector may move its storage as it grows.
class Out {
public:
    explicit Out(std::vector<uint8_t>& o) : o_(o), start_(o.size()) {}
    void u32(uint32_t v) {
        o_.resize(o_.size() + 4);
        pfPutU32(o_.data() + o_.size() - 4, v);
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u16(uint16_t v) {
        o_.resize(o_.size() + 2);
        pfPutU16(o_.data() + o_.size() - 2, v);
    }
    void f32(float v) {
        // Copies the bits of the float, so it shares the byte order handling of u32.
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void rect(const RECT& r) {
        i32(r.left);
        i32(r.top);
        i32(r.right);
        i32(r.bottom);
    }
    void point(const POINT& p) {
        i32(p.x);
        i32(p.y);
    }
    void bytes(const std::vector<uint8_t>& b) { o_.insert(o_.end(), b.begin(), b.end()); }
    // Counts from the record's start, not the vector's, so a record is padded alike wherever it
    // begins: after 10 bytes two zeros follow.
    void pad() {
        while ((o_.size() - start_) % 4) o_.push_back(0);
    }
    // Writes the record's size into its second field, after padding.
    void finish() {
        pad();
        pfPutU32(o_.data() + start_ + 4, uint32_t(o_.size() - start_));
    }

private:
    std::vector<uint8_t>& o_;
    size_t start_;
};

// Reads fields of one record; a read beyond the record marks it bad and
// answers zero, so a decoder checks `ok()` once at its end.
class In {
public:
    In(const uint8_t* p, size_t size) : p_(p), size_(size) {}
    // Written as a subtraction after the first comparison, because offset + n could wrap around
    // for a huge count and then seem to fit.
    bool fits(size_t offset, size_t n) const { return offset <= size_ && n <= size_ - offset; }
    uint32_t u32(size_t off) {
        if (!fits(off, 4)) return fail();
        return pfGetU32(p_ + off);
    }
    int32_t i32(size_t off) { return int32_t(u32(off)); }
    uint16_t u16(size_t off) {
        if (!fits(off, 2)) return uint16_t(fail());
        return pfGetU16(p_ + off);
    }
    // Goes through int16_t so that the sign survives widening: 0xFFFF becomes -1, not 65535.
    int16_t i16(size_t off) { return int16_t(u16(off)); }
    uint8_t u8(size_t off) {
        if (!fits(off, 1)) return uint8_t(fail());
        return p_[off];
    }
    RECT rect(size_t off) { return RECT{i32(off), i32(off + 4), i32(off + 8), i32(off + 12)}; }
    POINT point(size_t off) { return POINT{i32(off), i32(off + 4)}; }
    // Answers an empty vector when the range does not fit, and marks the reader bad so that the
    // record is refused at the end.
    std::vector<uint8_t> bytes(size_t off, size_t n) {
        if (!fits(off, n)) {
            fail();
            return {};
        }
        return std::vector<uint8_t>(p_ + off, p_ + off + n);
    }
    bool ok() const { return ok_; }
    // Returns the zero that a failed read answers. Once cleared, ok_ is not set again, so one
    // check covers all the reads before it.
    uint32_t fail() {
        ok_ = false;
        return 0;
    }

private:
    const uint8_t* p_;
    size_t size_;
    bool ok_ = true;
};

// Tells whether all coordinates survive in 16 signed bits; encodeEmfRecord picks the record type
// by it. An empty list fits.
bool fits16(const std::vector<POINT>& pts) {
    for (const POINT& p : pts)
        if (p.x < -32768 || p.x > 32767 || p.y < -32768 || p.y > 32767) return false;
    return true;
}

// Writes 92 bytes: five 32-bit fields, eight single bytes and 32 characters of face name.
// logFontIn reads by fixed offsets and must follow the same order.
void logFontOut(Out& o, const LOGFONTW& f) {
    o.i32(f.lfHeight);
    o.i32(f.lfWidth);
    o.i32(f.lfEscapement);
    o.i32(f.lfOrientation);
    o.i32(f.lfWeight);
    for (BYTE b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                   f.lfQuality, f.lfPitchAndFamily}) {
        std::vector<uint8_t> one{b};
        o.bytes(one);
    }
    for (int i = 0; i < LF_FACESIZE; ++i) o.u16(f.lfFaceName[i]);
}

LOGFONTW logFontIn(In& in, size_t off) {
    LOGFONTW f{};
    f.lfHeight = in.i32(off);
    f.lfWidth = in.i32(off + 4);
    f.lfEscapement = in.i32(off + 8);
    f.lfOrientation = in.i32(off + 12);
    f.lfWeight = in.i32(off + 16);
    f.lfItalic = in.u8(off + 20);
    f.lfUnderline = in.u8(off + 21);
    f.lfStrikeOut = in.u8(off + 22);
    f.lfCharSet = in.u8(off + 23);
    f.lfOutPrecision = in.u8(off + 24);
    f.lfClipPrecision = in.u8(off + 25);
    f.lfQuality = in.u8(off + 26);
    f.lfPitchAndFamily = in.u8(off + 27);
    for (int i = 0; i < LF_FACESIZE; ++i) f.lfFaceName[i] = in.u16(off + 28 + size_t(i) * 2);
    // A name that fills all 32 places comes without a terminator, and one is forced here for code
    // that reads the name as a string.
    f.lfFaceName[LF_FACESIZE - 1] = 0;
    return f;
}

// The bounding box of a point list (inclusive), for the polyline records.
RECT pointsBounds(const std::vector<POINT>& pts) {
    // No points give a box whose right and bottom lie before its left and top, which is empty in
    // inclusive coordinates.
    if (pts.empty()) return RECT{0, 0, -1, -1};
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

bool isPoly16(uint32_t t) { return t == EMR_POLYGON16 || t == EMR_POLYLINE16 || t == EMR_POLYLINETO16; }
bool isPoly32(uint32_t t) { return t == EMR_POLYGON || t == EMR_POLYLINE || t == EMR_POLYLINETO; }

// Maps a type to its 16-bit twin and leaves other types alone, including those that are 16-bit
// already.
uint32_t as16(uint32_t t) {
    return t == EMR_POLYGON ? EMR_POLYGON16
           : t == EMR_POLYLINE ? EMR_POLYLINE16
           : t == EMR_POLYLINETO ? EMR_POLYLINETO16
                                 : t;
}
// The inverse of as16, used after decoding so that callers meet one type per shape.
uint32_t as32(uint32_t t) {
    return t == EMR_POLYGON16 ? EMR_POLYGON
           : t == EMR_POLYLINE16 ? EMR_POLYLINE
           : t == EMR_POLYLINETO16 ? EMR_POLYLINETO
                                   : t;
}

} // namespace

// The counts of bytes and records are written as given in `h`, so the caller has to know them by
// then or encode the header again. The fixed fields end at byte 108, and the description's
// characters follow directly.
void encodeEmfHeader(const EmfHeader& h, std::vector<uint8_t>& out) {
    Out o(out);
    o.u32(EMR_HEADER);
    // Placeholder for the record's size, which finish() fills in once the description and padding
    // are written.
    o.u32(0);
    o.rect(h.bounds);
    o.rect(h.frame);
    o.u32(h.signature);
    o.u32(h.version);
    o.u32(h.bytes);
    o.u32(h.records);
    o.u16(h.handles);
    o.u16(0);
    o.u32(uint32_t(h.description.size()));
    // An absent description has offset 0. Otherwise the offset must match the place where the loop
    // below starts writing.
    o.u32(h.description.empty() ? 0 : uint32_t(emfHeaderSize));
    o.u32(h.palEntries);
    o.i32(h.device.cx);
    o.i32(h.device.cy);
    o.i32(h.millimeters.cx);
    o.i32(h.millimeters.cy);
    o.u32(0);   // no pixel format
    o.u32(0);
    o.u32(0);   // no OpenGL records
    o.i32(h.micrometers.cx);
    o.i32(h.micrometers.cy);
    for (char16_t c : h.description) o.u16(c);
    o.finish();
}

bool decodeEmfHeader(const uint8_t* p, size_t size, EmfHeader* h) {
    uint32_t type = 0, recordSize = 0;
    // The fields up to the millimetre size end at byte 88, the shortest header accepted. Longer
    // ones add the rest.
    if (!emfRecordAt(p, size, 0, &type, &recordSize) || type != EMR_HEADER || recordSize < 88) return false;
    In in(p, recordSize);
    h->bounds = in.rect(8);
    h->frame = in.rect(24);
    h->signature = in.u32(40);
    h->version = in.u32(44);
    h->bytes = in.u32(48);
    h->records = in.u32(52);
    h->handles = in.u16(56);
    h->descriptionChars = in.u32(60);
    h->descriptionOffset = in.u32(64);
    h->palEntries = in.u32(68);
    h->device = SIZE{in.i32(72), in.i32(76)};
    h->millimeters = SIZE{in.i32(80), in.i32(84)};
    // Read just when the record is long enough; a shorter header leaves the caller's value as it
    // was.
    if (recordSize >= emfHeaderSize) h->micrometers = SIZE{in.i32(100), in.i32(104)};
    h->description.clear();
    // A description that does not fit is left empty without failing the header, as fits() alone
    // does not mark the reader bad.
    if (h->descriptionChars && in.fits(h->descriptionOffset, size_t(h->descriptionChars) * 2))
        for (uint32_t i = 0; i < h->descriptionChars; ++i)
            h->description.push_back(char16_t(in.u16(h->descriptionOffset + size_t(i) * 2)));
    return in.ok() && h->signature == emfSignature;
}

// The step that a walk over the records rests on. Once eight bytes are there, type and size are
// stored even if the answer is false, so callers should use them just on true.
bool emfRecordAt(const uint8_t* p, size_t size, size_t offset, uint32_t* type, uint32_t* recordSize) {
    if (offset > size || size - offset < 8) return false;
    In in(p + offset, size - offset);
    *type = in.u32(0);
    *recordSize = in.u32(4);
    // A size of at least 8 means that adding it to the offset always moves forward. The last test
    // keeps the whole record inside the data.
    return *recordSize >= 8 && *recordSize % 4 == 0 && *recordSize <= size - offset;
}

// Answers how many bytes of pixels the bitmap described by `bmi` needs, or 0 for one that is not
// accepted. decodeEmfDib calls it first and then relies on the limits checked here.
size_t emfDibBitsSize(const uint8_t* bmi, size_t bmiSize) {
    In in(bmi, bmiSize);
    uint32_t headerSize = in.u32(0);
    int32_t w = in.i32(4), h = in.i32(8);
    uint16_t planes = in.u16(12), bitCount = in.u16(14);
    uint32_t compression = in.u32(16), used = in.u32(32);
    if (!in.ok() || headerSize < 40 || headerSize > bmiSize || planes != 1 || compression != BI_RGB) return 0;
    // Bounded sides keep the size computed below from overflowing. A negative height is allowed
    // and means that the rows run from the top down.
    if (w <= 0 || w > 32767 || h == 0 || h < -32767 || h > 32767) return 0;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return 0;
    // A stated count of 0 means a full palette: 16 colours at 4 bits, 256 at 8. Deeper bitmaps are
    // taken to have none.
    size_t colors = bitCount <= 8 ? (used ? used : (1u << bitCount)) : 0;
    // The palette must lie within `bmi`, as decodeEmfDib reads it from there.
    if (colors > 256 || headerSize + colors * 4 > bmiSize) return 0;
    // Rows are rounded up to 32 bits: 10 pixels of 24 bits are 240 bits, which take 8 words or 32
    // bytes.
    size_t rowBytes = (size_t(w) * bitCount + 31) / 32 * 4;
    return rowBytes * size_t(h < 0 ? -h : h);
}

// The height comes without its sign, so -20 gives 20. The header is not checked here; fields
// missing from a short one read as 0.
SIZE emfDibExtent(const uint8_t* bmi, size_t bmiSize) {
    In in(bmi, bmiSize);
    int32_t h = in.i32(8);
    return SIZE{in.i32(4), h < 0 ? -h : h};
}

// Rebuilds the bitmap as a plain BITMAPINFOHEADER with its palette, however long the source header
// was. Vectors of 32-bit words give the header and the pixels the alignment they need.
bool decodeEmfDib(const std::vector<uint8_t>& bmi, const std::vector<uint8_t>& bits, std::vector<uint32_t>* info,
                  std::vector<uint32_t>* pixels) {
    size_t need = emfDibBitsSize(bmi.data(), bmi.size());
    if (!need || bits.size() < need) return false;
    In in(bmi.data(), bmi.size());
    BITMAPINFOHEADER h{};
    // The rebuilt header states its own size, while the source's size is still needed below to
    // find the palette.
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = in.i32(4);
    h.biHeight = in.i32(8);
    h.biPlanes = in.u16(12);
    h.biBitCount = in.u16(14);
    h.biCompression = in.u32(16);
    h.biSizeImage = in.u32(20);
    h.biXPelsPerMeter = in.i32(24);
    h.biYPelsPerMeter = in.i32(28);
    h.biClrUsed = in.u32(32);
    h.biClrImportant = in.u32(36);
    uint32_t headerSize = in.u32(0);
    // Repeats the rule of emfDibBitsSize, which has already held the count to 256 and within
    // `bmi`. The two must stay alike.
    size_t colors = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount)) : 0;
    // In 32-bit words, with one palette entry to spare: 256 colours give (40 + 257 * 4 + 3) / 4 =
    // 267 words.
    size_t words = (sizeof(BITMAPINFOHEADER) + (colors + 1) * sizeof(RGBQUAD) + 3) / 4;
    info->assign(words, 0);
    auto* out = reinterpret_cast<uint8_t*>(info->data());
    std::memcpy(out, &h, sizeof h);
    for (size_t i = 0; i < colors; ++i) {
        // The palette follows the source header, which may be longer than 40 bytes.
        size_t at = headerSize + i * 4;
        RGBQUAD q{in.u8(at), in.u8(at + 1), in.u8(at + 2), 0};
        std::memcpy(out + sizeof h + i * sizeof q, &q, sizeof q);
    }
    pixels->assign((need + 3) / 4, 0);
    // Copies just what the format needs; surplus bytes in `bits` are ignored.
    std::memcpy(pixels->data(), bits.data(), need);
    return in.ok();
}

// Writes the 40-byte header and the palette that emfDibBitsSize and decodeEmfDib read back. The
// colour count is stated even when zero, which for 8 bits or fewer is read as a full palette, so
// `colors` should then hold all of them.
std::vector<uint8_t> encodeEmfDibInfo(int width, int height, int bitCount, const std::vector<RGBQUAD>& colors) {
    std::vector<uint8_t> out;
    Out o(out);
    size_t rowBytes = (size_t(width) * size_t(bitCount) + 31) / 32 * 4;
    o.u32(40);
    o.i32(width);
    o.i32(height);
    o.u16(1);
    o.u16(uint16_t(bitCount));
    o.u32(BI_RGB);
    o.u32(uint32_t(rowBytes * size_t(height < 0 ? -height : height)));
    o.i32(0);
    o.i32(0);
    o.u32(uint32_t(colors.size()));
    o.u32(0);
    for (const RGBQUAD& c : colors) {
        std::vector<uint8_t> quad{c.rgbBlue, c.rgbGreen, c.rgbRed, 0};
        o.bytes(quad);
    }
    // Returned without finish(): this is not a record, and writing a size at offset 4 would
    // destroy the width.
    return out;
}

// Appends `e` as one complete record, or leaves `out` as it was and answers false for a type it
// does not know. The offsets written below are numbers that depend on the order and size of the
// fields before them, so a field added to a record moves them, and those in decodeEmfRecord too.
bool encodeEmfRecord(const EmfItem& e, std::vector<uint8_t>& out) {
    size_t mark = out.size();
    Out o(out);
    uint32_t type = e.type;
    // The points decide the width, not the type given: one coordinate of 40000 makes the whole
    // record 32-bit. This has to be settled before the type is written.
    if (isPoly16(type) || isPoly32(type)) type = fits16(e.points) ? as16(type) : as32(type);
    o.u32(type);
    o.u32(0);
    switch (type) {
    case EMR_EOF:
        o.u32(0);
        o.u32(0);
        o.u32(20);   // the record's own size, where a reader going backwards finds it
        break;
    case EMR_SAVEDC: break;
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR:
    case EMR_RESTOREDC: case EMR_SELECTOBJECT: case EMR_DELETEOBJECT:
        o.i32(e.value);
        break;
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: case EMR_MOVETOEX: case EMR_LINETO:
        o.point(e.point);
        break;
    case EMR_SETPIXELV:
        o.point(e.point);
        o.i32(e.value);
        break;
    case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT:
        o.rect(e.rect);
        break;
    case EMR_ROUNDRECT:
        o.rect(e.rect);
        o.i32(e.corner.cx);
        o.i32(e.corner.cy);
        break;
    case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYLINETO16:
        // The box is computed from the points; e.bounds is not used for these records.
        o.rect(pointsBounds(e.points));
        o.u32(uint32_t(e.points.size()));
        for (const POINT& p : e.points) {
            o.u16(uint16_t(int16_t(p.x)));
            o.u16(uint16_t(int16_t(p.y)));
        }
        break;
    case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYLINETO:
        o.rect(pointsBounds(e.points));
        o.u32(uint32_t(e.points.size()));
        for (const POINT& p : e.points) o.point(p);
        break;
    case EMR_CREATEPEN:
        o.u32(e.object);
        o.u32(e.pen.lopnStyle);
        o.point(e.pen.lopnWidth);
        o.u32(e.pen.lopnColor);
        break;
    case EMR_CREATEBRUSHINDIRECT:
        o.u32(e.object);
        o.u32(e.brush.lbStyle);
        o.u32(e.brush.lbColor);
        o.u32(uint32_t(e.brush.lbHatch));
        break;
    case EMR_EXTCREATEFONTINDIRECTW:
        o.u32(e.object);
        logFontOut(o, e.font);
        break;
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT:
        o.u32(e.object);
        o.u32(e.usage);
        // The bitmap header starts at byte 32: eight bytes of type and size and six 32-bit fields
        // come before it. The bits follow it without a gap.
        o.u32(32);
        o.u32(uint32_t(e.bmi.size()));
        o.u32(uint32_t(32 + e.bmi.size()));
        o.u32(uint32_t(e.bits.size()));
        o.bytes(e.bmi);
        o.bytes(e.bits);
        break;
    case EMR_EXTSELECTCLIPRGN: {
        uint32_t n = uint32_t(e.rects.size());
        // The size of the region data alone: two rectangles give 32 + 2 * 16 = 64. With no
        // rectangles it is 0 and the record ends after the mode.
        o.u32(n ? 32 + 16 * n : 0);
        o.i32(e.value);
        // Also keeps rects[0] below from being read out of an empty list.
        if (!n) break;
        RECT box = e.rects[0];
        for (const RECT& r : e.rects) UnionRect(&box, &box, &r);
        o.u32(32);   // region data header: size, rectangles, count, bytes, bounds
        o.u32(1);
        o.u32(n);
        o.u32(16 * n);
        o.rect(box);
        for (const RECT& r : e.rects) o.rect(r);
        break;
    }
    case EMR_EXTTEXTOUTW: {
        o.rect(e.bounds);
        o.u32(1);       // compatible graphics mode
        o.f32(1.0f);
        o.f32(1.0f);
        o.point(e.point);
        o.u32(uint32_t(e.text.size()));
        // The fixed fields fill 76 bytes. The spacing starts at the next multiple of 4 after the
        // text: five characters take 10 bytes, rounded to 12, so it is at 88.
        size_t offString = 76, offDx = offString + (e.text.size() * 2 + 3) / 4 * 4;
        o.u32(uint32_t(offString));
        o.u32(e.options);
        o.rect(e.rect);
        o.u32(e.dx.empty() ? 0 : uint32_t(offDx));
        for (char16_t c : e.text) o.u16(c);
        // Brings the output to offDx as computed above. Without it an odd number of characters
        // would leave the spacing two bytes early.
        o.pad();
        // The decoder expects one entry per character, so `dx` should be empty or as long as the
        // text.
        for (int32_t d : e.dx) o.i32(d);
        break;
    }
    case EMR_BITBLT: {
        o.rect(e.bounds);
        o.i32(e.dstX);
        o.i32(e.dstY);
        o.i32(e.dstW);
        o.i32(e.dstH);
        o.u32(e.rop);
        o.i32(e.srcX);
        o.i32(e.srcY);
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) o.f32(f);   // identity source transform
        o.u32(0);       // source background colour
        o.u32(e.usage);
        // Without a bitmap, sizes and offsets are all 0 and the record is just an operation on the
        // destination.
        bool src = !e.bmi.empty();
        // The fixed fields of this record end at byte 100. It has no place for a source size,
        // which the decoder therefore takes from the destination.
        o.u32(src ? 100 : 0);
        o.u32(uint32_t(e.bmi.size()));
        o.u32(src ? uint32_t(100 + e.bmi.size()) : 0);
        o.u32(uint32_t(e.bits.size()));
        o.bytes(e.bmi);
        o.bytes(e.bits);
        break;
    }
    case EMR_STRETCHDIBITS:
        o.rect(e.bounds);
        o.i32(e.dstX);
        o.i32(e.dstY);
        o.i32(e.srcX);
        o.i32(e.srcY);
        o.i32(e.srcW);
        o.i32(e.srcH);
        // The fixed fields end at byte 80. Here the destination's size comes last, after the
        // raster operation, and not beside its position.
        o.u32(80);
        o.u32(uint32_t(e.bmi.size()));
        o.u32(uint32_t(80 + e.bmi.size()));
        o.u32(uint32_t(e.bits.size()));
        o.u32(e.usage);
        o.u32(e.rop);
        o.i32(e.dstW);
        o.i32(e.dstH);
        o.bytes(e.bmi);
        o.bytes(e.bits);
        break;
    default:
        // Takes back the type and the size placeholder already written, so a refused item leaves
        // no trace.
        out.resize(mark);
        return false;
    }
    o.finish();
    return true;
}

// `p` points at the record's type and `size` is the record's own length, as emfRecordAt reports
// it. `e` is reset first, so fields that the record lacks have their defaults, and it may be
// partly filled when the answer is false.
bool decodeEmfRecord(const uint8_t* p, size_t size, EmfItem* e) {
    In in(p, size);
    *e = EmfItem{};
    e->type = in.u32(0);
    switch (e->type) {
    case EMR_EOF: case EMR_SAVEDC: break;
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR:
    case EMR_RESTOREDC: case EMR_SELECTOBJECT: case EMR_DELETEOBJECT:
        e->value = in.i32(8);
        break;
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: case EMR_MOVETOEX: case EMR_LINETO:
        e->point = in.point(8);
        break;
    case EMR_SETPIXELV:
        e->point = in.point(8);
        e->value = in.i32(16);
        break;
    case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT:
        e->rect = in.rect(8);
        break;
    case EMR_ROUNDRECT:
        e->rect = in.rect(8);
        e->corner = SIZE{in.i32(24), in.i32(28)};
        break;
    case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYLINETO16: case EMR_POLYGON: case EMR_POLYLINE:
    case EMR_POLYLINETO: {
        e->bounds = in.rect(8);
        uint32_t n = in.u32(24);
        // Two 16-bit values for a point or two 32-bit ones, so the points start at byte 28 in both
        // forms and differ just in their stride.
        size_t each = isPoly16(e->type) ? 4 : 8;
        // The count is checked against the record before reserve(), so that a false one cannot ask
        // for a huge allocation.
        if (!in.ok() || !in.fits(28, size_t(n) * each)) return false;
        e->points.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            size_t at = 28 + size_t(i) * each;
            e->points.push_back(each == 4 ? POINT{in.i16(at), in.i16(at + 2)} : in.point(at));
        }
        // Encoding chooses the width anew, so nothing is lost: a 32-bit record with small
        // coordinates simply comes out as 16-bit.
        e->type = as32(e->type);   // one meaning for both widths
        break;
    }
    case EMR_CREATEPEN:
        e->object = in.u32(8);
        e->pen.lopnStyle = in.u32(12);
        e->pen.lopnWidth = in.point(16);
        e->pen.lopnColor = in.u32(24);
        break;
    case EMR_CREATEBRUSHINDIRECT:
        e->object = in.u32(8);
        e->brush.lbStyle = in.u32(12);
        e->brush.lbColor = in.u32(16);
        e->brush.lbHatch = in.u32(20);
        break;
    case EMR_EXTCREATEFONTINDIRECTW:
        e->object = in.u32(8);
        e->font = logFontIn(in, 12);
        break;
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT: {
        e->object = in.u32(8);
        e->usage = in.u32(12);
        uint32_t offBmi = in.u32(16), cbBmi = in.u32(20), offBits = in.u32(24), cbBits = in.u32(28);
        // Offsets and sizes are checked to have been read before they are used. The ranges
        // themselves are checked by bytes(), whose failure reaches the final ok().
        if (!in.ok()) return false;
        e->bmi = in.bytes(offBmi, cbBmi);
        e->bits = in.bytes(offBits, cbBits);
        break;
    }
    case EMR_EXTSELECTCLIPRGN: {
        uint32_t cb = in.u32(8);
        e->value = in.i32(12);
        if (!in.ok()) return false;
        // No region data: the item keeps just its mode, and `rects` stays empty.
        if (cb == 0) break;
        // At least the 32-byte region header must be there, which also keeps cb - 32 below from
        // wrapping around.
        if (cb < 32 || !in.fits(16, cb)) return false;
        uint32_t n = in.u32(24);
        // The rectangles must fit the stated region size, not just the record: two of them need a
        // `cb` of at least 64. They start at byte 48, after 16 bytes of record fields and the 32
        // of the region header.
        if (size_t(n) * 16 > cb - 32) return false;
        for (uint32_t i = 0; i < n; ++i) e->rects.push_back(in.rect(48 + size_t(i) * 16));
        break;
    }
    case EMR_EXTTEXTOUTW: {
        e->bounds = in.rect(8);
        e->point = in.point(36);
        uint32_t n = in.u32(44), offString = in.u32(48);
        e->options = in.u32(52);
        e->rect = in.rect(56);
        uint32_t offDx = in.u32(72);
        if (!in.ok() || !in.fits(offString, size_t(n) * 2)) return false;
        // An offset of 0 means that no spacing is given. Otherwise there must be one value for
        // each character.
        if (offDx && !in.fits(offDx, size_t(n) * 4)) return false;
        for (uint32_t i = 0; i < n; ++i) e->text.push_back(char16_t(in.u16(offString + size_t(i) * 2)));
        if (offDx)
            for (uint32_t i = 0; i < n; ++i) e->dx.push_back(in.i32(offDx + size_t(i) * 4));
        break;
    }
    case EMR_BITBLT: {
        e->bounds = in.rect(8);
        e->dstX = in.i32(24);
        e->dstY = in.i32(28);
        e->dstW = in.i32(32);
        e->dstH = in.i32(36);
        e->rop = in.u32(40);
        e->srcX = in.i32(44);
        e->srcY = in.i32(48);
        e->usage = in.u32(80);
        uint32_t offBmi = in.u32(84), cbBmi = in.u32(88), offBits = in.u32(92), cbBits = in.u32(96);
        // The record states no source size, since this operation does not stretch.
        e->srcW = e->dstW;
        e->srcH = e->dstH;
        if (!in.ok()) return false;
        // A record without a bitmap header is valid here and leaves both `bmi` and `bits` empty.
        if (cbBmi) {
            e->bmi = in.bytes(offBmi, cbBmi);
            e->bits = in.bytes(offBits, cbBits);
        }
        break;
    }
    case EMR_STRETCHDIBITS: {
        e->bounds = in.rect(8);
        e->dstX = in.i32(24);
        e->dstY = in.i32(28);
        e->srcX = in.i32(32);
        e->srcY = in.i32(36);
        e->srcW = in.i32(40);
        e->srcH = in.i32(44);
        uint32_t offBmi = in.u32(48), cbBmi = in.u32(52), offBits = in.u32(56), cbBits = in.u32(60);
        e->usage = in.u32(64);
        e->rop = in.u32(68);
        e->dstW = in.i32(72);
        e->dstH = in.i32(76);
        // Unlike the plain block transfer, this record makes no sense without a bitmap and is
        // refused.
        if (!in.ok() || !cbBmi) return false;
        e->bmi = in.bytes(offBmi, cbBmi);
        e->bits = in.bytes(offBits, cbBits);
        break;
    }
    default: return false;
    }
    return in.ok();
}

// Answers the factors from window to viewport units. For modes other than the two with free
// extents both are 1.
void emfMappingScale(int mode, SIZE windowExt, SIZE viewportExt, double* kx, double* ky) {
    *kx = *ky = 1;
    if (mode != MM_ANISOTROPIC && mode != MM_ISOTROPIC) return;
    // A zero window extent would divide by zero, so the factors stay at 1.
    if (!windowExt.cx || !windowExt.cy) return;
    *kx = double(viewportExt.cx) / windowExt.cx;
    *ky = double(viewportExt.cy) / windowExt.cy;
    if (mode != MM_ISOTROPIC) return;
    // One scale serves both axes, the smaller so that the picture fits, and each keeps its own
    // direction: factors of 2 and -0.5 become 0.5 and -0.5.
    double k = std::min(std::fabs(*kx), std::fabs(*ky));
    *kx = std::copysign(k, *kx);
    *ky = std::copysign(k, *ky);
}

} // namespace pf
