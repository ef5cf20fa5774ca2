/*
 * The creation block of the host's rich-text control: 39 little-endian 32-bit words
 * (156 bytes) with the window's scroll bars, the report's rich-text options, its
 * margin units and its print settings, written field by field.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

constexpr uint32_t TF_RICHTEXT_BLOCK_SIZE = 156;

// A zeroed block on the record's heap, filled for a window of the style.
uint8_t* tfNewRichTextBlock(TFReportRecord* record, DWORD style);
// Writes the option and colour words of the report's rich-text settings into a
// block of that layout (nothing without settings).
void tfWriteRichTextOptions(const TFReportRecord* record, uint8_t* block);
