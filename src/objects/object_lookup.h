/*
 * The one road by which Describe and Modify reach the report's layout objects and
 * table columns by name or number, and by which "destroy" takes them away. Objects
 * are found over the bands' object lists, so that objects made by a "create" clause
 * are found like those of the definition.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFObjectRecord;
struct TFTableColumn;

// The named layout object whose name equals `name` ignoring case, or null.
TFObjectRecord* tfFindLayoutObject(const TFReportRecord* record, const char16_t* name);

// The number (1-based) of the table column whose name equals `name` ignoring case and
// that is not destroyed, or 0.
uint16_t tfFindColumnByName(const TFReportRecord* record, const char16_t* name);

// A new name (on the report heap) for an unnamed object or column, taken by no
// object and no column.
char16_t* tfGenerateObjectName(TFReportRecord* record);

// The table column of number n when 1 <= n <= the column count, or null.
TFTableColumn* tfTableColumnOf(const TFReportRecord* record, int32_t n);

// The column object that shows column n, or null.
TFObjectRecord* tfColumnObjectOf(const TFReportRecord* record, uint16_t n);

// Takes the object away through its kind's Remove. The record itself stays on the
// report heap (it goes with the report); nothing else refers to it afterwards.
void tfRemoveLayoutObject(TFReportRecord* record, TFObjectRecord* object);

// The part every kind's removal shares: out of its band's list and out of the report's
// named objects.
void tfUnlinkLayoutObject(TFReportRecord* record, TFObjectRecord* object);

// Calls fn for each layout object in the order of the definition writer; fn may
// remove the object it is given.
void tfVisitLayoutObjects(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg);
