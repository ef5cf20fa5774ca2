/*
 * Creating and filling the children of a report's nested objects: the instance of a
 * parent row made, the child report loaded once per nested object and shared by the
 * object's rows, its rows retrieved with that row's nest arguments (or copied from
 * the rows the child had of its own), and the instance measured and stored.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;
struct TFReportRecord;

// Makes sure the 0-based parent row has an instance for the nested object, creates or
// shares the child, fills it when retrieve is true and stores the row's placement.
// 1 when no error message arose, else 0 (the message shown once unless prompts are
// forbidden; the instance keeps the failure so later rows answer 0 at once).
int tfRetrieveNestedChildren(TFReportRecord* parent, TFObjectRecord* object, int32_t row, bool retrieve);

// Makes and fills the instances of the 0-based row for every nested object of the
// record's bands: 1 when each could be made (or the record holds none), else 0.
int tfNestedPrepareRow(TFReportRecord* record, int32_t row);

// Whether the definition name is one of the names the report's owners were loaded
// by, from the report up to (not including) the outermost report.
bool tfNestedIsRecursive(const TFReportRecord* parent, const char16_t* definition);
