/*
 * The import.xml(, export.xml( and export.xhtml( settings blocks (see xml_blocks.h).
 */
#include "definition/xml_blocks.h"

#include <memory>
#include <string>

#include "base/operator_token.h"
#include "expr/attr_eval.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "rows/report_eval.h"

namespace {

// Reads, writes back, answers and changes the three settings blocks through keyword tables that
// turn a word into a small id, which a switch then handles. The readers share one loop:
// nextKeyword gives the id, tfParseEquals takes the "=", and the case reads the value into the
// template list or, for the import trace, into the report record. The three classes look the list
// up once when constructed and hold null if no block defined it, so their methods test that one
// pointer. A template name given to Modify goes through modifyTemplateName, whichever block it is
// for.
enum : uint16_t { IMP_TRACE = 0, IMP_TRACEFILE = 1, IMP_USETEMPLATE = 2 };
const TFKeyword kImportKeywords[] = {
    {u"TRACE", 0x10000 | IMP_TRACE}, {u"TRACEFILE", 0x10000 | IMP_TRACEFILE},
    {u"USETEMPLATE", 0x10000 | IMP_USETEMPLATE},
};

// The ids follow the alphabet except for the count, which comes last. The reader and Modify both
// refuse TEMPLATECOUNT, so it is there for Describe.
enum : uint16_t {
    EXP_HEADGROUPS = 0, EXP_INCLUDEWHITESPACE = 1, EXP_METADATATYPE = 2, EXP_SAVEMETADATA = 3,
    EXP_TEMPLATE = 4, EXP_USETEMPLATE = 5, EXP_TEMPLATECOUNT = 6,
};
// The words stand in alphabetical order, so TEMPLATECOUNT comes before USETEMPLATE although its id
// is higher. The id is in the low sixteen bits; with 0x10000 set as well, the entry for id 0 is
// not zero.
const TFKeyword kExportKeywords[] = {
    {u"HEADGROUPS", 0x10000 | EXP_HEADGROUPS},     {u"INCLUDEWHITESPACE", 0x10000 | EXP_INCLUDEWHITESPACE},
    {u"METADATATYPE", 0x10000 | EXP_METADATATYPE}, {u"SAVEMETADATA", 0x10000 | EXP_SAVEMETADATA},
    {u"TEMPLATE", 0x10000 | EXP_TEMPLATE},         {u"TEMPLATECOUNT", 0x10000 | EXP_TEMPLATECOUNT},
    {u"USETEMPLATE", 0x10000 | EXP_USETEMPLATE},
};

// The ids are the TF_XMLT_ item numbers themselves, so parseTemplate and DescribeTemplate can cast
// what they find straight to TFXMLTemplateItem.
const TFKeyword kTemplateKeywords[] = {
    {u"COMMENT", 0x10000 | TF_XMLT_COMMENT},   {u"ENCODING", 0x10000 | TF_XMLT_ENCODING},
    {u"INTERNALSUBSET", 0x10000 | TF_XMLT_INTERNALSUBSET}, {u"NAME", 0x10000 | TF_XMLT_NAME},
    {u"OPTIONS", 0x10000 | TF_XMLT_OPTIONS},   {u"PUBLICID", 0x10000 | TF_XMLT_PUBLICID},
    {u"SYSTEMID", 0x10000 | TF_XMLT_SYSTEMID}, {u"XML", 0x10000 | TF_XMLT_XML},
};

// N is deduced from the array, so a table can grow without a count kept beside it. A word that is
// not in the table gives TF_KEYWORD_UNKNOWN, which callers must handle.
template <size_t N>
uint16_t lookup(const char16_t* word, const TFKeyword (&table)[N]) {
    return tfLookupKeyword(word, table, uint16_t(N));
}

enum : uint16_t { XHTML_TEMPLATE = 0, XHTML_USETEMPLATE = 1, XHTML_TEMPLATECOUNT = 2 };
const TFKeyword kXhtmlKeywords[] = {
    {u"TEMPLATE", 0x10000 | XHTML_TEMPLATE},
    {u"TEMPLATECOUNT", 0x10000 | XHTML_TEMPLATECOUNT},
    {u"USETEMPLATE", 0x10000 | XHTML_USETEMPLATE},
};
// XHTMLT_XHTML doubles as the fallback: parseXhtmlTemplate and xhtmlItem take an id other than the
// first two for the XHTML text, so a fourth item would need a branch in both.
enum : uint16_t { XHTMLT_COMMENT = 0, XHTMLT_NAME = 1, XHTMLT_XHTML = 2 };
const TFKeyword kXhtmlTemplateKeywords[] = {
    {u"COMMENT", 0x10000 | XHTMLT_COMMENT}, {u"NAME", 0x10000 | XHTMLT_NAME}, {u"XHTML", 0x10000 | XHTMLT_XHTML},
};

// The order in which a template's items are written back.
const uint16_t kWriteOrder[] = {TF_XMLT_COMMENT, TF_XMLT_ENCODING, TF_XMLT_INTERNALSUBSET, TF_XMLT_NAME,
                                TF_XMLT_PUBLICID, TF_XMLT_SYSTEMID, TF_XMLT_XML, TF_XMLT_OPTIONS};
// Indexed by item number, so the names must keep the order of the TF_XMLT_ ids. WriteSyntax picks
// from it while walking kWriteOrder, which is a different order.
const char16_t* const kItemNames[TF_XMLT_ITEM_COUNT] = {u"comment", u"encoding", u"internalsubset", u"name",
                                                         u"options", u"publicid", u"systemid", u"xml"};

// The position of a word is the number stored for it: XMLSchema! is 1. The "!" belongs to the
// answer of Describe, and readChoice strips it before comparing.
const char16_t* const kMetadataTypes[] = {u"XMLNone!", u"XMLSchema!", u"XMLDTD!"};
const char16_t* const kMetadataPlaces[] = {u"MetaDataInternal!", u"MetaDataExternal!"};

// The next word of the block and its id in the table; false at the block's end or
// for a word the table does not know (given back, so the error points at it).
template <size_t N>
bool nextKeyword(TFParseContext* ctx, const TFKeyword (&table)[N], uint16_t* id) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return false;
    *id = lookup(word->text, table);
    // An unknown word goes back to the lexer and is not released here; a known one is released
    // once its id has been taken.
    if (*id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return false;
    }
    zvshrRefStringRelease(ctx->heap, word);
    return true;
}

