/*
 * The button: a push button drawn in a band with a caption, an optional picture file
 * and the action the control carries out when it is clicked. The record keeps the
 * loaded picture while the report runs; a Modify that changes what the picture looks
 * like releases it, so that painting loads it again. Its compile reads a "button("
 * block into a new record linked into its band.
 */
#pragma once
#include "objects/background.h"
#include "objects/font.h"
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "button(" up to the block's ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileButtonObject(TFParseContext* ctx, TFObjectRecord** out);

class TFButtonGob : public TFGob {
public:
    TFButtonGob(TFReportRecord* report, TFObjectRecord* record);
    int Accept(ITFVisitor& visitor) override { return visitor.VisitButton(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

protected:
    TFGobPlacement placement() const override;

private:
    TFBackground background_;
    TFFont font_;
};
