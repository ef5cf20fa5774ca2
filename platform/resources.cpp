/*
 * The bitmap resources of modules; see resources.h.
 */
#include "platform/resources.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dib.h"
#include "platform/gdi_store.h"
#include "platform/icon_store.h"
#include "platform/last_error.h"
#include "platform/raster.h"
#include "platform/syscolor_brush.h"

namespace {

// Keeps bitmap pictures and raw data blocks in process-wide maps keyed by module handle and a
// normalised name, and builds new GDI bitmaps from the pictures on request. Registering or looking
// up a picture first runs the module's pending loader, so pictures can arrive as late as their
// first use. The picture found is then scaled and written either to a 32-bit bitmap or to a DIB
// section. Data blocks take a shorter path: the handle given out is the address of the map entry,
// and locking it returns the registered pointer.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;    // the colours, rows from the top
    // Indexed pictures: the depth, the colour table and one index per pixel.
    int bitCount = 0;
    std::vector<uint32_t> colors;
    std::vector<uint8_t> indexes;
};

// Resources are found by id ("#12") or by name, whose case does not matter.
std::u16string keyOf(const char16_t* name) {
    // Values below 0x10000 are ids and not addresses, so they must not be dereferenced: 12 becomes
    // "#12", the same key as the text "#12". Null gives the empty key, just as an empty text does.
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0) return u"";
    if (id < 0x10000) {
        std::u16string k = u"#";
        for (char c : std::to_string(id)) k.push_back(char16_t(c));
        return k;
    }
    std::u16string k;
    // Only a to z are folded; names that differ in the case of other letters stay distinct.
    for (const char16_t* c = name; *c; ++c) k.push_back(*c >= u'a' && *c <= u'z' ? char16_t(*c - 32) : *c);
    return k;
}

std::map<std::pair<HINSTANCE, std::u16string>, Picture>& pictures() {
    // Built on the first call, so static initialisers in other files can already register
    // pictures.
    static std::map<std::pair<HINSTANCE, std::u16string>, Picture> p;
    return p;
}

std::map<HINSTANCE, void (*)()>& loaders() {
    static std::map<HINSTANCE, void (*)()> l;
    return l;
}

// Runs the module's loader once; it is taken out first, so the registrations it makes
// do not call it again.
void loadPending(HINSTANCE module) {
    auto& l = loaders();
    if (l.empty()) return;
    auto it = l.find(module);
    if (it == l.end()) return;
    void (*load)() = it->second;
    l.erase(it);
    load();
}

const Picture* find(HINSTANCE module, const char16_t* name) {
    loadPending(module);
    std::u16string key = keyOf(name);
    if (key.empty() || key == u"#") return nullptr;
    auto it = pictures().find({module, key});
    // Map entries do not move when others are added, so the pointer outlasts later registrations;
    // replacing this picture changes what it points to.
    return it == pictures().end() ? nullptr : &it->second;
}

uint32_t map3d(uint32_t p) {
    // The top byte takes no part in the comparison and is cleared in colours that are not mapped.
    switch (p & 0xFFFFFF) {
    case 0x808080: return pf::toPixel(GetSysColor(COLOR_3DSHADOW));
    case 0xC0C0C0: return pf::toPixel(GetSysColor(COLOR_3DFACE));
    case 0xDFDFDF: return pf::toPixel(GetSysColor(COLOR_3DLIGHT));
    default: return p & 0xFFFFFF;
    }
}

