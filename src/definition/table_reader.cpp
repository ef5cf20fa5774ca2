/*
 * Reading the table( block. Columns, arguments and settings are gathered in a draft
 * first; the table record is allocated on the report heap only once the whole block
 * has read, so a failure leaves no half-built record in the report (the heap itself
 * goes with a failed compile).
 */
#include "definition/table_reader.h"

#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/keyword_table.h"
#include "model/method_args.h"
#include "model/parse_context.h"
#include "model/parse_error.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/table_keywords.h"
#include "tf_syntax.h"

namespace {

// Turns the text between the parentheses of a table block into a TFTableBlock hung on the report
// record. tfParseTableBlock looks up each keyword and passes its id to readSetting, which reads
// the value into the matching TableDraft field, columns going through readColumn and arguments
// through readArguments. At the closing parenthesis buildTable copies the draft to pool memory,
// storeSource ties the references in the source text to declared arguments, and bindExpressions
// compiles the validation texts last. The readers share the lexer of the parse context, so they
// must run in text order, and a false from readSetting ends the block.
constexpr int16_t kMsgTooManyColumns = 3296;
constexpr uint8_t kMaxPlaces = 30;

// Settings may come in any order. A text setting given twice keeps the last text, while columns
// and arguments add up over the block. The text pointers go into the table record as they are,
// except retrieve and procedure, for which storeSource stores a copy of the scanned text.
struct TableDraft {
    std::vector<TFTableColumn> columns;
    std::vector<TFRetrieveArg> arguments;
    std::vector<char16_t*> crosstabData;
    char16_t* retrieve = nullptr;
    char16_t* procedure = nullptr;
    bool unbound = false;
    char16_t* sort = nullptr;
    char16_t* sortSequence = nullptr;
    char16_t* filter = nullptr;
    char16_t* language = nullptr;
    char16_t* updateTable = nullptr;
    // As wide as tfParseLong writes it; readSetting limits it to 0 to 2, so the later cast to 16
    // bits loses nothing.
    int32_t updateWhere = 0;
    uint32_t flags = 0;
    uint16_t dataStorage = 0;
    bool methodGiven[3] = {false, false, false};   // delete, insert, update
    uint16_t methodType[3] = {0, 0, 0};
    char16_t* methodText[3] = {nullptr, nullptr, nullptr};
    std::vector<TFMethodArg> methodArgs[3];
    // Kept beside the structs so that buildTable copies a web service source only for a slot whose
    // block was given.
    bool methodWebServiceGiven[3] = {false, false, false};
    TFWebServiceSource methodWebService[3] = {};
    bool webServiceGiven = false;
    TFWebServiceSource webService{};
};

// A word token's text, lower-cased; empty when no word is next (nothing consumed).
std::u16string nextWordLower(TFParseContext* ctx) {
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!token) return {};
    // Copied before the release below, after which the token's text must not be read.
    std::u16string word(token->text);
    zvshrRefStringRelease(ctx->heap, token);
    for (char16_t& c : word) c = zvshrCharToLower(c);
    return word;
}

// "(" N ")" after a type word; false when any part is missing.
bool readParenthesizedCount(TFParseContext* ctx, int32_t& value) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
    // The sign is not checked here; both callers refuse a negative count themselves.
    if (tfParseNumberToken(ctx, &value) != 0) return false;
    return zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE) != 0;
}

