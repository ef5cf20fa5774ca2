/*
 * The text object: a fixed (or per-row computed) text in a band, with its font,
 * background, alignment, border, web link and accessibility attributes. Its compile
 * reads a "text(" block into a new record linked into its band.
 */
#pragma once
#include "model/visitor.h"
#include "objects/background.h"
#include "objects/font.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "text(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileTextObject(TFParseContext* ctx, TFObjectRecord** out);

class TFTextGob : public TFGob {
public:
    TFTextGob(TFReportRecord* report, TFObjectRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitText(*this); }

private:
    TFBackground background_;
    TFFont font_;
};
