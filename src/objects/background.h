/*
 * The background of text-like objects and shapes: two values inside the object's
 * record (mode and colour), the reader of them inside an object's block and the
 * sub-object that describes, modifies and writes them.
 */
#pragma once
#include "base/text_buffer.h"
#include "model/object.h"
#include "model/object_record.h"

struct TFDescribeContext;
struct TFModifyContext;

struct TFParseContext;

// Reads one background attribute into the run: -1 when the next word is not one
// (given back), 1 when read, 0 when "=" or the value is missing.
int tfParseBackgroundAttr(TFParseContext* ctx, TFBackgroundRun* run);

// Goes on with an "attributes" listing by the background names (tab first).
void tfListBackgroundAttributes(TFTextBuffer* answer);

class TFBackground : public TFObject {
public:
    TFBackground(TFObjectRecord* owner, TFBackgroundRun* run) : owner_(owner), run_(run) {}
    // -1 not a background attribute; else 1 with the value (or "?") appended.
    int Describe(TFDescribeContext& ctx, const char16_t* name) const;
    // -1 not a background attribute or no owner; 0 when the value does not parse;
    // 1 when set.
    int Modify(TFModifyContext& ctx, const char16_t* name);
    // background.mode, then background.color, each when set.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFObjectRecord* owner_;
    TFBackgroundRun* run_;
};
