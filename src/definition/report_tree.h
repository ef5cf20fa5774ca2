/*
 * The object-tree build: the loop over a definition's top-level blocks, each a
 * keyword, an optional bracket number (header only) and an attribute list in
 * parentheses, handed to the reader of its kind.
 */
#pragma once

struct TFParseContext;

// Reads blocks until the text ends, then runs the end-of-definition pass. 0 when the
// whole text was read and the table block finished; else a nonzero status with the
// error text of the context set.
int tfBuildReportTree(TFParseContext* ctx);

// Records message 93 "Line L  Column C: incorrect syntax." at the lexer's position,
// unless an error text is already there.
void tfSetSyntaxError(TFParseContext* ctx);
