/*
 * The band measures of displayed rows and their display records (see row_display.h).
 */
#include "rows/row_display.h"

#include "base/units.h"
#include "model/band_record.h"
#include "model/report_record.h"
#include "rows/row.h"
#include "rows/table_rows.h"

int32_t tfHeightPixels(const TFReportRecord* record, int32_t height) {
    // Asked for every new row: the answer for the last units, resolution and height
    // is kept.
    struct Last {
        int32_t units = -1, resolution = 0, height = 0, pixels = 0;
    };
    thread_local Last last;
    const int32_t units = int32_t(record->units), resolution = int32_t(record->resolutionY[0]);
    if (units == last.units && resolution == last.resolution && height == last.height) return last.pixels;
    TFUnitScale scale;
    scale.units = int16_t(units);
    if (resolution) scale.screenDpiY = scale.deviceDpiY = resolution;
    last = {units, resolution, height, tfUnitsToPixelsY(scale, height)};
    return last.pixels;
}

int32_t tfDetailHeightPixels(const TFReportRecord* record) {
    return record->detailBand ? tfHeightPixels(record, record->detailBand->height) : 0;
}

int32_t tfRowsAcross(const TFReportRecord* record) {
    return record->rowsPerDetail > 1 ? record->rowsPerDetail : 1;
}

namespace {

size_t displaySize(const TFReportRecord* record) {
    const size_t levels = record->groupCount > 1 ? record->groupCount : 1;
    return sizeof(TFRowDisplay) + (levels - 1) * sizeof(void*);
}

} // namespace

bool tfInRowExtraBlock(const TFReportRecord* record, const TFRowExtra* extra, const void* p) {
    const auto* begin = reinterpret_cast<const unsigned char*>(extra);
    const auto* at = static_cast<const unsigned char*>(p);
    return at > begin && at < begin + zvshrPoolBlockSize(record->heap, extra);
}

TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row) {
    TFRowTrailer& t = row->trailer;
    if (!t.extra) {
        // A row's first display record comes in one block with its extra block and
        // slot array, so that a pass over the rows touches one place per row.
        const TFTableRows* rows = tfTableRows(record->table);
        const uint32_t slots = rows ? rows->displaySlots : 1;
        const size_t arrayBytes = slots * sizeof(TFRowDisplay*);
        auto* block = static_cast<unsigned char*>(
            zvshrPoolAlloc(record->heap, sizeof(TFRowExtra) + arrayBytes + displaySize(record), 0));
        t.extra = reinterpret_cast<TFRowExtra*>(block);
        t.extra->displays = reinterpret_cast<TFRowDisplay**>(block + sizeof(TFRowExtra));
        t.extra->displays[0] = reinterpret_cast<TFRowDisplay*>(block + sizeof(TFRowExtra) + arrayBytes);
        return t.extra->displays[0];
    }
    if (!t.extra->displays) {
        const TFTableRows* rows = tfTableRows(record->table);
        const uint32_t slots = rows ? rows->displaySlots : 1;
        t.extra->displays =
            static_cast<TFRowDisplay**>(zvshrPoolAlloc(record->heap, slots * sizeof(TFRowDisplay*), 0));
    }
    TFRowDisplay*& display = t.extra->displays[0];
    if (!display) display = static_cast<TFRowDisplay*>(zvshrPoolAlloc(record->heap, displaySize(record), 0));
    return display;
}

TFRowDisplay* tfRowDisplayOf(const TFRow* row) {
    const TFRowExtra* extra = row->trailer.extra;
    return extra && extra->displays ? extra->displays[0] : nullptr;
}