HBITMAP makeBitmap(const Picture& pic, int cx, int cy, bool map) {
    // A size of zero or less means the picture's own, for each side separately.
    int w = cx > 0 ? cx : pic.width, h = cy > 0 ? cy : pic.height;
    HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
    pf::GdiObject* obj = pf::findObject(bm, pf::GdiKind::Bitmap);
    if (!obj) return nullptr;
    uint32_t* px = pf::surfacePixels(obj->surface);
    int stride = pf::surfaceStride(obj->surface);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Nearest-pixel scaling with rounding down: a picture 4 wide drawn 8 wide takes column
            // 5 * 4 / 8 = 2 for x = 5. As x stays below w, the source column stays below the
            // picture's width.
            uint32_t v = pic.pixels[size_t(y * pic.height / h) * size_t(pic.width) + size_t(x * pic.width / w)];
            px[y * stride + x] = map ? map3d(v) : (v & 0xFFFFFF);
        }
    }
    // Cairo has to be told that the pixels were written behind its back, or it may go on using
    // stale cached contents.
    cairo_surface_mark_dirty(obj->surface);
    return bm;
}

// A DIB section of the picture, bottom-up as resources are stored: indexed
// pictures keep their depth and table (with the 3-D greys mapped in the
// table), others have 24 bits.
HBITMAP makeSection(const Picture& pic, int cx, int cy, bool map) {
    int w = cx > 0 ? cx : pic.width, h = cy > 0 ? cy : pic.height;
    // BITMAPINFO declares room for one colour only, so this gives the header the 256 entries an
    // 8-bit table can need. Registration limits the table to 1 << bitCount entries, which keeps
    // the copy below in bounds.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = w;
    info.header.biHeight = h;
    info.header.biPlanes = 1;
    // A depth of 0 marks a picture registered as plain colours; its table is empty, so biClrUsed
    // becomes 0.
    info.header.biBitCount = WORD(pic.bitCount ? pic.bitCount : 24);
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = DWORD(pic.colors.size());
    for (size_t i = 0; i < pic.colors.size(); ++i) {
        uint32_t c = map ? map3d(pic.colors[i]) : pic.colors[i];
        info.colors[i] = RGBQUAD{BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE((c >> 16) & 0xFF), 0};
    }
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm) return nullptr;
    // DIB rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units, so 12 bytes.
    int depth = info.header.biBitCount, stride = ((w * depth + 31) / 32) * 4;
    for (int y = 0; y < h; ++y) {
        // A positive biHeight makes the section bottom-up, so the picture's top row goes to the
        // last row in memory.
        uint8_t* row = static_cast<uint8_t*>(bits) + size_t(h - 1 - y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            size_t from = size_t(y * pic.height / h) * size_t(pic.width) + size_t(x * pic.width / w);
            if (!pic.bitCount) {
                uint32_t v = map ? map3d(pic.pixels[from]) : (pic.pixels[from] & 0xFFFFFF);
                row[x * 3] = uint8_t(v & 0xFF);
                row[x * 3 + 1] = uint8_t((v >> 8) & 0xFF);
                row[x * 3 + 2] = uint8_t((v >> 16) & 0xFF);
                continue;
            }
            int i = pic.indexes[from];
            if (depth == 8) row[x] = uint8_t(i);
            else if (depth == 4) row[x / 2] = uint8_t(row[x / 2] | (x % 2 ? i : i << 4));
            else row[x / 8] = uint8_t(row[x / 8] | ((i & 1) << (7 - x % 8)));
        }
    }
    return bm;
}

} // namespace

void pfSetBitmapResourceLoader(HINSTANCE module, void (*load)()) {
    // A second loader set before the first has run takes its place; null withdraws a pending one.
    if (load) loaders()[module] = load;
    else loaders().erase(module);
}

BOOL pfRegisterIndexedBitmapResource(HINSTANCE module, const char16_t* name, int width, int height, int bitCount,
                                     const uint32_t* colors, int colorCount, const uint8_t* indexes) {
    // Runs before the new picture is stored; otherwise the loader could later overwrite it with
    // its own picture of the same name.
    loadPending(module);
    std::u16string key = keyOf(name);
    if (key.empty() || key == u"#" || width <= 0 || height <= 0 || !colors || !indexes) return FALSE;
    if ((bitCount != 1 && bitCount != 4 && bitCount != 8) || colorCount < 1 || colorCount > (1 << bitCount)) return FALSE;
    size_t n = size_t(width) * size_t(height);
    // Every index is checked before anything is stored, so a refused call leaves an earlier
    // picture of that name as it was, and makeSection can use the indexes unchecked.
    for (size_t i = 0; i < n; ++i)
        if (indexes[i] >= colorCount) return FALSE;
    Picture p;
    p.width = width;
    p.height = height;
    p.bitCount = bitCount;
    p.colors.assign(colors, colors + colorCount);
    p.indexes.assign(indexes, indexes + n);
    // The colours are also expanded per pixel, so makeBitmap handles both kinds of picture without
    // looking at the table.
    for (uint8_t i : p.indexes) p.pixels.push_back(colors[i] & 0xFFFFFF);
    pictures()[{module, key}] = std::move(p);
    return TRUE;
}

