/*
 * The group box: a captioned frame, with the font, background, colour, border and
 * accessibility attributes of the text-like objects. Its compile reads a "groupbox("
 * block into a new record linked into its band.
 */
#pragma once
#include "objects/background.h"
#include "objects/font.h"
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;
struct TFLinkBlock;

// Reads the attributes after "groupbox(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileGroupBoxObject(TFParseContext* ctx, TFObjectRecord** out);

class TFGroupBoxGob : public TFGob {
public:
    TFGroupBoxGob(TFReportRecord* report, TFObjectRecord* record);
    int Accept(ITFVisitor& visitor) override { return visitor.VisitGroupBox(*this); }
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

protected:
    TFGobPlacement placement() const override;

private:
    TFBackground background_;
    TFFont font_;
    TFLinkBlock* noLink_ = nullptr;   // a group box has no web link
};
