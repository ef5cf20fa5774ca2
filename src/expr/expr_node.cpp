/*
 * The opcode table of the expression language (layout family, stored size, result
 * type) and the operations every tree walker shares: allocation, sizes, result
 * types, width bounds, the aggregate test and release.
 */
#include "expr/expr_node.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "host/shr/wstr.h"

namespace {

// Opcodes run from 0 to TF_OP_LAST inclusive, hence the one extra slot: 339 entries for 0 to 338.
// A new opcode past the last one needs TF_OP_LAST raised first, or the table has no slot for it.
constexpr int kOpcodeCount = TF_OP_LAST + 1;
constexpr size_t kUnknownSize = 52;
// Cap on a computed width. It is applied at each level of the recursion in bound, so a sum of two
// operand widths is at most 64000 and cannot overflow an int32_t.
constexpr int32_t kMaxWidth = 32000;

// The defaults are the answer for an opcode that no range below mentions: 175, for example, keeps
// the unknown family, no type and the stored size 52.
struct OpInfo {
    TFExprFamily family = TF_FAMILY_UNKNOWN;
    uint16_t type = TF_TYPE_NONE;
    uint16_t storedSize = kUnknownSize;
};

// Both ends are inclusive, so a single opcode is written twice, as in {94, 94}.
struct Range {
    int first;
    int last;
};

using Ranges = std::initializer_list<Range>;

// Indexed directly by opcode. Layout and result type are filled in by separate passes because they
// cut across each other: opcode 24 and opcode 25 share the column layout, but one is a number and
// the other a text.
struct OpTable {
    std::array<OpInfo, kOpcodeCount> ops{};

    // Family and stored size are set together, so a family whose members differ in size, such as
    // the attributes, takes several calls. A later call overwrites an earlier one for the same
    // opcode, and the ranges are not checked against the array bounds.
    void family(TFExprFamily f, uint16_t size, Ranges ranges) {
        for (Range r : ranges)
            for (int op = r.first; op <= r.last; ++op) {
                ops[op].family = f;
                ops[op].storedSize = size;
            }
    }
    void type(uint16_t t, Ranges ranges) {
        for (Range r : ranges)
            for (int op = r.first; op <= r.last; ++op)
                ops[op].type = t;
    }

