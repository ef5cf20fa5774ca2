/*
 * The visitor face of the report's object tree: painting, layout and the renderers
 * visit the report, its groups, its bands and its layout objects through it. Each
 * visitable class's Accept calls exactly one operation, its own slot below, and
 * answers that operation's answer; the traversal lives in the visitor. The slot order
 * is fixed: the report, the group, the six visited band kinds, then one slot per
 * layout-object kind in the alphabetical order of the kinds' definition keywords.
 */
#pragma once

class TFTabulaform;
class TFGroup;
class TFBand;
class TFBitmapGob;
class TFButtonGob;
class TFColumnGob;
class TFComputeGob;
class TFCrosstabGob;
class TFEllipseGob;
class TFGraphGob;
class TFGroupBoxGob;
class TFInkPicGob;
class TFLineGob;
class TFOleGob;
class TFRectGob;
class TFReportGob;
class TFRoundRectGob;
class TFTableBlobGob;
class TFTextGob;

class ITFVisitor {
public:
    virtual ~ITFVisitor() = default;
    virtual int VisitTabulaform(TFTabulaform&) = 0;        // 0
    virtual int VisitGroup(TFGroup&) = 0;                  // 1
    virtual int VisitBackgroundBand(TFBand&) = 0;          // 2
    virtual int VisitDetailBand(TFBand&) = 0;              // 3
    virtual int VisitFooterBand(TFBand&) = 0;              // 4
    virtual int VisitForegroundBand(TFBand&) = 0;          // 5
    virtual int VisitHeaderBand(TFBand&) = 0;              // 6
    virtual int VisitSummaryBand(TFBand&) = 0;             // 7
    virtual int VisitBitmap(TFBitmapGob&) = 0;             // 8 "bitmap"
    virtual int VisitButton(TFButtonGob&) = 0;             // 9 "button"
    virtual int VisitColumn(TFColumnGob&) = 0;             // 10 "column"
    virtual int VisitCompute(TFComputeGob&) = 0;           // 11 "compute"
    virtual int VisitCrosstab(TFCrosstabGob&) = 0;         // 12 "crosstab"
    virtual int VisitEllipse(TFEllipseGob&) = 0;           // 13 "ellipse"
    virtual int VisitGraph(TFGraphGob&) = 0;               // 14 "graph"
    virtual int VisitGroupBox(TFGroupBoxGob&) = 0;         // 15 "groupbox"
    virtual int VisitInkPic(TFInkPicGob&) = 0;             // 16 "inkpic"
    virtual int VisitLine(TFLineGob&) = 0;                 // 17 "line"
    virtual int VisitOle(TFOleGob&) = 0;                   // 18 "ole"
    virtual int VisitRect(TFRectGob&) = 0;                 // 19 "rectangle"
    virtual int VisitReport(TFReportGob&) = 0;             // 20 "report", the nested report
    virtual int VisitRoundRect(TFRoundRectGob&) = 0;       // 21 "roundrectangle"
    virtual int VisitTableBlob(TFTableBlobGob&) = 0;       // 22 "tableblob"
    virtual int VisitText(TFTextGob&) = 0;                 // 23 "text"
};
