/*
 * The scope of one web rendering of a report: while it lasts the report is marked as
 * being rendered (a page asked for again from inside its own rendering, by an
 * expression's Describe, is refused rather than begun again), and a report that shows
 * the rows of another report in query mode sees those rows, its owner taken out of
 * query mode. Every way out, an exception included, puts both back.
 */
#pragma once
#include <optional>

#include "web/data_rows_shown.h"

struct TFReportRecord;

class TFRenderScope {
public:
    explicit TFRenderScope(TFReportRecord* record);
    ~TFRenderScope();
    TFRenderScope(const TFRenderScope&) = delete;
    TFRenderScope& operator=(const TFRenderScope&) = delete;

    // False when the report was already being rendered: the caller writes nothing.
    bool entered() const { return entered_; }

private:
    TFReportRecord* record_;
    bool entered_;
    std::optional<TFDataRowsShown> ownerRows_;   // the rows' owner out of query mode
};

// Whether a rendering of the report is under way.
bool tfIsBeingRendered(const TFReportRecord* record);
