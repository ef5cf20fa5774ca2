/*
 * The object-tree build loop and the small blocks whose readers live here: combine
 * (accepted only empty), sparse (the sparse column names) and the report block's
 * reader stand-in. Block kinds whose readers are not built yet (the other layout
 * objects, settings blocks, the tree) are refused with the syntax error at their keyword,
 * never skipped silently.
 */
#include "base/operator_token.h"
#include "definition/report_tree.h"

#include "definition/band_reader.h"
#include "definition/data_block.h"
#include "definition/end_of_definition.h"
#include "definition/group_reader.h"
#include "definition/report_block.h"
#include "definition/table_reader.h"
#include "definition/pdf_export.h"
#include "definition/tree_block.h"
#include "definition/web_blocks.h"
#include "definition/xml_blocks.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/definition_readers.h"
#include "model/keyword_table.h"
#include "model/parse_context.h"
#include "model/parse_error.h"
#include "model/report_record.h"
#include "objects/object_blocks.h"

namespace {

// Goes to tfSetParseError together with two values, the line first and then the column.
constexpr int16_t kMsgIncorrectSyntax = 93;

// The ids that link a keyword to its reader: kBlockKeywords maps a spelling to one of them and
// readBlock switches on it. They run from 0 to 38 and are not positions in the keyword table,
// where TABULAFORM (8) stands near the end. No id may equal TF_KEYWORD_UNKNOWN, which readOneBlock
// takes as a failed lookup.
enum BlockKind : uint16_t {
    BITMAP = 0, BUTTON = 1, COLUMN = 2, COMBINE = 3, COMPUTE = 4, CROSSTAB = 5, CSSGEN = 6, DATA = 7,
    TABULAFORM = 8, DETAIL = 9, ELLIPSE = 10, EXPORT_PDF = 11, EXPORT_XHTML = 12, EXPORT_XML = 13,
    FOOTER = 14, GRAPH = 15, GROUP = 16, GROUPBOX = 17, HEADER = 18, HTMLGEN = 19, HTMLTABLE = 20,
    IMPORT_XML = 21, INKPIC = 22, JSGEN = 23, LINE = 24, OLE = 25, RECTANGLE = 26, REPORT = 27,
    ROUNDRECTANGLE = 28, SPARSE = 29, SUMMARY = 30, TABLE = 31, TABLEBLOB = 32, TABLECOLUMN = 33,
    TEXT = 34, TREE = 35, XHTMLGEN = 36, XMLGEN = 37, XSLTGEN = 38,
};

// Rows stand in alphabetical order of their spelling; put a new one in its place. Two spellings
// may share a kind: OVAL and ELLIPSE both give ELLIPSE, so 39 kinds take 40 rows. A dotted name
// such as EXPORT.PDF is looked up as one word, dot included.
const TFKeyword kBlockKeywords[] = {
    {u"BITMAP", BITMAP},         {u"BUTTON", BUTTON},       {u"COLUMN", COLUMN},
    {u"COMBINE", COMBINE},       {u"COMPUTE", COMPUTE},     {u"CROSSTAB", CROSSTAB},
    {u"CSSGEN", CSSGEN},         {u"DATA", DATA},           {u"DETAIL", DETAIL},
    {u"ELLIPSE", ELLIPSE},       {u"EXPORT.PDF", EXPORT_PDF}, {u"EXPORT.XHTML", EXPORT_XHTML},
    {u"EXPORT.XML", EXPORT_XML}, {u"FOOTER", FOOTER},       {u"GRAPH", GRAPH},
    {u"GROUP", GROUP},           {u"GROUPBOX", GROUPBOX},   {u"HEADER", HEADER},
    {u"HTMLGEN", HTMLGEN},       {u"HTMLTABLE", HTMLTABLE}, {u"IMPORT.XML", IMPORT_XML},
    {u"INKPIC", INKPIC},         {u"JSGEN", JSGEN},         {u"LINE", LINE},
    {u"OLE", OLE},               {u"OVAL", ELLIPSE},        {u"RECTANGLE", RECTANGLE},
    {u"REPORT", REPORT},         {u"ROUNDRECTANGLE", ROUNDRECTANGLE}, {u"SPARSE", SPARSE},
    {u"SUMMARY", SUMMARY},       {u"TABLE", TABLE},         {u"TABLEBLOB", TABLEBLOB},
    {u"TABLECOLUMN", TABLECOLUMN}, {u"TABULAFORM", TABULAFORM}, {u"TEXT", TEXT},
    {u"TREE", TREE},             {u"XHTMLGEN", XHTMLGEN},   {u"XMLGEN", XMLGEN},
    {u"XSLTGEN", XSLTGEN},
};
// Taken from the array itself, so it follows when a row is added.
constexpr uint16_t kBlockKeywordCount = sizeof(kBlockKeywords) / sizeof(kBlockKeywords[0]);

// sparse(names="..."): the only keyword; a missing value or another keyword fails.
int readSparseBlock(TFParseContext* ctx) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    // The comparison ignores case and is kept in a flag, because the word is released before the
    // result is used.
    bool isNames = _wcsicmp(word->text, u"names") == 0;
    zvshrRefStringRelease(ctx->heap, word);
    if (!isNames || !tfParseEquals(ctx)) return 1;
    char16_t* names = tfParseString(ctx);
    if (!names) return 1;
    // The old list is freed only once the new value has been read, so a failed block leaves the
    // earlier names in place. A second sparse block replaces the first one's names, it does not
    // add to them. The record keeps the string from here on.
    zvshrPoolFree(ctx->heap, ctx->record->sparseNames);
    ctx->record->sparseNames = names;
    return 0;
}

