/*
 * The column object (see column_object.h).
 */
#include "objects/column_object.h"

#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/table_block.h"
#include "objects/column_keywords.h"
#include "objects/common_attrs.h"
#include "objects/default_format.h"
#include "objects/edit_style.h"
#include "objects/object_values.h"

#include <string>

namespace {

// The common attributes this kind takes: all of them.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::All;

// The value of the report's processing field at which columns follow other rules: no required
// position, a width without unit, and no background or font changes through Modify.
constexpr uint16_t kRichText = 7;
// Stored for a column outside the tab order. Outside the record it shows as 0: tabsequence=0 is
// kept as 32766 and described and written as 0 again.
constexpr uint16_t kNoTabStop = 32766;

// Holds what cannot go into the record while the block is being read: the font is interned at the
// end, the edit style needs the table column, and the link block is made if a link or its
// arguments turn up. The id stays 32 bits wide, so a number too large for the record's 16 bits is
// refused, not cut.
struct ColumnParse {
    TFFontRecord font;
    TFEditStyleParse style;
    TFAttrValue* link;
    TFAttrValue* target;
    char16_t* linkArgs;
    int32_t id;
    int32_t tabSequence;
};

// The attribute value slots of the column, with their kind and unit.
bool valueSlot(TFColumnRecord* r, uint16_t id, bool richText, TFAttrValue**& slot, int& kind, uint16_t& unit) {
    // Kind and unit get their defaults even when the answer is false, but the slot is left as it
    // was, so callers must look at it after a true result alone.
    kind = TF_ATTR_WHOLE;
    unit = TF_UNIT_NONE;
    switch (id) {
    case TF_COLATTR_X: slot = &r->x; unit = TF_UNIT_HORIZONTAL; return true;
    // In a rich text report the width carries no unit, while x keeps the horizontal one.
    case TF_COLATTR_WIDTH: slot = &r->width; unit = richText ? TF_UNIT_NONE : TF_UNIT_HORIZONTAL; return true;
    case TF_COLATTR_Y: slot = &r->y; unit = TF_UNIT_VERTICAL; return true;
    case TF_COLATTR_HEIGHT: slot = &r->height; unit = TF_UNIT_VERTICAL; return true;
    case TF_COLATTR_COLOR: slot = &r->color; return true;
    case TF_COLATTR_ALIGNMENT: slot = &r->alignment; return true;
    case TF_COLATTR_BORDER: slot = &r->border; return true;
    case TF_COLATTR_PROTECT: slot = &r->protect; return true;
    case TF_COLATTR_FORMAT: slot = &r->format; kind = TF_ATTR_FORMAT; return true;
    case TF_COLATTR_HTML_VALUEISHTML: slot = &r->valueIsHtml; kind = TF_ATTR_BOOLEAN; return true;
    case TF_COLATTR_HTML_APPENDEDHTML: slot = &r->appendedHtml; kind = TF_ATTR_TEXT; return true;
    case TF_COLATTR_ACCESSIBLENAME: slot = &r->accessibleName; kind = TF_ATTR_TEXT; return true;
    case TF_COLATTR_ACCESSIBLEDESCRIPTION: slot = &r->accessibleDescription; kind = TF_ATTR_TEXT; return true;
    default: return false;
    }
}

// Maps the yes/no attributes kept in flags2. The 0 for other ids lets callers test and fetch the
// bit in one step.
uint16_t flag2Of(uint16_t id) {
    switch (id) {
    case TF_COLATTR_BITMAPNAME: return TF_COLOBJ_BITMAPNAME;
    case TF_COLATTR_MULTILINE: return TF_COLOBJ_MULTILINE;
    case TF_COLATTR_LINEREMOVE: return TF_COLOBJ_LINEREMOVE;
    case TF_COLATTR_CROSSTAB_REPEAT: return TF_COLOBJ_CROSSTAB_REPEAT;
    case TF_COLATTR_CRITERIA_REQUIRED: return TF_COLOBJ_CRITERIA_REQUIRED;
    case TF_COLATTR_CRITERIA_OVERRIDE: return TF_COLOBJ_CRITERIA_OVERRIDE;
    default: return 0;
    }
}

// The block is made at the first ink attribute, so a column without any keeps a null pointer;
// Describe then answers "?" and WriteSyntax leaves the ink out.
TFInkRecord* ensureInk(TFParseContext* ctx, TFColumnRecord* r) {
    if (!r->ink) {
        r->ink = static_cast<TFInkRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFInkRecord), ctx->recordGroup));
        r->ink->flags = 0x1;   // antialiased unless the block says otherwise
    }
    return r->ink;
}

