/*
 * Describe and Modify of the table block's attributes. Texts with argument references
 * are answered with the colon names back in place; a new select or procedure text is
 * taken only when every reference names a declared argument.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/method_args.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object.h"
#include "model/sheet_column_numbers.h"
#include "model/table.h"
#include "model/table_block.h"
#include "model/table_keywords.h"
#include "rows/data_buffer.h"
#include "rows/row_filter.h"
#include "rows/sort_spec.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"

namespace {

// The attribute word and its optional "(index)" suffix.
struct Path {
    // What stands before the first bracket, or the entire attribute when it has none; this is the
    // part looked up in the keyword table.
    std::u16string word;
    // Stays 0 without a suffix, so 0 also stands for "no index given".
    int32_t index = 0;
    // False for a malformed suffix. The word is filled in even then, so an unknown word can be
    // told apart from a known word with a bad index.
    bool ok = true;
};

// Cuts at the first opening bracket: "crosstabdata(3)" gives the word "crosstabdata" and index 3.
// A null attribute is read as empty text.
Path splitPath(const char16_t* attribute) {
    Path path;
    std::u16string text(attribute ? attribute : u"");
    size_t open = text.find(u'(');
    path.word = text.substr(0, open);
    if (open == std::u16string::npos) return path;
    size_t close = text.find(u')', open);
    std::u16string digits = text.substr(open + 1, close == std::u16string::npos ? close : close - open - 1);
    // The closing bracket must be the last character and one to five decimal digits must stand
    // before it, so "word()", "word(2)x", "word(-1)" and "word(2" all fail. The digit limit keeps
    // the number well inside int32_t for the conversion below.
    path.ok = close == text.size() - 1 && !digits.empty() && digits.size() <= 5 &&
              digits.find_first_not_of(u"0123456789") == std::u16string::npos;
    if (path.ok) path.index = _wtoi(digits.c_str());
    return path;
}

// Maps the delete, insert and update attributes to their place in the table's methods array: 0, 1
// and 2. Describe and Modify share this order, and UPDATETABLE reads methods[2] directly. Other
// keywords give -1, which must not be used as an array index.
int methodSlot(uint16_t id) {
    switch (id) {
    case TF_TK_DELETE_METHOD: case TF_TK_DELETE_ARGUMENTS: case TF_TK_DELETE_TYPE: return 0;
    case TF_TK_INSERT_METHOD: case TF_TK_INSERT_ARGUMENTS: case TF_TK_INSERT_TYPE: return 1;
    case TF_TK_UPDATE_METHOD: case TF_TK_UPDATE_ARGUMENTS: case TF_TK_UPDATE_TYPE: return 2;
    default: return -1;
    }
}

void appendText(TFTextBuffer* answer, const std::u16string& text) { tfDescribeAppendText(answer, text.c_str()); }

} // namespace

// Answers one attribute into ctx.answer. A case that returns has written its own answer; a case
// that breaks has no value to show and ends at the "?" below the switch. Several cases write "!"
// instead, for a source, method or web service the table does not have.
int TFTable::Describe(TFDescribeContext& ctx, const char16_t* attribute) const {
    const TFTableBlock& t = *table_;
    TFTextBuffer* answer = &ctx.answer;
    Path path = splitPath(attribute);
    uint16_t id = tfLookupKeyword(path.word.c_str(), tfTableKeywords, tfTableKeywordCount);
    // An unknown word is reported as such, while a known word with a wrong suffix or no answer
    // here counts as failed. The lookup therefore has to come before the suffix check.
    if (id == TF_KEYWORD_UNKNOWN) return TF_ROUTE_UNKNOWN;
    if (!path.ok || (path.index && id != TF_TK_CROSSTABDATA)) return TF_ROUTE_FAILED;
    int slot = methodSlot(id);
    // Null both for attributes outside the method group and for a method the table lacks; the
    // method cases below test for it.
    const TFUpdateMethod* method = slot >= 0 ? t.methods[slot] : nullptr;
    std::u16string text;
    switch (id) {
    case TF_TK_ARGUMENTS:
        // A table without arguments answers "?", not an empty text.
        if (!t.argumentCount) break;
        // One line per argument: name, tab, type word, with "list" joined directly to the type
        // word for list arguments. The line break goes before every argument but the first, so the
        // answer has no trailing one.
        for (uint16_t a = 0; a < t.argumentCount; ++a) {
            if (a) text += u"\n";
            text += t.arguments[a].name;
            text += u"\t";
            text += tfArgumentTypeWord(t.arguments[a].type);
            if (t.arguments[a].isList) text += u"list";
        }
        appendText(answer, text);
        return TF_ROUTE_DONE;
    case TF_TK_COLUMNS:
        // Descriptor 0 is skipped: column numbers start at 1, and descriptorCount includes that
        // unused place.
        for (uint16_t c = 1; c < t.descriptorCount; ++c) {
            if (c > 1) text += u"\t";
            if (t.columns[c].name) {
                text += t.columns[c].name;
                continue;
            }
            // A column without a name is answered by its number, padded to four digits: column 7
            // becomes "column_0007". Five digits, the most a uint16_t needs, give 12 characters
            // and the terminator, which fit in 16.
            char generated[16];
            std::snprintf(generated, sizeof generated, "column_%4.4d", c);
            text += std::u16string(generated, generated + std::char_traits<char>::length(generated));
        }
        appendText(answer, text);
        return TF_ROUTE_DONE;
    case TF_TK_CROSSTABDATA:
        // An index past the end and an empty slot both answer "?"; the count is tested first so
        // that the array is not read beyond its end.
        if (path.index < t.crosstabDataCount && t.crosstabData[path.index]) {
            appendText(answer, t.crosstabData[path.index]);
            return TF_ROUTE_DONE;
        }
        break;
    case TF_TK_DATA_STORAGE: appendText(answer, t.dataStorage ? u"disk" : u"memory"); return TF_ROUTE_DONE;
    case TF_TK_FILTER:
        if (!t.filterText) break;
        appendText(answer, t.filterText);
        return TF_ROUTE_DONE;
    case TF_TK_LANGUAGE:
        if (!t.language) break;
        appendText(answer, t.language);
        return TF_ROUTE_DONE;
    case TF_TK_PROCEDURE:
        // The stored text has its argument references taken out, so it is answered through
        // tfTableSourceWithNames, which puts the names back. A table with another kind of source
        // answers "!".
        appendText(answer, t.sourceKind == TF_SOURCE_PROCEDURE ? tfTableSourceWithNames(t) : u"!");
        return TF_ROUTE_DONE;
    case TF_TK_DELETE_METHOD:
    case TF_TK_INSERT_METHOD:
    case TF_TK_UPDATE_METHOD:
        // The method's text is answered between double quotes, the "!" for a missing one without
        // them.
        appendText(answer, method && method->text ? u"\"" + std::u16string(method->text) + u"\"" : u"!");
        return TF_ROUTE_DONE;
    case TF_TK_DELETE_ARGUMENTS:
    case TF_TK_INSERT_ARGUMENTS:
    case TF_TK_UPDATE_ARGUMENTS:
        if (!method || !method->argCount) {
            appendText(answer, u"!");
            return TF_ROUTE_DONE;
        }
        {
            // The arguments are written to a scratch buffer first, so that the list passes through
            // appendText like the other answers. The scratch text comes from the answer's heap and
            // is freed there once copied.
            TFTextBuffer list{};
            list.heap = answer->heap;
            list.group = answer->group;
            tfDescribeUpdateArgs(&list, method->args, method->argCount);
            appendText(answer, std::u16string(list.text, list.length));
            zvshrPoolFree(list.heap, list.text);
        }
        return TF_ROUTE_DONE;
    case TF_TK_DELETE_TYPE:
    case TF_TK_INSERT_TYPE:
    case TF_TK_UPDATE_TYPE:
        // A table without the method answers "SQL", the same as a method of that type; a type that
        // is neither SQL nor SP is answered as "WS".
        appendText(answer, !method || method->type == TF_METHOD_SQL ? u"SQL" : method->type == TF_METHOD_SP ? u"SP" : u"WS");
        return TF_ROUTE_DONE;
    case TF_TK_GRIDCOLUMNS: {
        std::vector<uint16_t> numbers;
        // Without sheet column numbers the answer is "?". Otherwise the numbers are joined by
        // tabs, so 2, 5 and 7 become "2", tab, "5", tab, "7".
        if (!tfSheetColumnNumbers(record_, numbers)) break;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i) text += u"\t";
            text += zvshrUtf8ToUtf16(std::to_string(numbers[i]));
        }
        appendText(answer, text);
        return TF_ROUTE_DONE;
    }
    case TF_TK_SELECT:
    case TF_TK_SQLSELECT:
        // Another kind of source and an empty select text both end as "!", also for an unbound
        // table.
        text = t.sourceKind == TF_SOURCE_SELECT ? tfTableSourceWithNames(t) : u"";
        appendText(answer, text.empty() ? u"!" : text);
        return TF_ROUTE_DONE;
    case TF_TK_SELECT_ATTRIBUTE:
        // Differs from the two keywords above for an unbound table, which answers "?" here, and
        // for an empty select text, which is passed on as it is.
        if (t.sourceKind == TF_SOURCE_UNBOUND) break;
        appendText(answer, t.sourceKind == TF_SOURCE_SELECT ? tfTableSourceWithNames(t) : u"!");
        return TF_ROUTE_DONE;
    case TF_TK_SORT:
        if (!t.sortText) break;
        appendText(answer, t.sortText);
        return TF_ROUTE_DONE;
    case TF_TK_UPDATETABLE:
        // An update table name wins. Without one, a web service update method answers "Method",
        // and a table with neither answers "?".
        if (t.updateTable) {
            appendText(answer, t.updateTable);
            return TF_ROUTE_DONE;
        }
        if (t.methods[2] && t.methods[2]->type == TF_METHOD_WS) {
            appendText(answer, u"Method");
            return TF_ROUTE_DONE;
        }
        break;
    case TF_TK_UPDATEWHERE: tfDescribeAppendLong(answer, t.updateWhere); return TF_ROUTE_DONE;
    case TF_TK_UPDATEKEYINPLACE:
        tfDescribeAppendYesNo(answer, (t.tableFlags & TF_TABLE_UPDATE_KEY_IN_PLACE) != 0);
        return TF_ROUTE_DONE;
    case TF_TK_WEBSERVICE:
        // The answer has the form namespace.class, tab, method. Parts that are null are left empty
        // but the dot and the tab stay, so the places of the parts can still be told.
        if (!t.webService) {
            appendText(answer, u"!");
            return TF_ROUTE_DONE;
        }
        text = std::u16string(t.webService->nameSpace ? t.webService->nameSpace : u"") + u"." +
               (t.webService->className ? t.webService->className : u"") + u"\t" +
               (t.webService->method ? t.webService->method : u"");
        appendText(answer, text);
        return TF_ROUTE_DONE;
    default: return TF_ROUTE_FAILED;
    }
    appendText(answer, u"?");
    return TF_ROUTE_DONE;
}

namespace {

// A word or a quoted string of the request; empty when neither is next.
std::u16string readWordOrString(TFModifyContext& ctx) {
    // The word is tried first and the string second. The token is released after its text is
    // copied, so the caller holds no lexer memory.
    ZVRefString* token = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    if (!token) token = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_STRING);
    if (!token) return {};
    std::u16string text(token->text);
    zvshrRefStringRelease(ctx.heap, token);
    return text;
}

// Replaces a text slot with a copy on the report heap, freeing the old text.
void replaceText(TFModifyContext& ctx, char16_t*& slot, char16_t* text) {
    // The slot owns the new text from here on, so it must come from ctx.heap and must not be the
    // text the slot already holds, which has just been freed.
    zvshrPoolFree(ctx.heap, slot);
    slot = text;
}

} // namespace

// Changes one attribute from the value that follows in the request. The string cases read and
// check the new value before they free the old one, so a refused value leaves the table's text in
// place. Texts from tfParseStringInModify belong to this method until they are put in a slot or
// freed.
int TFTable::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFTableBlock& t = *table_;
    Path path = splitPath(attribute);
    uint16_t id = tfLookupKeyword(path.word.c_str(), tfTableKeywords, tfTableKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return TF_ROUTE_UNKNOWN;
    if (!path.ok || (path.index && id != TF_TK_CROSSTABDATA)) return TF_ROUTE_FAILED;
    // Consumes the equals sign, so that the cases below find the value next in the request.
    if (!tfModifyParseEquals(&ctx)) return TF_ROUTE_FAILED;
    int slot = methodSlot(id);
    int err = 0;
    int32_t n = 0;
    switch (id) {
    case TF_TK_CROSSTABDATA: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        // The array grows to the index asked for: setting index 4 in an array of 2 makes 5 places.
        // This comes after the text is parsed, so a bad value does not enlarge the array.
        if (path.index >= t.crosstabDataCount) {
            size_t count = size_t(path.index) + 1;
            t.crosstabData = static_cast<char16_t**>(
                zvshrPoolRealloc(ctx.heap, t.crosstabData, count * sizeof(char16_t*), ctx.recordGroup));
            t.crosstabDataCount = uint16_t(count);
        }
        replaceText(ctx, t.crosstabData[path.index], text);
        ctx.relayout = ctx.repaint = 1;
        return TF_ROUTE_DONE;
    }
    case TF_TK_DATA_STORAGE: {
        // A missing value comes back as empty text, matches neither word and fails.
        std::u16string word = readWordOrString(ctx);
        uint16_t storage;
        if (_wcsicmp(word.c_str(), u"memory") == 0) storage = 0;
        else if (_wcsicmp(word.c_str(), u"disk") == 0) storage = 1;
        else return TF_ROUTE_FAILED;
        // Rows the table holds move into the new storage; rows query mode keeps aside
        // would be left in the old one.
        const TFTableRows* rows = tfTableRows(&t);
        // With no row store yet, setting the field is enough: tfTableRowsOf reads it when it makes
        // the store and creates the value file for disk storage.
        if (!rows) {
            t.dataStorage = storage;
            return TF_ROUTE_DONE;
        }
        // Asking for the storage already in use passes this test even with rows kept aside, since
        // nothing would have to move.
        if (rows->kept && rows->kept->rowCount() > 0 && storage != t.dataStorage) return TF_ROUTE_FAILED;
        return tfSetDataStorage(ctx.record, storage) == 0 ? TF_ROUTE_DONE : TF_ROUTE_FAILED;
    }
    case TF_TK_FILTER: {
        // The new filter takes effect the next time the filter is applied.
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        // The filter is compiled before the old text goes. A text that does not compile is freed
        // here, as no slot has taken it.
        if (tfCompileFilter(ctx.record, text) != 0) {
            zvshrPoolFree(ctx.heap, text);
            return TF_ROUTE_FAILED;
        }
        replaceText(ctx, t.filterText, text);
        return TF_ROUTE_DONE;
    }
    case TF_TK_PROCEDURE:
    // Both kinds of source share the same fields, so setting one replaces the other: after a new
    // procedure, Describe answers "!" for the select.
    case TF_TK_SELECT: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        bool select = id == TF_TK_SELECT;
        // The flag tells the scan that a select starts with ZVSELECT, in upper or lower case. The
        // scan result holds its own strings, so the parsed text can be freed right after.
        TFArgumentScan scan = tfScanArgumentRefs(text, select && _wcsnicmp(text, u"ZVSELECT", 8) == 0);
        zvshrPoolFree(ctx.heap, text);
        std::vector<uint16_t> numbers;
        // All names are resolved before the table is touched, so an undeclared argument fails with
        // the old source intact. The first character of a reference is its colon and is skipped:
        // ":id" matches the argument "id", whatever the case.
        for (const std::u16string& name : scan.names) {
            uint16_t found = 0xFFFF;
            // 0xFFFF means "not found yet" and also ends the search at the first match.
            for (uint16_t a = 0; a < t.argumentCount && found == 0xFFFF; ++a)
                if (_wcsicmp(t.arguments[a].name, name.c_str() + 1) == 0) found = a;
            if (found == 0xFFFF) return TF_ROUTE_FAILED;
            numbers.push_back(found);
        }
        // A text without references gets a null array and count 0. Otherwise refs[i] pairs the
        // name of reference i, colon included, with the zero-based number of its argument; a name
        // used twice gets an entry for each entry in the scan.
        auto* refs = scan.names.empty() ? nullptr
                                        : static_cast<TFArgumentRef*>(zvshrPoolAlloc(
                                              ctx.heap, scan.names.size() * sizeof(TFArgumentRef), ctx.recordGroup));
        for (size_t i = 0; i < scan.names.size(); ++i)
            refs[i] = TFArgumentRef{zvshrPoolStrDup(ctx.heap, scan.names[i].c_str(), ctx.recordGroup), numbers[i]};
        // The names are separate heap blocks and must be freed before the array that points to
        // them.
        for (uint16_t i = 0; i < t.argumentRefCount; ++i) zvshrPoolFree(ctx.heap, t.argumentRefs[i].name);
        zvshrPoolFree(ctx.heap, t.argumentRefs);
        t.argumentRefs = refs;
        t.argumentRefCount = uint16_t(scan.names.size());
        // What is stored is the scan's text, not the text as typed; it belongs with the reference
        // array set just above, and the two must change together.
        replaceText(ctx, t.sourceText, zvshrPoolStrDup(ctx.heap, scan.text.c_str(), ctx.recordGroup));
        t.sourceKind = select ? TF_SOURCE_SELECT : TF_SOURCE_PROCEDURE;
        return TF_ROUTE_DONE;
    }
    case TF_TK_DELETE_ARGUMENTS:
    case TF_TK_INSERT_ARGUMENTS:
    case TF_TK_UPDATE_ARGUMENTS: {
        TFUpdateMethod* method = t.methods[slot];
        std::vector<TFMethodArg> args;
        // The method must exist already; setting its type is what creates it. Without one, the
        // argument list is not read from the request.
        if (!method || !tfModifyMethodArgs(&ctx, args)) return TF_ROUTE_FAILED;
        auto* kept = args.empty() ? nullptr
                                  : static_cast<TFMethodArg*>(
                                        zvshrPoolAlloc(ctx.heap, sizeof(TFMethodArg) * args.size(), ctx.recordGroup));
        // A plain struct copy: the names and expressions the arguments point to pass to the new
        // array, and the vector frees just its own storage.
        for (size_t i = 0; i < args.size(); ++i) kept[i] = args[i];
        tfResolveMethodArgs(&t, kept, uint16_t(args.size()));
        // The old arguments own a name, a column name and an expression, which go before the array
        // itself.
        for (uint16_t i = 0; i < method->argCount; ++i) {
            zvshrPoolFree(ctx.heap, method->args[i].name);
            zvshrPoolFree(ctx.heap, method->args[i].columnName);
            tfFreeExpr(ctx.heap, method->args[i].expr);
        }
        zvshrPoolFree(ctx.heap, method->args);
        method->args = kept;
        method->argCount = uint16_t(args.size());
        return TF_ROUTE_DONE;
    }
    case TF_TK_DELETE_METHOD:
    case TF_TK_INSERT_METHOD:
    case TF_TK_UPDATE_METHOD: {
        // The text can be set once the method has been created through its type attribute.
        if (!t.methods[slot]) return TF_ROUTE_FAILED;
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        replaceText(ctx, t.methods[slot]->text, text);
        return TF_ROUTE_DONE;
    }
    case TF_TK_DELETE_TYPE:
    case TF_TK_INSERT_TYPE:
    case TF_TK_UPDATE_TYPE: {
        std::u16string word = readWordOrString(ctx);
        uint16_t type = 0;
        // SQL and SP are taken in upper or lower case; WS is compared exactly.
        if (_wcsicmp(word.c_str(), u"SQL") == 0) type = TF_METHOD_SQL;
        else if (_wcsicmp(word.c_str(), u"SP") == 0) type = TF_METHOD_SP;
        else if (word == u"WS") type = TF_METHOD_WS;
        else return TF_ROUTE_FAILED;
        // Setting the type creates a missing method, which the text and argument attributes rely
        // on. It happens after the word is recognised, so a wrong word creates nothing.
        if (!t.methods[slot])
            t.methods[slot] = static_cast<TFUpdateMethod*>(zvshrPoolAlloc(ctx.heap, sizeof(TFUpdateMethod), ctx.recordGroup));
        t.methods[slot]->type = type;
        return TF_ROUTE_DONE;
    }
    case TF_TK_LANGUAGE:
    case TF_TK_UPDATETABLE: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        replaceText(ctx, id == TF_TK_LANGUAGE ? t.language : t.updateTable, text);
        return TF_ROUTE_DONE;
    }
    case TF_TK_SORT: {
        // The keys are read at once; the rows are sorted by them when the request
        // has finished.
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return TF_ROUTE_FAILED;
        // A result of 1 means the keys were taken; with another result the text is freed and the
        // old sort text stays.
        if (tfParseSortSpec(ctx.record, text) != 1) {
            zvshrPoolFree(ctx.heap, text);
            return TF_ROUTE_FAILED;
        }
        replaceText(ctx, t.sortText, text);
        ctx.resort = 1;
        ctx.relayout = 1;
        return TF_ROUTE_DONE;
    }
    case TF_TK_UPDATEWHERE:
        // The number is checked as a 32-bit value before it is narrowed, so 65536 is refused and
        // does not turn into 0.
        if (!tfModifyParseLong(&ctx, &n) || n < 0 || n > 2) return TF_ROUTE_FAILED;
        t.updateWhere = uint16_t(n);
        return TF_ROUTE_DONE;
    case TF_TK_UPDATEKEYINPLACE: {
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return TF_ROUTE_FAILED;
        // Sets or clears this one bit and keeps the other table flags.
        t.tableFlags = yes ? t.tableFlags | TF_TABLE_UPDATE_KEY_IN_PLACE : t.tableFlags & ~TF_TABLE_UPDATE_KEY_IN_PLACE;
        return TF_ROUTE_DONE;
    }
    // Known attributes that can be described but not changed end here, such as the column list,
    // the argument list and the web service.
    default:
        return TF_ROUTE_FAILED;
    }
}
