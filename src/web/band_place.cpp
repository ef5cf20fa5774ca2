/*
 * A band's place among the report's bands (see band_place.h).
 */
#include "web/band_place.h"

#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_record.h"

// Finds a band by walking the record's linked lists and comparing pointers, with the number of
// links passed as the answer.
int32_t tfGroupLevelOfBand(const TFReportRecord* record, const TFBandRecord* band, bool* trailer) {
    int32_t level = 0;
    for (const TFGroupRecord* group = record->groups; group; group = group->next, ++level) {
        if (group->header == band) return *trailer = false, level;
        if (group->trailer == band) return *trailer = true, level;
    }
    return -1;
}

// The third band of the list gives 2. A null band gives -1, as the loop ends before it could
// compare equal.
int32_t tfHeaderIndexOfBand(const TFReportRecord* record, const TFBandRecord* band) {
    int32_t index = 0;
    for (const TFBandRecord* header = record->headerBands; header; header = header->next, ++index)
        if (header == band) return index;
    return -1;
}
