/*
 * The computed field: the text object with an expression evaluated per row instead
 * of a fixed text, a display format typed by the expression's result and the
 * rich-text-only attributes. Its compile reads a "compute(" block.
 */
#pragma once
#include "model/visitor.h"
#include "objects/background.h"
#include "objects/font.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "compute(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileComputeObject(TFParseContext* ctx, TFObjectRecord** out);

// Gives the computed field's display format the type of its expression's value: a
// format the definition gave takes the type, a field without one gets the default
// format of the type. A field whose expression waits for the end of the definition
// is settled by the end-of-definition pass, once the expression has compiled.
void tfSettleComputeFormat(TFParseContext* ctx, TFObjectRecord* field);

// The column type code of an expression result kind (2 number, 4 date, 5 time,
// 3 datetime, 10 decimal, 1 otherwise).
uint16_t tfResultColumnType(int resultKind);

class TFComputeGob : public TFGob {
public:
    TFComputeGob(TFReportRecord* report, TFObjectRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitCompute(*this); }

protected:
    TFGobPlacement placement() const override;

private:
    TFBackground background_;
    TFFont font_;
};
