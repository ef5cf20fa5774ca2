/*
 * The readers of the band blocks of a definition: detail(, footer(, summary( and
 * header[N](, each filling its band record.
 */
#pragma once

struct TFParseContext;

enum TFBandBlock : int { TF_BLOCK_DETAIL, TF_BLOCK_FOOTER, TF_BLOCK_SUMMARY, TF_BLOCK_HEADER };

// Reads the attributes after "(" until no word follows; 0 or the first nonzero status.
// `headerNumber` (1 when no bracket was written) places a header block.
int tfParseBandBlock(TFParseContext* ctx, TFBandBlock block, int headerNumber);
