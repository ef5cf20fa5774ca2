/*
 * The band measures of displayed rows and their display records (see row_display.h).
 */
#include "rows/row_display.h"

#include "base/units.h"
#include "model/band_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_cells.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"
#include "rows/value_pool.h"

// Converts band heights to pixels and finds, makes and reads the display records that hold where
// rows were placed. A report reaches a row's record through its slot: 0 for the report that owns
// the rows, another for one sharing them. Reading a place tries the record first, then the store's
// plain places, then the detail band's height. Tops split by slot as well: the owner's stay in the
// buffer's positions, a sharing report's in the record.
int32_t tfHeightPixels(const TFReportRecord* record, int32_t height) {
    // Asked for every new row: the answer for the last units, resolution and height
    // is kept.
    struct Last {
        // The -1 keeps a fresh thread's entry from matching a report whose units, resolution and
        // height are all 0.
        int32_t units = -1, resolution = 0, height = 0, pixels = 0;
    };
    thread_local Last last;
    const int32_t units = int32_t(record->units), resolution = int32_t(record->resolutionY[0]);
    if (units == last.units && resolution == last.resolution && height == last.height) return last.pixels;
    TFUnitScale scale;
    scale.units = int16_t(units);
    // A resolution of 0 leaves the scale's own initial values in place.
    if (resolution) scale.screenDpiY = scale.deviceDpiY = resolution;
    last = {units, resolution, height, tfUnitsToPixelsY(scale, height)};
    return last.pixels;
}

int32_t tfDetailHeightPixels(const TFReportRecord* record) {
    return record->detailBand ? tfHeightPixels(record, record->detailBand->height) : 0;
}

int32_t tfRowsAcross(const TFReportRecord* record) {
    // A sheet of labels shows as many rows as it has cells with copies.
    if (record->processing == 2 && record->labelCopies > 0) return record->labelCopies;
    // Never below 1: a rowsPerDetail of 0 or 1 gives 1, 3 gives 3.
    return record->rowsPerDetail > 1 ? record->rowsPerDetail : 1;
}

namespace {

uint32_t slotOf(const TFReportRecord* record) { return record->table ? record->table->ownSlot : 0; }

} // namespace

uint16_t tfRowDisplayLevels(const TFReportRecord* record) {
    return record->groupCount > 1 ? record->groupCount : 1;
}

TFRowDisplayMaker::TFRowDisplayMaker(TFReportRecord* record)
    : record_(record), cells_(tfTableCells(record, 0)), slot_(slotOf(record)), levels_(tfRowDisplayLevels(record)) {
    const TFTableRows* rows = tfTableRows(record->table);
    slots_ = rows ? rows->displaySlots : 1;
}

// Storing through the reference puts the new record into the row's slot array, where the next Make
// finds it.
TFRowDisplay* TFRowDisplayMaker::MakeMissing(TFRow* row) {
    // The extra block and slot array belong to the report that owns the rows; the
    // display record to the report it is for.
    TFRowDisplay*& display = tfRowDisplaySlotsIn(cells_, row, slots_)[slot_];
    if (!display) {
        if (slot_) {
            display = static_cast<TFRowDisplay*>(zvshrPoolAlloc(record_->heap, tfRowDisplayBytes(levels_), 0));
            display->record = record_;
        } else {
            display = static_cast<TFRowDisplay*>(cells_.pool->Alloc(tfRowDisplayBytes(levels_)));
        }
        // Set only on a new record, so an existing one keeps the level count it was made with.
        display->groupLevels = levels_;
    }
    return display;
}

// Builds a maker for each call; a walk over many rows should keep one instead.
TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row) { return TFRowDisplayMaker(record).Make(row); }

namespace {

// The store of the rows the report shows (its own or the one it shares).
const TFTableRows* rowsOf(const TFReportRecord* record) { return tfTableRows(record->table); }

}  // namespace

TFRowDisplay* tfRowDisplayOf(const TFReportRecord* record, const TFRow* row) {
    const TFTableRows* rows = rowsOf(record);
    const TFRowSide* entry = rows ? rows->side.Find(row->trailer.id) : nullptr;
    return tfHeldRowDisplay(entry, slotOf(record));
}

TFRowPlace tfRowPlaceAt(const TFReportRecord* record, const TFDataBuffer* rows, uint32_t index) {
    if (const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(index)))
        return {display->height, display->pageInGroup, display->pageNumber, true};
    const TFTableRows* store = rowsOf(record);
    const TFPlainPlaces* plain = store ? &store->plainPlaces : nullptr;
    // Plain places count only while nothing has changed since they were kept: if they were kept at
    // rowChanges 7, tfApplyFilter raises the store's count to 8 and they no longer answer.
    if (!slotOf(record) && plain && store->primary == rows && plain->valid && plain->rowCount == rows->rowCount() &&
        plain->rowChanges == store->rowChanges) {
        return {plain->height, plain->PageInGroup(index), plain->pageNumber, true};
    }
    return {tfDetailHeightPixels(record), 0, 0, false};
}

bool tfRowsPlaced(const TFReportRecord* record) {
    const TFTableRows* store = rowsOf(record);
    const TFDataBuffer* rows = store ? store->primary : nullptr;
    // Row 0 stands for all rows; the count is tested first because an empty buffer has no row 0.
    return rows && rows->rowCount() > 0 && tfRowPlaceAt(record, rows, 0).placed;
}

int32_t tfRowTop(const TFReportRecord* record, const TFDataBuffer* rows, uint32_t index) {
    if (!slotOf(record)) return rows->position(index);
    const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(index));
    // A 0 here can also mean that the row has no record yet.
    return display ? display->position : 0;
}

void tfSetRowTop(TFReportRecord* record, TFDataBuffer* rows, uint32_t index, int32_t top) {
    // For a sharing report this may allocate a record, and tfRowPlaceAt then answers from it with
    // placed true.
    if (!slotOf(record)) rows->SetPosition(index, top);
    else tfMakeRowDisplay(record, rows->row(index))->position = top;
}
