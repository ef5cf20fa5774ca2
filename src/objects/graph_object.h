/*
 * The graph object of a report: the "graph(" block with its presentation attributes
 * (type, colours, border, 3D view, legend, three axes and the display blocks of nine
 * graph texts) and its data definition (series, category and values lists with their
 * sorts and the range of rows), each a value that may carry an expression. It draws
 * nothing itself: the graph layer (graph/report) fills an engine graph from the
 * report's rows with these attributes (model/graph_hooks.h).
 */
#pragma once
#include "model/keyword_table.h"
#include "model/visitor.h"
#include "objects/gob.h"

struct TFParseContext;

// The keyword table of the block (sorted), and the display-block prefixes in the
// order they are tried, each with the block it addresses (TFGraphDispKind).
extern const TFKeyword tfGraphKeywords[];
extern const uint16_t tfGraphKeywordCount;
extern const char16_t* const tfGraphDispPrefixes[];
extern const uint16_t tfGraphDispPrefixCount;

// Reads the attributes after "graph(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileGraphObject(TFParseContext* ctx, TFObjectRecord** out);

class TFGraphGob : public TFGob {
public:
    using TFGob::TFGob;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitGraph(*this); }
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    // A change of any attribute lets the held engine graph go, so that the next
    // preparation builds it with the change.
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int16_t GetBorder(TFAttrReport* report) override;
    // Leaves its band and lets its engine graph go.
    void Remove() override;

protected:
    TFGobPlacement placement() const override;
};
