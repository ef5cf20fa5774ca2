/*
 * The brush of the filled shapes (rectangle, rounded rectangle, ellipse): two
 * values inside the object's record (hatch, colour) with the painter's cached
 * brush and its re-create flag, the reader of them inside an object's block and the
 * sub-object that describes, modifies and writes them.
 */
#pragma once
#include "base/text_buffer.h"
#include "model/object.h"
#include "model/object_record.h"

struct TFDescribeContext;
struct TFModifyContext;
struct TFParseContext;

// Reads one brush attribute into the run: -1 when the next word is not one (given
// back), 1 when read, 0 when "=" or the value is missing.
int tfParseBrushAttr(TFParseContext* ctx, TFBrushRun* run);

// Goes on with an "attributes" listing by the brush names (tab first).
void tfListBrushAttributes(TFTextBuffer* answer);

class TFBrush : public TFObject {
public:
    TFBrush(TFObjectRecord* owner, TFBrushRun* run) : owner_(owner), run_(run) {}
    // -1 not a brush attribute; else 1 with the value (or "?") appended.
    int Describe(TFDescribeContext& ctx, const char16_t* name) const;
    // -1 not a brush attribute; 0 when the value does not parse; 1 when set (the brush is
    // made again by the painter).
    int Modify(TFModifyContext& ctx, const char16_t* name);
    // brush.hatch, brush.color, each when set.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFObjectRecord* owner_;
    TFBrushRun* run_;
};
