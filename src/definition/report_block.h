/*
 * The reader of the tabulaform( block, the report's own properties. It reads the
 * properties the compile entry needs to choose and set up the report object
 * (processing, units, selected.mouse); every other property is refused as a syntax
 * error until the whole report block is read.
 */
#pragma once

struct TFParseContext;

// Reads the attributes after "tabulaform(" until no word follows; 0 or 1.
int tfParseReportBlock(TFParseContext* ctx);

// After the whole text was read: the defaults that depend on the processing style
// (selected.mouse on for the grid-like styles unless the block said otherwise).
void tfApplyReportBlockDefaults(TFParseContext* ctx);
