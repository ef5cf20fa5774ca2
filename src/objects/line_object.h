/*
 * The line: drawn with a pen (and a background) between two end points, which give
 * its box: the smaller x and y and a width and height one more than the distance.
 * Its compile reads a "line(" block into a new record linked into its band.
 */
#pragma once
#include "objects/background.h"
#include "model/visitor.h"
#include "objects/gob.h"
#include "objects/pen.h"

struct TFParseContext;

// Reads the attributes after "line(" up to the block's ")" (left to the caller): 0
// with the new record in *out (when given), or 1 with nothing made.
int tfCompileLineObject(TFParseContext* ctx, TFObjectRecord** out);

class TFLineGob : public TFGob {
public:
    TFLineGob(TFReportRecord* report, TFObjectRecord* record);
    int Accept(ITFVisitor& visitor) override { return visitor.VisitLine(*this); }
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;

    int32_t GetX(TFAttrReport* report) override;
    int32_t GetY(TFAttrReport* report) override;
    int32_t GetWidth(TFAttrReport* report) override;
    int32_t GetHeightForRow(TFAttrReport* report) override;
    // The left (upper) end point for the row, moved by as much as sliding moves the
    // first end point.
    int32_t GetXForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) override;
    int32_t GetYForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) override;
    int32_t GetDesignX(const TFAttrReport* report) override;
    int32_t GetDesignWidth(const TFAttrReport* report) override;
    // The smaller x, the smaller y, the larger x and the distance of the two y (a
    // level line is 0 high here).
    void GetRect(TFAttrReport* report, int32_t rect[4]) override;

private:
    TFBackground background_;
    TFPen pen_;
};
