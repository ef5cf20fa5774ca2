/*
 * The picture object: an image file shown in a band, optionally stretched, inverted,
 * rotated or with a transparent colour, with a web link. The record keeps the loaded
 * picture while the report runs; a Modify that changes how it looks releases it, so
 * that painting loads it again. Its compile reads a "bitmap(" block into a new
 * record linked into its band.
 */
#pragma once
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;

// Reads the attributes after "bitmap(" up to the block's ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileBitmapObject(TFParseContext* ctx, TFObjectRecord** out);

// Releases the picture a picture object or button loaded, if any; other kinds hold
// none. Removal and the release of the report give back what painting loaded.
void tfReleaseObjectPicture(TFObjectRecord* object);

class TFBitmapGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitBitmap(*this); }
    void Remove() override;
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int16_t GetBorder(TFAttrReport* report) override;

protected:
    TFGobPlacement placement() const override;
};
