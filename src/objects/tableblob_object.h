/*
 * The table blob object: a blob column's value shown as an embedded object of a class
 * or template, read from the database table and row its table and key clause name.
 * Its compile reads a "tableblob(" block into a new record linked into its band and
 * makes it the column's presenting object.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "tableblob(" up to the block's ")" (left to the
// caller): 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileTableBlobObject(TFParseContext* ctx, TFObjectRecord** out);

class TFTableBlobGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitTableBlob(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

protected:
    TFGobPlacement placement() const override;
};
