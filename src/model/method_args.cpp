/*
 * Method arguments and web-service blocks of the table block (see method_args.h). The
 * writers put out exactly what the readers take, so a written table reads back.
 */
#include "model/method_args.h"

#include <string>

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/syntax_writer.h"

namespace {

// The few readers the argument list needs, for definition text and for Modify text.
char16_t* readString(TFParseContext* ctx) { return tfParseString(ctx); }
// Overloads on the context type let the templates below serve both texts: the compiler picks the
// definition or the Modify reader from the context passed in.
char16_t* readString(TFModifyContext* ctx) { return tfParseStringInModify(ctx); }
bool readComma(TFParseContext* ctx) { return tfParseComma(ctx) != 0; }
bool readComma(TFModifyContext* ctx) { return tfModifyParseOperator(ctx, u",") != 0; }
bool readEquals(TFParseContext* ctx) { return tfParseEquals(ctx) != 0; }
bool readEquals(TFModifyContext* ctx) { return tfModifyParseEquals(ctx) != 0; }

// An expression argument: definition text may name what is defined later (the value
// then waits for the deferred pass); Modify text must compile at once.
TFAttrValue* readExpression(TFParseContext* ctx) {
    int err = 0;
    // An error flagged by the reader counts as no value, so readArg only has to test for null.
    TFAttrValue* value = tfParseAttrExpr(ctx, &err, TF_ATTR_ANY);
    return err ? nullptr : value;
}
TFAttrValue* readExpression(TFModifyContext* ctx) {
    char16_t* text = tfParseStringInModify(ctx);
    if (!text) return nullptr;
    // The expression context belongs to the whole request and only borrows the text. The pointer
    // is cleared before the text is freed, so that the context is not left pointing at released
    // memory.
    TFExprContext* expr = ctx->exprContext;
    expr->text = text;
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* value = tfCompileExpr(expr, TF_ATTR_ANY, false, error);
    expr->text = nullptr;
    zvshrPoolFree(ctx->heap, text);
    return value;
}

// An empty result means that the next token is not a word. The text is copied out before the token
// is released, so callers have nothing to free.
template <typename Context>
std::u16string nextWord(Context* ctx) {
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!token) return {};
    std::u16string word(token->text);
    zvshrRefStringRelease(ctx->heap, token);
    return word;
}

// "(" after a kind word, an "=" before it allowed.
template <typename Context>
bool openKind(Context* ctx) {
    // The result is ignored on purpose: COLUMN("id", ...) and COLUMN=("id", ...) both go on to the
    // parenthesis.
    readEquals(ctx);
    return zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN) != 0;
}

// Reads what follows the word COLUMN. For =("id", ORIG, IN) it stores "id" as columnName,
// TF_MARG_ORIGINAL as version and TF_MARG_IN as mode; arg.column stays 0 until tfResolveMethodArgs
// looks the name up.
template <typename Context>
bool readColumnArg(Context* ctx, TFMethodArg& arg) {
    arg.kind = TF_MARG_COLUMN;
    if (!openKind(ctx) || !(arg.columnName = readString(ctx)) || !readComma(ctx)) return false;
    // The version word may be left out, as in ("id", , IN): the empty word passes and the version
    // keeps its initial zero. The comma after it is still required, and so is the mode.
    std::u16string word = nextWord(ctx);
    if (_wcsicmp(word.c_str(), u"ORIG") == 0) arg.version = TF_MARG_ORIGINAL;
    else if (_wcsicmp(word.c_str(), u"NEW") == 0) arg.version = TF_MARG_NEW;
    else if (!word.empty()) return false;
    if (!readComma(ctx)) return false;
    word = nextWord(ctx);
    if (_wcsicmp(word.c_str(), u"IN") == 0) arg.mode = TF_MARG_IN;
    else if (_wcsicmp(word.c_str(), u"OUT") == 0) arg.mode = TF_MARG_OUT;
    else if (_wcsicmp(word.c_str(), u"INOUT") == 0) arg.mode = TF_MARG_INOUT;
    else return false;
    return zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE) != 0;
}

