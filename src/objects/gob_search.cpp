/*
 * The search of layout objects over the bands (see gob_search.h).
 */
#include "objects/gob_search.h"

#include <initializer_list>

#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"

namespace {

// Walks the bands of a report in one fixed order and returns the first object that the caller's
// predicate accepts. tfFindGob sets the order and searchBand scans one band, passing over a
// missing band, so absent bands need no test by the caller.
TFObjectRecord* searchBand(TFReportRecord* record, TFBandRecord* band, void* argument, TFGobPredicate predicate,
                           uint16_t kind) {
    if (!band) return nullptr;
    for (TFObjectRecord* o = band->firstObject; o; o = o->next) {
        // Only low bytes are compared, so kind 0x0105 matches 5.
        if (kind != 0 && (o->kind & 0xFF) != (kind & 0xFF)) continue;
        // The next link is read after the predicate returns, so it must not free the object.
        if (predicate(record, o, argument)) return o;
    }
    return nullptr;
}

}  // namespace

TFObjectRecord* tfFindGob(TFReportRecord* record, void* argument, TFGobPredicate predicate, uint16_t kind) {
    if (!record || !predicate) return nullptr;
    auto search = [&](TFBandRecord* band) { return searchBand(record, band, argument, predicate, kind); };
    if (TFObjectRecord* o = search(record->foregroundBand)) return o;
    for (TFBandRecord* header = record->headerBands; header; header = header->next)
        if (TFObjectRecord* o = search(header)) return o;
    for (TFBandRecord* band : {record->detailBand, record->footerBand, record->summaryBand})
        if (TFObjectRecord* o = search(band)) return o;
    for (TFGroupRecord* g = record->groups; g; g = g->next) {
        if (TFObjectRecord* o = search(g->header)) return o;
        if (TFObjectRecord* o = search(g->trailer)) return o;
    }
    return search(record->backgroundBand);
}
