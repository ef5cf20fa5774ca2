/*
 * The fields of a rich-text report as the definition writer puts them out (one
 * "column(" block per input field bound to a column, one "compute(" block per
 * computed input field) and as the rich-text control sees them: the flag word of a
 * field, its attributes evaluated for the current row.
 */
#pragma once
#include <cstdint>
#include <string>

#include "base/text_buffer.h"

struct TFAttrReport;
struct TFColumnRecord;
struct TFComputeRecord;
struct TFObjectRecord;
struct TFReportRecord;

// The tab sequence of a field that takes no input.
constexpr uint16_t TF_RT_NO_INPUT = 32766;

// Bits of a field's flag word.
enum : uint16_t {
    TF_RTF_ALIGNED = 0x01,       // the alignment attribute is nonzero
    TF_RTF_INPUT = 0x04,         // an input field that takes input
    TF_RTF_VISIBLE = 0x20,       // the visible attribute is nonzero
    TF_RTF_LINEREMOVE = 0x40,
    TF_RTF_FIXED_WIDTH = 0x80,   // the width does not follow the text
    TF_RTF_MULTILINE = 0x100,
};

void tfWriteRichTextColumn(TFTextBuffer* out, const TFReportRecord* record, const TFColumnRecord* field);
void tfWriteRichTextCompute(TFTextBuffer* out, const TFComputeRecord* field);

// The flag word of a column or computed field for the report's current row.
uint16_t tfRichTextFieldFlags(TFAttrReport* report, const TFObjectRecord* field);
// The field's width attribute evaluated for the current row (0 without one).
uint16_t tfRichTextFieldWidth(TFAttrReport* report, const TFObjectRecord* field);
// The field's alignment attribute evaluated for the current row (0 without one).
int32_t tfRichTextFieldAlignment(TFAttrReport* report, const TFObjectRecord* field);
// The text of the field's display format for the current row; false without one.
bool tfRichTextFieldFormat(TFAttrReport* report, const TFObjectRecord* field, std::u16string& text);
