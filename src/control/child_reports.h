/*
 * A report's child reports by the name of the object that holds them: the child
 * report of a drop-down column, or the child of a nested report object of a composite
 * report. Hosts reach them to drive the child as a report of its own.
 */
#pragma once
#include <vector>

struct TFObjectRecord;
struct TFReportRecord;

// A column object whose drop-down child report is made, with that child.
struct TFDropDownChild {
    TFObjectRecord* object;
    TFReportRecord* child;
};

// The child report of the named object (any case): a column object's drop-down
// child, or a composite report's nested child (made and filled on first use); null
// when the object holds none.
TFReportRecord* tfChildReport(TFReportRecord* record, const char16_t* name);
// The drop-down child reports the report's column objects hold, in object order.
std::vector<TFDropDownChild> tfDropDownChildren(TFReportRecord* record);
