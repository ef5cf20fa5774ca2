/*
 * The tabulaform( block: the report's own properties. The reader starts every
 * property from its default, reads and checks each keyword and stores the values
 * into the report record only when the whole block was read. The writer puts the
 * block back out in its fixed order.
 */
#pragma once
#include "base/text_buffer.h"

struct TFParseContext;
struct TFReportRecord;

// Reads the attributes after "tabulaform(" until no word follows; 0 or 1 (nothing
// stored then).
int tfParseReportBlock(TFParseContext* ctx);

// After the whole text was read: the defaults that depend on the processing style
// (selected.mouse on for the grid-like styles unless the block said otherwise).
void tfApplyReportBlockDefaults(TFParseContext* ctx);

// Appends the report block ("tabulaform(" ... ")" and a line break).
void tfWriteReportBlock(TFTextBuffer* out, const TFReportRecord* record);

// Indexes of the label layout words of the report record.
enum TFLabelWord {
    TF_LABEL_WIDTH, TF_LABEL_HEIGHT, TF_LABEL_COLUMNS, TF_LABEL_COLUMNS_SPACING, TF_LABEL_ROWS,
    TF_LABEL_ROWS_SPACING, TF_LABEL_TOPDOWN, TF_LABEL_SHAPE, TF_LABEL_SHEET, TF_LABEL_ELLIPSE_HEIGHT,
    TF_LABEL_ELLIPSE_WIDTH,
};

// The most labels a sheet holds: each cell's copies are numbered in 16 bits.
constexpr int64_t TF_MAX_LABELS = 32767;
// Labels across times labels down, taken in full (each may be up to 32000).
int64_t tfLabelProduct(int32_t across, int32_t down);