// Reads three yes/no bits or one of six numbers. The caller must pass an ink id: any other would
// have its number read and dropped.
int readInk(TFParseContext* ctx, uint16_t id, TFColumnRecord* r) {
    // The block is made before the value is read, so it exists even when the value fails. The
    // compile hands r->ink over to be freed in that case.
    TFInkRecord* ink = ensureInk(ctx, r);
    int err = 0;
    if (id == TF_COLATTR_INK_ANTIALIASED || id == TF_COLATTR_INK_FITTOCURVE || id == TF_COLATTR_INK_IGNOREPRESSURE) {
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        // Antialiased is bit 0x1, fit to curve 0x2, ignore pressure 0x4. A new block starts at
        // 0x1, so ink.fittocurve=yes gives 0x3, and ink.antialiased=no then leaves 0x2.
        uint16_t bit = id == TF_COLATTR_INK_ANTIALIASED ? 0x1 : id == TF_COLATTR_INK_FITTOCURVE ? 0x2 : 0x4;
        ink->flags = yes ? uint16_t(ink->flags | bit) : uint16_t(ink->flags & ~bit);
        return 0;
    }
    int32_t n = 0;
    if (tfParseLong(ctx, &n)) return 1;
    switch (id) {
    case TF_COLATTR_INK_COLOR: ink->color = n; break;
    case TF_COLATTR_INK_HEIGHT: ink->height = n; break;
    case TF_COLATTR_INK_WIDTH: ink->width = n; break;
    case TF_COLATTR_INK_PENTIP: ink->pentip = uint16_t(n); break;
    // The low byte is kept, so 300 is stored as 44; the raster operation below is cut the same
    // way.
    case TF_COLATTR_INK_TRANSPARENCY: ink->transparency = uint16_t(n & 0xFF); break;
    case TF_COLATTR_INK_RASTEROPERATION: ink->rasterOperation = uint16_t(n & 0xFF); break;
    }
    return 0;
}

// One attribute's value after its "="; 0 or 1.
int readAttr(TFParseContext* ctx, uint16_t id, TFColumnRecord* r, ColumnParse& p) {
    TFReportRecord* record = ctx->record;
    bool richText = record->processing == kRichText;
    TFAttrValue** slot = nullptr;
    int kind = 0;
    uint16_t unit = 0;
    // Most attributes end here. What follows is tried in turn: flags2 bits, ink, single cases, and
    // last the edit style.
    if (valueSlot(r, id, richText, slot, kind, unit)) return tfObjReadValue(ctx, kind, unit, slot);
    if (uint16_t bit = flag2Of(id)) {
        int err = 0;
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        r->flags2 = yes ? uint16_t(r->flags2 | bit) : uint16_t(r->flags2 & ~bit);
        return 0;
    }
    // The range test needs the ink ids to be consecutive, with antialiased first and
    // rasteroperation last.
    if (id >= TF_COLATTR_INK_ANTIALIASED && id <= TF_COLATTR_INK_RASTEROPERATION) return readInk(ctx, id, r);
    int32_t n = 0;
    int err = 0;
    switch (id) {
    case TF_COLATTR_ID: return tfParseLong(ctx, &p.id);
    case TF_COLATTR_ROW_IN_DETAIL:
        if (tfParseLong(ctx, &n)) return 1;
        if (n - 1 < 0 || n - 1 > record->rowsPerDetail) return 1;
        // Kept counting from 0: row_in_detail=1 is stored as 0, and WriteSyntax adds the 1 back.
        r->rowInDetail = n - 1;
        return 0;
    case TF_COLATTR_TABSEQUENCE: return tfParseLong(ctx, &p.tabSequence);
    case TF_COLATTR_ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    // Read as a number, not as yes or no; whatever is not 0 sets the flag.
    case TF_COLATTR_RIGHTTOLEFT:
        if (tfParseLong(ctx, &n)) return 1;
        r->header.flags = n ? uint16_t(r->header.flags | TF_OBJF_RIGHTTOLEFT)
                            : uint16_t(r->header.flags & ~TF_OBJF_RIGHTTOLEFT);
        return 0;
    case TF_COLATTR_WIDTH_AUTOSIZE: {
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        r->header.flags = yes ? uint16_t(r->header.flags | TF_OBJF_WIDTH_AUTOSIZE)
                              : uint16_t(r->header.flags & ~TF_OBJF_WIDTH_AUTOSIZE);
        return 0;
    }
    case TF_COLATTR_ACCELERATOR: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // The first character is kept and the rest of the text dropped: "abc" gives a. WriteSyntax
        // takes a stored 0 as no accelerator.
        r->accelerator = text[0];
        zvshrPoolFree(ctx->heap, text);
        return 0;
    }
    case TF_COLATTR_EDIT_NAME: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // Frees the name from an earlier edit.name in the same block, so that the last one counts
        // and none leaks.
        zvshrPoolFree(ctx->heap, r->editName);
        r->editName = text;
        return 0;
    }
    case TF_COLATTR_HTML_LINK: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &p.link);
    case TF_COLATTR_HTML_LINKTARGET: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &p.target);
    case TF_COLATTR_HTML_LINKARGS: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // As with edit.name, a repeated attribute replaces the earlier text.
        zvshrPoolFree(ctx->heap, p.linkArgs);
        p.linkArgs = text;
        return 0;
    }
    }
    // The edit style reader gets every id that nothing above has claimed.
    int status = tfReadEditStyleAttr(ctx, id, &p.style);
    return status < 0 ? 1 : status;   // the Describe/Modify-only names fail here
}