// Reads the inside of one entry, from the name to the end of its kind. The kind's own parentheses
// are consumed here, but the one that closes the entry is left to parseArgs.
template <typename Context>
bool readArg(Context* ctx, TFMethodArg& arg) {
    if (!(arg.name = readString(ctx)) || !readComma(ctx)) return false;
    std::u16string kind = nextWord(ctx);
    if (_wcsicmp(kind.c_str(), u"COLUMN") == 0) return readColumnArg(ctx, arg);
    if (_wcsicmp(kind.c_str(), u"COMPUTE") == 0) {
        // The name shares the columnName field with column arguments; the kind alone tells them
        // apart, and tfResolveMethodArgs skips this one because of it.
        arg.kind = TF_MARG_COMPUTE;
        return openKind(ctx) && (arg.columnName = readString(ctx)) && zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE);
    }
    if (_wcsicmp(kind.c_str(), u"EXPRESSION") == 0) {
        arg.kind = TF_MARG_EXPRESSION;
        return openKind(ctx) && (arg.expr = readExpression(ctx)) && zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE);
    }
    if (_wcsicmp(kind.c_str(), u"UNUSED") == 0) {
        // This kind takes no parentheses, so nothing more is read.
        arg.kind = TF_MARG_UNUSED;
        return true;
    }
    return false;
}

// Reads the list for both contexts. "()" succeeds with an empty list. Without the opening
// parenthesis the caller's list is left untouched; after a later failure it holds the entries
// completed so far, so the list counts only when the answer is true.
template <typename Context>
bool parseArgs(Context* ctx, std::vector<TFMethodArg>& args) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
    args.clear();
    for (;;) {
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return true;
        if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
        // Zeroed for each entry, so the fields its kind does not use stay null or 0.
        TFMethodArg arg{};
        if (!readArg(ctx, arg) || !zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return false;
        args.push_back(arg);
        // Optional, so entries may follow each other directly, and a comma after the last entry is
        // accepted too.
        readComma(ctx);
    }
}

} // namespace

bool tfParseMethodArgs(TFParseContext* ctx, std::vector<TFMethodArg>& args) { return parseArgs(ctx, args); }

bool tfModifyMethodArgs(TFModifyContext* ctx, std::vector<TFMethodArg>& args) { return parseArgs(ctx, args); }

bool tfParseWebServiceBlock(TFParseContext* ctx, TFWebServiceSource& source) {
    // Set before anything is read, so a missing block or one without RESULTSETPARM leaves -1.
    source.resultSetParm = -1;
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return true;
    // Each keyword is paired with a pointer to the member it fills, so a new text setting needs
    // only another row here and one in tfWriteWebServiceBlock.
    struct Field { const char16_t* word; char16_t* TFWebServiceSource::*slot; };
    static const Field fields[] = {
        {u"ASSEMBLY", &TFWebServiceSource::assembly},       {u"NAMESPACE", &TFWebServiceSource::nameSpace},
        {u"CLASSNAME", &TFWebServiceSource::className},     {u"METHOD", &TFWebServiceSource::method},
        {u"METHODDEFINITION", &TFWebServiceSource::methodDefinition},
        {u"STRUCTURENAME", &TFWebServiceSource::structureName}, {u"INPUTPARMS", &TFWebServiceSource::inputParms},
        {u"WSDL", &TFWebServiceSource::wsdl},
    };
    for (;;) {
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return true;
        std::u16string word = nextWord(ctx);
        // Anything that is not a word, including the end of the text, stops the loop here; an
        // unclosed block therefore fails instead of looping forever.
        if (word.empty() || !tfParseEquals(ctx)) return false;
        if (_wcsicmp(word.c_str(), u"RESULTSETPARM") == 0) {
            // Zero means success for this reader, the reverse of the comma and equals readers.
            if (tfParseLong(ctx, &source.resultSetParm) != 0) return false;
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : fields)
            if (_wcsicmp(word.c_str(), f.word) == 0) field = &f;
        // The string goes straight into the chosen member; a missing string stores null there and
        // fails the block.
        if (!field || !(source.*(field->slot) = tfParseString(ctx))) return false;
    }
}

