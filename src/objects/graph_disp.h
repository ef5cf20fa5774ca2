/*
 * The display attributes of one graph text (title, legend, pie labels, and each
 * axis's tick labels and axis label): font, colours, alignment, autosize, display
 * format and display expression. A TFGraphDisp wraps one block of a graph record
 * and reads it from the definition, describes, modifies and writes it; the graph
 * object names the block by its prefix ("title.dispattr." ...).
 */
#pragma once
#include "base/text_buffer.h"
#include "model/keyword_table.h"
#include "model/object.h"

struct TFDescribeContext;
struct TFGraphDispBlock;
struct TFModifyContext;
struct TFParseContext;

// The keyword table of a display block (sorted), for the "attributes" listings.
extern const TFKeyword tfGraphDispKeywords[];
extern const uint16_t tfGraphDispKeywordCount;

// Reads one attribute of the block, named without its prefix, after which "=" and
// the value follow on the lexer: 0, or 1 for an unknown name or a value that does
// not read (the block keeps what it had).
int tfParseGraphDisp(TFParseContext* ctx, const char16_t* attribute, TFGraphDispBlock* block);

// Writes the block's attributes that are present, each behind the prefix, in the
// writer's fixed order; nothing for an empty block.
void tfWriteGraphDisp(TFTextBuffer* out, const TFGraphDispBlock& block, const char16_t* prefix);

// Whether the block holds any attribute.
bool tfGraphDispIsEmpty(const TFGraphDispBlock& block);

class TFGraphDisp : public TFObject {
public:
    explicit TFGraphDisp(TFGraphDispBlock* block) : block_(block) {}
    // 0 with the attribute's text (or "?") appended, 1 for an unknown name.
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) const;
    // 0 when set, 1 for an unknown name or a value that does not read (nothing changes).
    int Modify(TFModifyContext& ctx, const char16_t* attribute);
    void WriteSyntax(TFTextBuffer& out) const override { tfWriteGraphDisp(&out, *block_, nullptr); }

private:
    TFGraphDispBlock* block_;
};