// Takes one attribute per call. Background and font readers come first because they fetch the word
// and give it back when it is not theirs; their 1 for success is turned into this function's 0.
int readOne(TFParseContext* ctx, TFColumnRecord* r, ColumnParse& p, bool* done) {
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken >= 0) return taken == 1 ? 0 : 1;
    taken = tfParseFontAttr(ctx, &p.font);
    if (taken >= 0) return taken == 1 ? 0 : 1;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // The 0 is a placeholder; a common attribute returns below before readAttr could see it.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, tfColumnObjectKeywords, tfColumnObjectKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word belongs to the lexer again and is not released here.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // The word is released before the "=" is checked, so the returns below have nothing to free.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    return readAttr(ctx, id, r, p);
}

// Ids run from 1, and descriptorCount includes entry 0: with a count of 5, the ids 1 to 4 are
// found. The id is signed and compared as 32 bits, so negative numbers and those beyond 16 bits
// give null as well. The pointer leads into the table's own array, so it must not be kept across a
// change of the table.
TFTableColumn* tableColumn(const TFReportRecord* record, int32_t id) {
    TFTableBlock* table = record->table;
    if (!table || id < 1 || id >= int32_t(table->descriptorCount)) return nullptr;
    return &table->columns[id];
}

// The buffer must have room for 32 characters. It is also the return value, so the text lives as
// long as the caller's buffer.
const char16_t* coltypeText(const TFTableColumn* c, char16_t* buffer) {
    std::u16string text;
    switch (c->type) {
    case TF_COL_CHAR: {
        // The stored width is one more than the length shown: a width of 11 reads char(10).
        std::string n = "char(" + std::to_string(long(c->width) - 1) + ")";
        text.assign(n.begin(), n.end());
        break;
    }
    case TF_COL_NUMBER: text = u"number"; break;
    case TF_COL_DATETIME: text = u"datetime"; break;
    case TF_COL_DATE: text = u"date"; break;
    case TF_COL_TIME: text = u"time"; break;
    case TF_COL_TIMESTAMP: text = u"timestamp"; break;
    case TF_COL_BLOB: text = u"blob"; break;
    case TF_COL_DECIMAL: {
        std::string n = "decimal(" + std::to_string(int(c->places)) + ")";
        text.assign(n.begin(), n.end());
        break;
    }
    case TF_COL_REAL: text = u"real"; break;
    case TF_COL_LONG: text = u"long"; break;
    case TF_COL_ULONG: text = u"ulong"; break;
    default: text = u"?"; break;
    }
    // Cuts the text to 31 characters to leave room for the closing 0.
    size_t n = text.size() < 31 ? text.size() : 31;
    text.copy(buffer, n);
    buffer[n] = 0;
    return buffer;
}

} // namespace