// Peeks without taking the ")", so a loop that ends on it must still accept it or leave it to its
// caller. At the end of the text this is false, and the loops stop because nextKeyword finds no
// word.
bool atBlockEnd(TFParseContext* ctx) { return zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_CLOSE; }

// "(" item="text" ... ")": the template, or null when it is abandoned (the lexer then
// stands at what could not be read).
std::unique_ptr<CTF_ExportDataXMLTemplate> parseTemplate(TFParseContext* ctx) {
    // An early return drops the half-filled template with its unique_ptr, so a template reaches
    // the list complete or not at all. An empty "()" gives a template with no items set.
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return nullptr;
    auto item = std::make_unique<CTF_ExportDataXMLTemplate>();
    while (!atBlockEnd(ctx)) {
        uint16_t id = 0;
        if (!nextKeyword(ctx, kTemplateKeywords, &id) || !tfParseEquals(ctx)) return nullptr;
        char16_t* text = tfParseString(ctx);
        if (!text) return nullptr;
        // The pool text is freed as soon as the host string is made from it, and the reference
        // held here is released once setField has run.
        ZVXmlString* field = nullptr;
        tfSetHostText(&field, text);
        zvshrPoolFree(ctx->heap, text);
        item->setField(TFXMLTemplateItem(id), field);
        if (field) field->Release();
    }
    // The loop ends with ")" as the next token, so this accept cannot miss.
    zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE);
    return item;
}