// TYPE=word: code, width and places; false for an unknown word or a missing length.
bool readColumnType(TFParseContext* ctx, TFTableColumn& column) {
    std::u16string word = nextWordLower(ctx);
    struct Fixed { const char16_t* word; uint8_t type; uint32_t width; };
    static const Fixed fixed[] = {
        {u"blob", TF_COL_BLOB, 0},       {u"date", TF_COL_DATE, 12},     {u"datetime", TF_COL_DATETIME, 12},
        {u"long", TF_COL_LONG, 4},       {u"number", TF_COL_NUMBER, 8},  {u"real", TF_COL_REAL, 4},
        {u"time", TF_COL_TIME, 12},      {u"timestamp", TF_COL_TIMESTAMP, 0},
        {u"ulong", TF_COL_ULONG, 4},     {u"unsignedlong", TF_COL_ULONG, 4},
    };
    // The fixed types read no parentheses, so date(5) stops in readColumn, which finds "(" where
    // it wants a keyword or ")".
    for (const Fixed& f : fixed) {
        if (word != f.word) continue;
        column.type = f.type;
        column.width = f.width;
        return true;
    }
    int32_t n = 0;
    if (word == u"char") {
        if (!readParenthesizedCount(ctx, n) || n < 0) return false;
        column.type = TF_COL_CHAR;
        // One more than the declared length, so char(10) gets width 11. The sum is unsigned, which
        // keeps the largest length from overflowing.
        column.width = uint32_t(n) + 1;
        return true;
    }
    if (word == u"decimal") {
        if (!readParenthesizedCount(ctx, n) || n < 0) return false;
        column.type = TF_COL_DECIMAL;
        column.width = 16;
        // Clamped before the narrowing cast, so decimal(40) is taken as 30 places instead of being
        // refused, and decimal(2) keeps 2.
        column.places = uint8_t(n > kMaxPlaces ? kMaxPlaces : n);
        return true;
    }
    return false;
}

// A yes/no value setting or clearing a column flag.
bool readFlag(TFParseContext* ctx, TFTableColumn& column, uint16_t flag, bool setWhenYes = true) {
    int err = 0;
    int yes = tfParseBoolean(ctx, &err);
    if (err) return false;
    // The flag is set when the answer equals setWhenYes and cleared otherwise. UPDATEWHERECLAUSE
    // passes false because its flag is a negative one: yes clears TF_COLF_NO_UPDATEWHERE and no
    // sets it.
    if (bool(yes) == setWhenYes)
        column.flags |= flag;
    else
        column.flags &= uint16_t(~flag);
    return true;
}

// A string value into a slot; false without one.
bool readString(TFParseContext* ctx, char16_t*& slot) {
    // The slot is written only after a successful read, so a failure leaves the earlier pointer in
    // it.
    char16_t* text = tfParseString(ctx);
    if (!text) return false;
    slot = text;
    return true;
}

// One column's attributes after "(" up to and including ")".
bool readColumn(TFParseContext* ctx, TFTableColumn& column) {
    bool typed = false;
    // Only the flags are reset here; the other fields keep what the caller passed, so a fresh read
    // needs an empty column.
    column.flags = 0;
    for (;;) {
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) break;
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) return false;
        uint16_t id = tfLookupKeyword(word->text, tfColumnKeywords, tfColumnKeywordCount);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
            return false;
        }
        zvshrRefStringRelease(ctx->heap, word);
        if (!tfParseEquals(ctx)) return false;
        int32_t ignored = 0;
        int err = 0;
        bool ok = true;
        switch (id) {
        case TF_CK_BINARYHEX: ok = readFlag(ctx, column, TF_COLF_BINARYHEX); break;
        case TF_CK_COMPUTE: ok = readString(ctx, column.computeText); break;
        case TF_CK_DBALIAS: ok = readString(ctx, column.dbAlias); break;
        case TF_CK_DBNAME: ok = readString(ctx, column.dbName); break;
        // The number must be readable but is dropped, since buildTable numbers the columns by
        // their position.
        case TF_CK_ID: ok = tfParseLong(ctx, &ignored) == 0; break;
        case TF_CK_IDENTITY: ok = readFlag(ctx, column, TF_COLF_IDENTITY); break;
        case TF_CK_INITIAL: ok = readString(ctx, column.initial); break;
        case TF_CK_KEY: ok = readFlag(ctx, column, TF_COLF_KEY); break;
        case TF_CK_NAME:
            // A plain word is tried first; if that reader reports an error, a string is tried and
            // its text overwrites column.name.
            column.name = tfParseLowerWord(ctx, &err);
            if (err) ok = readString(ctx, column.name);
            break;
        case TF_CK_CRITERIA_DIALOG: ok = readFlag(ctx, column, TF_COLF_CRITERIA_DIALOG); break;
        // typed remembers the type for the check after the loop; a type that cannot be read ends
        // the column at once.
        case TF_CK_TYPE: ok = typed = readColumnType(ctx, column); break;
        case TF_CK_UPDATE: ok = readFlag(ctx, column, TF_COLF_UPDATE); break;
        case TF_CK_UPDATEWHERECLAUSE: ok = readFlag(ctx, column, TF_COLF_NO_UPDATEWHERE, false); break;
        case TF_CK_VALIDATION: ok = readString(ctx, column.validationText); break;
        case TF_CK_VALIDATIONMSG: ok = readString(ctx, column.validationMsgText); break;
        case TF_CK_VALUES: ok = readString(ctx, column.values); break;
        default: ok = false;
        }
        if (!ok) return false;
    }
    // A computed column may leave out its type, and column.type then stays as the caller passed
    // it. A column without compute text needs both a type and a DBNAME.
    if (!typed && !column.computeText) return false;
    return column.dbName || column.computeText;
}

