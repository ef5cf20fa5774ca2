/*
 * The reader of a group( block: one group level with its "by" items, its header and
 * trailer bands and its options, linked into the report's groups in level order.
 */
#pragma once

struct TFParseContext;

// Reads the attributes after "group(" until no word follows. 0 on success; 1 for a
// bad attribute or value, a block without "by" or level, or level 0.
int tfParseGroupBlock(TFParseContext* ctx);