BOOL pfRegisterBitmapResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels) {
    loadPending(module);
    if (width <= 0 || height <= 0 || !pixels || id <= 0 || id >= 0x10000) return FALSE;
    Picture& p = pictures()[{module, keyOf(reinterpret_cast<const char16_t*>(uintptr_t(id)))}];
    // Clears the depth, table and indexes of an indexed picture stored under this id, so that
    // makeSection treats the new one as 24-bit.
    p = Picture{};
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE module, const char16_t* name) {
    const Picture* p = find(module, name);
    return p ? makeBitmap(*p, 0, 0, false) : nullptr;
}

HANDLE LoadImageW(HINSTANCE module, const char16_t* name, UINT type, int cx, int cy, UINT flags) {
    // Tested before the type, so the flag refuses cursors and icons too.
    if (flags & LR_LOADFROMFILE) return nullptr;
    if (type == IMAGE_CURSOR) return pf::loadCursorResource(module, name, cx, cy, flags & LR_SHARED);
    if (type == IMAGE_ICON) return pf::loadIconResource(module, name, cx, cy, flags & LR_SHARED);
    if (type != IMAGE_BITMAP) return nullptr;
    const Picture* p = find(module, name);
    if (!p) return nullptr;
    if (flags & LR_CREATEDIBSECTION) return makeSection(*p, cx, cy, flags & LR_LOADMAP3DCOLORS);
    return makeBitmap(*p, cx, cy, flags & LR_LOADMAP3DCOLORS);
}

namespace {

struct DataResource {
    const void* data;
    DWORD size;
};

// The data resources by module, type key and name key.
std::map<std::pair<HINSTANCE, std::u16string>, DataResource>& dataResources() {
    // Allocated and never deleted, so the entries behind handles already given out survive static
    // destruction at exit.
    static auto* d = new std::map<std::pair<HINSTANCE, std::u16string>, DataResource>;
    return *d;
}

// The line break keeps the two parts apart: type "AB" with name "C" gives a different key from
// type "A" with name "BC".
std::u16string dataKey(const char16_t* type, const char16_t* name) { return keyOf(type) + u"\n" + keyOf(name); }

}  // namespace

BOOL pfRegisterDataResource(HINSTANCE module, const char16_t* type, const char16_t* name, const void* data,
                            DWORD size) {
    if (!type || !name || !data) return FALSE;
    // Only the pointer is kept. Replacing a resource overwrites its entry in place, so handles
    // found earlier then give the new bytes and size.
    dataResources()[{module, dataKey(type, name)}] = DataResource{data, size};
    return TRUE;
}

HRSRC FindResourceW(HINSTANCE module, const char16_t* name, const char16_t* type) {
    if (type && name) {
        auto it = dataResources().find({module, dataKey(type, name)});
        // The handle is the entry's own address, which holds because map entries stay put and are
        // not erased here.
        if (it != dataResources().end()) return reinterpret_cast<HRSRC>(&it->second);
    }
    SetLastError(1814);   // ERROR_RESOURCE_NAME_NOT_FOUND
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) { return resource; }

void* LockResource(HGLOBAL loaded) {
    return loaded ? const_cast<void*>(static_cast<DataResource*>(loaded)->data) : nullptr;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    return resource ? reinterpret_cast<DataResource*>(resource)->size : 0;
}