// The reader of one block kind; the bracket number only reaches header.
int readBlock(TFParseContext* ctx, uint16_t kind, int bracket) {
    // A reader starts just after the opening parenthesis and must stop before the closing one,
    // which readOneBlock takes itself.
    switch (kind) {
    // Nothing is consumed, so the closing parenthesis has to be the next token: "combine()"
    // passes, while "combine(x)" fails in readOneBlock.
    case COMBINE: return 0;
    case DATA: return tfParseDataBlock(ctx);
    case IMPORT_XML: return tfParseXMLImportBlock(ctx);
    case EXPORT_XML: return tfParseXMLExportBlock(ctx);
    case EXPORT_PDF: return tfParseExportPDF(ctx);
    case HTMLGEN: return tfParseWebBlock(ctx, TF_WEB_HTMLGEN);
    case XHTMLGEN: return tfParseWebBlock(ctx, TF_WEB_XHTMLGEN);
    case CSSGEN: return tfParseWebBlock(ctx, TF_WEB_CSSGEN);
    case XMLGEN: return tfParseWebBlock(ctx, TF_WEB_XMLGEN);
    case XSLTGEN: return tfParseWebBlock(ctx, TF_WEB_XSLTGEN);
    case JSGEN: return tfParseWebBlock(ctx, TF_WEB_JSGEN);
    case HTMLTABLE: return tfParseWebBlock(ctx, TF_WEB_HTMLTABLE);
    case TABULAFORM: return tfParseReportBlock(ctx);
    // Bands other than the header have no number to choose, so they pass a fixed 1.
    case DETAIL: return tfParseBandBlock(ctx, TF_BLOCK_DETAIL, 1);
    case FOOTER: return tfParseBandBlock(ctx, TF_BLOCK_FOOTER, 1);
    case SUMMARY: return tfParseBandBlock(ctx, TF_BLOCK_SUMMARY, 1);
    case HEADER: return tfParseBandBlock(ctx, TF_BLOCK_HEADER, bracket);
    case GROUP: return tfParseGroupBlock(ctx);
    case SPARSE: return readSparseBlock(ctx);
    case TREE: return tfParseTreeBlock(ctx);
    case TABLE: return tfParseTableBlock(ctx);
    case TEXT: return tfParseObjectBlock(ctx, TF_BLOCK_TEXT_OBJECT);
    case COLUMN: return tfParseObjectBlock(ctx, TF_BLOCK_COLUMN_OBJECT);
    case COMPUTE: return tfParseObjectBlock(ctx, TF_BLOCK_COMPUTE_OBJECT);
    case RECTANGLE: return tfParseObjectBlock(ctx, TF_BLOCK_RECT_OBJECT);
    case ROUNDRECTANGLE: return tfParseObjectBlock(ctx, TF_BLOCK_ROUNDRECT_OBJECT);
    case ELLIPSE: return tfParseObjectBlock(ctx, TF_BLOCK_ELLIPSE_OBJECT);
    case LINE: return tfParseObjectBlock(ctx, TF_BLOCK_LINE_OBJECT);
    case GROUPBOX: return tfParseObjectBlock(ctx, TF_BLOCK_GROUPBOX_OBJECT);
    case BUTTON: return tfParseObjectBlock(ctx, TF_BLOCK_BUTTON_OBJECT);
    case BITMAP: return tfParseObjectBlock(ctx, TF_BLOCK_BITMAP_OBJECT);
    case REPORT: return tfParseObjectBlock(ctx, TF_BLOCK_REPORT_OBJECT);
    case CROSSTAB: return tfParseObjectBlock(ctx, TF_BLOCK_CROSSTAB_OBJECT);
    case TABLEBLOB: return tfParseObjectBlock(ctx, TF_BLOCK_TABLEBLOB_OBJECT);
    case INKPIC: return tfParseObjectBlock(ctx, TF_BLOCK_INKPIC_OBJECT);
    case GRAPH: return tfParseObjectBlock(ctx, TF_BLOCK_GRAPH_OBJECT);
    default: return 1;   // no reader for this kind yet
    }
}