// The steps depend on each other: read all attributes, find the table column, check the position,
// finish the edit style, and then fill in what is derived from the column. A failure at one step
// skips the later ones and reaches tfEndObjectCompile with status 1.
int tfCompileColumnObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    TFReportRecord* record = ctx->record;
    bool richText = record->processing == kRichText;
    auto* r = static_cast<TFColumnRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFColumnRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_COLUMN;
    r->editorSlot = -1;
    ColumnParse p{};
    // The zeroed style is not a ready start; its own initialiser has to run before the first
    // attribute is read.
    tfInitEditStyleParse(&p.style);
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, p, &done);
    // Looked up after the loop because id may stand anywhere in the block. A block without an id
    // still has 0 here, which names no column, so it fails.
    TFTableColumn* column = status ? nullptr : tableColumn(record, p.id);
    if (!column) status = 1;
    // Outside rich text all four must be given. The slots are tested, not the values, so an x of 0
    // passes.
    if (status == 0 && !richText && !(r->x && r->y && r->height && r->width)) status = 1;
    // Comes after the checks because it is given the table column, which must not be null.
    if (status == 0) status = tfFinishEditStyle(ctx, &p.style, r, column);
    if (status == 0) {
        r->columnId = uint16_t(p.id);
        // An object without a name takes that of its table column. The name is duplicated, so the
        // object has a string of its own to free.
        if (!r->header.name && column->name) r->header.name = zvshrPoolStrDup(ctx->heap, column->name, ctx->recordGroup);
        // The format has to know the column's data type, which was unknown while the attribute was
        // read. A column without a format gets the default one for its type.
        if (r->format)
            r->format->formatKind = column->type;
        else
            r->format = tfDefaultDisplayFormat(ctx, column->type);
        bool computed = column->computeText != nullptr;
        // A tabsequence of 10 is kept as 10; 0, a negative number, 32766 or more, or any number on
        // a computed column becomes kNoTabStop. The range check comes before the cast to 16 bits.
        r->tabSequence = p.tabSequence <= 0 || p.tabSequence >= kNoTabStop || computed ? kNoTabStop
                                                                                       : uint16_t(p.tabSequence);
        // The gathered font attributes become a shared font here, once the column is accepted.
        r->font = tfInternFont(ctx, p.font);
        // Unlike the other kinds, a column that names no band shows in the detail band.
        if (!r->header.band) r->header.band = record->detailBand;
        // The block is made for a link or for arguments; a target alone makes none and is not
        // kept.
        if (p.link || p.linkArgs) {
            TFLinkBlock* link = tfEnsureLinkBlock(ctx, &r->link);
            link->link = p.link;
            link->target = p.target;
            link->argsText = p.linkArgs;
        }
    }
    // On a failure the listed allocations go with the record: the edit name, the argument text,
    // the ink block and the edit record. Returning here also keeps a failed column out of the
    // expression context.
    if (tfEndObjectCompile(ctx, r, &r->header, status, {r->editName, p.linkArgs, r->ink, r->editRecord}, out))
        return 1;
    // Expressions compiled after this one may name the column by the object's name.
    if (r->header.name && ctx->exprContext) tfExprContextAddColumnObject(ctx->exprContext, r->header.name, r->columnId);
    return 0;
}

// background_ works on the run inside the record, but font_ starts from a copy of the record's
// font member, which Modify has to store back.
TFColumnGob::TFColumnGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record),
      background_(record, &reinterpret_cast<TFColumnRecord*>(record)->background),
      font_(record, reinterpret_cast<TFColumnRecord*>(record)->font) {}