// "(" comment|name|xhtml="text" ... ")": the XHTML template, or null when it is
// abandoned; a keyword given twice keeps its last text.
std::unique_ptr<CTF_ExportDataXHTMLTemplate> parseXhtmlTemplate(TFParseContext* ctx) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return nullptr;
    auto item = std::make_unique<CTF_ExportDataXHTMLTemplate>();
    while (!atBlockEnd(ctx)) {
        uint16_t id = 0;
        if (!nextKeyword(ctx, kXhtmlTemplateKeywords, &id) || !tfParseEquals(ctx)) return nullptr;
        char16_t* text = tfParseString(ctx);
        if (!text) return nullptr;
        ZVXmlString* field = nullptr;
        tfSetHostText(&field, text);
        zvshrPoolFree(ctx->heap, text);
        // Text and references are handled as in parseTemplate, but here each item has its own
        // setter.
        if (id == XHTMLT_COMMENT) item->SetComment(field);
        else if (id == XHTMLT_NAME) item->SetName(field);
        else item->SetXHTML(field);
        if (field) field->Release();
    }
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return nullptr;
    return item;
}

// Passes over what is left of a clause up to and with its ")" (nested parentheses
// in pairs), stopping at the end of the text.
void skipClause(TFParseContext* ctx) {
    int depth = 0;
    // Starts inside the clause, with its "(" already read. For "a (b) c)" the inner "(" raises
    // depth to 1, the inner ")" brings it back to 0, and the last ")" finds 0 and ends the skip.
    for (int kind = zvshrLexPeekClass(ctx->lexer); kind != ZV_TOKEN_END; kind = zvshrLexPeekClass(ctx->lexer)) {
        if (kind == ZV_TOKEN_OPEN || kind == ZV_TOKEN_CLOSE) {
            zvshrLexAccept(ctx->lexer, kind);
            if (kind == ZV_TOKEN_OPEN) ++depth;
            else if (depth-- == 0) return;
            continue;
        }
        ZVRefString* token = zvshrLexNextToken(ctx->lexer, kind);
        // A token that cannot be taken ends the skip; peeking again would show the same kind and
        // the loop would not finish.
        if (!token) return;
        zvshrRefStringRelease(ctx->heap, token);
    }
}

const char16_t* xhtmlItem(CTF_ExportDataXHTMLTemplate* t, uint16_t id) {
    return tfHostText(id == XHTMLT_COMMENT ? t->GetComment() : id == XHTMLT_NAME ? t->GetName() : t->GetXHTML());
}

// "[n].item" after "template" in a Describe: the template's number and the item's id
// in the table; false for a request of another form.
template <size_t N>
bool readTemplateRequest(TFDescribeContext& ctx, ZVHeap* heap, const TFKeyword (&table)[N], long* n, uint16_t* item) {
    // "[2].name" comes as "[", 2, "]" and ".name": the dot is part of the word, so the lookup
    // starts at its second character. Tokens taken before a failure are not put back.
    if (!tfAcceptOperatorToken(ctx.lexer, heap, u"[")) return false;
    ZVRefString* number = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_INTEGER);
    if (!number) return false;
    *n = _wtoi(number->text);
    zvshrRefStringRelease(heap, number);
    if (!tfAcceptOperatorToken(ctx.lexer, heap, u"]")) return false;
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    if (!word) return false;
    *item = word->text[0] == u'.' ? lookup(word->text + 1, table) : TF_KEYWORD_UNKNOWN;
    zvshrRefStringRelease(heap, word);
    return *item != TF_KEYWORD_UNKNOWN;
}