    OpTable() {
        // The sizes count a 4-byte head plus 4 bytes for each reference, not pointers of the
        // running process: two children give 4 + 2 * 4 = 12, one gives 8, three give 16 and four
        // give 20.
        family(TF_FAMILY_BINARY, 12,
               {{0, 23}, {44, 45}, {48, 51}, {94, 94}, {159, 159}, {271, 271}, {286, 291},
                {293, 296}, {95, 96}, {103, 103}, {115, 115}, {118, 118}, {123, 123},
                {126, 126}, {129, 129}, {135, 135}, {137, 137}, {139, 141}, {146, 146},
                {179, 180}, {278, 280}, {324, 324}, {332, 332}, {338, 338}, {249, 249},
                {251, 253}, {333, 333}, {262, 262}});
        family(TF_FAMILY_UNARY, 8,
               {{46, 47}, {292, 292}, {92, 93}, {97, 99}, {104, 114}, {116, 117}, {119, 122},
                {124, 125}, {127, 128}, {131, 133}, {136, 136}, {138, 138}, {142, 142},
                {149, 156}, {160, 166}, {176, 176}, {178, 178}, {181, 181}, {188, 189},
                {245, 246}, {273, 275}, {277, 277}, {284, 284}, {297, 298}, {310, 310},
                {263, 268}});
        family(TF_FAMILY_TERNARY, 16,
               {{254, 257}, {334, 334}, {248, 248}, {143, 145}, {202, 203}, {318, 318},
                {100, 101}, {177, 177}, {269, 269}, {272, 272}, {281, 282}});
        family(TF_FAMILY_QUATERNARY, 20, {{102, 102}, {157, 158}, {283, 283}});
        // Head 4, range 2, padding 2, then the argument and distinct references make 16. The
        // ranked family adds two more references, rankExpr and rank, for 24.
        family(TF_FAMILY_AGGREGATE, 16,
               {{53, 59}, {71, 78}, {83, 90}, {171, 174}, {217, 218}, {300, 300},
                {302, 303}, {306, 309}, {315, 316}, {320, 320}, {325, 326}});
        family(TF_FAMILY_RANKED, 24, {{209, 216}, {319, 319}, {321, 321}});
        family(TF_FAMILY_COLUMN, 10, {{24, 28}, {285, 285}});
        // The double follows the head without padding here, 4 + 8 = 12. The in-memory record is
        // usually larger because the compiler aligns the double.
        family(TF_FAMILY_NUMBER, 12, {{29, 29}});
        family(TF_FAMILY_TEXT, 8, {{30, 30}});
        family(TF_FAMILY_DATETIME, 16, {{31, 33}});
        family(TF_FAMILY_DECIMAL, 20, {{335, 335}});
        family(TF_FAMILY_ARGUMENT, 6, {{239, 242}, {331, 331}});
        family(TF_FAMILY_NAMED, 12, {{204, 207}, {301, 301}});
        family(TF_FAMILY_NO_ARGUMENT, 4,
               {{130, 130}, {134, 134}, {147, 147}, {168, 169}, {190, 190}, {208, 208},
                {243, 244}, {270, 270}, {276, 276}});
        family(TF_FAMILY_ROW, 6, {{148, 148}});
        family(TF_FAMILY_CROSSTAB, 8, {{191, 201}, {311, 314}});
        family(TF_FAMILY_CROSSTAB_RANGE, 16, {{228, 238}, {327, 330}});
        // For value lists, cases, host calls and opcode 182 the table holds only the fixed part;
        // tfExprNodeSize adds the space for the counted entries.
        family(TF_FAMILY_VALUE_LIST, 8, {{250, 250}});
        family(TF_FAMILY_CASE, 16, {{258, 261}, {317, 317}});
        family(TF_FAMILY_HOST_CALL, 12, {{183, 187}, {337, 337}});
        // Attribute kinds differ in stored size, but in memory they are all one TFAttrValue, as
        // tfExprNodeMemorySize shows.
        family(TF_FAMILY_ATTRIBUTE, 12, {{182, 182}});
        family(TF_FAMILY_ATTRIBUTE, 20, {{34, 34}});
        family(TF_FAMILY_ATTRIBUTE, 36, {{35, 35}});
        family(TF_FAMILY_ATTRIBUTE, 28, {{36, 36}, {38, 38}, {43, 43}});
        family(TF_FAMILY_ATTRIBUTE, 24, {{37, 37}});
        family(TF_FAMILY_ATTRIBUTE, 40, {{39, 41}});
        family(TF_FAMILY_ATTRIBUTE, 16, {{42, 42}, {247, 247}});
        family(TF_FAMILY_ATTRIBUTE, 52, {{299, 299}});
        family(TF_FAMILY_AGGREGATE_RESULT, 8, {{91, 91}, {170, 170}, {323, 323}, {336, 336}});
        family(TF_FAMILY_OTHER, 10, {{167, 167}});

        // Opcodes left out of the type ranges stay TF_TYPE_NONE. For 182, 250 and 262 to 268 that
        // is deliberate in effect: tfExprResultType takes their type from the node or its children
        // and does not reach the table.
        type(TF_TYPE_BOOLEAN,
             {{0, 23}, {34, 34}, {44, 46}, {146, 146}, {149, 154}, {156, 156}, {186, 186},
              {245, 246}, {248, 249}, {251, 257}, {271, 271}, {286, 291}, {333, 334},
              {338, 338}});
        // 52 and 62 get a type here although no family range holds them, so tfExprFamily answers
        // unknown for both and the tree walkers see no children in them.
        type(TF_TYPE_NUMBER,
             {{24, 24}, {29, 29}, {35, 35}, {47, 59}, {62, 62}, {71, 71}, {75, 75}, {83, 83},
              {87, 87}, {92, 92}, {97, 97}, {101, 101}, {108, 126}, {128, 128}, {131, 133},
              {136, 138}, {142, 143}, {148, 148}, {158, 159}, {163, 165}, {168, 169},
              {171, 174}, {185, 185}, {190, 194}, {198, 198}, {204, 204}, {208, 209},
              {213, 213}, {217, 218}, {228, 231}, {235, 235}, {239, 239}, {243, 244},
              {258, 258}, {269, 270}, {272, 277}, {282, 282}, {298, 298}});
        type(TF_TYPE_TEXT,
             {{25, 25}, {30, 30}, {37, 37}, {43, 43}, {72, 72}, {76, 76}, {84, 84}, {88, 88},
              {93, 96}, {98, 100}, {102, 107}, {127, 127}, {139, 141}, {144, 144},
              {147, 147}, {157, 157}, {180, 181}, {183, 183}, {188, 189}, {195, 195},
              {199, 199}, {205, 205}, {210, 210}, {214, 214}, {232, 232}, {236, 236},
              {240, 240}, {259, 259}, {278, 281}, {283, 283}, {297, 297}, {332, 332}});
        type(TF_TYPE_DATE,
             {{26, 26}, {28, 28}, {31, 31}, {33, 33}, {39, 39}, {41, 41}, {73, 73}, {77, 77},
              {85, 85}, {89, 89}, {129, 130}, {160, 161}, {176, 177}, {179, 179}, {184, 184},
              {196, 196}, {200, 200}, {202, 202}, {206, 206}, {211, 211}, {215, 215},
              {233, 233}, {237, 237}, {241, 241}, {260, 260}});
        type(TF_TYPE_TIME,
             {{27, 27}, {32, 32}, {40, 40}, {74, 74}, {78, 78}, {86, 86}, {90, 90},
              {134, 135}, {162, 162}, {178, 178}, {187, 187}, {197, 197}, {201, 201},
              {203, 203}, {207, 207}, {212, 212}, {216, 216}, {234, 234}, {238, 238},
              {242, 242}, {261, 261}});
        type(TF_TYPE_PICTURE, {{42, 42}, {166, 166}});
        type(TF_TYPE_DECIMAL,
             {{284, 285}, {292, 296}, {299, 303}, {306, 321}, {324, 331}, {335, 337}});
    }
};

// Built on the first call and constant afterwards. The language guarantees that a local static is
// initialized once, even when several threads arrive together.
const OpTable& opTable() {
    static const OpTable table;
    return table;
}

// Must hold before ops is indexed. A node's opcode is a signed 16-bit value, so the negative side
// needs testing too.
bool validOpcode(int opcode) { return opcode >= 0 && opcode <= TF_OP_LAST; }

// This set equals the AGGREGATE, RANKED and AGGREGATE_RESULT families of the table, written out a
// second time. An aggregate opcode added to the table must be added here as well, or
// tfExprHasAggregate will look past it.
bool isAggregateOpcode(int op) {
    return (op >= 53 && op <= 59) || (op >= 71 && op <= 78) || (op >= 83 && op <= 91) ||
           (op >= 170 && op <= 174) || (op >= 209 && op <= 218) || op == 300 || op == 302 ||
           op == 303 || (op >= 306 && op <= 309) || op == 315 || op == 316 ||
           (op >= 319 && op <= 321) || op == 323 || op == 325 || op == 326 || op == 336;
}

}  // namespace