// Asks the sub-objects, the common attributes, the record's values and flags, the table column,
// the ink and finally the edit style. 0 means answered, 1 refused.
int TFColumnGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = font_.Describe(ctx, attribute);
    // A negative result means "not mine"; the 1 of success becomes this method's 0.
    if (sub >= 0) return sub == 1 ? 0 : 1;
    auto* r = reinterpret_cast<TFColumnRecord*>(record_);
    // May be null, so each use below tests it first.
    const TFTableColumn* column = tableColumn(report_, r->columnId);
    TFTextBuffer* answer = &ctx.answer;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        // A column without an object of its own answers by the table column's name.
        if (common == TF_COMMON_NAME && !r->header.name && column && column->name)
            tfDescribeAppendText(answer, column->name);
        else
            tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, tfColumnObjectKeywords, tfColumnObjectKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    bool richText = report_->processing == kRichText;
    TFAttrValue** slot = nullptr;
    int kind = 0;
    uint16_t unit = 0;
    if (valueSlot(r, id, richText, slot, kind, unit)) {
        // A protect that was never set is answered as 0; other unset values are passed on as null.
        if (!*slot && id == TF_COLATTR_PROTECT)
            tfDescribeAppendText(answer, u"0");
        else
            tfDescribeAppendAttr(answer, *slot);
        return 0;
    }
    if (uint16_t bit = flag2Of(id)) {
        // crosstab.repeat can be read and written, but is refused here and in Modify.
        if (id == TF_COLATTR_CROSSTAB_REPEAT) return 1;
        tfDescribeAppendYesNo(answer, (r->flags2 & bit) != 0);
        return 0;
    }
    const TFObjectRecord* h = &r->header;
    // Null for a column without a link, which is why the link answers below test it.
    const TFLinkBlock* link = r->link;
    // Sized for coltypeText: 31 characters and the closing 0.
    char16_t buffer[32];
    switch (id) {
    case TF_COLATTR_ACCESSIBLEROLE: tfDescribeAppendLong(answer, r->accessibleRole); return 0;
    case TF_COLATTR_ATTRIBUTES:
        tfDescribeObjectAttributes(answer, kCommonAttrs, tfColumnObjectKeywords, tfColumnObjectKeywordCount);
        tfListBackgroundAttributes(answer);
        tfListFontAttributes(answer);
        return 0;
    case TF_COLATTR_COMPUTE: tfDescribeAppendString(answer, column ? column->computeText : nullptr); return 0;
    case TF_COLATTR_ID: tfDescribeAppendLong(answer, r->columnId); return 0;
    case TF_COLATTR_WIDTH_AUTOSIZE:
        // Outside rich text the attribute is refused, although compile reads the flag for any
        // report.
        if (!richText) return 1;
        tfDescribeAppendYesNo(answer, (h->flags & TF_OBJF_WIDTH_AUTOSIZE) != 0);
        return 0;
    case TF_COLATTR_USEINTERNALLEADING:
        tfDescribeAppendYesNo(answer, (r->flags2 & TF_COLOBJ_INTERNAL_LEADING) != 0);
        return 0;
    // Turns the stored mark for "no tab stop" back into the 0 a definition uses.
    case TF_COLATTR_TABSEQUENCE: tfDescribeAppendLong(answer, r->tabSequence == kNoTabStop ? 0 : r->tabSequence); return 0;
    case TF_COLATTR_ACCELERATOR: {
        char16_t c[2] = {r->accelerator, 0};
        tfDescribeAppendText(answer, c);
        return 0;
    }
    case TF_COLATTR_TYPE: tfDescribeAppendText(answer, u"column"); return 0;
    case TF_COLATTR_RIGHTTOLEFT: tfDescribeAppendText(answer, h->flags & TF_OBJF_RIGHTTOLEFT ? u"1" : u"0"); return 0;
    case TF_COLATTR_HTML_LINK: tfDescribeAppendAttr(answer, link ? link->link : nullptr); return 0;
    case TF_COLATTR_HTML_LINKTARGET: tfDescribeAppendAttr(answer, link ? link->target : nullptr); return 0;
    case TF_COLATTR_HTML_LINKARGS: tfDescribeAppendText(answer, link && link->argsText ? link->argsText : u"?"); return 0;
    case TF_COLATTR_ROW_IN_DETAIL:
    case TF_COLATTR_CROSSTAB_REPEAT: return 1;
    }
    // These answers come from the table column, so two objects showing the same column give the
    // same ones. Without a column the ids go on to the tests below.
    if (column) {
        switch (id) {
        case TF_COLATTR_DBNAME: tfDescribeAppendText(answer, column->dbName ? column->dbName : u"?"); return 0;
        case TF_COLATTR_DBALIAS: tfDescribeAppendText(answer, column->dbAlias ? column->dbAlias : u"?"); return 0;
        // An unset initial value is answered with the word null, unlike dbname and dbalias, which
        // give "?".
        case TF_COLATTR_INITIAL: tfDescribeAppendText(answer, column->initial ? column->initial : u"null"); return 0;
        case TF_COLATTR_VALIDATION: tfDescribeAppendString(answer, column->validationText); return 0;
        case TF_COLATTR_VALIDATIONMSG: tfDescribeAppendString(answer, column->validationMsgText); return 0;
        case TF_COLATTR_VALUES: tfDescribeAppendString(answer, column->values); return 0;
        case TF_COLATTR_IDENTITY: tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_IDENTITY) != 0); return 0;
        case TF_COLATTR_KEY: tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_KEY) != 0); return 0;
        case TF_COLATTR_UPDATE: tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_UPDATE) != 0); return 0;
        case TF_COLATTR_UPDATEWHERECLAUSE:
            // The stored bit says "not in the where clause", so the answer is yes when it is
            // clear.
            tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_NO_UPDATEWHERE) == 0);
            return 0;
        case TF_COLATTR_CRITERIA_DIALOG:
            tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_CRITERIA_DIALOG) != 0);
            return 0;
        case TF_COLATTR_BINARYHEX: tfDescribeAppendYesNo(answer, (column->flags & TF_COLF_BINARYHEX) != 0); return 0;
        case TF_COLATTR_COLTYPE: tfDescribeAppendText(answer, coltypeText(column, buffer)); return 0;
        }
    }
    // Relies on the ink ids being consecutive, as readAttr does.
    if (id >= TF_COLATTR_INK_ANTIALIASED && id <= TF_COLATTR_INK_RASTEROPERATION) {
        const TFInkRecord* ink = r->ink;
        if (!ink) {
            tfDescribeAppendText(answer, u"?");
            return 0;
        }
        switch (id) {
        case TF_COLATTR_INK_ANTIALIASED: tfDescribeAppendYesNo(answer, ink->flags & 0x1); break;
        case TF_COLATTR_INK_FITTOCURVE: tfDescribeAppendYesNo(answer, ink->flags & 0x2); break;
        case TF_COLATTR_INK_IGNOREPRESSURE: tfDescribeAppendYesNo(answer, ink->flags & 0x4); break;
        case TF_COLATTR_INK_COLOR: tfDescribeAppendLong(answer, ink->color); break;
        case TF_COLATTR_INK_HEIGHT: tfDescribeAppendLong(answer, ink->height); break;
        case TF_COLATTR_INK_WIDTH: tfDescribeAppendLong(answer, ink->width); break;
        case TF_COLATTR_INK_PENTIP: tfDescribeAppendLong(answer, ink->pentip); break;
        case TF_COLATTR_INK_TRANSPARENCY: tfDescribeAppendLong(answer, ink->transparency); break;
        case TF_COLATTR_INK_RASTEROPERATION: tfDescribeAppendLong(answer, ink->rasterOperation); break;
        }
        return 0;
    }
    if (id == 157 || id == 159 || id == 164 || id == 167) return 1;   // listed, never described
    // The last one asked; a negative status means that nobody knows the id, and it becomes a
    // refusal.
    int status = tfDescribeEditStyleAttr(ctx, id, r);
    return status < 0 ? 1 : status;
}

