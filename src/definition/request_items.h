/*
 * The item loops of Describe and Modify requests: each item or clause of the request
 * text is routed to the report ("tabulaform." paths), a layout object by name, a
 * column by name or by number ("#n."), or an action word ("create", "destroy",
 * "evaluate"). The request engine (request_engine.h) sets up the contexts around
 * them and finishes the work afterwards.
 */
#pragma once

#include "model/parse_context.h"

class TFTabulaform;
struct TFDescribeContext;
struct TFModifyContext;

// Answers every item of the request, joined by line feeds. 0 when all answered;
// otherwise "!" ends the answers and the first failing status is answered.
int tfDescribeItems(TFTabulaform& report, TFDescribeContext& ctx);

// Applies every clause in order. 0, or the first failing status with the error text
// "Line %d  Column %d: incorrect syntax." at the lexer's position (unless an error
// text was already set); the clauses before the failing one stay applied.
int tfModifyItems(TFTabulaform& report, TFModifyContext& ctx);

// "#n." and an attribute: answers 1 when a column-number token came (its status in
// *status), 0 when not (nothing consumed).
int tfDescribeColumnByNumber(TFDescribeContext& ctx, int* status);
// The same with "=" and a value for Modify.
int tfModifyColumnByNumber(TFModifyContext& ctx, int* status);

// A parse context for the readers a Modify clause runs over the request: the
// request's heap, group and lexer, the report and its compile context as it is now.
TFParseContext tfParseContextOf(const TFModifyContext& ctx);
