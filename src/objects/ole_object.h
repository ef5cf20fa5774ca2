/*
 * The OLE object: a rectangle in a band that shows a server object, whose data may
 * come from the report's rows (its target and groupby expressions and the range of
 * rows it takes). This is its definition side: the "ole(" block read into a new
 * record linked into its band, Describe, Modify and the block written. What it does
 * with its server lives in src/com, reached through the report's OLE calls.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;
struct TFOleRecord;

// Reads the attributes after "ole(" up to the block's ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileOleObject(TFParseContext* ctx, TFObjectRecord** out);

// The object's stored data become a copy of `count` bytes of `data` (the old block is
// freed). An object without a binary index takes the next one no OLE object of the
// report uses, so that its data travel with the image and the report file.
void tfOleSetBinaryData(TFReportRecord* report, TFOleRecord* ole, const void* data, uint32_t count);
// An object without a binary index takes the next one no OLE object of the report uses.
void tfOleTakeBinaryIndex(TFReportRecord* report, TFOleRecord* ole);

class TFOleGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitOle(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int16_t GetBorder(TFAttrReport* report) override;

protected:
    TFGobPlacement placement() const override;
};
