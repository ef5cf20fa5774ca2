/*
 * The layout objects as the definition sees them: the reader that the object-tree
 * build hands an object block to, and the writer of every band's objects in the
 * fixed order of the definition text.
 */
#pragma once
#include "base/text_buffer.h"

struct TFParseContext;
struct TFReportRecord;

// The object block kinds that have a reader.
enum TFObjectBlock {
    TF_BLOCK_TEXT_OBJECT,
    TF_BLOCK_COLUMN_OBJECT,
    TF_BLOCK_COMPUTE_OBJECT,
    TF_BLOCK_RECT_OBJECT,
    TF_BLOCK_ROUNDRECT_OBJECT,
    TF_BLOCK_ELLIPSE_OBJECT,
    TF_BLOCK_LINE_OBJECT,
    TF_BLOCK_GROUPBOX_OBJECT,
    TF_BLOCK_BUTTON_OBJECT,
    TF_BLOCK_BITMAP_OBJECT,
    TF_BLOCK_REPORT_OBJECT,
    TF_BLOCK_CROSSTAB_OBJECT,
    TF_BLOCK_TABLEBLOB_OBJECT,
    TF_BLOCK_INKPIC_OBJECT,
    TF_BLOCK_GRAPH_OBJECT,
};

// Reads the attributes of an object block after its "(" (the ")" is the caller's):
// 0 with the object linked into its band, else 1.
int tfParseObjectBlock(TFParseContext* ctx, TFObjectBlock block);

// Writes the objects of the background band, the header bands, summary, footer,
// detail, foreground and of each group's header and trailer, each band in its list
// order.
void tfWriteObjectList(TFTextBuffer* out, TFReportRecord* record);
