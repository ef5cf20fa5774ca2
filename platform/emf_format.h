/*
 * The byte layout of enhanced-metafile records, written and read in this one
 * place: the header record and the drawing, state and object records this
 * layer records and plays. Every record is a type, a size and little-endian
 * fields padded to four bytes. Internal to the platform layer: the recorder
 * (metafile_recorder.cpp) encodes EmfItems, the player and the Windows
 * metafile converter decode them.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/text.h"

namespace pf {

enum EmfType : uint32_t {
    EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYLINETO = 6,
    EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13, EMR_EOF = 14, EMR_SETPIXELV = 15, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETSTRETCHBLTMODE = 21, EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30, EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_LINETO = 54, EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76,
    EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87, EMR_POLYLINETO16 = 89, EMR_CREATEMONOBRUSH = 93, EMR_CREATEDIBPATTERNBRUSHPT = 94,
};

// A stock object in an object index: the stock number with this bit set.
constexpr uint32_t emfStockBit = 0x80000000u;
constexpr uint32_t emfSignature = 0x464D4520u;   // " EMF"
constexpr size_t emfHeaderSize = 108;

// The header record's fields (the description follows it in the record).
struct EmfHeader {
    RECT bounds{0, 0, -1, -1};   // device units, inclusive
    RECT frame{0, 0, -1, -1};    // .01 mm, inclusive
    uint32_t signature = emfSignature;
    uint32_t version = 0x10000;
    uint32_t bytes = 0;          // the whole metafile
    uint32_t records = 0;
    uint16_t handles = 1;        // object table size, index 0 reserved
    uint32_t descriptionChars = 0;
    uint32_t descriptionOffset = 0;
    uint32_t palEntries = 0;
    SIZE device{0, 0};           // reference device, pixels
    SIZE millimeters{0, 0};
    SIZE micrometers{0, 0};
    std::u16string description;  // with its NULs
};

// One decoded record; which fields mean something depends on the type.
struct EmfItem {
    uint32_t type = 0;
    int32_t value = 0;            // modes, colours, object indexes, RESTOREDC's level
    POINT point{0, 0};            // MOVETO, LINETO, SETPIXELV, origins; extents in x, y
    RECT rect{0, 0, 0, 0};        // shapes, clip rectangles, the text's rectangle
    SIZE corner{0, 0};            // ROUNDRECT
    std::vector<POINT> points;    // the polygon and polyline records
    uint32_t object = 0;          // the index a CREATE record fills
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONTW font{};
    // EXTTEXTOUTW: reference point in `point`, options, rectangle in `rect`.
    uint32_t options = 0;
    std::u16string text;
    std::vector<int32_t> dx;
    // EXTSELECTCLIPRGN: mode in `value`, the region's rectangles (none: the
    // null region that resets the clip).
    std::vector<RECT> rects;
    // BITBLT and STRETCHDIBITS: destination and source rectangles as origin
    // and extents, the raster operation, the bitmap info and bits (none for a
    // BITBLT without source). The pattern brush records: `object`, `usage`,
    // the bitmap info and bits.
    int32_t dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    int32_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    uint32_t rop = 0;
    uint32_t usage = 0;
    std::vector<uint8_t> bmi;
    std::vector<uint8_t> bits;
    RECT bounds{0, 0, -1, -1};    // the records that carry bounds
};

// Appends one record (padded to four bytes) to `out`; false for a type this
// layout does not know.
bool encodeEmfRecord(const EmfItem& item, std::vector<uint8_t>& out);
void encodeEmfHeader(const EmfHeader& header, std::vector<uint8_t>& out);

// Reads the record of `size` bytes at `p` (the size the record states, already
// checked against the buffer). False for an unknown type or a record whose
// fields, counts or offsets do not fit in it.
bool decodeEmfRecord(const uint8_t* p, size_t size, EmfItem* out);
// Reads the header at the start of a metafile of `size` bytes: false when it
// is shorter than a header, not a header record or not signed " EMF".
bool decodeEmfHeader(const uint8_t* p, size_t size, EmfHeader* out);

// The record at `offset` of a metafile: its type and size, false when fewer
// than eight bytes remain or the stated size is below eight, not a multiple of
// four or beyond the buffer.
bool emfRecordAt(const uint8_t* p, size_t size, size_t offset, uint32_t* type, uint32_t* recordSize);

// The bytes the bits of a bitmap info need (rows padded to 32 bits), or 0
// when the info is not one this layer draws (1, 4, 8, 24 or 32 bits, BI_RGB,
// sides within 32767) or its colour table does not fit in `bmiSize`.
size_t emfDibBitsSize(const uint8_t* bmi, size_t bmiSize);
// The width and (unsigned) height of a bitmap info that emfDibBitsSize accepts.
SIZE emfDibExtent(const uint8_t* bmi, size_t bmiSize);

// The bitmap info a record carries, for handing to the DIB calls: the header
// and colour table read field by field into `info` (aligned storage holding a
// BITMAPINFO) and the bits copied into `bits`. False when emfDibBitsSize
// refuses the info or the bits are short.
bool decodeEmfDib(const std::vector<uint8_t>& bmi, const std::vector<uint8_t>& bits, std::vector<uint32_t>* info,
                  std::vector<uint32_t>* pixels);
// A bottom-up BI_RGB bitmap info of `bitCount` bits with the colour table
// `colors` (may be empty), written field by field.
std::vector<uint8_t> encodeEmfDibInfo(int width, int height, int bitCount, const std::vector<RGBQUAD>& colors);

// The scale across and down of a recorded mapping: one to one for MM_TEXT,
// viewport over window extent for MM_ANISOTROPIC, and for MM_ISOTROPIC the
// smaller of the two magnitudes on both axes (each keeping its sign), so
// that a circle stays round. Recorder and player both read extents this way.
void emfMappingScale(int mode, SIZE windowExt, SIZE viewportExt, double* kx, double* ky);

} // namespace pf