TFExprFamily tfExprFamily(int opcode) {
    return validOpcode(opcode) ? opTable().ops[opcode].family : TF_FAMILY_UNKNOWN;
}

// Works from the stored layout, never from sizeof, so the answer does not depend on the pointer
// width of the process. The variable families trust the node's own count, which must be set before
// the call.
size_t tfExprNodeSize(const TFExprNode* node) {
    if (node == nullptr || !validOpcode(node->opcode))
        return kUnknownSize;
    const OpInfo& info = opTable().ops[node->opcode];
    switch (info.family) {
    case TF_FAMILY_VALUE_LIST:
        // One 4-byte reference per item: a list of 3 is 8 + 12 = 20 bytes.
        return 8 + 4 * size_t(static_cast<const TFExprValueList*>(node)->count);
    case TF_FAMILY_CASE:
        // Each branch stores two references, its when list and its result, so 3 branches give 16 +
        // 24 = 40 bytes.
        return 16 + 8 * size_t(static_cast<const TFExprCase*>(node)->count);
    case TF_FAMILY_HOST_CALL:
        return 12 + 4 * size_t(static_cast<const TFExprHostCall*>(node)->count);
    case TF_FAMILY_ATTRIBUTE:
        // The list is the one attribute kind of variable stored size; the others have theirs in
        // the table.
        if (node->opcode == TF_OP_EXPR_LIST)
            return 12 + 4 * size_t(static_cast<const TFAttrValue*>(node)->itemCount);
        return info.storedSize;
    default:
        return info.storedSize;
    }
}