// The metadata type or place of a Modify: a number up to `high` or one of the words.
bool readChoice(TFModifyContext& ctx, const char16_t* const* words, int32_t high, uint16_t* out) {
    if (ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD)) {
        int32_t found = -1;
        // `high` is the last index of `words`, not their count: 2 for the three metadata types.
        // Case does not matter, so xmlschema gives 1.
        for (int32_t i = 0; i <= high; ++i) {
            std::u16string name(words[i]);
            name.pop_back();   // the answer's "!"
            if (_wcsicmp(word->text, name.c_str()) == 0) found = i;
        }
        zvshrRefStringRelease(ctx.heap, word);
        if (found < 0) return false;
        *out = uint16_t(found);
        return true;
    }
    // No word was next, so the value must be a number. A word that matched nothing has already
    // failed above and is not tried as one.
    int32_t n = -1;
    if (!tfModifyParseLong(&ctx, &n) || n < 0 || n > high) return false;
    *out = uint16_t(n);
    return true;
}

void describeChoice(TFDescribeContext& ctx, const char16_t* const* words, uint16_t high, uint16_t value) {
    // The test keeps the index inside the array: for the metadata type, 2 gives XMLDTD! and 3
    // gives "?".
    tfDescribeAppendText(&ctx.answer, value <= high ? words[value] : u"?");
}

// Replaces the list's template setting with the Modify's value when the export
// templates accept it; a constant naming no template changes nothing.
int modifyTemplateName(TFModifyContext& ctx, CTF_DataTemplateList* list) {
    int err = 0;
    TFAttrValue* value = tfModifyAttrValue(&ctx, &err, 37);
    if (!value) return 0;
    // The value is freed here because nobody else has taken it. An import whose report has no
    // block comes this way with a null list, and its Modify answers 1 with nothing changed.
    if (!list || !list->AcceptTemplateName(value)) {
        tfReplaceAttrValue(ctx.heap, &value, nullptr);
        return 1;
    }
    // The value now belongs to the list, so it is not freed in this function.
    list->SplitTemplateEntry(ctx.heap, value);
    return 1;
}

}  // namespace

const char16_t* tfXMLImportTemplateName(TFReportRecord* record) {
    CTF_ImportDataXMLTemplateList* list = tfFindXMLImportList(record);
    // A list that no block has defined counts as having no template. A constant name is returned
    // as stored; an expression is evaluated through TFRecordAttrReport.
    if (!list || !list->defined()) return nullptr;
    if (!list->GetTemplateNameExpr()) return tfHostText(list->GetTemplateName());
    TFRecordAttrReport attrs(record, 0);
    return tfEvalAttrString(attrs.get(), list->templateSetting());
}

int tfParseXMLImportBlock(TFParseContext* ctx) {
    TFReportRecord* record = ctx->record;
    CTF_ImportDataXMLTemplateList* list = tfEnsureXMLImportList(record);
    // Marked before anything is read, so an empty import.xml() is a defined block too and
    // WriteSyntax gives it back.
    list->setDefined();
    while (!atBlockEnd(ctx)) {
        uint16_t id = 0;
        if (!nextKeyword(ctx, kImportKeywords, &id) || !tfParseEquals(ctx)) return 1;
        int err = 0;
        switch (id) {
        case IMP_TRACE: {
            // 0 is a valid answer (no), so failure is told by err alone.
            int on = tfParseBoolean(ctx, &err);
            if (err) return 1;
            record->state3 = on ? record->state3 | TF_STATE3_IMPORT_TRACE : record->state3 & ~TF_STATE3_IMPORT_TRACE;
            break;
        }
        case IMP_TRACEFILE: {
            // The new name is read before the old one is freed, so a syntax error leaves the
            // earlier file in place and a second tracefile replaces the first. The record holds
            // the string from then on.
            char16_t* file = tfParseString(ctx);
            if (!file) return 1;
            zvshrPoolFree(ctx->heap, record->importTraceFile);
            record->importTraceFile = file;
            break;
        }
        // nextKeyword lets no unknown word through, so what remains is USETEMPLATE.
        default: {
            TFAttrValue* name = tfParseAttrExpr(ctx, &err, 37);
            if (!name) return 1;
            list->SplitTemplateEntry(ctx->heap, name);
        }
        }
    }
    // The closing ")" has been seen but not taken; it is left to the caller, as in the other two
    // readers.
    return 0;
}

