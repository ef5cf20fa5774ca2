/*
 * Answers of the report properties that list things: the bands, the layout objects
 * and columns by name, and the "attributes" listing of every property name a
 * definition may carry.
 */
#pragma once

struct TFDescribeContext;

// "bands": the band names in the report's order, separated by tabs, as one answer.
void tfDescribeBandList(TFDescribeContext& ctx);

// "objects": the names of the columns (unless `objectsOnly`) and layout objects,
// separated by tabs; a column whose column object has its name is listed once. An
// unnamed object or column gets a generated name first.
void tfDescribeObjectList(TFDescribeContext& ctx, bool objectsOnly);

// "attributes": the listed property names of the report, its bands and its table,
// lower-cased and separated by tabs.
void tfDescribeAttributeList(TFDescribeContext& ctx);