// Sizes the heap block, so this must agree with the struct that the other functions cast the same
// family to. A family mapped to a smaller struct would make those casts read past the block.
size_t tfExprNodeMemorySize(int opcode, unsigned count) {
    switch (tfExprFamily(opcode)) {
    case TF_FAMILY_UNARY: return sizeof(TFExprUnary);
    case TF_FAMILY_BINARY: return sizeof(TFExprBinary);
    case TF_FAMILY_TERNARY: return sizeof(TFExprTernary);
    case TF_FAMILY_QUATERNARY: return sizeof(TFExprQuaternary);
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: return sizeof(TFExprAggregate);
    case TF_FAMILY_COLUMN: return sizeof(TFExprColumnRef);
    case TF_FAMILY_NUMBER: return sizeof(TFExprNumber);
    case TF_FAMILY_TEXT: return sizeof(TFExprText);
    case TF_FAMILY_DATETIME: return sizeof(TFExprDateTime);
    case TF_FAMILY_DECIMAL: return sizeof(TFExprDecimal);
    case TF_FAMILY_ARGUMENT: return sizeof(TFExprArgumentRef);
    case TF_FAMILY_NAMED: return sizeof(TFExprNamedRef);
    case TF_FAMILY_ROW: return sizeof(TFExprRow);
    case TF_FAMILY_CROSSTAB: return sizeof(TFExprCrosstab);
    case TF_FAMILY_CROSSTAB_RANGE: return sizeof(TFExprCrosstabRange);
    // The entries lie directly behind the record, where items() finds them. With 8-byte pointers,
    // 3 items need 8 + 24 = 32 bytes.
    case TF_FAMILY_VALUE_LIST: return sizeof(TFExprValueList) + count * sizeof(TFExprNode*);
    case TF_FAMILY_CASE: return sizeof(TFExprCase) + count * sizeof(TFExprCaseBranch);
    case TF_FAMILY_HOST_CALL: return sizeof(TFExprHostCall) + count * sizeof(TFExprNode*);
    // The count is not used even for opcode 182: in memory its items are a separate heap block
    // that freeAttr releases, whereas the stored size counts them as part of the node.
    case TF_FAMILY_ATTRIBUTE: return sizeof(TFAttrValue);
    // These get room for two pointers, but the functions here read no children from them and
    // release them as plain records.
    case TF_FAMILY_AGGREGATE_RESULT:
    case TF_FAMILY_OTHER: return sizeof(TFExprBinary);
    // The bare head is enough. An unknown opcode also ends here, although its stored size is 52.
    case TF_FAMILY_NO_ARGUMENT:
    case TF_FAMILY_UNKNOWN: break;
    }
    return sizeof(TFExprNode);
}

// Loops down to the node that decides the type instead of recursing. A wrapper replaces node and
// goes round again, so a null child or an invalid opcode ends the loop with TF_TYPE_NONE.
uint16_t tfExprResultType(const TFExprNode* node) {
    while (node != nullptr && validOpcode(node->opcode)) {
        int op = node->opcode;
        if (op == TF_OP_VALUE_LIST)
            return static_cast<const TFExprValueList*>(node)->itemType;
        if (op == TF_OP_EXPR_LIST) {
            auto* list = static_cast<const TFAttrValue*>(node);
            // An empty list has no item to take a type from; the null ends the loop and the list
            // has type none.
            node = list->itemCount > 0 ? list->items[0] : nullptr;
            continue;
        }
        if (op == TF_OP_WHEN_RANGE) {
            // The left bound speaks for the whole range; the right one is not consulted.
            node = static_cast<const TFExprBinary*>(node)->left;
            continue;
        }
        if (op >= 263 && op <= 268) {
            node = static_cast<const TFExprUnary*>(node)->operand;
            continue;
        }
        return opTable().ops[op].type;
    }
    return TF_TYPE_NONE;
}

// The zero fill matters: child pointers start null, so a partly built node can already go to
// tfFreeExpr. The count argument only sizes the block. For value lists, cases and host calls the
// caller must also store it in the record, as the size and release loops read it from there.
TFExprNode* tfNewExprNode(TFExprContext* ctx, int opcode, unsigned count) {
    auto* node = static_cast<TFExprNode*>(
        zvshrPoolAlloc(ctx->heap, tfExprNodeMemorySize(opcode, count), ctx->group));
    node->opcode = int16_t(opcode);
    return node;
}

