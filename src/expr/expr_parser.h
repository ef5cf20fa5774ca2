/*
 * The expression parser's state and steps, shared by the parser proper
 * (expr_parser.cpp: operands, primaries, the operator chain and its precedence) and
 * the function-call reader (expr_functions.cpp: the function table and each
 * function's signature). Entered only through the compile functions of
 * expr_compile.h, which own the lexer and require the end of input afterwards.
 *
 * The first error is kept; every later step sees it and answers null, so exactly one
 * message reaches the caller. Nodes built before an error stay on the report heap.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "expr/expr_node.h"

struct TFExprContext;
struct ZVLexer;

struct TFExprParser {
    TFExprContext* ctx;
    ZVHeap* heap;
    ZVGroup group;
    ZVLexer* lexer;
    int16_t errorId;            // 0 until the first error
    uint32_t depth;             // bound on the depth of the tree being built
};

// The most items of one list (a value list, case branches, distinct expressions,
// host arguments, an expression list): their counts are 16-bit.
constexpr size_t TF_EXPR_MAX_ITEMS = 65535;

// Trees deeper than this are refused (message 8): every walker of a tree recurses.
constexpr uint32_t TF_EXPR_MAX_DEPTH = 1000;

// Parses one complete expression (an operand and its operator chain) and answers its
// tree, or null (with or without an error).
TFExprNode* tfParseExpr(TFExprParser* p);

// Records the message unless an error is already recorded. Answers null so that a
// step can `return tfParseError(p, id);`.
TFExprNode* tfParseError(TFExprParser* p, int16_t id);

// With `commaFirst`, first requires a "," (message 22). Then parses an expression of
// the result type (messages 26, 25, 23, 27 or 24 otherwise).
TFExprNode* tfParseTypedArg(TFExprParser* p, uint16_t type, bool commaFirst);

// The opcode of a built-in function name, or TF_OP_NOT_FOUND.
int tfLookupFunction(const char16_t* name);
// The built-in functions by name in the order of their names: the count, and the name
// at an index below it (upper case).
size_t tfFunctionCount();
const char16_t* tfFunctionNameAt(size_t index);

// A call of the function `opcode` whose name was read; the "(" is next.
TFExprNode* tfParseFunctionCall(TFExprParser* p, int opcode);

// A call of the host function `name` (word read, "(" next), when the context has host
// calls; null without a message otherwise.
TFExprNode* tfParseHostCall(TFExprParser* p, const char16_t* name);

// Lexer helpers used by both halves: consume a token of the class when it is next,
// consume the operator token `op` when it is next.
bool tfParseAcceptOperator(TFExprParser* p, const char16_t* op);
// Consumes the word (any case) when it is next.
bool tfParseAcceptWord(TFExprParser* p, const char16_t* word);
// Whether the next token is a word, without consuming it.
bool tfParseNextIsWord(TFExprParser* p);

// Whether the two types may meet in a comparison, list or branch: equal, or number
// and decimal.
inline bool tfTypesMix(uint16_t a, uint16_t b) {
    auto numeric = [](uint16_t t) { return t == TF_TYPE_NUMBER || t == TF_TYPE_DECIMAL; };
    return a == b || (numeric(a) && numeric(b));
}
inline bool tfIsNumericType(uint16_t t) { return t == TF_TYPE_NUMBER || t == TF_TYPE_DECIMAL; }
