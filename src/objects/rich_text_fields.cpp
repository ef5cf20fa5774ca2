/*
 * The rich-text fields' writers and their flag words (rich_text_fields.h).
 */
#include "objects/rich_text_fields.h"

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/table_block.h"

namespace {

// The attributes both kinds of field have.
struct FieldParts {
    // The pointers are the record's own values, not copies, and null means the attribute is not
    // set.
    TFAttrValue* width;
    TFAttrValue* alignment;
    TFAttrValue* format;
    bool lineRemove;
    bool multiline;
};

// Column and compute records keep the same attributes in different places: a compute has a field
// for each switch, a column has bits in flags2. Each kind other than TF_OBJ_COMPUTE is read as a
// column record, so callers must pass one of these two kinds.
FieldParts partsOf(const TFObjectRecord* field) {
    if (field->kind == TF_OBJ_COMPUTE) {
        auto* c = reinterpret_cast<const TFComputeRecord*>(field);
        return {c->width, c->alignment, c->format, c->lineRemove != 0, c->multiline != 0};
    }
    auto* c = reinterpret_cast<const TFColumnRecord*>(field);
    return {c->width, c->alignment, c->format, (c->flags2 & TF_COLOBJ_LINEREMOVE) != 0,
            (c->flags2 & TF_COLOBJ_MULTILINE) != 0};
}

// Both states are written out, so a switch that is off still appears as "no". Autosize comes from
// the common header's flags, which is why the field is passed along with its parts.
void writeSwitches(TFTextBuffer* out, const TFObjectRecord* field, const FieldParts& parts) {
    tfTextAppend(out, parts.lineRemove ? u"lineremove=yes " : u"lineremove=no ");
    tfTextAppend(out, parts.multiline ? u"multiline=yes " : u"multiline=no ");
    tfTextAppend(out, (field->flags & TF_OBJF_WIDTH_AUTOSIZE) ? u"width.autosize=yes " : u"width.autosize=no ");
}

// Names are words: written as they stand.
void writeName(TFTextBuffer* out, const char16_t* name) {
    tfTextAppend(out, u"name=");
    tfTextAppend(out, name);
    tfTextAppend(out, u" ");
}

}  // namespace

void tfWriteRichTextColumn(TFTextBuffer* out, const TFReportRecord* record, const TFColumnRecord* field) {
    // A field bound to no column leaves nothing in the text, not even an empty block.
    if (field->columnId < 1) return;
    const FieldParts parts = partsOf(&field->header);
    tfTextAppend(out, u"column(");
    tfWriteNamedNumber(out, u"id", field->columnId);
    // A name of its own is kept; the column's name is the field's by default.
    const TFTableBlock* table = record->table;
    // The id indexes the columns directly, so it must be below descriptorCount: with 5
    // descriptors, id 4 is the last that finds a name. Without a table or a matching descriptor
    // the name is null, and the field's own name is then written.
    const char16_t* columnName =
        table && field->columnId < table->descriptorCount ? table->columns[field->columnId].name : nullptr;
    // For a column named "city", a field named "city" gets no name entry, while one named "town"
    // gets name=town.
    if (field->header.name && (!columnName || wcscmp(field->header.name, columnName) != 0)) writeName(out, field->header.name);
    tfWriteAttr(out, parts.width, u"width");
    tfWriteAttr(out, parts.alignment, u"alignment");
    tfWriteAttr(out, parts.format, u"format");
    tfWriteAttr(out, field->header.visible, u"visible");
    // The no-input mark 32766 is written as 0; other sequences are written unchanged.
    tfWriteNamedNumber(out, u"tabsequence", field->tabSequence == TF_RT_NO_INPUT ? 0 : field->tabSequence);
    writeSwitches(out, &field->header, parts);
    tfTextAppend(out, u")\r\n");
}

void tfWriteRichTextCompute(TFTextBuffer* out, const TFComputeRecord* field) {
    const FieldParts parts = partsOf(&field->header);
    tfTextAppend(out, u"compute(");
    // A computed field has no column to take a default name from, so a name it has is written
    // without a comparison.
    if (field->header.name) writeName(out, field->header.name);
    writeSwitches(out, &field->header, parts);
    tfWriteAttr(out, parts.width, u"width");
    tfWriteAttr(out, parts.alignment, u"alignment");
    tfWriteAttr(out, parts.format, u"format");
    tfWriteAttr(out, field->expression, u"expression");
    tfWriteAttr(out, field->header.visible, u"visible");
    tfTextAppend(out, u")\r\n");
}

// Builds the word from evaluated attributes and stored switches. For example, a column with
// neither visible nor alignment set, both line switches off, no autosize and tab sequence 10 gives
// 0x20 + 0x80 + 0x04 = 0xA4.
uint16_t tfRichTextFieldFlags(TFAttrReport* report, const TFObjectRecord* field) {
    const FieldParts parts = partsOf(field);
    uint16_t flags = 0;
    // A missing visible attribute counts as visible, whereas a missing alignment leaves its bit
    // clear.
    if (!field->visible || tfEvalAttrLong(report, field->visible)) flags |= TF_RTF_VISIBLE;
    if (parts.alignment && tfEvalAttrLong(report, parts.alignment)) flags |= TF_RTF_ALIGNED;
    if (parts.lineRemove) flags |= TF_RTF_LINEREMOVE;
    if (parts.multiline) flags |= TF_RTF_MULTILINE;
    // This bit is the inverse of the record's autosize flag.
    if (!(field->flags & TF_OBJF_WIDTH_AUTOSIZE)) flags |= TF_RTF_FIXED_WIDTH;
    // The kind is tested first because only a column record has a tabSequence here; a computed
    // field never gets the input bit.
    if (field->kind == TF_OBJ_COLUMN && reinterpret_cast<const TFColumnRecord*>(field)->tabSequence != TF_RT_NO_INPUT)
        flags |= TF_RTF_INPUT;
    return flags;
}

int32_t tfRichTextFieldAlignment(TFAttrReport* report, const TFObjectRecord* field) {
    TFAttrValue* alignment = partsOf(field).alignment;
    // This gives the value itself, where the flag word only tells whether it is nonzero.
    return alignment ? tfEvalAttrLong(report, alignment) : 0;
}

uint16_t tfRichTextFieldWidth(TFAttrReport* report, const TFObjectRecord* field) {
    TFAttrValue* width = partsOf(field).width;
    return width ? uint16_t(tfEvalAttrLong(report, width)) : 0;
}

bool tfRichTextFieldFormat(TFAttrReport* report, const TFObjectRecord* field, std::u16string& text) {
    TFAttrValue* format = partsOf(field).format;
    // The caller's text is left as it was, so the result must be checked before using it.
    if (!format) return false;
    text = tfEvalAttrFormatText(report, format);
    return true;
}