namespace {

// Declared ahead because the two functions call each other: bound settles the fixed-width types
// and passes the rest to textBound, which calls bound for its operands.
int32_t textBound(const TFExprContext* ctx, const TFExprNode* node);

// Types without a case here, that is text, picture and none, depend on the expression itself. A
// null node has type none and so comes out of textBound as 255.
int32_t bound(const TFExprContext* ctx, const TFExprNode* node) {
    switch (tfExprResultType(node)) {
    case TF_TYPE_BOOLEAN: return 6;
    case TF_TYPE_NUMBER: return 8;
    case TF_TYPE_DATE:
    case TF_TYPE_TIME: return 12;
    case TF_TYPE_DECIMAL: return 16;
    default: break;
    }
    int32_t n = textBound(ctx, node);
    return n > kMaxWidth ? kMaxWidth : n;
}

// A count given as a constant: the number, or -1 when the operand is no constant.
int32_t constantCount(const TFExprNode* node, bool decimalToo, bool* isDecimal = nullptr) {
    if (node == nullptr)
        return -1;
    if (node->opcode == TF_OP_CONST_NUMBER) {
        double v = static_cast<const TFExprNumber*>(node)->value;
        // A negative count means an empty result. It must not come back as a negative number,
        // because callers take that for "not a constant".
        if (v < 0)
            return 0;
        // The limit is tested before the conversion, since converting a double beyond the int32_t
        // range is undefined. The fraction is cut off: 7.9 gives 7.
        return v > kMaxWidth ? kMaxWidth : int32_t(v);
    }
    if (decimalToo && node->opcode == TF_OP_CONST_DECIMAL) {
        if (isDecimal)
            *isDecimal = true;
        // A decimal count: its integral part from the 96-bit mantissa and scale.
        const TFDecimal& d = static_cast<const TFExprDecimal*>(node)->value;
        if (d.bytes[14] & 0x03)
            return 0;
        // The mantissa has 12 bytes with the lowest first, so it is assembled from byte 11 down
        // and needs more than 64 bits.
        unsigned __int128 m = 0;
        for (int i = 11; i >= 0; --i)
            m = (m << 8) | d.bytes[i];
        // Each division drops one decimal place and truncates. A mantissa of 1250 with scale 2
        // goes to 125 and then to 12, so 12.50 counts as 12.
        for (int s = d.bytes[15] & 0x1F; s > 0; --s)
            m /= 10;
        return m > unsigned(kMaxWidth) ? kMaxWidth : int32_t(m);
    }
    return -1;
}

// 255 is the assumed width wherever the tree does not tell, such as a missing operand, a column
// outside the context or a count that is not constant. Results may exceed kMaxWidth here; bound
// trims them.
int32_t textBound(const TFExprContext* ctx, const TFExprNode* node) {
    if (node == nullptr)
        return 255;
    // Picks child i by layout family, so the cases below can name operands by position without
    // knowing the struct. A position the family lacks gives null, which bound turns into 255. The
    // quaternary case indexes its array unchecked, so i must stay within 0 to 3 there.
    auto operand = [](const TFExprNode* n, int i) -> const TFExprNode* {
        switch (tfExprFamily(n->opcode)) {
        case TF_FAMILY_UNARY: return i == 0 ? static_cast<const TFExprUnary*>(n)->operand : nullptr;
        case TF_FAMILY_BINARY: {
            auto* b = static_cast<const TFExprBinary*>(n);
            return i == 0 ? b->left : i == 1 ? b->right : nullptr;
        }
        case TF_FAMILY_TERNARY: {
            auto* t = static_cast<const TFExprTernary*>(n);
            return i == 0 ? t->first : i == 1 ? t->second : i == 2 ? t->third : nullptr;
        }
        case TF_FAMILY_QUATERNARY: return static_cast<const TFExprQuaternary*>(n)->operand[i];
        case TF_FAMILY_AGGREGATE:
        // For the ranked aggregates operand 0 is the returned value, not the ranking expression,
        // since only the former reaches the display.
        case TF_FAMILY_RANKED: return i == 0 ? static_cast<const TFExprAggregate*>(n)->argument : nullptr;
        default: return nullptr;
        }
    };
    switch (node->opcode) {
    case TF_OP_COLUMN_TEXT: {
        unsigned c = static_cast<const TFExprColumnRef*>(node)->column;
        // Columns are numbered from 1 and the array is indexed by that number, up to and including
        // columnCount. Without a context the width is unknown.
        if (ctx != nullptr && c >= 1 && c <= ctx->columnCount)
            return ctx->columns[c].width < 0 ? 0 : ctx->columns[c].width;
        return 255;
    }
    case TF_OP_CONST_TEXT: {
        const ZVRefString* s = static_cast<const TFExprText*>(node)->text;
        return s == nullptr ? 256 : int32_t(wcslen(s->text));
    }
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_POINTER: {
        const TFExprNode* e = static_cast<const TFAttrValue*>(node)->expr;
        // The expression's own type decides, so a text attribute whose expression is a number is
        // bounded by 8.
        return e == nullptr ? 255 : bound(ctx, e);
    }
    case 72: case 76: case 84: case 88:            // FIRST, LAST, MAX, MIN of texts
    case 210: case 214:                            // LARGE, SMALL of texts
    case 93: case 98: case 99: case 104: case 106: case 107:  // CHAR LOWER LEFTTRIM RIGHTTRIM TRIM UPPER
    case 181: case 188: case 297:                  // DESCRIBE, WORDCAP, CHARA
        return bound(ctx, operand(node, 0));
    case TF_OP_CONCAT:
        return bound(ctx, operand(node, 0)) + bound(ctx, operand(node, 1));
    case 95: case 278: {                           // FILL, FILLA
        const TFExprNode* count = operand(node, 1);
        if (count != nullptr && count->opcode == TF_OP_CONST_NUMBER) {
            // The opcode was tested just above, so constantCount cannot answer -1 here. Text of
            // width 2 with a count of 10 gives 20.
            int64_t n = int64_t(bound(ctx, operand(node, 0))) * constantCount(count, false);
            return n > kMaxWidth ? kMaxWidth : int32_t(n);
        }
        if (count != nullptr && count->opcode == TF_OP_CONST_DECIMAL)
            return constantCount(count, true);
        return 255;
    }
    case 96: case 100: case 103: case 279: case 280: case 281: {  // LEFT MID RIGHT and A forms
        int32_t n = constantCount(operand(node, 1), true);
        return n < 0 ? 255 : n;
    }
    case 105: {                                    // SPACE
        int32_t n = constantCount(operand(node, 0), true);
        // Only -1, a count that is not constant, falls back to 255; a constant 0 stays 0.
        return n < 0 ? 255 : n;
    }
    case 102: case 283:                            // REPLACE, REPLACEA
        // Nothing is deducted for the part that gets replaced, so the sum stays an upper bound
        // whatever operands 1 and 2 hold.
        return bound(ctx, operand(node, 0)) + bound(ctx, operand(node, 3));
    case 127:                                      // DAYNAME
        return 10;
    // The condition, operand 0, does not affect the width. Branches of width 5 and 12 give 12,
    // enough for either outcome.
    case 144: {                                    // IF with text results
        int32_t a = bound(ctx, operand(node, 1));
        int32_t b = bound(ctx, operand(node, 2));
        return a > b ? a : b;
    }
    default:
        return 255;
    }
}

}  // namespace

