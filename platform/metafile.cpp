/*
 * Metafile DCs and metafile handles: creating and closing the recording DC,
 * the tables of enhanced and Windows metafiles, their bits and headers, and
 * the mapping calls; see metafile.h. Recording is metafile_recorder.cpp,
 * playing emf_player.cpp, the Windows form wmf_convert.cpp.
 */
#include "platform/metafile.h"


#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/emf_format.h"
#include "platform/file_replace.h"
#include "platform/gdi_store.h"
#include "platform/kernel.h"
#include "platform/metafile_recorder.h"
#include "platform/wmf_convert.h"

namespace pf {
namespace {

struct Metafiles {
    std::unordered_map<uintptr_t, std::vector<uint8_t>> enhanced, windows;
    uintptr_t nextId = 0x300000;
};

Metafiles& store() {
    static Metafiles m;
    return m;
}

template <typename H>
H addBits(std::unordered_map<uintptr_t, std::vector<uint8_t>>& table, std::vector<uint8_t> bits) {
    uintptr_t id = store().nextId;
    store().nextId += 4;
    table.emplace(id, std::move(bits));
    return reinterpret_cast<H>(id);
}

const std::vector<uint8_t>* bitsOf(const std::unordered_map<uintptr_t, std::vector<uint8_t>>& table, const void* h) {
    auto it = table.find(reinterpret_cast<uintptr_t>(h));
    return it == table.end() ? nullptr : &it->second;
}

UINT copyOut(const std::vector<uint8_t>& bits, UINT size, void* out) {
    if (!out) return UINT(bits.size());
    if (size < bits.size()) return 0;
    std::memcpy(out, bits.data(), bits.size());
    return UINT(bits.size());
}

// A description is two texts, each ended by a NUL, and a closing NUL: the
// application's name, the picture's name, "\0". All of it is kept.
std::u16string descriptionOf(const char16_t* text) {
    std::u16string out;
    if (!text) return out;
    size_t i = 0;
    for (int part = 0; part < 2; ++part) {
        while (text[i]) out.push_back(text[i++]);
        out.push_back(text[i++]);
    }
    out.push_back(u'\0');
    return out;
}

HDC newMetafileDC(HDC reference, const RECT* frame, const std::u16string& description, const std::u16string& file,
                  bool windows) {
    if (reference && !findDC(reference)) return nullptr;
    HDC screen = reference ? nullptr : GetDC(nullptr);
    HDC measure = reference ? reference : screen;
    SIZE device{GetDeviceCaps(measure, HORZRES), GetDeviceCaps(measure, VERTRES)};
    SIZE mm{GetDeviceCaps(measure, HORZSIZE), GetDeviceCaps(measure, VERTSIZE)};
    if (screen) ReleaseDC(nullptr, screen);
    auto dc = std::make_unique<DC>();
    dc->kind = DC::Metafile;
    DC* raw = dc.get();
    HDC h = addDC(std::move(dc));
    selectDefaults(raw);
    // The journal carries the source pixels of bitmap calls to the recorder.
    startJournal(raw);
    metaStart(raw, frame, description, device, mm, file, windows);
    return h;
}

// The finished recording of a metafile DC of the kind asked and the file it
// goes to, the DC deleted; nothing for any other DC.
bool finishDC(HDC hdc, bool windows, std::vector<uint8_t>* bits, std::u16string* file) {
    DC* dc = findDC(hdc);
    if (!dc || dc->kind != DC::Metafile || !dc->meta || metaWindows(dc) != windows) return false;
    *bits = metaFinish(dc);
    *file = metaFileName(dc);
    removeDC(hdc);
    return true;
}

// The recording replaces the named file whole; after a failure the old file stays.
bool writeFile(const std::u16string& name, const std::vector<uint8_t>& bits) {
    return pfReplaceFile(pfUtf8(name), [&](const PFByteSink& sink) { return sink(bits.data(), bits.size()); });
}

} // namespace

static_assert(sizeof(ENHMETAHEADER) == emfHeaderSize, "the header handed out is the record's 108 bytes");

const std::vector<uint8_t>* enhancedBits(HENHMETAFILE emf) { return bitsOf(store().enhanced, emf); }

} // namespace pf

