/*
 * The path strings that name a child's data in a saved report: the band indexes of
 * the nested objects, or the bound parent rows (from 1), innermost level first,
 * joined by "_".
 */
#pragma once
#include <string>

struct TFReportRecord;

// The object path of the record ("2_1": index 2 in a child at index 1).
std::u16string tfNestedIdPath(const TFReportRecord* record);
// The row path of the record ("1_5": bound to row 0 in a child bound to row 4).
std::u16string tfNestedRowPath(const TFReportRecord* record);
// Start plus the number of nesting levels above the record.
int tfNestedDepthSuffix(const TFReportRecord* record, int start);