// Reads one block; 0 or the failure status (error text set).
int readOneBlock(TFParseContext* ctx) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return 1;
    uint16_t kind = tfLookupKeyword(word->text, kBlockKeywords, kBlockKeywordCount);
    if (kind == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    // Without a bracket the number stays 1, so "header(" and "header[1](" reach the band reader
    // alike.
    int32_t bracket = 1;
    bool hasBracket = false;
    // Only the class of the token is peeked at, so an operator other than "[" is refused here and
    // is not taken for a missing bracket.
    if (zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_OPERATOR) {
        if (!tfAcceptOperatorToken(ctx->lexer, ctx->heap, u"[")) return 1;
        if (tfParseLong(ctx, &bracket) != 0) return 1;
        if (!tfAcceptOperatorToken(ctx->lexer, ctx->heap, u"]")) return 1;
        hasBracket = true;
    }
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return 1;
    // The flag is needed because the number cannot tell: "detail[1](" carries the default value
    // and is still refused.
    if (hasBracket && kind != HEADER) return 1;
    // Band numbers count from 1, so "header[0](" fails here. No upper limit is checked at this
    // point.
    if (kind == HEADER && bracket < 1) return 1;
    int status = readBlock(ctx, kind, bracket);
    if (status) return status;
    // Attributes that the reader left unread show up here as a missing close and fail the block.
    return zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE) ? 0 : 1;
}

} // namespace

void tfSetSyntaxError(TFParseContext* ctx) {
    // The position is wherever the lexer stands at the time of the call, so call this before
    // reading further. That is why readOneBlock pushes an unknown keyword back first.
    tfSetParseError(ctx, kMsgIncorrectSyntax, {zvshrLexLine(ctx->lexer), zvshrLexColumn(ctx->lexer)});
}

// Blocks follow one another without separators, and this loop asks for no order among them. The
// first failure ends the build; what earlier blocks stored in the record stays there.
int tfBuildReportTree(TFParseContext* ctx) {
    for (;;) {
        if (zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_END) {
            // An empty text, or one whose blocks never made a table, is refused here, so the
            // end-of-definition pass runs only with a table present.
            if (!ctx->record->table) {
                tfSetSyntaxError(ctx);
                return 1;
            }
            return tfEndOfDefinition(ctx);
        }
        int status = readOneBlock(ctx);
        if (status) {
            // A reader that has already set its own error text keeps it; the general syntax error
            // only fills the gap. The reader's status is returned unchanged.
            tfSetSyntaxError(ctx);
            return status;
        }
    }
}