HDC CreateEnhMetaFileW(HDC reference, const char16_t* file, const RECT* frame, const char16_t* description) {
    return pf::newMetafileDC(reference, frame, pf::descriptionOf(description), file ? file : u"", false);
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
    std::u16string file;
    std::vector<uint8_t> bits;
    if (!pf::finishDC(hdc, false, &bits, &file)) return nullptr;
    if (!file.empty() && !pf::writeFile(file, bits)) return nullptr;
    return pf::addBits<HENHMETAFILE>(pf::store().enhanced, std::move(bits));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE emf) {
    return pf::store().enhanced.erase(reinterpret_cast<uintptr_t>(emf)) ? TRUE : FALSE;
}

UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* out) {
    const std::vector<uint8_t>* bits = pf::enhancedBits(emf);
    return bits ? pf::copyOut(*bits, size, out) : 0;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
    pf::EmfHeader h;
    if (!data || !pf::decodeEmfHeader(data, size, &h)) return nullptr;
    // The records must chain to an end record within the bytes.
    size_t at = 0;
    uint32_t type = 0, recordSize = 0;
    while (pf::emfRecordAt(data, size, at, &type, &recordSize)) {
        at += recordSize;
        if (type == pf::EMR_EOF)
            return pf::addBits<HENHMETAFILE>(pf::store().enhanced, std::vector<uint8_t>(data, data + at));
    }
    return nullptr;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out) {
    const std::vector<uint8_t>* bits = pf::enhancedBits(emf);
    if (!bits) return 0;
    if (!out) return UINT(pf::emfHeaderSize);
    pf::EmfHeader h;
    if (!pf::decodeEmfHeader(bits->data(), bits->size(), &h)) return 0;
    // Field by field: the structure's own layout need not be the file's.
    ENHMETAHEADER e{};
    e.iType = pf::EMR_HEADER;
    e.nSize = UINT(pf::emfHeaderSize);
    e.rclBounds = h.bounds;
    e.rclFrame = h.frame;
    e.dSignature = h.signature;
    e.nVersion = h.version;
    e.nBytes = h.bytes;
    e.nRecords = h.records;
    e.nHandles = h.handles;
    e.nDescription = h.descriptionChars;
    e.offDescription = h.descriptionOffset;
    e.nPalEntries = h.palEntries;
    e.szlDevice = h.device;
    e.szlMillimeters = h.millimeters;
    e.szlMicrometers = h.micrometers;
    UINT n = std::min<UINT>(size, UINT(sizeof e));
    std::memcpy(out, &e, n);
    return n;
}

HDC CreateMetaFileW(const char16_t* file) {
    if (file) return nullptr;   // memory Windows metafiles only
    return pf::newMetafileDC(nullptr, nullptr, std::u16string(), std::u16string(), true);
}

HMETAFILE CloseMetaFile(HDC hdc) {
    std::vector<uint8_t> bits;
    std::u16string file;
    if (!pf::finishDC(hdc, true, &bits, &file)) return nullptr;
    std::vector<uint8_t> wmf;
    if (!pf::convertToWmf(bits, 0, &wmf)) return nullptr;
    return pf::addBits<HMETAFILE>(pf::store().windows, std::move(wmf));
}

BOOL DeleteMetaFile(HMETAFILE mf) { return pf::store().windows.erase(reinterpret_cast<uintptr_t>(mf)) ? TRUE : FALSE; }

UINT GetMetaFileBitsEx(HMETAFILE mf, UINT size, void* out) {
    const std::vector<uint8_t>* bits = pf::bitsOf(pf::store().windows, mf);
    return bits ? pf::copyOut(*bits, size, out) : 0;
}

UINT GetWinMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* out, int mapMode, HDC) {
    const std::vector<uint8_t>* bits = pf::enhancedBits(emf);
    std::vector<uint8_t> wmf;
    if (!bits || !pf::convertToWmf(*bits, mapMode, &wmf)) return 0;
    return pf::copyOut(wmf, size, out);
}

namespace {

BOOL setExtent(HDC hdc, uint32_t type, int x, int y, SIZE* old) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    if (!dc->meta) {
        // MM_TEXT keeps its extents at one to one.
        if (old) *old = SIZE{1, 1};
        return TRUE;
    }
    if (x == 0 || y == 0) return FALSE;
    SIZE& field = type == pf::EMR_SETWINDOWEXTEX ? dc->st.windowExt : dc->st.viewportExt;
    if (old) *old = field;
    field = SIZE{x, y};
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old) { return setExtent(hdc, pf::EMR_SETWINDOWEXTEX, x, y, old); }

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old) { return setExtent(hdc, pf::EMR_SETVIEWPORTEXTEX, x, y, old); }

int pfLiveMetafileCount() { return int(pf::store().enhanced.size() + pf::store().windows.size()); }
