/*
 * The pen of the drawn shapes (rectangle, rounded rectangle, ellipse, line): three
 * values inside the object's record (style, width, colour) with the painter's cached
 * pen and its re-create flag, the reader of them inside an object's block and the
 * sub-object that describes, modifies and writes them.
 */
#pragma once
#include "base/text_buffer.h"
#include "model/object.h"
#include "model/object_record.h"

struct TFDescribeContext;
struct TFModifyContext;
struct TFParseContext;

// Reads one pen attribute into the run: -1 when the next word is not one (given
// back), 1 when read, 0 when "=" or the value is missing.
int tfParsePenAttr(TFParseContext* ctx, TFPenRun* run);

// Goes on with an "attributes" listing by the pen names (tab first).
void tfListPenAttributes(TFTextBuffer* answer);

class TFPen : public TFObject {
public:
    TFPen(TFObjectRecord* owner, TFPenRun* run) : owner_(owner), run_(run) {}
    // -1 not a pen attribute; else 1 with the value (or "?") appended.
    int Describe(TFDescribeContext& ctx, const char16_t* name) const;
    // -1 not a pen attribute; 0 when the value does not parse; 1 when set (the pen is
    // made again by the painter).
    int Modify(TFModifyContext& ctx, const char16_t* name);
    // pen.style, pen.width, pen.color, each when set.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFObjectRecord* owner_;
    TFPenRun* run_;
};