// The argument type word: code and list flag; false for another word.
bool readArgumentType(TFParseContext* ctx, TFRetrieveArg& arg) {
    std::u16string word = nextWordLower(ctx);
    arg.isList = 0;
    // The suffix is cut off before the lookup: numberlist becomes number with isList 1. The size
    // test keeps a bare list from shrinking to an empty word; it stays whole and matches no type.
    if (word.size() > 4 && word.compare(word.size() - 4, 4, u"list") == 0) {
        arg.isList = 1;
        word.resize(word.size() - 4);
    }
    struct Type { const char16_t* word; uint16_t type; };
    static const Type types[] = {
        {u"string", TF_ARG_STRING}, {u"number", TF_ARG_NUMBER}, {u"datetime", TF_ARG_DATETIME},
        {u"date", TF_ARG_DATE},     {u"time", TF_ARG_TIME},     {u"decimal", TF_ARG_DECIMAL},
    };
    for (const Type& t : types) {
        if (word != t.word) continue;
        arg.type = t.type;
        return true;
    }
    return false;
}

// ARGUMENTS=( (name, type [, text]) ... ), commas between entries optional.
bool readArguments(TFParseContext* ctx, TableDraft& draft) {
    if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
    for (;;) {
        // Tested at the head of each round, so an empty list is accepted and so is a comma after
        // the last entry.
        if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return true;
        if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
        TFRetrieveArg arg{};
        arg.name = tfParseString(ctx);
        if (!arg.name || !tfParseComma(ctx) || !readArgumentType(ctx, arg)) return false;
        // The comma decides: without one the entry has no text, with one a string must follow.
        if (tfParseComma(ctx) && !(arg.text = tfParseString(ctx))) return false;
        if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return false;
        draft.arguments.push_back(arg);
        tfParseComma(ctx);
    }
}

// A method type word: SQL and SP in any case, WS in upper case only.
bool readMethodType(TFParseContext* ctx, uint16_t& type) {
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!token) return false;
    std::u16string word(token->text);
    zvshrRefStringRelease(ctx->heap, token);
    if (_wcsicmp(word.c_str(), u"SQL") == 0) { type = TF_METHOD_SQL; return true; }
    if (_wcsicmp(word.c_str(), u"SP") == 0) { type = TF_METHOD_SP; return true; }
    if (word == u"WS") { type = TF_METHOD_WS; return true; }
    return false;
}

// CROSSTABDATA[(i)]=text: entry i set, the list growing with empty entries.
bool readCrosstabData(TFParseContext* ctx, TableDraft& draft) {
    int32_t index = 0;
    if (zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) {
        // The highest index allowed is 65534, so the list never exceeds 65535 entries and its size
        // still fits the 16-bit crosstabDataCount.
        if (tfParseNumberToken(ctx, &index) != 0 || index < 0 || index >= 0xFFFF) return false;
        if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return false;
    }
    if (!tfParseEquals(ctx)) return false;
    char16_t* text = tfParseString(ctx);
    if (!text) return false;
    // Indexes may come in any order. On an empty list, index 2 makes three entries with 0 and 1
    // null, and a later index 0 fills the first without changing the size. A keyword without an
    // index sets entry 0.
    if (draft.crosstabData.size() <= size_t(index)) draft.crosstabData.resize(size_t(index) + 1, nullptr);
    draft.crosstabData[size_t(index)] = text;
    return true;
}

// The method slot (0 delete, 1 insert, 2 update) and its part of a method keyword.
struct MethodKeyword { int slot; enum { Text, Type, Arguments, WebService } part; };

