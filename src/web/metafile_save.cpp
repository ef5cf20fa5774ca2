/*
 * The report saved as a picture file (see metafile_save.h).
 */
#include "web/metafile_save.h"

#include <cstring>
#include <vector>

#include "host/shr/file.h"
#include "model/report_record.h"
#include "paint/print/metafile_output.h"
#include "platform/gdi.h"
#include "platform/metafile.h"
#include "platform/window.h"
#include "rows/row_operations.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kPlaceableUnitsPerInch = 1000;
constexpr size_t kPlaceableHeaderBytes = 22;

// Owns the drawn metafile for the length of the save.
struct EnhancedMetafile {
    explicit EnhancedMetafile(HENHMETAFILE handle) : handle(handle) {}
    ~EnhancedMetafile() {
        if (handle) DeleteEnhMetaFile(handle);
    }
    EnhancedMetafile(const EnhancedMetafile&) = delete;
    EnhancedMetafile& operator=(const EnhancedMetafile&) = delete;
    HENHMETAFILE handle;
};

void putWord(std::vector<uint8_t>& out, uint16_t w) {
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
}

// A frame extent as the 16-bit header holds it: past its range (or negative) it is
// the largest it can be.
uint16_t headerExtent(LONG from, LONG to) {
    const int64_t extent = int64_t(to) - from;
    return extent < 0 || extent > 32767 ? uint16_t(32767) : uint16_t(extent);
}

// The 22-byte header that makes a Windows metafile placeable: key, handle 0, the
// bounding box from the enhanced frame, units per inch, reserved 0 and the checksum
// (the exclusive-or of the ten words before it).
std::vector<uint8_t> placeableHeader(const ENHMETAHEADER& header) {
    std::vector<uint8_t> out;
    out.reserve(kPlaceableHeaderBytes);
    putWord(out, uint16_t(kPlaceableKey));
    putWord(out, uint16_t(kPlaceableKey >> 16));
    putWord(out, 0);   // handle
    putWord(out, 0);   // left
    putWord(out, 0);   // top
    putWord(out, headerExtent(header.rclFrame.left, header.rclFrame.right));
    putWord(out, headerExtent(header.rclFrame.top, header.rclFrame.bottom));
    putWord(out, kPlaceableUnitsPerInch);
    putWord(out, 0);   // reserved, two words
    putWord(out, 0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < out.size(); i += 2) checksum ^= uint16_t(out[i] | out[i + 1] << 8);
    putWord(out, checksum);
    return out;
}

// The enhanced metafile's bytes; empty when they cannot be had.
std::vector<uint8_t> enhancedBytes(HENHMETAFILE emf) {
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    if (!size || GetEnhMetaFileBits(emf, size, bytes.data()) != size) bytes.clear();
    return bytes;
}

// The placeable Windows metafile of the enhanced one, converted for the anisotropic
// mapping against the screen of the report's window; empty when it cannot be had.
std::vector<uint8_t> placeableBytes(HENHMETAFILE emf, HWND window) {
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(emf, sizeof header, &header) == 0) return {};
    std::vector<uint8_t> bytes = placeableHeader(header);
    HDC screen = GetDC(window);
    const UINT size = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, screen);
    if (size) {
        bytes.resize(kPlaceableHeaderBytes + size);
        if (GetWinMetaFileBits(emf, size, bytes.data() + kPlaceableHeaderBytes, MM_ANISOTROPIC, screen) != size)
            bytes.clear();
    } else {
        bytes.clear();
    }
    ReleaseDC(window, screen);
    return bytes;
}

bool writeFile(TFReportRecord* record, const std::u16string& path, const std::vector<uint8_t>& bytes) {
    ZVFile* file = zvshrFileCreate(record->heap, record->groupTag, path.c_str());
    if (!file) return false;
    const bool written = zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
    const bool closed = zvshrFileClose(file, written);
    zvshrFileRelease(file);
    return written && closed;
}

} // namespace

int32_t tfSaveReportAsMetafile(TFReportRecord* record, const std::u16string& path, bool enhanced) {
    // The paint service draws a window-less report as well, so no window is made for it.
    EnhancedMetafile emf(tfReportEnhancedMetafile(record, 0, 0));
    if (!emf.handle) return -1;
    const std::vector<uint8_t> bytes = enhanced ? enhancedBytes(emf.handle) : placeableBytes(emf.handle, record->window);
    if (bytes.empty() || !writeFile(record, path, bytes)) return -1;
    return tfRowCount(record);
}
