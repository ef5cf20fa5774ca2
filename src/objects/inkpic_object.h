/*
 * The ink picture object: a blob column's value shown as a picture the user draws on
 * with a pen, with the ink control's settings. Its compile reads an "inkpic(" block
 * into a new record linked into its band and makes it the column's presenting
 * object; a Modify of an ink setting also reaches the row's live ink control.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "inkpic(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileInkPicObject(TFParseContext* ctx, TFObjectRecord** out);

class TFInkPicGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitInkPic(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

protected:
    TFGobPlacement placement() const override;
};
