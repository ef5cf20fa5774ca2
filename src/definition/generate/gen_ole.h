/*
 * The OLE style of the definition generators: the table block, then one OLE object
 * in the background band sized to the display, over a detail band of no height.
 */
#pragma once

struct TFSyntaxGenContext;

// The layout after the table block.
void tfGenOleLayout(TFSyntaxGenContext* ctx);
// The whole definition from a structured select or a result-set description: 1, or
// 0 when the table block failed (its message is then in the error buffer).
int tfGenOleFromSQL(TFSyntaxGenContext* ctx);
int tfGenOleFromDesc(TFSyntaxGenContext* ctx);
