/*
 * Searching the layout objects of every band of a report in the fixed order the
 * painting, printing, editing and web code share: foreground, the header bands in
 * list order, detail, footer, summary, each group's header then trailer band in group
 * order, background last; each band along its object list.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;
struct TFReportRecord;

// Decides for one object; true accepts it and ends the search.
using TFGobPredicate = bool (*)(TFReportRecord* record, TFObjectRecord* object, void* argument);

// The first object the predicate accepts, or null. A kind other than 0 offers only
// objects of that kind (its low byte) to the predicate.
TFObjectRecord* tfFindGob(TFReportRecord* record, void* argument, TFGobPredicate predicate, uint16_t kind);
