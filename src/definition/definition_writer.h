/*
 * The whole-definition writer: the text of a report as the engine writes it back,
 * in its fixed order (release, report block, bands, table, groups, objects, sparse
 * names). Reading the text again gives the same report, and writing that gives the
 * same text.
 */
#pragma once
#include "base/text_buffer.h"

class TFTabulaform;

// Appends the report's whole definition text.
void tfWriteDefinition(const TFTabulaform& report, TFTextBuffer& out);