// Splits a method keyword into slot and part, so that readSetting needs one branch per part and
// not one per keyword. The slot indexes the draft's method arrays and table->methods alike, so the
// numbering must stay the same in all of them. m is left alone when the answer is false.
bool methodKeyword(uint16_t id, MethodKeyword& m) {
    switch (id) {
    case TF_TK_DELETE_METHOD: m = {0, MethodKeyword::Text}; return true;
    case TF_TK_DELETE_TYPE: m = {0, MethodKeyword::Type}; return true;
    case TF_TK_DELETE_ARGUMENTS: m = {0, MethodKeyword::Arguments}; return true;
    case TF_TK_DELETE_WEBSERVICE: m = {0, MethodKeyword::WebService}; return true;
    case TF_TK_INSERT_METHOD: m = {1, MethodKeyword::Text}; return true;
    case TF_TK_INSERT_TYPE: m = {1, MethodKeyword::Type}; return true;
    case TF_TK_INSERT_ARGUMENTS: m = {1, MethodKeyword::Arguments}; return true;
    case TF_TK_INSERT_WEBSERVICE: m = {1, MethodKeyword::WebService}; return true;
    case TF_TK_UPDATE_METHOD: m = {2, MethodKeyword::Text}; return true;
    case TF_TK_UPDATE_TYPE: m = {2, MethodKeyword::Type}; return true;
    case TF_TK_UPDATE_ARGUMENTS: m = {2, MethodKeyword::Arguments}; return true;
    case TF_TK_UPDATE_WEBSERVICE: m = {2, MethodKeyword::WebService}; return true;
    default: return false;
    }
}

// One "keyword = value" of the block (the keyword already read).
bool readSetting(TFParseContext* ctx, uint16_t id, TableDraft& draft) {
    // Handled before the equals sign is read, because the optional index stands between this
    // keyword and its "=".
    if (id == TF_TK_CROSSTABDATA) return readCrosstabData(ctx, draft);
    if (!tfParseEquals(ctx)) return false;
    int err = 0;
    char16_t* ignored = nullptr;
    MethodKeyword method{};
    if (methodKeyword(id, method)) {
        // Set for each of the four parts, so a method given by its type alone still gets a record
        // in buildTable.
        draft.methodGiven[method.slot] = true;
        switch (method.part) {
        case MethodKeyword::Text: return readString(ctx, draft.methodText[method.slot]);
        case MethodKeyword::Type: return readMethodType(ctx, draft.methodType[method.slot]);
        case MethodKeyword::Arguments: return tfParseMethodArgs(ctx, draft.methodArgs[method.slot]);
        case MethodKeyword::WebService:
            draft.methodWebServiceGiven[method.slot] = true;
            return tfParseWebServiceBlock(ctx, draft.methodWebService[method.slot]);
        }
    }
    switch (id) {
    case TF_TK_ARGUMENTS: return readArguments(ctx, draft);
    case TF_TK_COLUMN:
    case TF_TK_WORKCOLUMN: {
        // Checked before the column is read, so the reported position lies at the surplus column.
        // A block with exactly TF_SYNTAX_MAX_COLUMNS columns passes.
        if (draft.columns.size() == size_t(TF_SYNTAX_MAX_COLUMNS)) {
            tfSetParseError(ctx, kMsgTooManyColumns,
                            {zvshrLexLine(ctx->lexer), zvshrLexColumn(ctx->lexer), TF_SYNTAX_MAX_COLUMNS});
            return false;
        }
        if (!zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN)) return false;
        // Starts empty, as readColumn needs, and joins the draft only when it has read to its end.
        TFTableColumn column{};
        if (!readColumn(ctx, column)) return false;
        draft.columns.push_back(column);
        return true;
    }
    // The text must be there and readable, but it is not kept.
    case TF_TK_DATA: return readString(ctx, ignored);
    case TF_TK_DATA_STORAGE: {
        std::u16string word = nextWordLower(ctx);
        if (word == u"memory") { draft.dataStorage = 0; return true; }
        if (word == u"disk") { draft.dataStorage = 1; return true; }
        return false;
    }
    case TF_TK_FILTER: return readString(ctx, draft.filter);
    case TF_TK_PROCEDURE: return readString(ctx, draft.procedure);
    case TF_TK_RETRIEVE: return readString(ctx, draft.retrieve);
    case TF_TK_LANGUAGE: return readString(ctx, draft.language);
    // The keyword itself is what counts; its text is read only to move past it.
    case TF_TK_UNBOUND: draft.unbound = true; return readString(ctx, ignored);
    case TF_TK_RETRIEVE_ASNEEDED: {
        int yes = tfParseBoolean(ctx, &err);
        if (err) return false;
        // Both answers write the bit, so a later no takes back an earlier yes.
        draft.flags = yes ? draft.flags | TF_TABLE_RETRIEVE_AS_NEEDED : draft.flags & ~TF_TABLE_RETRIEVE_AS_NEEDED;
        return true;
    }
    case TF_TK_SORT: return readString(ctx, draft.sort);
    case TF_TK_SORT_SEQUENCE: return readString(ctx, draft.sortSequence);
    case TF_TK_UPDATETABLE: return readString(ctx, draft.updateTable);
    case TF_TK_UPDATEWHERE:
        return tfParseLong(ctx, &draft.updateWhere) == 0 && draft.updateWhere >= 0 && draft.updateWhere <= 2;
    case TF_TK_WEBSERVICE:
        draft.webServiceGiven = true;
        return tfParseWebServiceBlock(ctx, draft.webService);
    case TF_TK_UPDATEKEYINPLACE: {
        int yes = tfParseBoolean(ctx, &err);
        if (err) return false;
        draft.flags = yes ? draft.flags | TF_TABLE_UPDATE_KEY_IN_PLACE : draft.flags & ~TF_TABLE_UPDATE_KEY_IN_PLACE;
        return true;
    }
    default: return false;   // COLUMNS, GRIDCOLUMNS, SELECT ... are not written in text
    }
}

