/*
 * The tree( settings block: how a report shows its groups as levels of expandable
 * nodes (connecting lines, indent, the level opened at start, where the expand box
 * sits) and the icons of each level. The block reads itself from definition text,
 * writes itself back, and answers Describe and Modify of the path after "tree."
 * (-1 for a property it does not know, 0 for a failure, 1 for success); a level
 * property it does not know goes to the group of that level as "header.property".
 */
#pragma once

#include "base/text_buffer.h"

struct TFParseContext;
struct TFDescribeContext;
struct TFModifyContext;
struct TFTreeDef;
struct TFTreeLevelDef;
class TFTabulaform;

class TFTreeBlock {
public:
    explicit TFTreeBlock(const TFTabulaform& report);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;

private:
    // The level number of a "level.N.rest" or "leaf.rest" path and its rest; 0 when
    // the path has neither form.
    int32_t levelOfPath(const char16_t* path, const char16_t** rest) const;
    int32_t groupCount() const;

    const TFTabulaform& report_;
    TFTreeDef* tree_;
};

// The block reader after "tree(": 0, or 1 for a syntax error.
int tfParseTreeBlock(TFParseContext* ctx);
