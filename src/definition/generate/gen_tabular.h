/*
 * The generated tabular layout (tabular, grid, query, crosstab) of both sides and the
 * plain list of a description. Each answers 1, or 0 when its table block failed.
 */
#pragma once
#include "definition/generate/gen_context.h"

int tfGenTabularFromSQL(TFSyntaxGenContext* ctx);
int tfGenTabularFromDesc(TFSyntaxGenContext* ctx);
int tfGenListFromDesc(TFSyntaxGenContext* ctx);