namespace {

// The table's list of key columns made again from the columns' key flags.
void rebuildKeyList(ZVHeap* heap, TFTableBlock* table) {
    // The old list is freed and the count set to 0 before anything is counted, so a table that
    // loses its last key ends with a null list and a count of 0.
    zvshrPoolFree(heap, table->keyColumns);
    table->keyColumns = nullptr;
    table->keyCount = 0;
    // Entry 0 is no column, so both loops start at 1. With the key flag on columns 1 and 3, the
    // count is 2 and the list becomes {1, 3}.
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (table->columns[c].flags & TF_COLF_KEY) ++table->keyCount;
    if (!table->keyCount) return;
    table->keyColumns = static_cast<uint16_t*>(zvshrPoolAlloc(heap, sizeof(uint16_t) * table->keyCount, 0));
    // This loop tests the same flag as the counting loop, so exactly keyCount entries are filled,
    // in column order.
    uint16_t k = 0;
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (table->columns[c].flags & TF_COLF_KEY) table->keyColumns[k++] = c;
}

// The table column's flag bit an attribute sets (updatewhereclause clears its bit),
// or 0.
uint16_t tableFlagOf(uint16_t id) {
    // The bit for updatewhereclause has the opposite sense, which the caller has to allow for.
    switch (id) {
    case TF_COLATTR_IDENTITY: return TF_COLF_IDENTITY;
    case TF_COLATTR_KEY: return TF_COLF_KEY;
    case TF_COLATTR_UPDATE: return TF_COLF_UPDATE;
    case TF_COLATTR_UPDATEWHERECLAUSE: return TF_COLF_NO_UPDATEWHERE;
    case TF_COLATTR_CRITERIA_DIALOG: return TF_COLF_CRITERIA_DIALOG;
    default: return 0;
    }
}

// Compiles a rule or message text of the column for the kind; an empty text clears
// both text and value. False when the text does not compile to a value of `kind`
// (nothing changes then); `text` is taken over either way.
bool replaceCompiled(TFModifyContext& ctx, char16_t* text, int kind, char16_t*& slotText, TFAttrValue*& slotValue) {
    return tfReplaceColumnRule(ctx.record, text, kind, slotText, slotValue);
}

// The attributes of the table column itself: 0 done, 1 refused, -1 not one of them.
int modifyTableColumnAttr(TFModifyContext& ctx, uint16_t id, TFTableColumn* column) {
    // -1 lets Modify go on to the object's own attributes.
    if (!column) return -1;
    if (uint16_t bit = tableFlagOf(id)) {
        int err = 0;
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return err;
        // updatewhereclause=no has to set the bit and yes has to clear it, so the answer is turned
        // round before the common line below.
        if (id == TF_COLATTR_UPDATEWHERECLAUSE) yes = !yes;
        column->flags = yes ? uint16_t(column->flags | bit) : uint16_t(column->flags & ~bit);
        // The key list is derived from these flags and would be out of date without this.
        if (id == TF_COLATTR_KEY) rebuildKeyList(ctx.heap, ctx.record->table);
        return 0;
    }
    // Three texts are stored as they are; the validation rule and its message are compiled as well
    // and take the path below.
    char16_t** slot = id == TF_COLATTR_DBNAME    ? &column->dbName
                      : id == TF_COLATTR_INITIAL ? &column->initial
                      : id == TF_COLATTR_VALUES  ? &column->values
                                                 : nullptr;
    bool rule = id == TF_COLATTR_VALIDATION || id == TF_COLATTR_VALIDATIONMSG;
    if (!slot && !rule) return -1;
    // The string is read before anything is freed, so a missing string changes nothing.
    char16_t* text = tfParseStringInModify(&ctx);
    if (!text) return 1;
    // The rule has to compile to a yes/no value, the message to a text.
    if (id == TF_COLATTR_VALIDATION)
        return replaceCompiled(ctx, text, TF_ATTR_BOOLEAN, column->validationText, column->validation) ? 0 : 1;
    if (id == TF_COLATTR_VALIDATIONMSG)
        return replaceCompiled(ctx, text, TF_ATTR_TEXT, column->validationMsgText, column->validationMsg) ? 0 : 1;
    // Reached by dbname, initial and values alone, so the slot is not null.
    zvshrPoolFree(ctx.heap, *slot);
    *slot = text;
    return 0;
}

} // namespace

