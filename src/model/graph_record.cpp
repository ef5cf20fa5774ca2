/*
 * The blocks of a graph record by axis and by text (graph_record.h).
 */
#include "model/graph_record.h"

// Maps an axis or text kind to the matching member of a graph record. The two block functions
// return references into the record itself, so writing through them changes it and they last only
// as long as it does.
TFGraphAxisBlock& tfGraphAxisBlock(TFGraphRecord* r, TFGraphAxis axis) {
    switch (axis) {
    case TF_GRAPH_SERIES_AXIS: return r->seriesAxis;
    case TF_GRAPH_CATEGORY_AXIS: return r->categoryAxis;
    default: return r->valuesAxis;
    }
}

TFGraphDispBlock& tfGraphDispBlock(TFGraphRecord* r, TFGraphDispKind kind) {
    switch (kind) {
    case TF_DISP_CATEGORY_TEXT: return r->categoryText;
    case TF_DISP_CATEGORY_LABEL: return r->categoryLabel;
    case TF_DISP_VALUES_TEXT: return r->valuesText;
    case TF_DISP_VALUES_LABEL: return r->valuesLabel;
    case TF_DISP_SERIES_TEXT: return r->seriesText;
    case TF_DISP_SERIES_LABEL: return r->seriesLabel;
    case TF_DISP_TITLE: return r->titleDisp;
    case TF_DISP_LEGEND: return r->legendDisp;
    // TF_DISP_PIE has no case of its own and arrives here.
    default: return r->pieDisp;
    }
}

// Returns the list pointer by value, so assigning to the result does not replace the record's
// list.
TFAttrValue* tfGraphAxisList(const TFGraphRecord* r, TFGraphAxis axis) {
    switch (axis) {
    case TF_GRAPH_SERIES_AXIS: return r->series;
    case TF_GRAPH_CATEGORY_AXIS: return r->category;
    default: return r->values;
    }
}