int tfParseXMLExportBlock(TFParseContext* ctx) {
    CTF_ExportDataXMLTemplateList* list = tfEnsureXMLExportList(ctx->record);
    // Settings take effect as they are read, so after a syntax error those before it stay on the
    // list.
    list->setDefined();
    while (!atBlockEnd(ctx)) {
        uint16_t id = 0;
        if (!nextKeyword(ctx, kExportKeywords, &id) || !tfParseEquals(ctx)) return 1;
        int err = 0;
        int32_t n = 0;
        switch (id) {
        case EXP_HEADGROUPS:
        case EXP_INCLUDEWHITESPACE: {
            TFAttrValue* value = tfParseAttrExpr(ctx, &err, 34);
            if (!value) return 1;
            if (id == EXP_HEADGROUPS) list->SplitHeadGroups(ctx->heap, value);
            else list->SplitIncludeWhitespace(ctx->heap, value);
            break;
        }
        case EXP_METADATATYPE:
        case EXP_SAVEMETADATA:
            if (tfParseLong(ctx, &n) != 0) return 1;
            if (id == EXP_METADATATYPE) list->SetMetaDataType(uint16_t(n));
            else list->SetSaveMetaData(uint16_t(n));
            break;
        case EXP_TEMPLATE:
            // The list takes the template over through release(). Unlike in the XHTML reader, a
            // template that cannot be read ends the whole block with an error.
            if (std::unique_ptr<CTF_ExportDataXMLTemplate> item = parseTemplate(ctx)) {
                list->AppendTemplate(item.release());
                break;
            }
            return 1;
        case EXP_USETEMPLATE: {
            TFAttrValue* value = tfParseAttrExpr(ctx, &err, 37);
            if (!value) return 1;
            list->SplitTemplateEntry(ctx->heap, value);
            break;
        }
        default: return 1;   // the count is answered, never read
        }
    }
    return 0;
}

TFXMLImport::TFXMLImport(TFReportRecord* record)
    : record_(record), list_(tfFindXMLImportList(record)) {
    if (list_ && !list_->defined()) list_ = nullptr;
}

void TFXMLImport::WriteSyntax(TFTextBuffer& out) const {
    if (!list_) return;
    tfTextAppend(&out, u"import.xml(");
    tfWriteAttr(&out, list_->templateSetting(), u"useTemplate");
    // Trace and trace file come from the record rather than the list, and are left out when off or
    // empty.
    if (record_->state3 & TF_STATE3_IMPORT_TRACE) tfTextAppend(&out, u" trace=yes");
    if (record_->importTraceFile && *record_->importTraceFile) {
        tfTextAppend(&out, u" tracefile=\"");
        tfAppendEscaped(&out, record_->importTraceFile);
        tfTextAppend(&out, u"\" ");
    }
    tfTextAppend(&out, u")\r\n");
}

int TFXMLImport::Describe(TFDescribeContext& ctx, const char16_t* path) {
    switch (lookup(path, kImportKeywords)) {
    // Answered from the record, so trace and tracefile need no block; useTemplate does, and gives
    // "?" without one.
    case IMP_TRACE: tfDescribeAppendYesNo(&ctx.answer, (record_->state3 & TF_STATE3_IMPORT_TRACE) != 0); return 1;
    case IMP_TRACEFILE:
        tfDescribeAppendText(&ctx.answer, record_->importTraceFile ? record_->importTraceFile : u"");
        return 1;
    case IMP_USETEMPLATE:
        if (list_) tfDescribeAppendAttr(&ctx.answer, list_->templateSetting());
        else tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    default: return -1;
    }
}