// Columns are numbered from 1, which leaves 0 free to mean "not found". With a descriptorCount of
// 4, columns 1 to 3 are tried; if 1 and 3 both match, 3 stays because the search does not stop
// early. Every column argument must have a non-null columnName, which readColumnArg ensures.
void tfResolveMethodArgs(const TFTableBlock* table, TFMethodArg* args, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        TFMethodArg& arg = args[i];
        if (arg.kind != TF_MARG_COLUMN) continue;
        arg.column = 0;
        for (uint16_t c = 1; c < table->descriptorCount; ++c) {
            const TFTableColumn& column = table->columns[c];
            bool byDbName = column.dbName && wcscmp(column.dbName, arg.columnName) == 0;
            bool byName = column.name && wcscmp(column.name, arg.columnName) == 0;
            if (byDbName || byName) arg.column = c;
        }
    }
}

void tfDescribeUpdateArgs(TFTextBuffer* out, const TFMethodArg* args, uint16_t count) {
    tfTextAppend(out, u"( ");
    for (uint16_t i = 0; i < count; ++i) {
        const TFMethodArg& arg = args[i];
        if (i) tfTextAppend(out, u", ");
        tfTextAppend(out, u"( ");
        tfTextAppendQuoted(out, arg.name);
        tfTextAppend(out, u", ");
        switch (arg.kind) {
        case TF_MARG_COLUMN:
            tfTextAppend(out, u"COLUMN=(");
            tfTextAppendQuoted(out, arg.columnName);
            tfTextAppend(out, u", ");
            // Any other version is written as nothing between the two commas, a form readColumnArg
            // accepts.
            tfTextAppend(out, arg.version == TF_MARG_ORIGINAL ? u"ORIG" : arg.version == TF_MARG_NEW ? u"NEW" : u"");
            tfTextAppend(out, u", ");
            // The reader insists on a mode word, so any value other than OUT and INOUT is written
            // as IN.
            tfTextAppend(out, arg.mode == TF_MARG_OUT ? u"OUT" : arg.mode == TF_MARG_INOUT ? u"INOUT" : u"IN");
            // The first parenthesis closes the kind and the second the entry; UNUSED below opens
            // none of its own and needs just one.
            tfTextAppend(out, u"))");
            break;
        case TF_MARG_COMPUTE:
            tfTextAppend(out, u"COMPUTE=(");
            tfTextAppendQuoted(out, arg.columnName);
            tfTextAppend(out, u"))");
            break;
        case TF_MARG_EXPRESSION:
            tfTextAppend(out, u"EXPRESSION=(");
            tfTextAppendQuoted(out, arg.expr ? tfAttrText(arg.expr) : u"");
            tfTextAppend(out, u"))");
            break;
        default:
            tfTextAppend(out, u"UNUSED)");
        }
    }
    tfTextAppend(out, u" )");
}

// The order of the settings is free and their case does not matter, as tfParseWebServiceBlock
// matches each word by itself, ignoring case. The names carry a leading space that separates them
// from the setting before.
void tfWriteWebServiceBlock(TFTextBuffer* out, const TFWebServiceSource& s) {
    tfTextAppend(out, u"(");
    tfWriteNamedText(out, u" WSDL", s.wsdl);
    struct Field { const char16_t* name; const char16_t* text; };
    const Field fields[] = {
        {u" assembly", s.assembly},     {u" namespace", s.nameSpace},        {u" classname", s.className},
        {u" method", s.method},         {u" methoddefinition", s.methodDefinition},
        {u" structurename", s.structureName}, {u" inputparms", s.inputParms},
    };
    for (const Field& f : fields) tfWriteNamedText(out, f.name, f.text);
    tfTextAppend(out, u" resultsetparm=");
    // Written even when it is -1, unlike the texts, which can be left out.
    tfTextAppendNumber(out, s.resultSetParm);
    tfTextAppend(out, u")");
}