// Text and compiled value change together or not at all. The function takes over `text`: it is
// stored in the slot or freed, so the caller must not use it afterwards.
bool tfReplaceColumnRule(TFReportRecord* record, char16_t* text, int kind, char16_t*& slotText,
                         TFAttrValue*& slotValue) {
    TFAttrValue* value = nullptr;
    if (text[0]) {
        // A yes/no rule is compiled without asking for a kind, and the test below then decides by
        // the kind that came out. A rule that yields a text is refused there.
        value = tfCompileReportExpr(record, text, kind == TF_ATTR_BOOLEAN ? TF_ATTR_ANY : kind, false);
        if (!value || value->opcode != kind) {
            // A value of the wrong kind has to be freed along with the text; the old rule is still
            // in place and goes on working.
            if (value) tfFreeExpr(record->heap, value);
            zvshrPoolFree(record->heap, text);
            return false;
        }
    } else {
        // An empty text leaves both locals null, so the assignments below clear the rule.
        zvshrPoolFree(record->heap, text);
        text = nullptr;
    }
    // The old text and value are freed here, after the new ones have been accepted.
    zvshrPoolFree(record->heap, slotText);
    if (slotValue) tfFreeExpr(record->heap, slotValue);
    slotText = text;
    slotValue = value;
    return true;
}

// Changes either the object or the table column it shows. Attributes of the table column are tried
// before the object's own, and their change affects whatever else uses that column.
int TFColumnGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    auto* r = reinterpret_cast<TFColumnRecord*>(record_);
    bool richText = report_->processing == kRichText;
    // A rich text report skips background and font; their names go on to the lookups below.
    if (!richText) {
        int sub = background_.Modify(ctx, attribute);
        if (sub < 0) {
            sub = font_.Modify(ctx, attribute);
            // Stores the font back after each attempt, since font_ works apart from the record's
            // member.
            r->font = font_.font();
        }
        if (sub >= 0) return sub == 1 ? 0 : 1;
    }
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        int status = tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
        if (status == 0) ctx.repaint = 1;
        return status;
    }
    uint16_t id = tfLookupKeyword(attribute, tfColumnObjectKeywords, tfColumnObjectKeywordCount);
    // The second test relies on the order of the ids: BINARYHEX and those after it cannot be
    // changed.
    if (id == TF_KEYWORD_UNKNOWN || id >= TF_COLATTR_BINARYHEX) return 1;
    // A result of 0 or 1 is final; -1 means the attribute is not one of the table column's.
    int own = modifyTableColumnAttr(ctx, id, tableColumn(report_, r->columnId));
    if (own >= 0) {
        if (own == 0) ctx.repaint = 1;
        return own;
    }
    TFAttrValue** slot = nullptr;
    int kind = 0;
    uint16_t unit = 0;
    if (valueSlot(r, id, richText, slot, kind, unit)) {
        if (tfModifyReplaceAttrValue(&ctx, kind, unit, slot)) return 1;
        if (id == TF_COLATTR_FORMAT) {
            const TFTableColumn* column = tableColumn(report_, r->columnId);
            // The new format value has to be given the column's type again, as compile does for
            // the first one.
            if (column) (*slot)->formatKind = column->type;
        }
        // A new height or width asks for a recompute; the other values need just the repaint.
        if (id == TF_COLATTR_HEIGHT || id == TF_COLATTR_WIDTH) ctx.recompute = 1;
        ctx.repaint = 1;
        return 0;
    }
    TFObjectRecord* h = &r->header;
    int32_t n = 0;
    int err = 0;
    switch (id) {
    case TF_COLATTR_RIGHTTOLEFT:
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        h->flags = n ? uint16_t(h->flags | TF_OBJF_RIGHTTOLEFT) : uint16_t(h->flags & ~TF_OBJF_RIGHTTOLEFT);
        return 0;
    case TF_COLATTR_TABSEQUENCE: {
        // Refused in a crosstab before the number is read.
        if (tfIsCrosstabStyle(report_->processing) || !tfModifyParseLong(&ctx, &n)) return 1;
        const TFTableColumn* column = tableColumn(report_, r->columnId);
        bool computed = column && column->computeText;
        // The same rule as in compile: 0, a negative number, 32766 or more, or a computed column
        // means no tab stop.
        r->tabSequence = n <= 0 || n >= kNoTabStop || computed ? kNoTabStop : uint16_t(n);
        // Signals that the tab order has changed; no repaint is asked for.
        ctx.tabOrder = 1;
        return 0;
    }
    case TF_COLATTR_ACCESSIBLEROLE:
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        r->accessibleRole = n;
        return 0;
    }
    if (uint16_t bit = flag2Of(id)) {
        // multiline and lineremove can be changed in rich text alone; bitmapname and the criteria
        // flags in any report.
        bool richOnly = id == TF_COLATTR_MULTILINE || id == TF_COLATTR_LINEREMOVE;
        if ((richOnly && !richText) || id == TF_COLATTR_CROSSTAB_REPEAT) return 1;
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return err;
        r->flags2 = yes ? uint16_t(r->flags2 | bit) : uint16_t(r->flags2 & ~bit);
        ctx.repaint = 1;
        return 0;
    }
    // Asked last, after the column's own attributes; a negative status falls through to the
    // refusal.
    int status = tfModifyEditStyleAttr(ctx, id, r);
    if (status >= 0) {
        if (status == 0) ctx.repaint = 1;
        return status;
    }
    return 1;   // the table column's own attributes change through the table
}

