/*
 * The visitor face of the report's object tree: painting, layout and the renderers
 * visit the report, its groups and its bands through it. Each operation answers the
 * visitor's own status; the base answers 1 and visits nothing, so a visitor names
 * only what it handles.
 */
#pragma once

class TFTabulaform;
class TFGroup;
class TFBand;

class ITFVisitor {
public:
    virtual ~ITFVisitor() = default;
    virtual int VisitReport(TFTabulaform&) { return 1; }
    virtual int VisitGroup(TFGroup&) { return 1; }
    virtual int VisitBackgroundBand(TFBand&) { return 1; }
    virtual int VisitDetailBand(TFBand&) { return 1; }
    virtual int VisitFooterBand(TFBand&) { return 1; }
    virtual int VisitForegroundBand(TFBand&) { return 1; }
    virtual int VisitHeaderBand(TFBand&) { return 1; }
    virtual int VisitSummaryBand(TFBand&) { return 1; }
};
