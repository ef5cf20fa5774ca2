/*
 * A report as a compiled definition image: the image of a live report written through
 * a sink, and a new live report made from an image's bytes without reading any
 * definition text.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "definition/image_stream.h"

struct TFHostObject;
struct TFReportRecord;

// Writes the report's image through the sink. A composite report (style 5) or one
// holding nested reports is saved as its written definition compiled afresh. The
// blocks live in an allocation group "tfSaveLibrary" of the report's heap until they
// are written. False when the report cannot be saved as an image or the sink refused.
bool tfWriteReportImage(TFReportRecord* record, const TFImageSink& sink);

// A new live report from the `size` bytes of an image, on a heap of its own (block
// size 8192) whose record group is named `heapName`, with its report object made for
// its style; the host object (which may be null) is kept and its no-prompts wish set.
// Null, with nothing left behind, when the bytes are no image this engine takes.
TFReportRecord* tfReportFromImage(const uint8_t* bytes, size_t size, const char16_t* heapName, TFHostObject* host);
