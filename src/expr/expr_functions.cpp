/*
 * Function calls of the expression language: the table of built-in names, the
 * signature of each function (argument types, optional arguments, the typed node
 * it becomes), aggregates with their range and distinct clauses, CASE, the crosstab
 * functions and calls of host functions. What each function computes belongs to
 * the evaluators; here only how it is read and typed.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "expr/expr_context.h"
#include "expr/expr_parser.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "host/vm/vm.h"

namespace {

// Turns a function call in an expression into a typed node, in two steps: tfLookupFunction maps
// the name to a base opcode, and tfParseFunctionCall reads "(", hands the opcode to parseArguments
// and then expects ")". The helpers share one parser `p`, whose lexer position and errorId carry
// the state between them, so the order in which arguments are read is the grammar itself. An
// opcode often changes after its arguments are read, because their result types select a text,
// date, time or decimal variant. A name resolved against the host goes through tfParseHostCall
// instead, which types the call from the signature the host reports. Nodes and the lists hanging
// from them are built in vectors first where their length is unknown, then copied to the context's
// pool.
struct FunctionName {
    const char16_t* name;
    // A base opcode, which parseArguments may replace by a typed variant. Aliases share one, as
    // CUMAVG and CUMULATIVEAVG do with 61, so past the lookup the spelling used is no longer
    // known.
    int16_t opcode;
};

// Sorted by name ignoring case (binary search).
constexpr FunctionName kFunctions[] = {
    {u"ABS", 138}, {u"ACOS", 275}, {u"ASC", 92}, {u"ASCA", 298}, {u"ASIN", 274},
    {u"ATAN", 273}, {u"AVG", 54}, {u"BITMAP", 166}, {u"CASE", 258}, {u"CEILING", 108},
    {u"CHAR", 93}, {u"CHARA", 297}, {u"COS", 109}, {u"COUNT", 55}, {u"CROSSTABAVG", 192},
    {u"CROSSTABAVGDEC", 314}, {u"CROSSTABCOUNT", 193}, {u"CROSSTABMAX", 198},
    {u"CROSSTABMAXDEC", 311}, {u"CROSSTABMIN", 194}, {u"CROSSTABMINDEC", 312},
    {u"CROSSTABSUM", 191}, {u"CROSSTABSUMDEC", 313}, {u"CUMAVG", 61}, {u"CUMCOUNT", 60},
    {u"CUMMAX", 63}, {u"CUMMIN", 67}, {u"CUMPCT", 62}, {u"CUMSUM", 59},
    {u"CUMULATIVEAVG", 61}, {u"CUMULATIVECOUNT", 60}, {u"CUMULATIVEMAX", 63},
    {u"CUMULATIVEMIN", 67}, {u"CUMULATIVEPERCENT", 62}, {u"CUMULATIVESUM", 59},
    {u"CURRENTROW", 270}, {u"DATE", 160}, {u"DATETIME", 161}, {u"DAY", 124},
    {u"DAYNAME", 127}, {u"DAYNUMBER", 125}, {u"DAYSAFTER", 126}, {u"DEC", 284},
    {u"DESCRIBE", 181}, {u"EXP", 110}, {u"FACT", 111}, {u"FILL", 95}, {u"FILLA", 278},
    {u"FIRST", 71}, {u"GETROW", 148}, {u"GETTEXT", 147}, {u"HOUR", 132}, {u"IF", 143},
    {u"INT", 112}, {u"INTEGER", 165}, {u"ISDATE", 154}, {u"ISEXPANDED", 338},
    {u"ISNULL", 151}, {u"ISNUMBER", 149}, {u"ISROWMODIFIED", 245}, {u"ISROWNEW", 246},
    {u"ISSELECTED", 156}, {u"ISTIME", 150}, {u"LARGE", 209}, {u"LAST", 75},
    {u"LASTPOS", 272}, {u"LEFT", 96}, {u"LEFTA", 279}, {u"LEFTTRIM", 99}, {u"LEN", 97},
    {u"LENA", 277}, {u"LOG", 113}, {u"LOGTEN", 114}, {u"LONG", 163},
    {u"LOOKUPDISPLAY", 189}, {u"LOWER", 98}, {u"MATCH", 146}, {u"MAX", 83},
    {u"MEDIAN", 217}, {u"MID", 100}, {u"MIDA", 281}, {u"MIN", 87}, {u"MINUTE", 133},
    {u"MOD", 115}, {u"MODE", 218}, {u"MONTH", 128}, {u"NOW", 134}, {u"NUMBER", 142},
    {u"PAGE", 168}, {u"PAGEABS", 276}, {u"PAGEACROSS", 243}, {u"PAGECOUNT", 169},
    {u"PAGECOUNTACROSS", 244}, {u"PERCENT", 52}, {u"PI", 116}, {u"POS", 101},
    {u"POSA", 282}, {u"PREVIOUS", 79}, {u"PROFILEINT", 158}, {u"PROFILESTRING", 157},
    {u"RAND", 117}, {u"REAL", 164}, {u"RELATIVEDATE", 129}, {u"RELATIVETIME", 135},
    {u"REPLACE", 102}, {u"REPLACEA", 283}, {u"RGB", 269}, {u"RIGHT", 103},
    {u"RIGHTA", 280}, {u"RIGHTTRIM", 104}, {u"ROUND", 118}, {u"ROWCOUNT", 190},
    {u"ROWHEIGHT", 208}, {u"SECOND", 136}, {u"SECONDSAFTER", 137}, {u"SIGN", 119},
    {u"SIN", 120}, {u"SMALL", 213}, {u"SPACE", 105}, {u"SQRT", 121}, {u"STDEV", 171},
    {u"STDEVP", 172}, {u"STRING", 139}, {u"SUM", 53}, {u"TAN", 122}, {u"TIME", 162},
    {u"TODAY", 130}, {u"TRIM", 106}, {u"TRUNCATE", 123}, {u"UPPER", 107}, {u"VAR", 173},
    {u"VARP", 174}, {u"WORDCAP", 188}, {u"YEAR", 131},
};
// Adding or dropping a row means changing this number too. The order of the rows is not checked
// here: a row out of place makes the binary search in tfLookupFunction miss names.
static_assert(std::size(kFunctions) == 134);

// `count` is the number of trailing entries to reserve in nodes of variable length (value lists,
// CASE, host calls); fixed nodes leave it at 0. Callers cast the result to the struct they fill,
// so the opcode must be one that belongs to that struct.
TFExprNode* node(TFExprParser* p, int opcode, unsigned count = 0) {
    return tfNewExprNode(p->ctx, opcode, count);
}

// The operand may be null: isselected() without a row yields a node with no operand.
TFExprNode* unary(TFExprParser* p, int opcode, TFExprNode* a) {
    auto* n = static_cast<TFExprUnary*>(node(p, opcode));
    n->operand = a;
    return n;
}

// `b` may be null where the second argument is optional, as in string(x) without a format or
// datetime(d) without a time.
TFExprNode* binary(TFExprParser* p, int opcode, TFExprNode* a, TFExprNode* b) {
    auto* n = static_cast<TFExprBinary*>(node(p, opcode));
    n->left = a;
    n->right = b;
    return n;
}

// `c` is null when an optional third argument is left out, as in mid(s, 2).
TFExprNode* ternary(TFExprParser* p, int opcode, TFExprNode* a, TFExprNode* b, TFExprNode* c) {
    auto* n = static_cast<TFExprTernary*>(node(p, opcode));
    n->first = a;
    n->second = b;
    n->third = c;
    return n;
}

// Any expression (after a "," when asked); message 14 when none is there.
TFExprNode* anyArg(TFExprParser* p, bool commaFirst) {
    // With an error already recorded nothing more is read, so the first message is the one that
    // survives.
    if (p->errorId)
        return nullptr;
    if (commaFirst && !tfParseAcceptOperator(p, u","))
        return tfParseError(p, 22);
    TFExprNode* n = tfParseExpr(p);
    // Message 14 is only the fallback for "nothing there"; a more precise error from inside the
    // expression is kept.
    if (n == nullptr && p->errorId == 0)
        tfParseError(p, 14);
    return n;
}

// A number or a decimal (message 25 otherwise).
TFExprNode* numericArg(TFExprParser* p, bool commaFirst) {
    TFExprNode* n = anyArg(p, commaFirst);
    // The type is checked after the whole argument is read, so a null from anyArg passes through
    // with its own error untouched.
    if (n != nullptr && !tfIsNumericType(tfExprResultType(n)))
        return tfParseError(p, 25);
    return n;
}

TFExprNode* arg(TFExprParser* p, uint16_t type, bool commaFirst) {
    return tfParseTypedArg(p, type, commaFirst);
}

// An optional further argument: null and no error when the call closes instead.
TFExprNode* optionalArg(TFExprParser* p, uint16_t type, bool* failed) {
    *failed = false;
    // The ")" is only peeked at, since tfParseFunctionCall still has to accept it. Anything else
    // must be a "," and an argument. Null is thus ambiguous, and `failed` tells an omitted
    // argument from a bad one.
    if (zvshrLexPeekClass(p->lexer) == ZV_TOKEN_CLOSE)
        return nullptr;
    TFExprNode* n = arg(p, type, true);
    *failed = n == nullptr;
    return n;
}

// Keeps aggregates from being nested: an argument that already contains one, as in sum(avg(x)),
// ends with message 35. Null counts as acceptable, so callers test for it themselves.
bool isAggregateArgumentClean(TFExprParser* p, const TFExprNode* n) {
    if (n != nullptr && tfExprHasAggregate(n)) {
        tfParseError(p, 35);
        return false;
    }
    return true;
}

// The range clause after an aggregate's arguments: "for all | page | graph |
// crosstab | object | group n". Without a clause the range is all rows.
bool parseRange(TFExprParser* p, int16_t* range, bool* crosstab) {
    *range = TF_RANGE_ALL;
    *crosstab = false;
    // Any word here has to begin a range clause. A distinct clause therefore needs a range before
    // it: sum(x for all distinct y) is read, while sum(x distinct y) stops with message 8 because
    // "distinct" is not "for".
    if (!tfParseNextIsWord(p))
        return true;
    if (!tfParseAcceptWord(p, u"for"))
        return tfParseError(p, 8), false;
    ZVRefString* word = zvshrLexNextToken(p->lexer, ZV_TOKEN_WORD);
    if (word == nullptr)
        return tfParseError(p, 8), false;
    // The text is copied because the token's reference is given back before the comparisons below.
    std::u16string w(word->text);
    zvshrRefStringRelease(p->heap, word);
    if (_wcsicmp(w.c_str(), u"all") == 0) {
        *range = TF_RANGE_ALL;
    } else if (_wcsicmp(w.c_str(), u"page") == 0) {
        *range = TF_RANGE_PAGE;
    } else if (_wcsicmp(w.c_str(), u"graph") == 0 || _wcsicmp(w.c_str(), u"object") == 0) {
        *range = TF_RANGE_OBJECT;
    } else if (_wcsicmp(w.c_str(), u"crosstab") == 0) {
        *range = TF_RANGE_OBJECT;
        *crosstab = true;
    } else if (_wcsicmp(w.c_str(), u"group") == 0) {
        // The level must be a literal integer token; an expression is not accepted in its place.
        ZVRefString* number = zvshrLexNextToken(p->lexer, ZV_TOKEN_INTEGER);
        if (number == nullptr)
            return tfParseError(p, 3), false;
        // Levels are written from 1 and kept from 0. With two groups, "group 1" gives 0 and "group
        // 2" gives 1, while "group 0" (-1) and "group 3" (2) both end with message 3. The result
        // travels in the same field as the TF_RANGE_ constants.
        long level = _wtol(number->text) - 1;
        zvshrRefStringRelease(p->heap, number);
        if (level < 0 || level >= long(p->ctx->groupCount))
            return tfParseError(p, 3), false;
        *range = int16_t(level);
    } else {
        return tfParseError(p, 8), false;
    }
    return true;
}

// The distinct clause after the range: "distinct" and expressions separated by ",".
bool parseDistinct(TFExprParser* p, TFExprDistinct** out) {
    *out = nullptr;
    // No word means no clause: the list stays null and the call succeeds.
    if (!tfParseNextIsWord(p))
        return true;
    if (!tfParseAcceptWord(p, u"distinct"))
        return tfParseError(p, 14), false;
    std::vector<TFExprDistinctItem> items;
    // "distinct" directly before ")" is allowed and gives a list with count 0, which is different
    // from the null that stands for no clause.
    if (zvshrLexPeekClass(p->lexer) != ZV_TOKEN_CLOSE) {
        do {
            TFExprNode* e = anyArg(p, false);
            if (e == nullptr)
                return false;
            // Booleans and pictures cannot be distinct keys; they end with message 14. The type is
            // stored beside each expression.
            uint16_t t = tfExprResultType(e);
            if (t != TF_TYPE_TEXT && t != TF_TYPE_NUMBER && t != TF_TYPE_TIME && t != TF_TYPE_DATE &&
                t != TF_TYPE_DECIMAL)
                return tfParseError(p, 14), false;
            // Tested before the push, so a list may hold exactly TF_EXPR_MAX_ITEMS entries and one
            // more is refused.
            if (items.size() == TF_EXPR_MAX_ITEMS)
                return tfParseError(p, 14), false;
            items.push_back({e, t});
        } while (tfParseAcceptOperator(p, u","));
    }
    // The vector dies on return, so the list moves to the pool in the parser's group, where the
    // node that points to it can rely on it.
    auto* list = static_cast<TFExprDistinct*>(zvshrPoolAlloc(p->heap, sizeof(TFExprDistinct), p->group));
    list->count = uint16_t(items.size());
    if (!items.empty()) {
        list->items = static_cast<TFExprDistinctItem*>(
            zvshrPoolAlloc(p->heap, items.size() * sizeof(TFExprDistinctItem), p->group));
        std::copy(items.begin(), items.end(), list->items);
    }
    *out = list;
    return true;
}

// `distinct` is null without a distinct clause. Only the common fields are set here; parseRanked
// adds the ranking expression and the rank afterwards.
TFExprAggregate* aggregate(TFExprParser* p, int opcode, TFExprNode* argument, int16_t range,
                           TFExprDistinct* distinct) {
    auto* a = static_cast<TFExprAggregate*>(node(p, opcode));
    a->argument = argument;
    a->range = range;
    a->distinct = distinct;
    return a;
}

// The range clause and then the distinct clause of an aggregate whose range may be
// any, the crosstab's included.
bool parseRangeAndDistinct(TFExprParser* p, int16_t* range, TFExprDistinct** distinct) {
    bool crosstab;
    return parseRange(p, range, &crosstab) && parseDistinct(p, distinct);
}

// Picks the variant of a function for an argument type. Numbers take `otherwise`, and so does
// every type without a case of its own, such as booleans.
int typedOpcode(uint16_t type, int text, int time, int date, int decimal, int otherwise) {
    switch (type) {
    case TF_TYPE_TEXT: return text;
    case TF_TYPE_TIME: return time;
    case TF_TYPE_DATE: return date;
    case TF_TYPE_DECIMAL: return decimal;
    default: return otherwise;
    }
}

TFExprNode* parseAggregate(TFExprParser* p, int opcode) {
    // COUNT, FIRST, LAST, MAX and MIN take an argument of any type; the other aggregates insist on
    // a number or a decimal.
    bool anyType = opcode == 55 || opcode == 71 || opcode == 75 || opcode == 83 || opcode == 87;
    TFExprNode* argument = anyType ? anyArg(p, false) : numericArg(p, false);
    if (argument == nullptr || !isAggregateArgumentClean(p, argument))
        return nullptr;
    int16_t range;
    TFExprDistinct* distinct = nullptr;
    if (!parseRangeAndDistinct(p, &range, &distinct))
        return nullptr;
    // The variant depends on the argument alone, not on the range or distinct clause. MAX over a
    // text becomes 84, over a decimal 315, and over a number it stays 83.
    uint16_t t = tfExprResultType(argument);
    int typed = opcode;
    switch (opcode) {
    case 55: typed = typedOpcode(t, 56, 58, 57, 325, 55); break;
    case 71: typed = typedOpcode(t, 72, 74, 73, 326, 71); break;
    case 75: typed = typedOpcode(t, 76, 78, 77, 320, 75); break;
    case 83: typed = typedOpcode(t, 84, 86, 85, 315, 83); break;
    case 87: typed = typedOpcode(t, 88, 90, 89, 316, 87); break;
    default:
        // numericArg let only numbers and decimals through for these functions, so decimal is the
        // one type that needs another opcode: SUM goes from 53 to 300, while a number keeps 53.
        if (t == TF_TYPE_DECIMAL) {
            switch (opcode) {
            case 53: typed = 300; break;
            case 54: typed = 302; break;
            case 59: typed = 303; break;
            case 173: typed = 306; break;
            case 174: typed = 307; break;
            case 218: typed = 308; break;
            case 217: typed = 309; break;
            default: break;   // STDEV and STDEVP keep theirs
            }
        }
        break;
    }
    return aggregate(p, typed, argument, range, distinct);
}

// Reads LARGE and SMALL as value, ranking expression and rank, in that order. The node's argument
// is the value to return; the ranking and the rank go into fields of their own.
TFExprNode* parseRanked(TFExprParser* p, int opcode) {
    TFExprNode* value = anyArg(p, false);
    if (value == nullptr)
        return nullptr;
    TFExprNode* ranking = anyArg(p, true);
    if (ranking == nullptr || !isAggregateArgumentClean(p, ranking))
        return nullptr;
    TFExprNode* rank = numericArg(p, true);
    if (rank == nullptr)
        return nullptr;
    int16_t range;
    TFExprDistinct* distinct = nullptr;
    if (!parseRangeAndDistinct(p, &range, &distinct))
        return nullptr;
    // The type of the value selects the opcode, not that of the ranking: LARGE returning a text
    // ranked by a number becomes 210.
    uint16_t t = tfExprResultType(value);
    int typed = opcode == 209 ? typedOpcode(t, 210, 212, 211, 319, 209)
                              : typedOpcode(t, 214, 216, 215, 321, 213);
    TFExprAggregate* a = aggregate(p, typed, value, range, distinct);
    a->rankExpr = ranking;
    a->rank = rank;
    return a;
}

// PERCENT: the argument divided by its SUM over the range (the SUM shares the
// argument node). CUMULATIVEPERCENT: its CUMULATIVESUM divided by its SUM.
TFExprNode* parsePercent(TFExprParser* p, bool cumulative) {
    // Both forms yield a fraction, not a figure out of 100: a value of 20 in a range that sums to
    // 80 gives 20 / 80 = 0.25.
    TFExprNode* argument = numericArg(p, false);
    if (argument == nullptr || !isAggregateArgumentClean(p, argument))
        return nullptr;
    int16_t range;
    bool crosstab;
    if (!parseRange(p, &range, &crosstab))
        return nullptr;
    // "crosstab" is stored as the same range as "object", so only this flag can tell them apart.
    // PERCENT refuses it with message 36; the cumulative form accepts it.
    if (crosstab && !cumulative)
        return tfParseError(p, 36);
    TFExprDistinct* distinct = nullptr;
    // The cumulative form does not read a distinct clause. One written after its range is left in
    // the lexer, and the check for ")" in tfParseFunctionCall then ends the call with message 13.
    if (!cumulative && !parseDistinct(p, &distinct))
        return nullptr;
    // The argument node is reachable twice from the division, through the SUM and through the
    // numerator. Code that walks or rewrites the result must expect to meet the same node again.
    TFExprAggregate* sum = aggregate(p, TF_OP_SUM, argument, range, distinct);
    TFExprNode* numerator = argument;
    if (cumulative)
        numerator = aggregate(p, TF_OP_CUMSUM, argument, range, nullptr);
    return binary(p, TF_OP_DIV, numerator, sum);
}

// The items of a when list: "is" op value, value "to" value, or a value; all of the
// type of the first. Answers the value list, or null with or without an error
// (without: the list is of a type `tested` does not accept).
TFExprValueList* parseCaseValues(TFExprParser* p, uint16_t tested, bool* typeMismatch) {
    *typeMismatch = false;
    std::vector<TFExprNode*> items;
    // Set by the first item and then binding for the rest of the list.
    uint16_t type = TF_TYPE_NONE;
    do {
        TFExprNode* item = nullptr;
        if (tfParseAcceptWord(p, u"is")) {
            // Comparisons after "is" have opcodes of their own and only one operand; the tested
            // value is the implied left side.
            static const struct {
                const char16_t* op;
                int16_t opcode;
            } kIs[] = {{u"<", 267}, {u"<=", 266}, {u"<>", 268}, {u"=", 263}, {u">", 265}, {u">=", 264}};
            ZVRefString* op = zvshrLexNextToken(p->lexer, ZV_TOKEN_OPERATOR);
            int opcode = -1;
            // The opcode stays -1 both when no operator follows and when it is not in the table,
            // so either case ends with message 8.
            for (const auto& e : kIs)
                if (op != nullptr && wcscmp(op->text, e.op) == 0)
                    opcode = e.opcode;
            zvshrRefStringRelease(p->heap, op);
            if (opcode < 0) {
                tfParseError(p, 8);
                return nullptr;
            }
            TFExprNode* value = anyArg(p, false);
            if (value == nullptr)
                return nullptr;
            item = unary(p, opcode, value);
        } else {
            TFExprNode* low = anyArg(p, false);
            if (low == nullptr)
                return nullptr;
            item = low;
            if (tfParseAcceptWord(p, u"to")) {
                TFExprNode* high = anyArg(p, false);
                if (high == nullptr)
                    return nullptr;
                // Both bounds must have the same type exactly; types that could merely be mixed
                // are not enough.
                if (tfExprResultType(low) != tfExprResultType(high)) {
                    tfParseError(p, 8);
                    return nullptr;
                }
                item = binary(p, TF_OP_WHEN_RANGE, low, high);
            }
        }
        // Items must match the first one exactly, whereas the list as a whole only has to mix with
        // the tested value. A number followed by a decimal therefore ends with message 8, whatever
        // is being tested.
        uint16_t t = tfExprResultType(item);
        if (items.empty())
            type = t;
        else if (t != type) {
            tfParseError(p, 8);
            return nullptr;
        }
        if (items.size() == TF_EXPR_MAX_ITEMS) {
            tfParseError(p, 8);
            return nullptr;
        }
        items.push_back(item);
    } while (tfParseAcceptOperator(p, u","));
    // The one exit that returns null without an error. The choice of message is left to parseCase,
    // which knows whether a branch was already complete.
    if (!tfTypesMix(type, tested)) {
        *typeMismatch = true;
        return nullptr;
    }
    // The node is made last because its size depends on the number of items, which go into the
    // storage reserved behind it.
    auto* list = static_cast<TFExprValueList*>(node(p, TF_OP_VALUE_LIST, unsigned(items.size())));
    list->count = uint16_t(items.size());
    list->itemType = type;
    std::copy(items.begin(), items.end(), list->items());
    return list;
}

// Reads the tested value, one or more when/then branches and an optional else. The tested type
// limits the value lists; the types of the results decide the opcode of the node.
TFExprNode* parseCase(TFExprParser* p) {
    TFExprNode* tested = anyArg(p, false);
    if (tested == nullptr)
        return nullptr;
    uint16_t testedType = tfExprResultType(tested);
    std::vector<TFExprCaseBranch> branches;
    uint16_t resultType = TF_TYPE_NONE;
    bool mixed = false;
    // The first result fixes the type of the CASE, and each later one, the else included, must mix
    // with it. `mixed` records that a later result differed, which matters only when the first was
    // a decimal.
    auto acceptResult = [&](TFExprNode* result) {
        uint16_t t = tfExprResultType(result);
        if (branches.empty() && resultType == TF_TYPE_NONE) {
            resultType = t;
            return true;
        }
        if (!tfTypesMix(resultType, t))
            return false;
        if (t != resultType)
            mixed = true;
        return true;
    };
    while (tfParseAcceptWord(p, u"when")) {
        bool mismatch = false;
        TFExprValueList* values = parseCaseValues(p, testedType, &mismatch);
        // An error from inside the values keeps its own message; only a list of the wrong type or
        // an absent "then" reaches the choice below.
        if (p->errorId)
            return nullptr;
        if (values == nullptr || !tfParseAcceptWord(p, u"then")) {
            // A branch that does not fit ends the call: in the first branch as an
            // invalid argument, after a complete branch as a call left open (never
            // by dropping the branch and reading on).
            return tfParseError(p, branches.empty() ? 14 : 13);
        }
        TFExprNode* result = anyArg(p, false);
        if (result == nullptr)
            return nullptr;
        // Has to run before the branch is pushed, because acceptResult recognises the first result
        // by the empty list.
        if (!acceptResult(result))
            return tfParseError(p, 14);
        if (branches.size() == TF_EXPR_MAX_ITEMS)
            return tfParseError(p, 14);
        branches.push_back({values, result});
    }
    // A CASE with no "when" at all is refused, even if an else would follow.
    if (branches.empty())
        return tfParseError(p, 14);
    // Stays null when there is no else, so a null here is a valid part of the finished node.
    TFExprNode* elseResult = nullptr;
    if (tfParseAcceptWord(p, u"else")) {
        elseResult = anyArg(p, false);
        if (elseResult == nullptr)
            return nullptr;
        if (!acceptResult(elseResult))
            return tfParseError(p, 14);
    }
    int opcode;
    // Results of a type not listed, such as boolean or picture, end with message 14. Decimals keep
    // 317 only if all results are decimals: a decimal first and a number later gives 258, the same
    // opcode as a number first.
    switch (resultType) {
    case TF_TYPE_TEXT: opcode = 259; break;
    case TF_TYPE_NUMBER: opcode = 258; break;
    case TF_TYPE_TIME: opcode = 261; break;
    case TF_TYPE_DATE: opcode = 260; break;
    case TF_TYPE_DECIMAL: opcode = mixed ? 258 : 317; break;
    default: return tfParseError(p, 14);
    }
    auto* c = static_cast<TFExprCase*>(node(p, opcode, unsigned(branches.size())));
    c->count = uint16_t(branches.size());
    // The tested type is kept next to the expression because the values of a branch may have
    // another type that mixes with it.
    c->testedType = testedType;
    c->tested = tested;
    c->elseResult = elseResult;
    std::copy(branches.begin(), branches.end(), c->branches());
    return c;
}

// "n" or "n, m, 'text'" of the crosstab functions.
TFExprNode* parseCrosstab(TFExprParser* p, int opcode) {
    // Takes a literal integer only and holds it to 0..65535, so the casts to uint16_t below lose
    // nothing. The token is released before the range test, on both outcomes.
    auto readNumber = [&](long* out) {
        ZVRefString* n = zvshrLexNextToken(p->lexer, ZV_TOKEN_INTEGER);
        if (n == nullptr)
            return false;
        *out = _wtol(n->text);
        zvshrRefStringRelease(p->heap, n);
        return *out >= 0 && *out <= 65535;
    };
    long first = 0;
    if (!readNumber(&first))
        return tfParseError(p, 14);
    // Without a comma this is the short form, which keeps the function's opcode. With one, the
    // second number and the text are both required.
    if (!tfParseAcceptOperator(p, u",")) {
        auto* c = static_cast<TFExprCrosstab*>(node(p, opcode));
        c->column = uint16_t(first);
        return c;
    }
    long second = 0;
    if (!readNumber(&second) || !tfParseAcceptOperator(p, u","))
        return tfParseError(p, 14);
    ZVRefString* text = zvshrLexNextToken(p->lexer, ZV_TOKEN_STRING);
    if (text == nullptr)
        return tfParseError(p, 14);
    // The long form has its own opcodes. The plain functions lie 37 apart from theirs, so
    // CROSSTABSUM goes from 191 to 228; the DEC ones follow no such step and are listed one by
    // one.
    int ranged;
    switch (opcode) {
    case 311: ranged = 330; break;
    case 312: ranged = 329; break;
    case 313: ranged = 327; break;
    case 314: ranged = 328; break;
    default: ranged = opcode + 37; break;
    }
    auto* c = static_cast<TFExprCrosstabRange*>(node(p, ranged));
    c->first = uint16_t(first);
    c->second = uint16_t(second);
    // Copied to the pool before the token is released, since the node keeps the text.
    c->text = zvshrPoolStrDup(p->heap, text->text, p->group);
    zvshrRefStringRelease(p->heap, text);
    return c;
}

// True for a bare column, not for an expression that merely contains one.
bool isColumnRef(const TFExprNode* n) { return tfExprFamily(n->opcode) == TF_FAMILY_COLUMN; }

// The arguments of the function `op` and the node they make; the "(" is read, the
// ")" is left to the caller.
TFExprNode* parseArguments(TFExprParser* p, int op) {
    // Set by optionalArg; where it is true the null argument is an error and no node may be built.
    bool failed = false;
    switch (op) {
    case 92: case 97: case 98: case 99: case 104: case 106: case 107: case 142: case 149:
    case 150: case 154: case 163: case 164: case 165: case 166: case 181: case 188: case 277:
    case 284: case 298: {
        TFExprNode* a = arg(p, TF_TYPE_TEXT, false);
        return a ? unary(p, op, a) : nullptr;
    }
    case 93: case 105: case 108: case 109: case 110: case 111: case 112: case 113: case 114:
    case 116: case 117: case 119: case 120: case 121: case 122: case 138: case 273: case 274:
    case 275: case 297: {
        TFExprNode* a = numericArg(p, false);
        if (a == nullptr)
            return nullptr;
        // ABS is the only function of this group with a decimal variant (310); the others keep
        // their opcode for a decimal argument.
        return unary(p, op == 138 && tfExprResultType(a) == TF_TYPE_DECIMAL ? 310 : op, a);
    }
    case 156: case 245: case 246: {
        TFExprNode* a = nullptr;
        // A first argument has no comma before it, so optionalArg cannot read it and the peek for
        // ")" is done here.
        if (zvshrLexPeekClass(p->lexer) != ZV_TOKEN_CLOSE && !(a = arg(p, TF_TYPE_NUMBER, false)))
            return nullptr;
        return unary(p, op, a);
    }
    case 338: {
        // isexpanded([row[, level]])
        TFExprNode* a = nullptr;
        if (zvshrLexPeekClass(p->lexer) != ZV_TOKEN_CLOSE && !(a = arg(p, TF_TYPE_NUMBER, false)))
            return nullptr;
        // The level can only follow a row. isexpanded() leaves both operands null, and
        // isexpanded(3) leaves just the second one null.
        TFExprNode* b = a ? optionalArg(p, TF_TYPE_NUMBER, &failed) : nullptr;
        return failed ? nullptr : binary(p, op, a, b);
    }
    case 130: case 134: case 147: case 148: case 168: case 169: case 190: case 208: case 243:
    case 244: case 270: case 276:
        // Nothing is read here, so an argument given to one of these is found by the check for ")"
        // and reported as message 13.
        return node(p, op);
    case 124: case 125: case 127: case 128: case 131: {
        TFExprNode* a = arg(p, TF_TYPE_DATE, false);
        return a ? unary(p, op, a) : nullptr;
    }
    case 126: {
        TFExprNode* a = arg(p, TF_TYPE_DATE, false);
        TFExprNode* b = a ? arg(p, TF_TYPE_DATE, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 132: case 133: case 136: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        // These accept a time or a date value and share the opcode for both; the evaluator has to
        // go by the operand's type.
        uint16_t t = tfExprResultType(a);
        if (t != TF_TYPE_TIME && t != TF_TYPE_DATE)
            return tfParseError(p, 27);
        return unary(p, op, a);
    }
    case 129: case 135: {
        TFExprNode* a = arg(p, op == 129 ? TF_TYPE_DATE : TF_TYPE_TIME, false);
        TFExprNode* b = a ? numericArg(p, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 137: {
        TFExprNode* a = arg(p, TF_TYPE_TIME, false);
        TFExprNode* b = a ? arg(p, TF_TYPE_TIME, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 95: case 278: {
        TFExprNode* a = arg(p, TF_TYPE_TEXT, false);
        TFExprNode* b = a ? numericArg(p, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 96: case 103: case 279: case 280: {
        TFExprNode* a = arg(p, TF_TYPE_TEXT, false);
        TFExprNode* b = a ? arg(p, TF_TYPE_NUMBER, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 146: {
        TFExprNode* a = arg(p, TF_TYPE_TEXT, false);
        TFExprNode* b = a ? arg(p, TF_TYPE_TEXT, true) : nullptr;
        return b ? binary(p, op, a, b) : nullptr;
    }
    case 100: case 281: case 101: case 272: case 282: {
        // MID and MIDA take a start number second, the position functions a text to look for. The
        // third argument is an optional number for all five.
        bool mid = op == 100 || op == 281;
        TFExprNode* a = arg(p, TF_TYPE_TEXT, false);
        TFExprNode* b = a ? arg(p, mid ? TF_TYPE_NUMBER : TF_TYPE_TEXT, true) : nullptr;
        if (b == nullptr)
            return nullptr;
        TFExprNode* c = optionalArg(p, TF_TYPE_NUMBER, &failed);
        return failed ? nullptr : ternary(p, op, a, b, c);
    }
    case 102: case 283: case 157: case 158: {
        static const uint16_t kReplace[] = {TF_TYPE_TEXT, TF_TYPE_NUMBER, TF_TYPE_NUMBER, TF_TYPE_TEXT};
        static const uint16_t kProfileString[] = {TF_TYPE_TEXT, TF_TYPE_TEXT, TF_TYPE_TEXT, TF_TYPE_TEXT};
        static const uint16_t kProfileInt[] = {TF_TYPE_TEXT, TF_TYPE_TEXT, TF_TYPE_TEXT, TF_TYPE_NUMBER};
        // All four arguments are required; the tables differ only in their types, and the loop
        // asks for a comma before each one but the first.
        const uint16_t* types = op == 157 ? kProfileString : op == 158 ? kProfileInt : kReplace;
        // The node is created before its arguments, so after an error it is simply left behind in
        // the pool and never returned.
        auto* n = static_cast<TFExprQuaternary*>(node(p, op));
        for (int i = 0; i < 4; ++i)
            if (!(n->operand[i] = arg(p, types[i], i > 0)))
                return nullptr;
        return n;
    }
    case 115: case 118: case 123: {
        TFExprNode* a = numericArg(p, false);
        TFExprNode* b = a ? numericArg(p, true) : nullptr;
        if (b == nullptr)
            return nullptr;
        // MOD becomes 324 only when both sides are decimals; a decimal with a number keeps 115.
        // ROUND and TRUNCATE keep theirs in any case.
        bool decimals = tfExprResultType(a) == TF_TYPE_DECIMAL && tfExprResultType(b) == TF_TYPE_DECIMAL;
        return binary(p, op == 115 && decimals ? 324 : op, a, b);
    }
    case 269: {
        TFExprNode* a = numericArg(p, false);
        TFExprNode* b = a ? numericArg(p, true) : nullptr;
        TFExprNode* c = b ? numericArg(p, true) : nullptr;
        return c ? ternary(p, op, a, b, c) : nullptr;
    }
    case 139: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        TFExprNode* format = optionalArg(p, TF_TYPE_TEXT, &failed);
        if (failed)
            return nullptr;
        // The type of the value selects the opcode: a date gives 140, a text 180, a number 139.
        // The format is null when it was left out.
        int typed = typedOpcode(tfExprResultType(a), 180, 141, 140, 332, 139);
        return binary(p, typed, a, format);
    }
    case 160: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        // The first argument decides the form: a text is converted (160), a date value goes to
        // 176, and a number starts date(a, b, c), where the other two numbers are then required
        // (177). A decimal in first place is refused.
        switch (tfExprResultType(a)) {
        case TF_TYPE_TEXT: return unary(p, 160, a);
        case TF_TYPE_DATE: return unary(p, 176, a);
        case TF_TYPE_NUMBER: {
            TFExprNode* b = arg(p, TF_TYPE_NUMBER, true);
            TFExprNode* c = b ? arg(p, TF_TYPE_NUMBER, true) : nullptr;
            return c ? ternary(p, 177, a, b, c) : nullptr;
        }
        default: return tfParseError(p, 14);
        }
    }
    case 161: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        uint16_t t = tfExprResultType(a);
        // After a text no second argument is read, so datetime('...', t) fails at the ")" with
        // message 13. Only a date value may be followed by a time.
        if (t == TF_TYPE_TEXT)
            return unary(p, 161, a);
        if (t != TF_TYPE_DATE)
            return tfParseError(p, 14);
        TFExprNode* time = optionalArg(p, TF_TYPE_TIME, &failed);
        return failed ? nullptr : binary(p, 179, a, time);
    }
    case 162: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        // One argument only: a text keeps 162 and a date value becomes 178. A value that already
        // is a time falls to message 14.
        switch (tfExprResultType(a)) {
        case TF_TYPE_TEXT: return unary(p, 162, a);
        case TF_TYPE_DATE: return unary(p, 178, a);
        default: return tfParseError(p, 14);
        }
    }
    case 151: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        uint16_t t = tfExprResultType(a);
        // Dates and times share 153; numbers, decimals and the remaining types use 151.
        int typed = t == TF_TYPE_TEXT ? 152 : (t == TF_TYPE_DATE || t == TF_TYPE_TIME) ? 153 : 151;
        return unary(p, typed, a);
    }
    case 143: {
        TFExprNode* c = arg(p, TF_TYPE_BOOLEAN, false);
        TFExprNode* a = c ? anyArg(p, true) : nullptr;
        TFExprNode* b = a ? anyArg(p, true) : nullptr;
        if (b == nullptr)
            return nullptr;
        uint16_t ta = tfExprResultType(a);
        uint16_t tb = tfExprResultType(b);
        // Only the two results must mix, otherwise message 12; the condition was held to boolean
        // when it was read.
        if (!tfTypesMix(ta, tb))
            return tfParseError(p, 12);
        // The type of the first result leads, but 318 needs decimals on both sides: if(c, decimal,
        // number) falls through to 143, the numeric form.
        int typed;
        if (ta == TF_TYPE_TEXT)
            typed = 144;
        else if (ta == TF_TYPE_DECIMAL && tb == TF_TYPE_DECIMAL)
            typed = 318;
        else if (ta == TF_TYPE_PICTURE)
            typed = 145;
        else if (ta == TF_TYPE_TIME)
            typed = 203;
        else if (ta == TF_TYPE_DATE)
            typed = 202;
        else
            typed = 143;
        return ternary(p, typed, c, a, b);
    }
    case 189: {
        TFExprNode* a = anyArg(p, false);
        if (a == nullptr)
            return nullptr;
        // The display value belongs to a column, so lookupdisplay takes a bare column reference
        // and refuses an expression over one.
        if (!isColumnRef(a))
            return tfParseError(p, 14);
        return unary(p, op, a);
    }
    case 53: case 54: case 59: case 171: case 172: case 173: case 174: case 217: case 218:
    case 55: case 71: case 75: case 83: case 87:
        return parseAggregate(p, op);
    case 209: case 213:
        return parseRanked(p, op);
    case 52:
        return parsePercent(p, false);
    case 62:
        return parsePercent(p, true);
    case 258:
        return parseCase(p);
    case 191: case 192: case 193: case 194: case 198: case 311: case 312: case 313: case 314:
        return parseCrosstab(p, op);
    default:
        // CUMULATIVECOUNT, CUMULATIVEAVG, CUMULATIVEMAX, CUMULATIVEMIN, PREVIOUS.
        return tfParseError(p, 14);
    }
}

// The host type code of an argument of the given node.
uint16_t hostTypeOf(const TFExprNode* n) {
    switch (tfExprResultType(n)) {
    case TF_TYPE_NUMBER: return ZVVM_NUMBER;
    case TF_TYPE_BOOLEAN: return ZVVM_BOOLEAN;
    case TF_TYPE_TIME: return ZVVM_TIME;
    case TF_TYPE_DECIMAL: return ZVVM_DECIMAL;
    // Dates and datetimes are one type in expressions. Only a node whose opcode is that of a date
    // column is passed as ZVVM_DATE; every other date expression, the result of date('...')
    // included, is offered to the host as a datetime.
    case TF_TYPE_DATE: return n->opcode == TF_OP_COLUMN_DATE ? ZVVM_DATE : ZVVM_DATETIME;
    default: return ZVVM_TEXT;
    }
}

// Folds the host's result types into the few kinds of host call nodes. Types without an expression
// type give -1, which tfParseHostCall turns into message 14.
int hostResultOpcode(uint16_t hostType) {
    switch (hostType) {
    case 1: case 2: case 3: case 4: case 9: case 10: case 21: return TF_OP_HOST_NUMBER;
    case 5: return TF_OP_HOST_DECIMAL;
    case 6: case 18: return TF_OP_HOST_TEXT;
    case 7: return TF_OP_HOST_BOOLEAN;
    case 12: case 14: return TF_OP_HOST_DATE;
    case 13: return TF_OP_HOST_TIME;
    default: return -1;
    }
}

// Longer names are cut to this length before the lookup, so names that agree in their first 150
// characters resolve alike.
constexpr size_t kHostNameMax = 150;

}  // namespace

// lower_bound stops at the first name not less than the one sought, which may be a different one,
// hence the second comparison. "sum" and "Sum" both give 53; an unknown name gives
// TF_OP_NOT_FOUND.
int tfLookupFunction(const char16_t* name) {
    auto it = std::lower_bound(std::begin(kFunctions), std::end(kFunctions), name,
                               [](const FunctionName& e, const char16_t* n) { return _wcsicmp(e.name, n) < 0; });
    if (it != std::end(kFunctions) && _wcsicmp(it->name, name) == 0)
        return it->opcode;
    return TF_OP_NOT_FOUND;
}

size_t tfFunctionCount() { return std::size(kFunctions); }

// Together with tfFunctionCount this lets a caller walk the names in table order, aliases
// included. An index past the end gives null.
const char16_t* tfFunctionNameAt(size_t index) { return index < std::size(kFunctions) ? kFunctions[index].name : nullptr; }

// Called after the name has been read, with the opcode tfLookupFunction gave for it. Null from
// here comes with an error recorded, unlike tfParseHostCall.
TFExprNode* tfParseFunctionCall(TFExprParser* p, int opcode) {
    if (!zvshrLexAccept(p->lexer, ZV_TOKEN_OPEN))
        return tfParseError(p, 11);
    TFExprNode* n = parseArguments(p, opcode);
    // Covers helpers that return null without a message of their own, so a failed call does not go
    // unreported.
    if (n == nullptr)
        return p->errorId ? nullptr : tfParseError(p, 14);
    // Surplus arguments end up here as well: parseArguments reads only what the signature allows
    // and leaves the rest in the lexer.
    if (!zvshrLexAccept(p->lexer, ZV_TOKEN_CLOSE))
        return tfParseError(p, 13);
    return n;
}

TFExprNode* tfParseHostCall(TFExprParser* p, const char16_t* name) {
    // Null with no error recorded means "not a host call", so the caller can tell it from a failed
    // one by errorId. The host is tested first, so without host functions the lexer is not
    // touched.
    if (p->ctx->hostCalls == nullptr || !zvshrLexAccept(p->lexer, ZV_TOKEN_OPEN))
        return nullptr;
    // Cut and lower-cased in a copy, because `name` belongs to the caller. This spelling is used
    // for the lookup and is also the one kept in the node.
    std::u16string lower(name);
    if (lower.size() > kHostNameMax)
        lower.resize(kHostNameMax);
    for (char16_t& c : lower)
        c = zvshrCharToLower(c);
    std::vector<TFExprNode*> args;
    // An empty argument list is valid and leads to a lookup with zero types.
    if (zvshrLexPeekClass(p->lexer) != ZV_TOKEN_CLOSE) {
        do {
            TFExprNode* a = anyArg(p, false);
            if (a == nullptr)
                return nullptr;
            if (args.size() == TF_EXPR_MAX_ITEMS)
                return tfParseError(p, 14);
            args.push_back(a);
        } while (tfParseAcceptOperator(p, u","));
    }
    if (!zvshrLexAccept(p->lexer, ZV_TOKEN_CLOSE))
        return tfParseError(p, 13);
    // The host is given the argument types along with the name, so these must be in the order of
    // the arguments.
    std::vector<uint16_t> types;
    for (TFExprNode* a : args)
        types.push_back(hostTypeOf(a));
    uint16_t resultType = 0;
    int status = 0;
    // Resolved at compile time only to check that the function exists for these types and to learn
    // its result type.
    ZVVMCall* call = zvvmFunctionResolve(p->ctx->hostCalls, lower.c_str(), types.data(),
                                         uint16_t(types.size()), &resultType, &status);
    // Message 144 is kept for a name the host does not find; any other failure to resolve is
    // reported as an invalid argument.
    if (call == nullptr)
        return tfParseError(p, status == ZVVM_NOT_FOUND ? 144 : 14);
    // The handle is not kept: the node records the name and the arguments, and only resultType is
    // needed from here on.
    zvvmFunctionRelease(call);
    int opcode = hostResultOpcode(resultType);
    if (opcode < 0)
        return tfParseError(p, 14);
    auto* h = static_cast<TFExprHostCall*>(node(p, opcode, unsigned(args.size())));
    h->count = uint16_t(args.size());
    // The local string ends with this function, so the node gets its own copy in the pool.
    h->name = zvshrPoolStrDup(p->heap, lower.c_str(), p->group);
    std::copy(args.begin(), args.end(), h->args());
    return h;
}