void TFColumnGob::WriteSyntax(TFTextBuffer& out) const {
    auto* r = reinterpret_cast<TFColumnRecord*>(record_);
    // An id of 0 names no table column and compile would refuse such a block, so nothing is
    // written.
    if (r->columnId < 1) return;
    tfTextAppend(&out, u"column(");
    tfWriteCommonAttributes(&out, report_, record_);
    tfWriteNamedNumber(&out, u"id", r->columnId);
    // Left out with one row per detail, where the row can be left to its default. The stored
    // number counts from 0, so 1 is added.
    if (report_->rowsPerDetail != 1) tfWriteNamedNumber(&out, u"row_in_detail", long(r->rowInDetail) + 1);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteAttr(&out, r->alignment, u"alignment");
    tfWriteAttr(&out, r->format, u"format");
    tfWriteAttr(&out, r->protect, u"protect");
    // These flags are written when set; left out, they read back as not set.
    if (r->header.flags & TF_OBJF_WIDTH_AUTOSIZE) tfTextAppend(&out, u"width.autosize=yes ");
    if (r->flags2 & TF_COLOBJ_MULTILINE) tfTextAppend(&out, u"multiline=yes ");
    if (r->flags2 & TF_COLOBJ_LINEREMOVE) tfTextAppend(&out, u"lineremove=yes ");
    if (r->flags2 & TF_COLOBJ_BITMAPNAME) tfTextAppend(&out, u"bitmapname=yes ");
    if (r->accelerator) {
        char16_t c[2] = {r->accelerator, 0};
        tfTextAppend(&out, u"accelerator=");
        tfTextAppendQuoted(&out, c);
        tfTextAppend(&out, u" ");
    }
    // The pointer is null for a column without a link.
    tfWriteHtmlLinkAttributes(&out, r->link);
    tfWriteAttr(&out, r->valueIsHtml, u"html.valueishtml");
    tfWriteAttr(&out, r->appendedHtml, u"html.appendedhtml");
    tfWriteNamedText(&out, u"edit.name", r->editName);
    tfWriteEditStyle(&out, r);
    // The whole block is written once it exists. Flags that are off are handed over too, because a
    // new block starts antialiased and leaving out a "no" would turn that back on.
    if (const TFInkRecord* ink = r->ink) {
        tfWriteNamedYesNo(&out, u"ink.ignorepressure", ink->flags & 0x4);
        tfWriteNamedYesNo(&out, u"ink.fittocurve", ink->flags & 0x2);
        tfWriteNamedYesNo(&out, u"ink.antialiased", ink->flags & 0x1);
        tfWriteNamedNumber(&out, u"ink.color", ink->color);
        tfWriteNamedNumber(&out, u"ink.width", ink->width);
        tfWriteNamedNumber(&out, u"ink.height", ink->height);
        tfWriteNamedNumber(&out, u"ink.pentip", ink->pentip);
        tfWriteNamedNumber(&out, u"ink.transparency", ink->transparency);
        tfWriteNamedNumber(&out, u"ink.rasteroperation", ink->rasterOperation);
    }
    tfWriteNamedYesNo(&out, u"criteria.required", r->flags2 & TF_COLOBJ_CRITERIA_REQUIRED);
    tfWriteNamedYesNo(&out, u"criteria.override_edit", r->flags2 & TF_COLOBJ_CRITERIA_OVERRIDE);
    tfWriteNamedYesNo(&out, u"crosstab.repeat", r->flags2 & TF_COLOBJ_CROSSTAB_REPEAT);
    background_.WriteSyntax(out);
    font_.WriteSyntax(out);
    // The inner mark for no tab stop is written as 0, which compile turns into the same mark.
    tfWriteNamedNumber(&out, u"tabsequence", r->tabSequence == kNoTabStop ? 0 : r->tabSequence);
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    // A role of 0 counts as not given.
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}

// In a rich text report any of these slots may be null, as compile does not ask for them there.
TFGobPlacement TFColumnGob::placement() const {
    auto* r = reinterpret_cast<TFColumnRecord*>(record_);
    return {r->x, r->y, r->width, r->height};
}
