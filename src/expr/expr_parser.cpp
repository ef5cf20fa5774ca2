/*
 * The expression parser: operands and primaries by recursive descent, binary
 * operators by operator precedence over an operand stack and an operator stack.
 * Every operator is typed when it is reduced, so the tree it builds carries the
 * variant of each operator that fits its operands.
 *
 * Binding, tightest first: ^; * /; + -; LIKE IN BETWEEN; NOT (before LIKE, IN or
 * BETWEEN); the comparisons; AND and OR (one level). Operators of one level group
 * from the left, "^" included: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 and a or b and c is
 * (a or b) and c. The bounds of BETWEEN and the pattern and escape of LIKE are
 * arithmetic expressions: they end at the first operator looser than "+" and "-".
 */
#include "expr/expr_parser.h"

#include <string>
#include <vector>

#include "base/operator_token.h"
#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_literals.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"

namespace {

// How far an operator chain reaches.
enum class Chain {
    Full,          // every operator
    Arithmetic,    // only + - * / ^
};

// A token with the lexer class it was read under, because pushing it back needs that same class. A
// null token means nothing is held.
struct Token {
    ZVRefString* token = nullptr;
    int tokenClass = 0;
};

void release(TFExprParser* p, ZVRefString* token) { zvshrRefStringRelease(p->heap, token); }

// Precedence level of an operator as pushed (its untyped opcode); 0 for none.
int levelOf(int op) {
    switch (op) {
    case TF_OP_AND:
    case TF_OP_OR: return 1;
    case TF_OP_LT: case TF_OP_LE: case TF_OP_NE: case TF_OP_EQ: case TF_OP_GT: case TF_OP_GE:
        return 2;
    // NOT sits just below LIKE, IN and BETWEEN, so in "a not like b" the LIKE reduces first and
    // NOT then wraps its boolean result. It sits above the comparisons, AND and OR, so those wait
    // until the negation is complete.
    case TF_OP_NOT: return 3;
    case TF_OP_LIKE:
    case TF_OP_IN:
    // IN and BETWEEN are pushed with their opcode already chosen by type (see inOpcode and
    // betweenOpcode), so the typed variants need a level here too. The other operators go on the
    // stack untyped.
    case 251: case 252: case 253: case 333:
    case TF_OP_BETWEEN:
    case 255: case 256: case 257: case 334:
        return 4;
    case TF_OP_ADD:
    case TF_OP_SUB: return 5;
    case TF_OP_MUL:
    case TF_OP_DIV: return 6;
    case TF_OP_POWER: return 7;
    default: return 0;
    }
}

struct OperatorName {
    const char16_t* name;
    int16_t opcode;
};

// Names are compared with the whole token, so the order of the entries does not matter: "<" cannot
// match the token "<=".
constexpr OperatorName kSymbolOperators[] = {
    {u"*", TF_OP_MUL}, {u"+", TF_OP_ADD}, {u"-", TF_OP_SUB}, {u"/", TF_OP_DIV},
    {u"<", TF_OP_LT}, {u"<=", TF_OP_LE}, {u"<>", TF_OP_NE}, {u"=", TF_OP_EQ},
    {u">", TF_OP_GT}, {u">=", TF_OP_GE}, {u"^", TF_OP_POWER},
};

// Matched without regard to case. "escape" is not listed, so the pattern of LIKE ends there as at
// an unknown word, and parseChain then picks it up itself.
constexpr OperatorName kWordOperators[] = {
    {u"AND", TF_OP_AND}, {u"BETWEEN", TF_OP_BETWEEN}, {u"IN", TF_OP_IN},
    {u"LIKE", TF_OP_LIKE}, {u"NOT", TF_OP_NOT}, {u"OR", TF_OP_OR},
};

// Reads an operator: a punctuation token, or when there is none a word. Answers its
// opcode and keeps the token in `read` (for giving it back), or TF_OP_NOT_FOUND
// with nothing consumed.
int readOperator(TFExprParser* p, Token* read) {
    read->token = zvshrLexNextToken(p->lexer, ZV_TOKEN_OPERATOR);
    read->tokenClass = ZV_TOKEN_OPERATOR;
    if (read->token != nullptr) {
        for (const OperatorName& op : kSymbolOperators)
            if (wcscmp(read->token->text, op.name) == 0)
                return op.opcode;
        // Punctuation such as "," is no operator of a chain. It goes back so that the caller, for
        // example parseInList, can read it.
        zvshrLexPushBack(p->lexer, read->token, ZV_TOKEN_OPERATOR);
        read->token = nullptr;
        return TF_OP_NOT_FOUND;
    }
    read->token = zvshrLexNextToken(p->lexer, ZV_TOKEN_WORD);
    read->tokenClass = ZV_TOKEN_WORD;
    if (read->token == nullptr)
        return TF_OP_NOT_FOUND;
    for (const OperatorName& op : kWordOperators)
        if (_wcsicmp(read->token->text, op.name) == 0)
            return op.opcode;
    zvshrLexPushBack(p->lexer, read->token, ZV_TOKEN_WORD);
    read->token = nullptr;
    return TF_OP_NOT_FOUND;
}

// Undoes a readOperator whose operator belongs to an outer expression. Clearing the token keeps it
// from being pushed back or released a second time.
void giveBack(TFExprParser* p, Token* read) {
    if (read->token != nullptr)
        zvshrLexPushBack(p->lexer, read->token, read->tokenClass);
    read->token = nullptr;
}

// One expression being parsed: its own operand and operator stacks, so a nested
// expression never pops what an outer one pushed.
struct Frame {
    TFExprParser* p;
    std::vector<TFExprNode*> operands;
    std::vector<TFExprNode*> operators;