// ctx may be null: only text columns look at it, and they then answer 255.
int32_t tfExprMaxLength(const TFExprContext* ctx, const TFExprNode* node) { return bound(ctx, node); }

// Stops at the first aggregate found and does not look inside it, as its argument cannot change
// the answer. Null children count as no aggregate, so optional operands need no test at the call
// sites.
int tfExprHasAggregate(const TFExprNode* node) {
    if (node == nullptr || !validOpcode(node->opcode))
        return 0;
    if (isAggregateOpcode(node->opcode))
        return 1;
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_UNARY:
        return tfExprHasAggregate(static_cast<const TFExprUnary*>(node)->operand);
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<const TFExprBinary*>(node);
        return tfExprHasAggregate(b->left) || tfExprHasAggregate(b->right);
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<const TFExprTernary*>(node);
        return tfExprHasAggregate(t->first) || tfExprHasAggregate(t->second) ||
               tfExprHasAggregate(t->third);
    }
    case TF_FAMILY_QUATERNARY:
        for (const TFExprNode* n : static_cast<const TFExprQuaternary*>(node)->operand)
            if (tfExprHasAggregate(n))
                return 1;
        return 0;
    case TF_FAMILY_VALUE_LIST: {
        auto* list = static_cast<const TFExprValueList*>(node);
        for (unsigned i = 0; i < list->count; ++i)
            if (tfExprHasAggregate(list->items()[i]))
                return 1;
        return 0;
    }
    case TF_FAMILY_CASE: {
        auto* c = static_cast<const TFExprCase*>(node);
        if (tfExprHasAggregate(c->tested) || tfExprHasAggregate(c->elseResult))
            return 1;
        for (unsigned i = 0; i < c->count; ++i)
            if (tfExprHasAggregate(c->branches()[i].values) ||
                tfExprHasAggregate(c->branches()[i].result))
                return 1;
        return 0;
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<const TFExprHostCall*>(node);
        for (unsigned i = 0; i < h->count; ++i)
            if (tfExprHasAggregate(h->args()[i]))
                return 1;
        return 0;
    }
    case TF_FAMILY_ATTRIBUTE: {
        // The expression behind a pointer attribute is not searched, though textBound does follow
        // it for the width.
        if (node->opcode == TF_OP_ATTR_POINTER)
            return 0;
        auto* a = static_cast<const TFAttrValue*>(node);
        if (node->opcode == TF_OP_EXPR_LIST) {
            for (unsigned i = 0; i < a->itemCount; ++i)
                if (tfExprHasAggregate(a->items[i]))
                    return 1;
            return 0;
        }
        return tfExprHasAggregate(a->expr);
    }
    default:
        return 0;
    }
}

