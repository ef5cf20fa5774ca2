/*
 * The definition text of a compiled report, as the engine writes it back, for hosts
 * that hold the report record (the host program's --syntax). The caller supplies
 * the buffer, so nothing crosses the interface that the host must free.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

// Writes the report's whole definition text into the buffer when `capacity`
// (characters, terminator included) suffices. Answers the capacity the text needs,
// or 0 for a record that is not a live report or has no report object; the buffer
// may be null to ask for the size only.
TF_EXPORT uint32_t tfReportSyntaxText(TFReportRecord* record, char16_t* buffer, uint32_t capacity);