    // A null node makes this answer false without setting an error, so the caller can tell "no
    // expression here" from a failed one.
    bool pushOperand(TFExprNode* node) {
        if (node == nullptr)
            return false;
        operands.push_back(node);
        return true;
    }

    // Answers null with message 19 when an operator has too few operands.
    TFExprNode* popOperand() {
        if (operands.empty())
            return tfParseError(p, 19);
        TFExprNode* n = operands.back();
        operands.pop_back();
        return n;
    }

    bool reduce();
    bool pushOperator(TFExprNode* op);
    // Runs at the end of the chain, when no further operator can bind tighter than those still
    // waiting.
    bool reduceAll() {
        while (!operators.empty())
            if (!reduce())
                return false;
        return true;
    }
};

// Checks the operand types of a comparison and replaces its untyped opcode with the variant for
// that type. It answers false with an error set when the types cannot be compared.
bool typedComparison(TFExprParser* p, TFExprBinary* node) {
    uint16_t lt = tfExprResultType(node->left);
    uint16_t rt = tfExprResultType(node->right);
    // The typed opcode is the first one of its family plus this untyped one. That relies on the
    // untyped comparisons counting up from zero at TF_OP_LT and on each typed family keeping the
    // same order.
    int base = node->opcode;
    // Booleans and pictures have no order; one of them against another type is a
    // mismatch of types like any other.
    auto unordered = [](uint16_t t) { return t == TF_TYPE_BOOLEAN || t == TF_TYPE_PICTURE; };
    if (unordered(lt) && unordered(rt))
        return tfParseError(p, 25), false;
    // Two decimals get the decimal comparison. A number against a decimal keeps the untyped
    // opcode, the one that two plain numbers use.
    if (tfIsNumericType(lt) && tfIsNumericType(rt)) {
        if (lt == TF_TYPE_DECIMAL && rt == TF_TYPE_DECIMAL)
            node->opcode = int16_t(TF_OP_DECIMAL_LT + base);
        return true;
    }
    // Past the numeric case the types must be identical. A boolean or picture against another type
    // also ends here, with message 109.
    if (lt != rt)
        return tfParseError(p, 109), false;
    switch (lt) {
    case TF_TYPE_TEXT:
        node->opcode = int16_t(TF_OP_TEXT_LT + base);
        // Equality is symmetric, so 'x' = name is turned into name = 'x'. The special opcode can
        // then rely on the column being on the left and the constant on the right. The ordered
        // comparisons are left as written, since swapping their sides would change the result.
        if (base == TF_OP_EQ) {
            if (node->left->opcode == TF_OP_CONST_TEXT && node->right->opcode == TF_OP_COLUMN_TEXT)
                std::swap(node->left, node->right);
            if (node->left->opcode == TF_OP_COLUMN_TEXT && node->right->opcode == TF_OP_CONST_TEXT)
                node->opcode = TF_OP_TEXT_COLUMN_EQ_CONST;
        }
        return true;
    case TF_TYPE_TIME: node->opcode = int16_t(TF_OP_TIME_LT + base); return true;
    case TF_TYPE_DATE: node->opcode = int16_t(TF_OP_DATE_LT + base); return true;
    default: return tfParseError(p, 109), false;
    }
}

// Picks the typed variant of + - * / ^. This is also where "+" becomes concatenation.
bool typedArithmetic(TFExprParser* p, TFExprBinary* node) {
    uint16_t lt = tfExprResultType(node->left);
    uint16_t rt = tfExprResultType(node->right);
    int op = node->opcode;
    // Tested before the numeric check, because one text operand is enough: 'No. ' + 5 is a
    // concatenation, not a type error.
    if (op == TF_OP_ADD && (lt == TF_TYPE_TEXT || rt == TF_TYPE_TEXT)) {
        node->opcode = TF_OP_CONCAT;
        return true;
    }
    // From here both sides must be numeric. A mix of number and decimal keeps the untyped opcode
    // set when the operator was read.
    if (!tfIsNumericType(lt) || !tfIsNumericType(rt))
        return tfParseError(p, 25), false;
    if (lt == TF_TYPE_DECIMAL && rt == TF_TYPE_DECIMAL) {
        switch (op) {
        case TF_OP_ADD: node->opcode = TF_OP_DECIMAL_ADD; break;
        case TF_OP_SUB: node->opcode = TF_OP_DECIMAL_SUB; break;
        case TF_OP_MUL: node->opcode = TF_OP_DECIMAL_MUL; break;
        case TF_OP_DIV: node->opcode = TF_OP_DECIMAL_DIV; break;
        default: break;   // "^" of decimals stays a number power
        }
    }
    return true;
}

// Takes the top operator, fills it with its operands from the stack and pushes it back as an
// operand. In 2 + 3 * 4 the first call builds 3 * 4 and the second 2 + (3 * 4). Each failure sets
// an error, and what was popped is not restored, so the parse has to stop on false.
bool Frame::reduce() {
    if (operators.empty())
        return tfParseError(p, 20), false;
    TFExprNode* op = operators.back();
    operators.pop_back();
    // The one operator here with a single operand. It gets onto the stack from "not like", "not
    // in" and "not between"; a leading "not" is built directly by parseUnary.
    if (op->opcode == TF_OP_NOT) {
        TFExprNode* operand = popOperand();
        if (operand == nullptr)
            return false;
        if (tfExprResultType(operand) != TF_TYPE_BOOLEAN)
            return tfParseError(p, 23), false;
        static_cast<TFExprUnary*>(op)->operand = operand;
        operands.push_back(op);
        return true;
    }
    // The right operand was pushed last, so it comes off first. Swapping these two lines would
    // turn a - b into b - a.
    TFExprNode* right = popOperand();
    TFExprNode* left = right != nullptr ? popOperand() : nullptr;
    if (left == nullptr)
        return false;
    int level = levelOf(op->opcode);
    if (level == 4) {
        // LIKE, IN, BETWEEN: the tested value and the pattern, list or low bound.
        uint16_t lt = tfExprResultType(left);
        uint16_t rt = tfExprResultType(right);
        if (op->opcode == TF_OP_LIKE) {
            if (lt != TF_TYPE_TEXT || rt != TF_TYPE_TEXT)
                return tfParseError(p, 26), false;
            auto* t = static_cast<TFExprTernary*>(op);
            t->first = left;
            t->second = right;
        } else if (tfExprFamily(op->opcode) == TF_FAMILY_TERNARY) {
            // BETWEEN: its high bound is already in the node's third field, set by parseChain, so
            // just the tested value and the low bound come from the stack.
            if (!tfTypesMix(lt, rt))
                return tfParseError(p, 8), false;
            auto* t = static_cast<TFExprTernary*>(op);
            t->first = left;
            t->second = right;
        } else {
            // IN: the right operand is the value list, whose result type stands for its items, so
            // one check of the pair covers the whole list.
            if (!tfTypesMix(lt, rt))
                return tfParseError(p, 8), false;
            auto* b = static_cast<TFExprBinary*>(op);
            b->left = left;
            b->right = right;
        }
        operands.push_back(op);
        return true;
    }
    auto* b = static_cast<TFExprBinary*>(op);
    b->left = left;
    b->right = right;
    bool ok = false;
    switch (level) {
    case 1:
        // AND and OR keep their opcode; they have no typed variants, only the demand that both
        // sides are boolean.
        ok = tfExprResultType(left) == TF_TYPE_BOOLEAN && tfExprResultType(right) == TF_TYPE_BOOLEAN;
        if (!ok)
            tfParseError(p, 23);
        break;
    case 2: ok = typedComparison(p, b); break;
    case 5:
    case 6:
    case 7: ok = typedArithmetic(p, b); break;
    default: tfParseError(p, 21); break;
    }
    if (!ok)
        return false;
    operands.push_back(op);
    return true;
}

// Reduces the waiting operators that bind at least as tightly as the new one, then pushes it. The
// operand to the right of the new operator must not be on the stack yet, or these reductions would
// take it.
bool Frame::pushOperator(TFExprNode* op) {
    // Counts each operator against the same budget as nested expressions, since a long chain such
    // as a + b + c builds a tree as deep as its number of operators. parseExprChain restores the
    // count.
    if (++p->depth > TF_EXPR_MAX_DEPTH)
        return tfParseError(p, 8), false;
    int level = levelOf(op->opcode);
    if (level == 0)
        return tfParseError(p, 21), false;
    // Including equal levels is what groups from the left. In 8 - 3 - 2 the second "-" first
    // reduces 8 - 3 to one operand, giving (8 - 3) - 2; with a plain ">" it would become 8 - (3 -
    // 2).
    while (!operators.empty() && levelOf(operators.back()->opcode) >= level)
        if (!reduce())
            return false;
    operators.push_back(op);
    return true;
}

TFExprNode* parseExprChain(TFExprParser* p, Chain chain);
TFExprNode* parseUnary(TFExprParser* p);

// BETWEEN's bounds, LIKE's pattern and escape: an arithmetic expression.
TFExprNode* parseArithmetic(TFExprParser* p) { return parseExprChain(p, Chain::Arithmetic); }

// The value list of IN: "(" expressions separated by "," ")", all of one type
// (numbers and decimals mix).
TFExprNode* parseInList(TFExprParser* p) {
    if (!zvshrLexAccept(p->lexer, ZV_TOKEN_OPEN))
        return tfParseError(p, 8);
    std::vector<TFExprNode*> items;
    uint16_t type = TF_TYPE_NONE;
    for (;;) {
        TFExprNode* item = tfParseExpr(p);
        // An empty list, or a comma with no value after it, ends here with message 8, unless the
        // item has already set a more precise error.
        if (item == nullptr)
            return p->errorId ? nullptr : tfParseError(p, 8);
        uint16_t t = tfExprResultType(item);
        // The first item sets the type of the list and later ones are tested against it, so a list
        // that starts with a number and goes on with a decimal counts as a number list.
        if (items.empty())
            type = t;
        else if (!tfTypesMix(type, t))
            return tfParseError(p, 8);
        // Tested before the item is added, so a list of exactly TF_EXPR_MAX_ITEMS values is still
        // accepted.
        if (items.size() == TF_EXPR_MAX_ITEMS)
            return tfParseError(p, 8);
        items.push_back(item);
        if (!tfParseAcceptOperator(p, u","))
            break;
    }
    if (!zvshrLexAccept(p->lexer, ZV_TOKEN_CLOSE))
        return tfParseError(p, 8);
    // The node is made once the count is known, because its size depends on the number of items it
    // holds.
    auto* list = static_cast<TFExprValueList*>(
        tfNewExprNode(p->ctx, TF_OP_VALUE_LIST, unsigned(items.size())));
    list->count = uint16_t(items.size());
    list->itemType = type;
    for (size_t i = 0; i < items.size(); ++i)
        list->items()[i] = items[i];
    return list;
}

// The variant of IN for the type of its list, or -1 for a type that has none, such as boolean.
int inOpcode(uint16_t type) {
    switch (type) {
    case TF_TYPE_TEXT: return 251;
    case TF_TYPE_NUMBER: return TF_OP_IN;
    case TF_TYPE_TIME: return 253;
    case TF_TYPE_DATE: return 252;
    case TF_TYPE_DECIMAL: return 333;
    default: return -1;
    }
}

// The variant of BETWEEN for the type of its low bound, or -1 for a type that has none.
int betweenOpcode(uint16_t type) {
    switch (type) {
    case TF_TYPE_TEXT: return 255;
    case TF_TYPE_NUMBER: return TF_OP_BETWEEN;
    case TF_TYPE_TIME: return 257;
    case TF_TYPE_DATE: return 256;
    case TF_TYPE_DECIMAL: return 334;
    default: return -1;
    }
}

// The opcode that "not" turns a comparison into, or -1.
int negatedComparison(int op) {
    switch (op) {
    case TF_OP_LT: return TF_OP_GE;
    case TF_OP_LE: return TF_OP_GT;
    case TF_OP_NE: return TF_OP_EQ;
    case TF_OP_EQ: return TF_OP_NE;
    case TF_OP_GT: return TF_OP_LE;
    case TF_OP_GE: return TF_OP_LT;
    default: return -1;
    }
}

// The operator chain after the first operand: pairs of an operator and an operand,
// with the special right-hand sides of BETWEEN, IN and LIKE.
bool parseChain(TFExprParser* p, Frame& f, Chain chain) {
    for (;;) {
        if (p->errorId)
            return false;
        Token read;
        int op = readOperator(p, &read);
        // Not an error: what follows, such as ")" or ",", belongs to whoever asked for this
        // expression.
        if (op == TF_OP_NOT_FOUND)
            return true;
        // This is what keeps the "and" of BETWEEN out of its low bound. In x between 1 + 2 and 9
        // the chain for the low bound reads "and", finds level 1, gives it back and answers 1 + 2.
        // It has to come before the release below, since a released token cannot be pushed back.
        if (chain == Chain::Arithmetic && levelOf(op) < 5) {
            giveBack(p, &read);
            return true;
        }
        release(p, read.token);
        if (op == TF_OP_NOT) {
            Token next;
            int after = readOperator(p, &next);
            release(p, next.token);
            int negated = negatedComparison(after);
            if (negated >= 0) {
                op = negated;
            } else if (after == TF_OP_LIKE || after == TF_OP_IN || after == TF_OP_BETWEEN) {
                // NOT goes on first and the operator it negates on top of it. Pushing NOT also
                // reduces tighter operators to its left, so a + b not in (1, 2) tests the sum.
                if (!f.pushOperator(tfNewExprNode(p->ctx, TF_OP_NOT)))
                    return false;
                op = after;
            } else {
                return tfParseError(p, 8), false;
            }
        }
        if (op == TF_OP_BETWEEN) {
            TFExprNode* low = parseArithmetic(p);
            if (low == nullptr)
                return p->errorId ? false : (tfParseError(p, 17), false);
            // The low bound alone picks the opcode, before the tested value is looked at; reduce
            // later checks that value against the low bound.
            int typed = betweenOpcode(tfExprResultType(low));
            if (typed < 0)
                return tfParseError(p, 8), false;
            // After this "and" the high bound is again arithmetic, so in x between 1 and 5 and y
            // the second "and" ends it and joins the whole test with y.
            if (!tfParseAcceptWord(p, u"and"))
                return tfParseError(p, 8), false;
            TFExprNode* high = parseArithmetic(p);
            if (high == nullptr)
                return p->errorId ? false : (tfParseError(p, 17), false);
            // A high bound of another type would be read as the low bound's type.
            if (!tfTypesMix(tfExprResultType(low), tfExprResultType(high)))
                return tfParseError(p, 8), false;
            // The high bound goes straight into the node because a reduction pops just two
            // operands.
            auto* node = static_cast<TFExprTernary*>(tfNewExprNode(p->ctx, typed));
            node->third = high;
            if (!f.pushOperator(node))
                return false;
            // Pushed after the operator on purpose. In a + 1 between 2 and 3, pushOperator reduces
            // a + 1 first; with the low bound already on the stack it would add 1 and 2 instead.
            // The list of IN below follows the same order.
            f.pushOperand(low);
            continue;
        }
        if (op == TF_OP_IN) {
            TFExprNode* list = parseInList(p);
            if (list == nullptr)
                return false;
            int typed = inOpcode(tfExprResultType(list));
            if (typed < 0)
                return tfParseError(p, 8), false;
            if (!f.pushOperator(tfNewExprNode(p->ctx, typed)))
                return false;
            f.pushOperand(list);
            continue;
        }
        if (op == TF_OP_LIKE) {
            auto* node = static_cast<TFExprTernary*>(tfNewExprNode(p->ctx, TF_OP_LIKE));
            if (!f.pushOperator(node))
                return false;
            // The pattern is parsed in a frame of its own, so the LIKE already waiting on this
            // stack is not touched by the pattern's operators.
            TFExprNode* pattern = parseArithmetic(p);
            if (pattern == nullptr)
                return p->errorId ? false : (tfParseError(p, 8), false);
            f.pushOperand(pattern);
            if (tfParseAcceptWord(p, u"escape")) {
                TFExprNode* escape = parseArithmetic(p);
                if (escape == nullptr)
                    return p->errorId ? false : (tfParseError(p, 17), false);
                // The evaluator reads the escape as text.
                if (tfExprResultType(escape) != TF_TYPE_TEXT)
                    return tfParseError(p, 26), false;
                // The LIKE node is still waiting on the operator stack, so its third field can be
                // filled in late. Reducing it sets just the first and second.
                node->third = escape;
            }
            continue;
        }
        // The plain case: the operator is pushed untyped and reduce gives it its variant once both
        // operands are known.
        if (!f.pushOperator(tfNewExprNode(p->ctx, op)))
            return false;
        TFExprNode* operand = parseUnary(p);
        if (operand == nullptr)
            return p->errorId ? false : (tfParseError(p, 17), false);
        f.pushOperand(operand);
    }
}

// Parses one expression in a fresh frame. Null with no error set means that no expression starts
// here; callers turn that into a message that fits their place, such as 17 for a missing operand.
TFExprNode* parseExprChain(TFExprParser* p, Chain chain) {
    if (p->errorId)
        return nullptr;
    // Each nested expression and each operator of a chain may add a level to the
    // tree; the budget is given back when the expression is complete.
    uint32_t depth = p->depth;
    if (++p->depth > TF_EXPR_MAX_DEPTH)
        return tfParseError(p, 8);
    Frame f{p, {}, {}};
    TFExprNode* result = nullptr;
    // The steps depend on their order: first operand, then the pairs of operator and operand, then
    // the reductions still due. One operand must remain, and it is the root of the tree.
    if (f.pushOperand(parseUnary(p)) && parseChain(p, f, chain) && f.reduceAll())
        result = f.operands.size() == 1 ? f.operands.back() : tfParseError(p, 15);
    p->depth = depth;
    return result;
}

// ---- primaries ----

// The row offset after a column reference: "[" n "]" or "[-" n "]" (or "[" "-" n "]").
// Answers false with message 31 for a malformed offset.
bool parseRowOffset(TFExprParser* p, int16_t* offset) {
    *offset = 0;
    // The lexer may deliver "[-" as one piece of punctuation, so that form is tried before "["
    // with a separate "-".
    bool negative = tfParseAcceptOperator(p, u"[-");
    if (!negative && !tfParseAcceptOperator(p, u"["))
        return true;
    if (!negative && tfParseAcceptOperator(p, u"-"))
        negative = true;
    ZVRefString* number = zvshrLexNextToken(p->lexer, ZV_TOKEN_INTEGER);
    if (number == nullptr)
        return tfParseError(p, 31), false;
    int n = _wtoi(number->text);
    release(p, number);
    ZVRefString* close = zvshrLexNextToken(p->lexer, ZV_TOKEN_OPERATOR);
    if (close == nullptr || close->text[0] != u']') {
        if (close != nullptr)
            zvshrLexPushBack(p->lexer, close, ZV_TOKEN_OPERATOR);
        return tfParseError(p, 31), false;
    }
    if (close->text[1] != 0) {
        // "])" and the like: the rest of the punctuation stays in the input.
        ZVRefString* rest = zvshrRefStringFromText(p->heap, p->group, close->text + 1);
        zvshrLexPushBack(p->lexer, rest, ZV_TOKEN_OPERATOR);
    }
    release(p, close);
    // The sign is applied after this test, so offsets run from -32767 to 32767 and both ends fit
    // the 16-bit field.
    if (n > 32767)
        return tfParseError(p, 31), false;
    *offset = int16_t(negative ? -n : n);
    return true;
}

// The column opcode for a stored kind. The four numeric kinds share one opcode; a kind not listed
// gives -1, which makeColumnRef reports as message 31.
int columnOpcode(uint8_t storedKind) {
    switch (storedKind) {
    case TF_KIND_NUMBER:
    case TF_KIND_REAL:
    case TF_KIND_LONG:
    case TF_KIND_ULONG: return TF_OP_COLUMN_NUMBER;
    case TF_KIND_TEXT: return TF_OP_COLUMN_TEXT;
    case TF_KIND_DATE: return TF_OP_COLUMN_DATE;
    case TF_KIND_DATETIME: return TF_OP_COLUMN_DATETIME;
    case TF_KIND_TIME: return TF_OP_COLUMN_TIME;
    case TF_KIND_DECIMAL: return TF_OP_COLUMN_DECIMAL;
    default: return -1;
    }
}

// The reference node of column n (its number already read), with the original flag
// and an optional row offset.
TFExprNode* makeColumnRef(TFExprParser* p, long column, bool original) {
    TFExprContext* ctx = p->ctx;
    // Column numbers start at 1 and index the array directly, so columnCount itself is a valid
    // index and zero is not.
    if (column < 1 || column > ctx->columnCount)
        return tfParseError(p, 31);
    int16_t offset = 0;
    if (!parseRowOffset(p, &offset))
        return nullptr;
    TFExprColumn& entry = ctx->columns[column];
    int op = columnOpcode(entry.storedKind);
    if (op < 0)
        return tfParseError(p, 31);
    // Set once the column is known to have a usable kind, so a refused reference does not mark it.
    entry.referenced = 1;
    auto* node = static_cast<TFExprColumnRef*>(tfNewExprNode(ctx, op));
    node->column = uint16_t(column);
    node->original = original ? 1 : 0;
    node->rowOffset = offset;
    return node;
}

// "#n", optionally ".original".
TFExprNode* parseColumnNumber(TFExprParser* p, ZVRefString* digits) {
    long column = _wtol(digits->text);
    release(p, digits);
    bool original = false;
    if (zvshrLexAccept(p->lexer, ZV_TOKEN_COLUMN_DOT)) {
        ZVRefString* word = zvshrLexNextToken(p->lexer, ZV_TOKEN_WORD);
        bool ok = word != nullptr && _wcsicmp(word->text, u"original") == 0;
        release(p, word);
        if (!ok)
            return tfParseError(p, 31);
        original = true;
    }
    return makeColumnRef(p, column, original);
}

// The first named object of the kind with the (lower-case) name, or null.
TFExprNamedObject* findNamedObject(const TFExprContext* ctx, const char16_t* name, uint16_t kind) {
    // A context without a table of names simply has no named objects. Otherwise the loop walks the
    // entries that share the name, since a column object and a computed field may be called the
    // same.
    if (ctx->objectNames == nullptr)
        return nullptr;
    ZVHashCursor cursor;
    for (void* v = zvshrHashFind(ctx->objectNames, name, &cursor); v != nullptr;
         v = zvshrHashFindNext(ctx->objectNames, &cursor)) {
        auto* object = static_cast<TFExprNamedObject*>(v);
        if (object->kind == kind)
            return object;
    }
    return nullptr;
}

// The column a word names: name, name.original, prefix.name, prefix.name.original.
// Answers the column number, or 0 when the word names no column.
uint16_t columnOfWord(TFExprParser* p, const char16_t* word, bool* original) {
    std::u16string parts[4];
    int count = 0;
    for (const char16_t* c = word;; ++c) {
        if (*c == u'.' || *c == 0) {
            // A fifth part is refused before it is written, which keeps the index inside the
            // array. Four parts pass the split but match none of the forms below.
            if (count == 4)
                return 0;
            ++count;
            if (*c == 0)
                break;
            continue;
        }
        if (count == 4)
            return 0;
        parts[count].push_back(zvshrCharToLower(*c));
    }
    *original = false;
    std::u16string name;
    if (count == 1) {
        name = parts[0];
    } else if (count == 2) {
        // With two parts, a last part of "original" is read as the flag and not as a name:
        // salary.original is column salary, while emp.salary is also column salary. The prefix
        // itself is not checked.
        if (parts[1] == u"original") {
            name = parts[0];
            *original = true;
        } else {
            name = parts[1];
        }
    } else if (count == 3 && parts[2] == u"original") {
        name = parts[1];
        *original = true;
    } else {
        return 0;
    }
    if (name.empty())
        return 0;
    // Columns win over column objects of the same name. An object whose column number is 0 counts
    // as no column, like a name that is not found.
    if (TFExprColumn* column = tfExprContextFindColumn(p->ctx, name.c_str()))
        return uint16_t(column->number);
    TFExprNamedObject* object = findNamedObject(p->ctx, name.c_str(), TF_NAMED_COLUMN_OBJECT);
    return object != nullptr ? object->column : 0;
}

// A computed field named by the word (the part before its first period).
TFExprNode* computeRef(TFExprParser* p, const char16_t* word) {
    std::u16string name;
    for (const char16_t* c = word; *c != 0 && *c != u'.'; ++c)
        name.push_back(zvshrCharToLower(*c));
    TFExprNamedObject* object = findNamedObject(p->ctx, name.c_str(), TF_NAMED_COMPUTE);
    if (object == nullptr)
        return nullptr;
    uint16_t type;
    // A value that cannot be typed yet makes this answer null without an error, so the word is
    // then tried as an argument and as a function.
    if (object->value != nullptr) {
        if (tfAttrIsCompileLater(object->value))
            return nullptr;
        type = tfExprResultType(object->value);
    } else {
        switch (object->storedKind) {
        case TF_KIND_TEXT: type = TF_TYPE_TEXT; break;
        case TF_KIND_DATETIME: type = TF_TYPE_DATE; break;
        case TF_KIND_TIME: type = TF_TYPE_TIME; break;
        case TF_KIND_DECIMAL: type = TF_TYPE_DECIMAL; break;
        default: type = TF_TYPE_NUMBER; break;
        }
    }
    int op;
    switch (type) {
    case TF_TYPE_TEXT: op = 205; break;
    case TF_TYPE_DATE: op = 206; break;
    case TF_TYPE_TIME: op = 207; break;
    case TF_TYPE_DECIMAL: op = 301; break;
    default: op = 204; break;
    }
    auto* node = static_cast<TFExprNamedRef*>(tfNewExprNode(p->ctx, op));
    // The node outlives the local string, so it gets a copy from the pool. Computed fields are
    // referred to by this name, columns by number.
    node->name = zvshrPoolStrDup(p->heap, name.c_str(), p->group);
    return node;
}

// A retrieval argument named by the word.
TFExprNode* argumentRef(TFExprParser* p, const char16_t* word) {
    const TFExprContext* ctx = p->ctx;
    // The first argument whose name matches wins, compared without regard to case, and the node
    // keeps its position in the list instead of its name.
    for (uint16_t i = 0; i < ctx->argumentCount; ++i) {
        const TFExprArgument& arg = ctx->arguments[i];
        if (_wcsicmp(arg.name, word) != 0)
            continue;
        // An array takes the same opcode as a text argument, whatever the kind of its elements.
        int op;
        if (arg.isArray || arg.storedKind == TF_KIND_TEXT)
            op = 240;
        else if (arg.storedKind == TF_KIND_DATETIME || arg.storedKind == TF_KIND_DATE)
            op = 241;
        else if (arg.storedKind == TF_KIND_TIME)
            op = 242;
        else if (arg.storedKind == TF_KIND_DECIMAL)
            op = 331;
        else
            op = 239;
        auto* node = static_cast<TFExprArgumentRef*>(tfNewExprNode(p->ctx, op));
        node->index = i;
        return node;
    }
    return nullptr;
}

// A primary that begins with a word: a column, a computed field, a retrieval
// argument, a built-in or a host function call.
TFExprNode* parseWordPrimary(TFExprParser* p, ZVRefString* word) {
    // A "(" after the word decides how it is read. With it, columns, computed fields and arguments
    // are skipped, so a column named like a function can still be used without parentheses.
    // Without it, the order of the tests is the order of precedence: a column hides a computed
    // field, and that hides an argument.
    bool call = zvshrLexPeekClass(p->lexer) == ZV_TOKEN_OPEN;
    if (!call) {
        bool original = false;
        if (uint16_t column = columnOfWord(p, word->text, &original)) {
            release(p, word);
            return makeColumnRef(p, column, original);
        }
        if (TFExprNode* node = computeRef(p, word->text)) {
            release(p, word);
            return node;
        }
        if (TFExprNode* node = argumentRef(p, word->text)) {
            release(p, word);
            return node;
        }
    }
    int function = tfLookupFunction(word->text);
    if (function != TF_OP_NOT_FOUND) {
        release(p, word);
        // The name of a built-in function with no "(" after it, and not taken by a column,
        // computed field or argument, is message 11.
        if (!call)
            return tfParseError(p, 11);
        return tfParseFunctionCall(p, function);
    }
    if (call && p->ctx->hostCalls != nullptr) {
        // The name is copied because the token is released before the call is parsed.
        std::u16string name(word->text);
        release(p, word);
        return tfParseHostCall(p, name.c_str());
    }
    // An unknown word goes back unread and no error is set, so the caller decides whether a
    // missing operand is a mistake.
    zvshrLexPushBack(p->lexer, word, ZV_TOKEN_WORD);
    return nullptr;
}

// Tries the token classes one after another; a class that does not match leaves the input for the
// next one. Null without an error means that none of them starts a primary.
TFExprNode* parsePrimary(TFExprParser* p) {
    if (p->errorId)
        return nullptr;
    ZVLexer* lex = p->lexer;
    if (ZVRefString* digits = zvshrLexNextToken(lex, ZV_TOKEN_COLUMN_NUMBER))
        return parseColumnNumber(p, digits);
    if (ZVRefString* text = zvshrLexNextToken(lex, ZV_TOKEN_STRING)) {
        auto* node = static_cast<TFExprText*>(tfNewExprNode(p->ctx, TF_OP_CONST_TEXT));
        // The node takes over the token as its text, so unlike the number and date cases it is not
        // released here.
        node->text = text;
        return node;
    }
    for (int cls : {ZV_TOKEN_INTEGER, ZV_TOKEN_REAL}) {
        if (ZVRefString* number = zvshrLexNextToken(lex, cls)) {
            auto* node = static_cast<TFExprNumber*>(tfNewExprNode(p->ctx, TF_OP_CONST_NUMBER));
            node->value = tfExprNumberFromText(number->text);
            release(p, number);
            return node;
        }
    }
    if (ZVRefString* number = zvshrLexNextToken(lex, ZV_TOKEN_DECIMAL)) {
        auto* node = static_cast<TFExprDecimal*>(tfNewExprNode(p->ctx, TF_OP_CONST_DECIMAL));
        std::u16string digits(number->text);
        if (!digits.empty())
            digits.pop_back();   // the type suffix
        release(p, number);
        if (!tfExprDecimalFromText(digits.c_str(), &node->value))
            return tfParseError(p, 8);
        return node;
    }
    static constexpr struct {
        int tokenClass;
        int16_t opcode;
        TFExprDateKind kind;
    } kDateLiterals[] = {
        {ZV_TOKEN_DATE, TF_OP_CONST_DATE, TF_EXPR_DATE},
        {ZV_TOKEN_TIME, TF_OP_CONST_TIME, TF_EXPR_TIME},
        {ZV_TOKEN_DATETIME, TF_OP_CONST_DATETIME, TF_EXPR_DATETIME},
    };
    for (const auto& literal : kDateLiterals) {
        if (ZVRefString* text = zvshrLexNextToken(lex, literal.tokenClass)) {
            auto* node = static_cast<TFExprDateTime*>(tfNewExprNode(p->ctx, literal.opcode));
            tfExprDateTimeFromText(text->text, literal.kind, &node->value);
            release(p, text);
            return node;
        }
    }
    if (zvshrLexAccept(lex, ZV_TOKEN_OPEN)) {
        TFExprNode* inner = tfParseExpr(p);
        if (inner == nullptr)
            return p->errorId ? nullptr : tfParseError(p, 18);
        if (!zvshrLexAccept(lex, ZV_TOKEN_CLOSE))
            return tfParseError(p, 18);
        // Parentheses get no node of their own. The inner expression has its own frame and comes
        // back as one finished operand, which is enough to keep (a + b) * c grouped.
        return inner;
    }
    if (ZVRefString* word = zvshrLexNextToken(lex, ZV_TOKEN_WORD))
        return parseWordPrimary(p, word);
    return nullptr;
}

TFExprNode* parseUnary(TFExprParser* p) {
    if (p->errorId)
        return nullptr;
    // A leading "not" takes the whole expression after it, not just the next operand: not a = 1
    // and b = 2 is not (a = 1 and b = 2). tfParseTypedArg sets an error whenever it answers null,
    // so no message is added here.
    if (tfParseAcceptWord(p, u"not")) {
        TFExprNode* operand = tfParseTypedArg(p, TF_TYPE_BOOLEAN, false);
        if (operand == nullptr)
            return nullptr;
        auto* node = static_cast<TFExprUnary*>(tfNewExprNode(p->ctx, TF_OP_NOT));
        node->operand = operand;
        return node;
    }
    // The sign applies to one primary and comes before the operators around it, so -2 ^ 2 is (-2)
    // ^ 2. A second "-" directly after the first is no primary and gives message 17.
    if (tfParseAcceptOperator(p, u"-")) {
        TFExprNode* operand = parsePrimary(p);
        if (operand == nullptr)
            return p->errorId ? nullptr : tfParseError(p, 17);
        uint16_t type = tfExprResultType(operand);
        if (!tfIsNumericType(type))
            return tfParseError(p, 25);
        auto* node = static_cast<TFExprUnary*>(
            tfNewExprNode(p->ctx, type == TF_TYPE_DECIMAL ? TF_OP_DECIMAL_NEGATE : TF_OP_NEGATE));
        node->operand = operand;
        return node;
    }
    return parsePrimary(p);
}

}  // namespace

