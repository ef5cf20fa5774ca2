/*
 * The nested link of a report and the per-row entries that hold a parent row's child
 * instances: the slot of a band, the instance array of a slot (grown to an object's
 * band index) and the instance at an object's place.
 */
#pragma once
#include <cstdint>

#include "nested/nested_records.h"

// The record's link, or null.
TFNestedLink* tfNestedLinkOf(const TFReportRecord* record);
// The record's link, made zeroed when missing.
TFNestedLink* tfNestedLinkMake(TFReportRecord* record);
// Frees the record's link (its object table and instance list with it).
void tfNestedLinkFree(TFReportRecord* record);
// The outermost report above a child (the record itself when it is no child).
TFReportRecord* tfNestedRoot(TFReportRecord* record);
// Whether the record acts as a bound child (a report made for a nested object).
bool tfIsNestedChild(const TFReportRecord* record);

// The slot of the band among the record's bands and its band code; -1 (and
// TF_NBAND_NONE) for a band that is none of the record's.
int tfNestedSlotOfBand(const TFReportRecord* record, const TFBandRecord* band, uint16_t* code = nullptr);

// The instance array of the band's slot for the 0-based primary row: 1 with it in
// *out (null when the slot is empty); 0 with null when the report has no such row,
// the row has no entry and create is false, or the band is none of the record's.
int tfGetRowChildEntry(TFReportRecord* record, const TFBandRecord* band, int32_t row, TFNestedInstanceArray** out,
                       bool create);
// Stores the array into the band's slot of the row's entry (made when missing);
// answers the band code, or 1 with nothing stored for a band that is none of the
// record's.
uint16_t tfSetNestedChildValue(TFReportRecord* record, const TFBandRecord* band, int32_t row,
                               TFNestedInstanceArray* array);
// The array grown in place so that it holds element `index` (new elements null); a
// null array is made with count index + 1. On the record's heap.
TFNestedInstanceArray* tfGrowInstanceArray(TFReportRecord* record, TFNestedInstanceArray* array, uint16_t index);
// The instance at the 0-based object index of the band and row, or null (row -1, no
// entry, a short array).
TFNestedInstance* tfGetNestedChildAt(TFReportRecord* record, int32_t index, int32_t row, const TFBandRecord* band);