// A prefix test on the first eight characters in any case; a leading blank makes it false.
bool isStructuredSelect(const char16_t* text) { return _wcsnicmp(text, u"ZVSELECT", 8) == 0; }

// Scans the source text for argument references; false when one names no argument.
bool storeSource(TFParseContext* ctx, TFTableBlock* table, const char16_t* source) {
    // The scan yields the references and the text that is stored in place of the source.
    // sourceKind must be set before this point, because only a select source that starts with
    // ZVSELECT is scanned as structured.
    TFArgumentScan scan = tfScanArgumentRefs(source, table->sourceKind == TF_SOURCE_SELECT && isStructuredSelect(source));
    ZVHeap* heap = ctx->heap;
    table->argumentRefCount = uint16_t(scan.names.size());
    if (!scan.names.empty())
        table->argumentRefs = static_cast<TFArgumentRef*>(zvshrPoolAlloc(heap, scan.names.size() * sizeof(TFArgumentRef), ctx->recordGroup));
    for (size_t i = 0; i < scan.names.size(); ++i) {
        const std::u16string& name = scan.names[i];
        uint16_t found = 0xFFFF;
        // 0xFFFF stands for not found and keeps the loop running, so the first matching argument
        // wins. A scanned name carries one leading character that declared names lack, hence the +
        // 1; the stored reference keeps that character.
        for (uint16_t a = 0; a < table->argumentCount && found == 0xFFFF; ++a)
            if (_wcsicmp(table->arguments[a].name, name.c_str() + 1) == 0) found = a;
        if (found == 0xFFFF) return false;
        table->argumentRefs[i].name = zvshrPoolStrDup(heap, name.c_str(), 0);
        table->argumentRefs[i].argument = found;
    }
    table->sourceText = zvshrPoolStrDup(heap, scan.text.c_str(), 0);
    return true;
}

// Gives the report's expression context the table's columns (computed columns
// without a name: they are reached through their computed fields) and arguments,
// then compiles the validation rules and messages, which may name any column.
void bindExpressions(TFParseContext* ctx, TFTableBlock* table) {
    tfExprContextAddTable(ctx->exprContext, table);
    // Starts at 1, because entry 0 is the reserved descriptor and not a column of the block.
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        if (column.validationText) column.validation = tfCompileAttrText(ctx, column.validationText, TF_ATTR_ANY);
        if (column.validationMsgText) column.validationMsg = tfCompileAttrText(ctx, column.validationMsgText, TF_ATTR_ANY);
    }
}