TFExprNode* tfParseExpr(TFExprParser* p) { return parseExprChain(p, Chain::Full); }

// Keeps the first error and ignores later ones, so the message nearest the cause survives while
// the callers unwind. It answers null so that a parse function can report and return in one
// statement.
TFExprNode* tfParseError(TFExprParser* p, int16_t id) {
    if (p->errorId == 0)
        p->errorId = id;
    return nullptr;
}

// Parses a full expression that must have the given type, after a "," if commaFirst is set. When
// it answers null an error is set in each case.
TFExprNode* tfParseTypedArg(TFExprParser* p, uint16_t type, bool commaFirst) {
    if (p->errorId)
        return nullptr;
    if (commaFirst && !tfParseAcceptOperator(p, u","))
        return tfParseError(p, 22);
    TFExprNode* node = tfParseExpr(p);
    if (node == nullptr)
        return p->errorId ? nullptr : tfParseError(p, 14);
    // The match is exact, with no mixing as in IN or BETWEEN: a decimal where a number is asked
    // for is refused with message 25.
    if (tfExprResultType(node) == type)
        return node;
    switch (type) {
    case TF_TYPE_TEXT: return tfParseError(p, 26);
    case TF_TYPE_NUMBER: return tfParseError(p, 25);
    case TF_TYPE_BOOLEAN: return tfParseError(p, 23);
    case TF_TYPE_TIME: return tfParseError(p, 27);
    case TF_TYPE_DATE: return tfParseError(p, 24);
    default: return tfParseError(p, 14);
    }
}

bool tfParseAcceptOperator(TFExprParser* p, const char16_t* op) {
    return tfAcceptOperatorToken(p->lexer, p->heap, op);
}

// Consumes the next word if it is the given one, without regard to case. Otherwise the word goes
// back and the input is as before, so callers can test for one word after another.
bool tfParseAcceptWord(TFExprParser* p, const char16_t* word) {
    ZVRefString* token = zvshrLexNextToken(p->lexer, ZV_TOKEN_WORD);
    if (token == nullptr)
        return false;
    if (_wcsicmp(token->text, word) != 0) {
        zvshrLexPushBack(p->lexer, token, ZV_TOKEN_WORD);
        return false;
    }
    release(p, token);
    return true;
}

// Looks ahead without consuming the token.
bool tfParseNextIsWord(TFExprParser* p) { return zvshrLexPeekClass(p->lexer) == ZV_TOKEN_WORD; }