int TFXMLImport::Modify(TFModifyContext& ctx, const char16_t* path) {
    uint16_t id = lookup(path, kImportKeywords);
    // The property is checked before the "=" is read, so -1 leaves the request's text untouched.
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    if (!tfModifyParseEquals(&ctx)) return 0;
    switch (id) {
    case IMP_TRACE: {
        int err = 0;
        int on = tfModifyParseBoolean(&ctx, &err);
        if (err) return 0;
        record_->state3 = on ? record_->state3 | TF_STATE3_IMPORT_TRACE : record_->state3 & ~TF_STATE3_IMPORT_TRACE;
        return 1;
    }
    case IMP_TRACEFILE: {
        // As in the block reader, the old name is freed after the new one has been read, so a bad
        // value leaves it standing.
        char16_t* file = tfParseStringInModify(&ctx);
        if (!file) return 0;
        zvshrPoolFree(ctx.heap, record_->importTraceFile);
        record_->importTraceFile = file;
        return 1;
    }
    default: return modifyTemplateName(ctx, list_);
    }
}

TFXMLExport::TFXMLExport(TFReportRecord* record)
    : record_(record), list_(tfFindXMLExportList(record)) {
    if (list_ && !list_->defined()) list_ = nullptr;
}

void TFXMLExport::WriteSyntax(TFTextBuffer& out) const {
    if (!list_) return;
    tfTextAppend(&out, u"export.xml(");
    tfWriteAttr(&out, list_->templateSetting(), u"useTemplate");
    tfWriteAttr(&out, list_->headGroupsSetting(), u"headGroups");
    tfWriteAttr(&out, list_->includeWhitespaceSetting(), u"includewhitespace");
    // The two numbers are written whatever their value, so reading the block back sets them
    // explicitly.
    std::u16string numbers = u"metadatatype=" + zvshrUtf8ToUtf16(std::to_string(list_->GetMetaDataType())) +
                             u" savemetadata=" + zvshrUtf8ToUtf16(std::to_string(list_->GetSaveMetaData())) + u" ";
    tfTextAppend(&out, numbers.c_str());
    for (const CTF_ExportDataXMLTemplate* item = list_->firstTemplate(); item; item = item->next()) {
        tfTextAppend(&out, u" template=(");
        for (uint16_t id : kWriteOrder) {
            // An item with null text is left out, while an empty text is written as a pair of
            // quotes.
            const char16_t* text = item->text(TFXMLTemplateItem(id));
            if (!text) continue;
            tfTextAppend(&out, kItemNames[id]);
            tfTextAppend(&out, u"=\"");
            tfAppendEscaped(&out, text);
            tfTextAppend(&out, id == TF_XMLT_XML ? u"\"" : u"\" ");
        }
        tfTextAppend(&out, u")");
    }
    tfTextAppend(&out, u")\r\n");
}

int TFXMLExport::Describe(TFDescribeContext& ctx, const char16_t* path) {
    uint16_t id = lookup(path, kExportKeywords);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    // A known property of a report without the block is answered "?" and counts as success; -1 is
    // kept for words the table lacks.
    if (!list_) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    }
    switch (id) {
    case EXP_HEADGROUPS: tfDescribeAppendAttr(&ctx.answer, list_->headGroupsSetting()); return 1;
    case EXP_INCLUDEWHITESPACE: tfDescribeAppendAttr(&ctx.answer, list_->includeWhitespaceSetting()); return 1;
    case EXP_METADATATYPE: describeChoice(ctx, kMetadataTypes, 2, uint16_t(list_->GetMetaDataType())); return 1;
    case EXP_SAVEMETADATA: describeChoice(ctx, kMetadataPlaces, 1, uint16_t(list_->GetSaveMetaData())); return 1;
    case EXP_USETEMPLATE: tfDescribeAppendAttr(&ctx.answer, list_->templateSetting()); return 1;
    case EXP_TEMPLATECOUNT: tfDescribeAppendLong(&ctx.answer, int32_t(list_->TemplateCount())); return 1;
    // What remains is TEMPLATE. Its number and item are not in `path` but still in the request's
    // lexer.
    default: return DescribeTemplate(ctx);
    }
}

