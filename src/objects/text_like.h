/*
 * The attributes that the text object and the computed field share beyond the common
 * attributes of every object (geometry, colours, border, alignment, the web link and
 * accessibility attributes): one id space for both keyword tables, the reader of one
 * value in a block, Describe and Modify of one attribute, and the pieces of their
 * writers. A kind hands its fields over as TFTextLikeFields.
 */
#pragma once
#include <cstdint>

#include "base/text_buffer.h"

struct TFParseContext;
struct TFModifyContext;
struct TFDescribeContext;
struct TFAttrValue;
struct TFObjectRecord;
struct TFLinkBlock;
struct TFReportRecord;

enum TFTextLikeId : uint16_t {
    TL_ACCESSIBLEDESCRIPTION, TL_ACCESSIBLENAME, TL_ACCESSIBLEROLE, TL_ALIGNMENT, TL_ATTRIBUTES,
    TL_BORDER, TL_COLOR, TL_HEIGHT, TL_HTML_APPENDEDHTML, TL_HTML_LINK, TL_HTML_LINKARGS, TL_HTML_LINKTARGET,
    TL_HTML_VALUEISHTML, TL_TEXT, TL_TYPE, TL_WIDTH, TL_X, TL_Y,
    // computed field only
    TL_COLTYPE, TL_CROSSTAB_REPEAT, TL_EXPRESSION, TL_FORMAT, TL_LINEREMOVE, TL_MULTILINE,
    TL_WIDTH_AUTOSIZE,
};

struct TFTextLikeFields {
    TFObjectRecord* header;
    TFAttrValue** color;
    TFAttrValue** alignment;
    TFAttrValue** border;
    TFAttrValue** x;
    TFAttrValue** y;
    TFAttrValue** height;
    TFAttrValue** width;
    TFLinkBlock** link;
    TFAttrValue** valueIsHtml;
    TFAttrValue** appendedHtml;
    TFAttrValue** accessibleName;
    TFAttrValue** accessibleDescription;
    int32_t* accessibleRole;
};

// The link values of a block while it is read: a link block is made only when a link
// or link arguments were given (a target alone is dropped).
struct TFLinkParts {
    TFAttrValue* link;
    TFAttrValue* target;
    char16_t* argsText;
};

// Reads the value of a shared attribute after its "=": 0, 1 on a syntax error, -1
// when the id is not a shared one (the kind reads it).
int tfReadTextLikeAttr(TFParseContext* ctx, uint16_t id, const TFTextLikeFields& f, TFLinkParts& link);
// Stores the link parts into the record's link block when there is a link or an
// argument text.
void tfStoreLinkParts(TFParseContext* ctx, const TFTextLikeFields& f, const TFLinkParts& link);

// Describe of a shared attribute: 0 answered, 1 unknown or not available, -1 not a
// shared one.
int tfDescribeTextLikeAttr(TFDescribeContext& ctx, uint16_t id, const TFTextLikeFields& f);
// Modify of a shared attribute: 0 done, 1 refused or not parsed (unchanged), -1 not
// a shared one.
int tfModifyTextLikeAttr(TFModifyContext& ctx, uint16_t id, const TFTextLikeFields& f);

// The link attributes, html.valueishtml, html.appendedhtml.
void tfWriteTextLikeHtml(TFTextBuffer* out, const TFTextLikeFields& f);
// accessibledescription, accessiblename and accessiblerole when nonzero.
void tfWriteTextLikeAccessibility(TFTextBuffer* out, const TFTextLikeFields& f);
