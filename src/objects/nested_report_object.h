/*
 * The nested report object: another report definition (the data object) placed in a
 * band of its parent and retrieved for each parent row with arguments computed from
 * that row. This is its definition side: attributes, compile, Describe, Modify,
 * writing and what removal leaves right (the numbering of the band kind's nested
 * reports and the report's has-nested-reports bit). The child instances are bound by
 * the nested-report services; without a bound child the geometry answers as for an
 * object without one.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFBandRecord;
struct TFNestArguments;
struct TFParseContext;
struct ZVHeap;

// Reads the attributes after "report(" up to the block's ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileReportObject(TFParseContext* ctx, TFObjectRecord** out);

// After a nested report left its band: the band kind's others are numbered again from
// 1 in list order, and the report's has-nested-reports bit is cleared when none is
// left.
void tfNestedReportRemoved(TFReportRecord* record, TFObjectRecord* object, TFBandRecord* band);

// Frees an argument block with its expressions (nothing for null).
void tfFreeNestArguments(ZVHeap* heap, TFNestArguments* block);

class TFReportGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitReport(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

    // The width attribute while no child instance gives a width of its own.
    int32_t GetWidthForRow(TFAttrReport* report) override;

protected:
    TFGobPlacement placement() const override;
};