int TFXMLExport::DescribeTemplate(TFDescribeContext& ctx) {
    // list_ must not be null here. Describe tests it first, and a direct caller of this public
    // method has to do the same.
    ZVHeap* heap = record_->heap;
    if (!list_->firstTemplate()) {
        // With a block but no templates the answer is also "?", yet the result is 0, where a
        // missing block gives 1.
        tfDescribeAppendText(&ctx.answer, u"?");
        return 0;
    }
    long n = 0;
    uint16_t item = 0;
    if (!readTemplateRequest(ctx, heap, kTemplateKeywords, &n, &item)) return 0;
    const CTF_ExportDataXMLTemplate* found = list_->firstTemplate();
    // Templates count from 1: n = 3 takes two steps, which in a list of two ends at null and
    // fails. A number below 2 takes no step and gives the first.
    for (long i = 1; found && i < n; ++i) found = found->next();
    if (!found) return 0;
    // An item that was not set is an empty answer, not a failure.
    const char16_t* text = found->text(TFXMLTemplateItem(item));
    tfDescribeAppendText(&ctx.answer, text ? text : u"");
    return 1;
}

int TFXMLExport::Modify(TFModifyContext& ctx, const char16_t* path) {
    uint16_t id = lookup(path, kExportKeywords);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    // Templates come from definition text and their count follows from the list, so Modify refuses
    // both, before it reads the "=".
    if (id == EXP_TEMPLATE || id == EXP_TEMPLATECOUNT || !tfModifyParseEquals(&ctx)) return 0;
    // A report without the block takes its settings into a new one.
    if (!list_) {
        list_ = tfEnsureXMLExportList(record_);
        list_->setDefined();
    }
    uint16_t choice = 0;
    switch (id) {
    case EXP_HEADGROUPS:
        // The value is replaced in the list's own slot, and the same setting then goes through the
        // split again, as it does in the block reader, so that what the list keeps from it matches
        // the new value.
        if (tfModifyReplaceAttrValue(&ctx, 36, 0, list_->headGroupsSlot()) != 0) return 0;
        list_->SplitHeadGroups(ctx.heap, list_->headGroupsSetting());
        return 1;
    case EXP_INCLUDEWHITESPACE:
        if (tfModifyReplaceAttrValue(&ctx, 36, 0, list_->includeWhitespaceSlot()) != 0) return 0;
        list_->SplitIncludeWhitespace(ctx.heap, list_->includeWhitespaceSetting());
        return 1;
    case EXP_METADATATYPE:
        // readChoice fills `choice` when it succeeds and not otherwise, so a bad word or number
        // leaves the stored type as it was.
        if (!readChoice(ctx, kMetadataTypes, 2, &choice)) return 0;
        list_->SetMetaDataType(choice);
        return 1;
    case EXP_SAVEMETADATA:
        if (!readChoice(ctx, kMetadataPlaces, 1, &choice)) return 0;
        list_->SetSaveMetaData(choice);
        return 1;
    default: return modifyTemplateName(ctx, list_);
    }
}

int tfParseXHTMLExportBlock(TFParseContext* ctx) {
    CTF_ExportDataXHTMLTemplateList* list = tfEnsureXHTMLExportList(ctx->record);
    list->setDefined();
    while (!atBlockEnd(ctx)) {
        uint16_t id = 0;
        if (!nextKeyword(ctx, kXhtmlKeywords, &id) || !tfParseEquals(ctx)) return 1;
        switch (id) {
        case XHTML_TEMPLATE:
            if (std::unique_ptr<CTF_ExportDataXHTMLTemplate> item = parseXhtmlTemplate(ctx)) {
                list->AppendTemplate(item.release());
                break;
            }
            // A clause that gives no template is passed over to its ")": the block
            // goes on, and the templates read so far stay on the list.
            skipClause(ctx);
            break;
        case XHTML_USETEMPLATE: {
            int err = 0;
            TFAttrValue* value = tfParseAttrExpr(ctx, &err, 37);
            if (!value) return 1;
            list->SplitTemplateEntry(ctx->heap, value);
            break;
        }
        default: return 1;   // the count is answered, never read
        }
    }
    return 0;
}

