/*
 * How far across the report its layout objects reach (the record's reportWidth, in
 * report units): an object's right edge from the constants of its x and width, the
 * allowance its border adds, and the widening of the report when an object is linked
 * into its band or a Modify moves, sizes or re-borders it.
 */
#pragma once
#include <cstdint>

struct TFAttrValue;
struct TFModifyContext;
struct TFObjectRecord;
struct TFReportRecord;

// What a border code adds to an object's right edge, in the report's units: 4 pixels
// for code 1, 1 for code 2, the system frame width for code 3, 2 for codes 5 and 6,
// nothing for any other code.
int32_t tfBorderAllowance(const TFReportRecord* record, int32_t borderCode);

// The object's right edge as linking counts it: the constants of x plus width (a
// line: the larger of its x constants) and the allowance of the border of the kinds
// that frame their content. 0 for a kind without a position.
int32_t tfObjectRightEdge(const TFReportRecord* record, const TFObjectRecord* object);

// Widens the report to the right edge of a newly linked object, unless the object is
// sized to its display.
void tfExtendReportForObject(TFReportRecord* record, const TFObjectRecord* object);

// After a Modify: widens the report to x + width and the allowance of the border (any
// of them may be null; without x or width nothing happens).
void tfExtendObjectExtent(TFModifyContext& ctx, const TFAttrValue* x, const TFAttrValue* width,
                          const TFAttrValue* border);
// The same for a line, from the larger of its two x values, without border.
void tfExtendObjectExtentForLine(TFModifyContext& ctx, const TFAttrValue* x1, const TFAttrValue* x2);

// After a successful Modify of the object's attribute: widens the report when the
// attribute moves, sizes or re-borders the object.
void tfExtendAfterModify(TFModifyContext& ctx, const TFObjectRecord* object, const char16_t* attribute);
