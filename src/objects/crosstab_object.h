/*
 * The crosstab placeholder: the object a crosstab report keeps in its foreground band
 * to hold the crosstab's source description (columns, rows, values and source names),
 * which the crosstab style reads when it builds the crosstab. It has no geometry and
 * nothing can be modified; only a definition makes one.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFCrosstabRecord;
struct TFParseContext;
struct TFReportRecord;

// The report's crosstab placeholder (the first of its objects of that kind), or null.
TFCrosstabRecord* tfFindCrosstabObject(const TFReportRecord* record);

// Reads the attributes after "crosstab(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileCrosstabObject(TFParseContext* ctx, TFObjectRecord** out);

class TFCrosstabGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitCrosstab(*this); }
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    // Nothing of the placeholder changes: 1 for every name.
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
};
