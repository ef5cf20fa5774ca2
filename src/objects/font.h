/*
 * The font of the objects that show text: its keyword table, the reader of its
 * attributes inside an object's block, the sharing of equal font records within one
 * report, and the sub-object that describes, modifies and writes it. Modify of a
 * shared record first gives the object a private copy, so that the other objects
 * that shared it keep their font.
 */
#pragma once
#include "base/text_buffer.h"
#include "model/object.h"
#include "model/object_record.h"

struct TFDescribeContext;
struct TFModifyContext;

struct TFParseContext;
struct TFReportRecord;

// Reads one font attribute into the description: -1 when the next word is not a font
// keyword (given back), 1 when read, 0 when "=" or the value is missing.
int tfParseFontAttr(TFParseContext* ctx, TFFontRecord* description);

// The record of the report whose twelve values equal the description's (marked
// shared), else a new record with the description's values.
TFFontRecord* tfInternFont(TFParseContext* ctx, const TFFontRecord& description);

// Goes on with an "attributes" listing by the font names (tab first).
void tfListFontAttributes(TFTextBuffer* answer);

class TFFont : public TFObject {
public:
    TFFont(TFObjectRecord* owner, TFFontRecord* font) : owner_(owner), font_(font) {}
    TFFontRecord* font() const { return font_; }
    // -1 not a font attribute; else 1 with the value (or "?") appended.
    int Describe(TFDescribeContext& ctx, const char16_t* name) const;
    // -1 not a font attribute; 0 when the value does not parse or there is no owner;
    // 1 when set (on a private copy when the record was shared).
    int Modify(TFModifyContext& ctx, const char16_t* name);
    // The set attributes in the written order; font.orientation is written too, so
    // that a saved definition keeps it.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFObjectRecord* owner_;
    TFFontRecord* font_;
};