namespace {

void freeText(ZVHeap* heap, char16_t* text) {
    if (text != nullptr)
        zvshrPoolFree(heap, text);
}

// The expressions are released first, then the array that holds them, then the record that holds
// the array; each step reads from the block freed after it.
void freeDistinct(ZVHeap* heap, TFExprDistinct* distinct) {
    if (distinct == nullptr)
        return;
    for (unsigned i = 0; i < distinct->count; ++i)
        tfFreeExpr(heap, distinct->items[i].expr);
    zvshrPoolFree(heap, distinct->items);
    zvshrPoolFree(heap, distinct);
}

// Compares node addresses, not contents. Two equal but separately built arguments do not match,
// and each is then released by its own parent.
bool isSumOf(const TFExprNode* node, const TFExprNode* argument) {
    if (node == nullptr || (node->opcode != TF_OP_SUM && node->opcode != TF_OP_DECIMAL_SUM))
        return false;
    return static_cast<const TFExprAggregate*>(node)->argument == argument;
}

// The argument node that PERCENT and CUMULATIVEPERCENT share between the
// numerator and the SUM of the denominator is released once: the SUM lets go of it.
void unshareSumArgument(TFExprBinary* b) {
    if (b->opcode != TF_OP_DIV || b->left == nullptr || b->right == nullptr)
        return;
    // Two shapes are covered. In x / SUM(x) the shared node is the left side itself; in CUMSUM(x)
    // / SUM(x) it is the argument of the left aggregate.
    const TFExprNode* shared = b->left;
    if (b->left->opcode == TF_OP_CUMSUM || b->left->opcode == TF_OP_DECIMAL_CUMSUM)
        shared = static_cast<TFExprAggregate*>(b->left)->argument;
    // From here the left side is the only owner. Releasing the right side then finds a null
    // argument and frees just the SUM.
    if (isSumOf(b->right, shared))
        static_cast<TFExprAggregate*>(b->right)->argument = nullptr;
}

// Releases what the attribute holds but not the record, which tfFreeExpr wipes and frees. Which
// members of cached and constant are heap pointers depends on the opcode, so a new kind that owns
// memory needs its own case.
void freeAttr(ZVHeap* heap, TFAttrValue* a) {
    tfFreeExpr(heap, a->expr);
    freeText(heap, a->text);
    switch (a->opcode) {
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_POINTER:
        freeText(heap, a->cached.text);
        freeText(heap, a->constant.text);
        break;
    case TF_OP_ATTR_FORMAT:
        freeText(heap, a->constant.text);
        if (a->cached.format != nullptr)
            zvshrPoolFree(heap, a->cached.format);   // compiled by attribute evaluation
        break;
    case TF_OP_ATTR_PICTURE:
        freeText(heap, a->cached.text);
        break;
    case TF_OP_EXPR_LIST:
        for (unsigned i = 0; i < a->itemCount; ++i)
            tfFreeExpr(heap, a->items[i]);
        if (a->items != nullptr)
            zvshrPoolFree(heap, a->items);
        break;
    default:
        break;
    }
}

}  // namespace

