/*
 * The end-of-definition pass: what the compile does once the whole text was read and
 * the table block exists, before the report object is made.
 */
#pragma once

struct TFParseContext;

// Numbers the groups, keeps the sum of their header heights, turns the kept band
// tokens into texts on the report heap, applies the defaults that follow the
// processing style. Answers 0.
int tfEndOfDefinition(TFParseContext* ctx);
