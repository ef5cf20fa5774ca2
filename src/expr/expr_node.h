/*
 * Expression trees: the node records the parser builds, one C++ type per layout
 * family, the opcodes and the result types.
 *
 * Every operator and function is typed when the tree is built, so each opcode has
 * one fixed result type and one fixed layout. In memory the nodes hold real
 * pointers; the compiled definition image stores them with 4-byte references, and
 * tfExprNodeSize answers that stored size. The family of an opcode, its stored size
 * and its result type are kept in one table (expr_node.cpp) that the image writer
 * reads as well.
 *
 * Nodes are allocated zero-filled on the report heap (tfNewExprNode) and are plain
 * data: no constructors, no destructors.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/refstring.h"

struct TFExprContext;

// Result-type codes of the language.
enum TFExprType : uint16_t {
    TF_TYPE_TEXT = 0,
    TF_TYPE_NUMBER = 1,
    TF_TYPE_BOOLEAN = 3,
    TF_TYPE_TIME = 5,
    TF_TYPE_DATE = 6,       // date or datetime
    TF_TYPE_PICTURE = 7,    // a bitmap name, evaluated as text
    TF_TYPE_NONE = 8,
    TF_TYPE_DECIMAL = 9,
};

// Opcodes the engine names in code (the full catalogue is the table in
// expr_node.cpp). Values outside 0..TF_OP_LAST are unknown.
enum TFExprOp : int16_t {
    TF_OP_LT = 0, TF_OP_LE = 1, TF_OP_NE = 2, TF_OP_EQ = 3, TF_OP_GT = 4, TF_OP_GE = 5,
    TF_OP_TEXT_LT = 6, TF_OP_TIME_LT = 12, TF_OP_DATE_LT = 18, TF_OP_DECIMAL_LT = 286,
    TF_OP_TEXT_COLUMN_EQ_CONST = 271,
    TF_OP_COLUMN_NUMBER = 24, TF_OP_COLUMN_TEXT = 25, TF_OP_COLUMN_DATE = 26,
    TF_OP_COLUMN_TIME = 27, TF_OP_COLUMN_DATETIME = 28, TF_OP_COLUMN_DECIMAL = 285,
    TF_OP_CONST_NUMBER = 29, TF_OP_CONST_TEXT = 30, TF_OP_CONST_DATE = 31,
    TF_OP_CONST_TIME = 32, TF_OP_CONST_DATETIME = 33, TF_OP_CONST_DECIMAL = 335,
    TF_OP_ATTR_BOOLEAN = 34, TF_OP_ATTR_NUMBER = 35, TF_OP_ATTR_WHOLE = 36,
    TF_OP_ATTR_TEXT = 37, TF_OP_ATTR_FORMAT = 38, TF_OP_ATTR_DATE = 39,
    TF_OP_ATTR_TIME = 40, TF_OP_ATTR_DATETIME = 41, TF_OP_ATTR_PICTURE = 42,
    TF_OP_ATTR_POINTER = 43, TF_OP_ATTR_DECIMAL = 299, TF_OP_ATTR_ANY = 247,
    TF_OP_AND = 44, TF_OP_OR = 45, TF_OP_NOT = 46, TF_OP_NEGATE = 47, TF_OP_DECIMAL_NEGATE = 292,
    TF_OP_MUL = 48, TF_OP_ADD = 49, TF_OP_SUB = 50, TF_OP_DIV = 51, TF_OP_POWER = 159,
    TF_OP_DECIMAL_MUL = 293, TF_OP_DECIMAL_ADD = 294, TF_OP_DECIMAL_SUB = 295,
    TF_OP_DECIMAL_DIV = 296, TF_OP_CONCAT = 94,
    TF_OP_SUM = 53, TF_OP_CUMSUM = 59, TF_OP_DECIMAL_SUM = 300, TF_OP_DECIMAL_CUMSUM = 303,
    TF_OP_PERCENT = 52, TF_OP_CUMPERCENT = 62,
    TF_OP_GETROW = 148,
    TF_OP_LIKE = 248, TF_OP_IN = 249, TF_OP_VALUE_LIST = 250, TF_OP_BETWEEN = 254,
    TF_OP_CASE = 258, TF_OP_WHEN_RANGE = 262, TF_OP_WHEN_EQ = 263,
    TF_OP_EXPR_LIST = 182,
    TF_OP_HOST_TEXT = 183, TF_OP_HOST_DATE = 184, TF_OP_HOST_NUMBER = 185,
    TF_OP_HOST_BOOLEAN = 186, TF_OP_HOST_TIME = 187, TF_OP_HOST_DECIMAL = 337,
    TF_OP_NOT_FOUND = 175,   // "no such operator or function"; also the kind "any type"
    TF_OP_LAST = 338,
};

// Layout families of the opcodes.
enum TFExprFamily : uint8_t {
    TF_FAMILY_UNKNOWN = 0,    // not a valid opcode (stored size 52)
    TF_FAMILY_UNARY,          // TFExprUnary
    TF_FAMILY_BINARY,         // TFExprBinary
    TF_FAMILY_TERNARY,        // TFExprTernary
    TF_FAMILY_QUATERNARY,     // TFExprQuaternary
    TF_FAMILY_AGGREGATE,      // TFExprAggregate
    TF_FAMILY_RANKED,         // TFExprAggregate with ranking expression and rank
    TF_FAMILY_COLUMN,         // TFExprColumnRef
    TF_FAMILY_NUMBER,         // TFExprNumber
    TF_FAMILY_TEXT,           // TFExprText
    TF_FAMILY_DATETIME,       // TFExprDateTime
    TF_FAMILY_DECIMAL,        // TFExprDecimal
    TF_FAMILY_ARGUMENT,       // TFExprArgumentRef
    TF_FAMILY_NAMED,          // TFExprNamedRef
    TF_FAMILY_NO_ARGUMENT,    // TFExprNode alone
    TF_FAMILY_ROW,            // TFExprRow (GETROW)
    TF_FAMILY_CROSSTAB,       // TFExprCrosstab
    TF_FAMILY_CROSSTAB_RANGE, // TFExprCrosstabRange
    TF_FAMILY_VALUE_LIST,     // TFExprValueList
    TF_FAMILY_CASE,           // TFExprCase
    TF_FAMILY_HOST_CALL,      // TFExprHostCall
    TF_FAMILY_ATTRIBUTE,      // TFAttrValue (attr_value.h), the list 182 included
    TF_FAMILY_AGGREGATE_RESULT, // nodes of the aggregate machinery
    TF_FAMILY_OTHER,          // 167: never produced by the parser
};

// Bits of the flags byte.
enum : uint8_t {
    TF_NODE_COMPILE_LATER = 0x80,   // a constant standing in for a not-yet-compiled value
    TF_NODE_EVALUATE_ONCE = 0x40,   // aggregates of all rows
    TF_NODE_FROZEN = 0x20,
};

// The common head of every node.
struct TFExprNode {
    int16_t opcode;
    uint8_t unused;
    uint8_t flags;
};

struct TFExprUnary : TFExprNode {
    TFExprNode* operand;            // null for 156, 245, 246 without argument
};

struct TFExprBinary : TFExprNode {
    TFExprNode* left;               // first argument
    TFExprNode* right;              // second argument (IN: the value list)
};

struct TFExprTernary : TFExprNode {
    TFExprNode* first;              // BETWEEN: tested value; LIKE: text; IF: condition
    TFExprNode* second;             // low bound; pattern; then
    TFExprNode* third;              // high bound; escape or null; else
};

struct TFExprQuaternary : TFExprNode {
    TFExprNode* operand[4];
};

// The distinct list of an aggregate: the expressions that make a row distinct.
struct TFExprDistinctItem {
    TFExprNode* expr;
    uint16_t type;
};
struct TFExprDistinct {
    uint16_t count;
    TFExprDistinctItem* items;      // count entries, on the report heap
};

// Range levels of an aggregate.
enum : int16_t {
    TF_RANGE_ALL = -1,
    TF_RANGE_PAGE = -2,
    TF_RANGE_OBJECT = -3,           // graph, crosstab or object
};

// Aggregates; the ranked ones (LARGE, SMALL) also use rankExpr and rank.
struct TFExprAggregate : TFExprNode {
    int16_t range;                  // TF_RANGE_* or a group level from 0
    TFExprNode* argument;           // returned value
    TFExprDistinct* distinct;       // or null
    TFExprNode* rankExpr;           // ranked only
    TFExprNode* rank;               // ranked only
};

struct TFExprColumnRef : TFExprNode {
    uint16_t column;                // from 1
    uint16_t original;              // 1 for the value as retrieved
    int16_t rowOffset;              // 0 for the current row
};

struct TFExprNumber : TFExprNode {
    double value;
};

struct TFExprText : TFExprNode {
    ZVRefString* text;              // owned: one count
};

struct TFExprDateTime : TFExprNode {
    TFDateTime value;
};

struct TFExprDecimal : TFExprNode {
    TFDecimal value;
};

struct TFExprArgumentRef : TFExprNode {
    uint16_t index;                 // retrieval argument, from 0
};

struct TFExprNamedRef : TFExprNode {
    char16_t* name;                 // lower case, on the report heap
};

struct TFExprRow : TFExprNode {
    int16_t rowOffset;
};

struct TFExprCrosstab : TFExprNode {
    uint16_t column;
    int16_t rowOffset;
};

struct TFExprCrosstabRange : TFExprNode {
    uint16_t first;
    uint16_t second;
    int16_t rowOffset;
    char16_t* text;
};

// A value list (IN, the items of a when list): the items follow the record.
struct TFExprValueList : TFExprNode {
    uint16_t count;
    uint16_t itemType;
    TFExprNode** items() { return reinterpret_cast<TFExprNode**>(this + 1); }
    TFExprNode* const* items() const { return reinterpret_cast<TFExprNode* const*>(this + 1); }
};

// One branch of a case: its when list (a value list) and its result.
struct TFExprCaseBranch {
    TFExprValueList* values;
    TFExprNode* result;
};
struct TFExprCase : TFExprNode {
    uint16_t count;                 // branches
    uint16_t testedType;
    TFExprNode* tested;
    TFExprNode* elseResult;         // or null
    TFExprCaseBranch* branches() { return reinterpret_cast<TFExprCaseBranch*>(this + 1); }
    const TFExprCaseBranch* branches() const { return reinterpret_cast<const TFExprCaseBranch*>(this + 1); }
};

// A call of a host function: the arguments follow the record.
struct TFExprHostCall : TFExprNode {
    uint16_t count;
    char16_t* name;                 // lower case, on the report heap
    TFExprNode** args() { return reinterpret_cast<TFExprNode**>(this + 1); }
    TFExprNode* const* args() const { return reinterpret_cast<TFExprNode* const*>(this + 1); }
};

// The layout family of an opcode (TF_FAMILY_UNKNOWN outside 0..338).
TFExprFamily tfExprFamily(int opcode);

// The stored size in bytes of the node in the compiled image (4-byte references in
// place of pointers): fixed per family, or read from the node's count for value
// lists, case nodes, host calls and expression lists. An unknown opcode or a null
// node is 52.
size_t tfExprNodeSize(const TFExprNode* node);

// The size of the in-memory record for an opcode and an item count (count is used
// by the variable families only).
size_t tfExprNodeMemorySize(int opcode, unsigned count);

// The result type of the node; TF_TYPE_NONE for a null node or an unknown opcode.
// Follows slot 1 for 262-268, the first item for 182 and the stored item type for 250.
uint16_t tfExprResultType(const TFExprNode* node);

// A zero-filled node on the context's heap and group holding the opcode; `count`
// sizes the variable families. Throws std::bad_alloc when the heap is exhausted.
TFExprNode* tfNewExprNode(TFExprContext* ctx, int opcode, unsigned count = 0);

// An upper bound of the width of the node's value, for display and edit buffers;
// never more than 32000.
int32_t tfExprMaxLength(const TFExprContext* ctx, const TFExprNode* node);

// Nonzero when the tree contains an aggregate call.
int tfExprHasAggregate(const TFExprNode* node);

// Releases a tree and the texts it owns from the heap; shared attribute values
// (kinds 36, 37, 38, 43 with their shared mark) are left alone. A null node is
// ignored.
void tfFreeExpr(ZVHeap* heap, TFExprNode* node);
