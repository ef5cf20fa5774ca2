/*
 * The filled shapes: rectangle, ellipse and rounded rectangle. They have no content;
 * each is drawn with a pen, a brush and a background inside its box, and the rounded
 * rectangle also has the size of the ellipse that rounds its corners. The compiles
 * read a "rectangle(", "ellipse(" or "roundrectangle(" block into a new record linked
 * into its band.
 */
#pragma once
#include "objects/background.h"
#include "objects/brush.h"
#include "model/visitor.h"
#include "objects/gob.h"
#include "objects/pen.h"

struct TFParseContext;

// Read the attributes after the block's "(" up to its ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileRectObject(TFParseContext* ctx, TFObjectRecord** out);
int tfCompileEllipseObject(TFParseContext* ctx, TFObjectRecord** out);
int tfCompileRoundRectObject(TFParseContext* ctx, TFObjectRecord** out);

class TFRectGob : public TFGob {
public:
    TFRectGob(TFReportRecord* report, TFObjectRecord* record);
    int Accept(ITFVisitor& visitor) override { return visitor.VisitRect(*this); }
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

protected:
    TFGobPlacement placement() const override;

private:
    TFBackground background_;
    TFBrush brush_;
    TFPen pen_;
};

class TFEllipseGob : public TFRectGob {
public:
    using TFRectGob::TFRectGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitEllipse(*this); }
};

class TFRoundRectGob : public TFRectGob {
public:
    using TFRectGob::TFRectGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitRoundRect(*this); }
};