// Children and owned texts go first, because the pointers to them are lost once the record is
// wiped. Cases that break reach the common wipe and free at the end; a case that returns leaves
// the record untouched.
void tfFreeExpr(ZVHeap* heap, TFExprNode* node) {
    if (node == nullptr)
        return;
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_UNARY:
        tfFreeExpr(heap, static_cast<TFExprUnary*>(node)->operand);
        break;
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<TFExprBinary*>(node);
        // Must come before either child is released, as it reads both sides. Without it the shared
        // argument would be freed twice.
        unshareSumArgument(b);
        tfFreeExpr(heap, b->left);
        tfFreeExpr(heap, b->right);
        break;
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<TFExprTernary*>(node);
        tfFreeExpr(heap, t->first);
        tfFreeExpr(heap, t->second);
        tfFreeExpr(heap, t->third);
        break;
    }
    case TF_FAMILY_QUATERNARY:
        for (TFExprNode* n : static_cast<TFExprQuaternary*>(node)->operand)
            tfFreeExpr(heap, n);
        break;
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: {
        auto* a = static_cast<TFExprAggregate*>(node);
        tfFreeExpr(heap, a->argument);
        freeDistinct(heap, a->distinct);
        tfFreeExpr(heap, a->rankExpr);
        tfFreeExpr(heap, a->rank);
        break;
    }
    case TF_FAMILY_TEXT:
        // Gives up this node's one count instead of freeing the string, so other holders of the
        // same string keep it.
        zvshrRefStringRelease(heap, static_cast<TFExprText*>(node)->text);
        break;
    case TF_FAMILY_NAMED:
        freeText(heap, static_cast<TFExprNamedRef*>(node)->name);
        break;
    case TF_FAMILY_CROSSTAB_RANGE:
        freeText(heap, static_cast<TFExprCrosstabRange*>(node)->text);
        break;
    case TF_FAMILY_VALUE_LIST: {
        auto* list = static_cast<TFExprValueList*>(node);
        // Only the trees behind the items are released; the item array is part of the record's own
        // block and goes with it.
        for (unsigned i = 0; i < list->count; ++i)
            tfFreeExpr(heap, list->items()[i]);
        break;
    }
    case TF_FAMILY_CASE: {
        auto* c = static_cast<TFExprCase*>(node);
        tfFreeExpr(heap, c->tested);
        tfFreeExpr(heap, c->elseResult);
        for (unsigned i = 0; i < c->count; ++i) {
            tfFreeExpr(heap, c->branches()[i].values);
            tfFreeExpr(heap, c->branches()[i].result);
        }
        break;
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<TFExprHostCall*>(node);
        for (unsigned i = 0; i < h->count; ++i)
            tfFreeExpr(heap, h->args()[i]);
        freeText(heap, h->name);
        break;
    }
    case TF_FAMILY_ATTRIBUTE: {
        auto* a = static_cast<TFAttrValue*>(node);
        int op = a->opcode;
        // Returning here skips the wipe as well as the free, so other holders still see an intact
        // record. The mark has no effect on the remaining attribute kinds, which are released
        // regardless.
        if (a->shared && (op == 36 || op == 37 || op == 38 || op == 43))
            return;
        freeAttr(heap, a);
        break;
    }
    // Columns, numbers, dates, decimals and the like own nothing further, so only the record goes.
    default:
        break;
    }
    // A holder that kept a pointer past the release reads zeros, never a stale tree.
    std::memset(node, 0, zvshrPoolBlockSize(heap, node));
    // Comes after the wipe, which takes its length from the heap block and so also clears the
    // entries that follow a variable-size record.
    zvshrPoolFree(heap, node);
}