// Takes a source out of the draft, which ends with tfParseTableBlock, into pool memory of the
// record group.
TFWebServiceSource* copyWebService(TFParseContext* ctx, const TFWebServiceSource& source) {
    auto* copy = static_cast<TFWebServiceSource*>(zvshrPoolAlloc(ctx->heap, sizeof(TFWebServiceSource), ctx->recordGroup));
    *copy = source;
    return copy;
}

// Builds the table record from a complete draft; false when the source names an
// argument that is not declared.
bool buildTable(TFParseContext* ctx, TableDraft& draft) {
    ZVHeap* heap = ctx->heap;
    // The counters, and the flags of entry 0, are added to below without being set first, so this
    // code counts on pool memory that starts zeroed.
    auto* table = static_cast<TFTableBlock*>(zvshrPoolAlloc(heap, sizeof(TFTableBlock), ctx->recordGroup));
    uint16_t n = uint16_t(draft.columns.size());
    // One more than the columns read, for the reserved entry 0: three columns give four
    // descriptors, and a column's number is also its index in the array.
    table->descriptorCount = table->descriptorCountCopy = uint16_t(n + 1);
    table->columns = static_cast<TFTableColumn*>(zvshrPoolAlloc(heap, sizeof(TFTableColumn) * (n + 1u), ctx->recordGroup));
    table->columns[0].type = TF_COL_RESERVED;
    table->columns[0].width = 26;
    table->record = ctx->record;
    table->currentRow = -1;
    for (uint16_t i = 0; i < n; ++i) {
        TFTableColumn& column = table->columns[i + 1];
        column = draft.columns[i];
        // Set after the copy from the draft, which would otherwise overwrite it.
        column.number = uint32_t(i) + 1;
        // One column with this flag marks the reserved entry too, so entry 0 alone tells whether
        // the table has such a column.
        if (column.flags & TF_COLF_CRITERIA_DIALOG) table->columns[0].flags |= TF_COLF_CRITERIA_DIALOG;
        if (column.flags & TF_COLF_KEY) ++table->keyCount;
        if (column.computeText) ++table->computedCount;
        if (column.type == TF_COL_BLOB || column.type == TF_COL_BLOB2) ++table->blobCount;
        // An empty message counts as none: with a null text bindExpressions skips the compile.
        if (column.validationMsgText && !column.validationMsgText[0]) column.validationMsgText = nullptr;
    }
    if (table->keyCount) {
        // Sized by the count from the loop above, so both loops must test the same flag. Keys on
        // columns 1 and 3 give the list 1, 3, in column order.
        table->keyColumns = static_cast<uint16_t*>(zvshrPoolAlloc(heap, sizeof(uint16_t) * table->keyCount, ctx->recordGroup));
        uint16_t k = 0;
        for (uint16_t c = 1; c <= n; ++c)
            if (table->columns[c].flags & TF_COLF_KEY) table->keyColumns[k++] = c;
    }
    table->argumentCount = uint16_t(draft.arguments.size());
    if (!draft.arguments.empty()) {
        table->arguments = static_cast<TFRetrieveArg*>(zvshrPoolAlloc(heap, sizeof(TFRetrieveArg) * draft.arguments.size(), ctx->recordGroup));
        for (size_t i = 0; i < draft.arguments.size(); ++i) table->arguments[i] = draft.arguments[i];
    }
    table->crosstabDataCount = uint16_t(draft.crosstabData.size());
    if (!draft.crosstabData.empty()) {
        table->crosstabData = static_cast<char16_t**>(zvshrPoolAlloc(heap, sizeof(char16_t*) * draft.crosstabData.size(), ctx->recordGroup));
        for (size_t i = 0; i < draft.crosstabData.size(); ++i) table->crosstabData[i] = draft.crosstabData[i];
    }
    for (int slot = 0; slot < 3; ++slot) {
        // A slot for which no method keyword came gets no record.
        if (!draft.methodGiven[slot]) continue;
        auto* method = static_cast<TFUpdateMethod*>(zvshrPoolAlloc(heap, sizeof(TFUpdateMethod), ctx->recordGroup));
        method->type = draft.methodType[slot];
        method->text = draft.methodText[slot];
        if (draft.methodWebServiceGiven[slot])
            method->webService = copyWebService(ctx, draft.methodWebService[slot]);
        const std::vector<TFMethodArg>& args = draft.methodArgs[slot];
        method->argCount = uint16_t(args.size());
        if (!args.empty()) {
            method->args = static_cast<TFMethodArg*>(zvshrPoolAlloc(heap, sizeof(TFMethodArg) * args.size(), ctx->recordGroup));
            for (size_t i = 0; i < args.size(); ++i) method->args[i] = args[i];
            // The resolver is given the table, so the columns and retrieve arguments have to be in
            // place by now.
            tfResolveMethodArgs(table, method->args, method->argCount);
        }
        table->methods[slot] = method;
    }
    table->updateTable = draft.updateTable;
    table->tableFlags = draft.flags;
    table->dataStorage = draft.dataStorage;
    table->updateWhere = uint16_t(draft.updateWhere);
    table->language = draft.language;
    table->sortText = draft.sort;
    table->sortSequence = draft.sortSequence;
    table->filterText = draft.filter;

    const char16_t* source = nullptr;
    // The first source present wins, in the order RETRIEVE, PROCEDURE, UNBOUND, WEBSERVICE. A
    // block with both RETRIEVE and PROCEDURE becomes a select, and the procedure text does not
    // reach the table.
    if (draft.retrieve) {
        table->sourceKind = TF_SOURCE_SELECT;
        source = draft.retrieve;
    } else if (draft.procedure) {
        table->sourceKind = TF_SOURCE_PROCEDURE;
        source = draft.procedure;
    } else if (draft.unbound) {
        table->sourceKind = TF_SOURCE_UNBOUND;
    } else if (draft.webServiceGiven) {
        table->sourceKind = TF_SOURCE_WEBSERVICE;
        table->webService = copyWebService(ctx, draft.webService);
    } else {
        table->sourceKind = TF_SOURCE_NONE;
    }
    // Relies on sourceKind and the arguments set above. A failure returns before the table is hung
    // on the report, so record->table stays null.
    if (source && !storeSource(ctx, table, source)) return false;
    ctx->record->table = table;
    bindExpressions(ctx, table);
    return true;
}

} // namespace

