/*
 * The column object: shows and edits one column of the table block in a band, with
 * its geometry, colours, format, protection, tab order, edit style, web, ink and
 * accessibility settings. Its compile reads a "column(" block; its Describe also
 * answers the table column's own attributes.
 */
#pragma once
#include "model/visitor.h"
#include "objects/background.h"
#include "objects/font.h"
#include "objects/gob.h"

struct TFAttrValue;
struct TFParseContext;

// Reads the attributes after "column(" up to the block's ")" (left to the caller):
// 0 with the new record in *out (when given), or 1 with nothing made.
int tfCompileColumnObject(TFParseContext* ctx, TFObjectRecord** out);

// Replaces a table column's rule (its validation, kind 34, or its validation message,
// kind 37) with the text, which it takes over (a heap block of the record): an empty
// text removes the rule. False, with the rule kept and the text freed, when the text
// does not compile to a value of the kind.
bool tfReplaceColumnRule(TFReportRecord* record, char16_t* text, int kind, char16_t*& slotText,
                         TFAttrValue*& slotValue);

class TFColumnGob : public TFGob {
public:
    TFColumnGob(TFReportRecord* report, TFObjectRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) override;
    int Modify(TFModifyContext& ctx, const char16_t* attribute) override;
    void WriteSyntax(TFTextBuffer& out) const override;
    int Accept(ITFVisitor& visitor) override { return visitor.VisitColumn(*this); }

private:
    TFBackground background_;
    TFFont font_;
};