TFXHTMLExport::TFXHTMLExport(TFReportRecord* record) : record_(record), list_(tfFindXHTMLExportList(record)) {
    if (list_ && !list_->defined()) list_ = nullptr;
}

void TFXHTMLExport::WriteSyntax(TFTextBuffer& out) const {
    if (!list_) return;
    tfTextAppend(&out, u"export.xhtml(");
    tfWriteAttr(&out, list_->templateSetting(), u"useTemplate");
    for (CTF_ExportDataXHTMLTemplate* item = list_->firstTemplate(); item; item = item->next()) {
        tfTextAppend(&out, u" template=(");
        // The XHTML text comes last and closes without a space: with all three set the clause
        // reads template=(comment="a" name="b" xhtml="c").
        for (auto [id, name] : {std::pair<uint16_t, const char16_t*>{XHTMLT_COMMENT, u"comment"},
                                {XHTMLT_NAME, u"name"}, {XHTMLT_XHTML, u"xhtml"}}) {
            const char16_t* text = xhtmlItem(item, id);
            if (!text) continue;
            tfTextAppend(&out, name);
            tfTextAppend(&out, u"=\"");
            tfAppendEscaped(&out, text);
            tfTextAppend(&out, id == XHTMLT_XHTML ? u"\"" : u"\" ");
        }
        tfTextAppend(&out, u")");
    }
    tfTextAppend(&out, u")\r\n");
}

int TFXHTMLExport::Describe(TFDescribeContext& ctx, const char16_t* path) {
    const uint16_t id = lookup(path, kXhtmlKeywords);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    if (!list_) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 1;
    }
    switch (id) {
    case XHTML_USETEMPLATE: tfDescribeAppendAttr(&ctx.answer, list_->templateSetting()); return 1;
    case XHTML_TEMPLATECOUNT: tfDescribeAppendLong(&ctx.answer, int32_t(list_->TemplateCount())); return 1;
    default: return describeTemplate(ctx);
    }
}

int TFXHTMLExport::describeTemplate(TFDescribeContext& ctx) {
    ZVHeap* heap = record_->heap;
    // Describe is the caller and has made sure of list_. As in the XML export, a block without
    // templates answers "?" but returns 0.
    if (!list_->firstTemplate()) {
        tfDescribeAppendText(&ctx.answer, u"?");
        return 0;
    }
    long n = 0;
    uint16_t item = 0;
    if (!readTemplateRequest(ctx, heap, kXhtmlTemplateKeywords, &n, &item)) return 0;
    CTF_ExportDataXHTMLTemplate* found = list_->firstTemplate();
    // Counts from 1, so [2] is one step past the first, and a number past the end fails.
    for (long i = 1; found && i < n; ++i) found = found->next();
    if (!found) return 0;
    const char16_t* text = xhtmlItem(found, item);
    tfDescribeAppendText(&ctx.answer, text ? text : u"");
    return 1;
}

int TFXHTMLExport::Modify(TFModifyContext& ctx, const char16_t* path) {
    const uint16_t id = lookup(path, kXhtmlKeywords);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    // Unlike the XML export, no block is made for a report that has none, and useTemplate is the
    // one property that can be set.
    if (!list_ || id != XHTML_USETEMPLATE || !tfModifyParseEquals(&ctx)) return 0;
    return modifyTemplateName(ctx, list_);
}