// Answers 0 with the table on the report record, or 1. The closing parenthesis is only peeked at,
// so the caller has to consume it. An empty block is accepted and gives a table without a source
// and with just the reserved descriptor.
int tfParseTableBlock(TFParseContext* ctx) {
    if (ctx->record->table) return 1;   // one table block per definition
    TableDraft draft;
    for (;;) {
        if (zvshrLexPeekClass(ctx->lexer) == ZV_TOKEN_CLOSE) break;
        ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
        if (!word) return 1;
        uint16_t id = tfLookupKeyword(word->text, tfTableKeywords, tfTableKeywordCount);
        if (id == TF_KEYWORD_UNKNOWN) {
            zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
            return 1;
        }
        // Released once its id is known; an unknown word went back to the lexer instead.
        zvshrRefStringRelease(ctx->heap, word);
        if (!readSetting(ctx, id, draft)) return 1;
    }
    return buildTable(ctx, draft) ? 0 : 1;
}

// Reads one column on its own, outside a table block. The caller must have consumed the "(" and
// should pass an empty column; on failure the texts read so far stay in it, where
// tfFreeTableColumnTexts can release them.
bool tfParseTableColumn(TFParseContext* ctx, TFTableColumn& column) { return readColumn(ctx, column); }

// Frees the eight text slots and nulls each one, so a repeated call finds only nulls; slots that
// were not set are passed to zvshrPoolFree as null. The column must be the sole holder of its
// texts, because a column copied by assignment shares the same pointers. The compiled validation
// and validationMsg are left alone.
void tfFreeTableColumnTexts(ZVHeap* heap, TFTableColumn& column) {
    for (char16_t** text : {&column.name, &column.dbName, &column.dbAlias, &column.computeText, &column.initial,
                            &column.values, &column.validationText, &column.validationMsgText}) {
        zvshrPoolFree(heap, *text);
        *text = nullptr;
    }
}
