/*
 * The field tables of expression nodes in the compiled definition image (see
 * image_node_layouts.h). Child pointers are block numbers; the text of a text
 * constant is a counted string; the caches of attribute values that hold texts
 * (texts, formats, pointers, pictures) are stored as 0 and filled again by the first
 * evaluation.
 */
#include "definition/image_node_layouts.h"

#include "expr/aggregate_bind.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"

namespace {

// Tells the image code, for an expression opcode, where each member lies in the stored node and
// how it is encoded. The macros build rows whose accessor turns a record pointer into a member's
// address; the rows form one table per node shape, kLayouts pairs each table with its stored size,
// and the two functions at the end choose by family or opcode. The static_assert ties a member's
// type to its value kind, but offsets and sizes are plain numbers that must be kept right by hand.
// A child or text takes 4 bytes as a block number, whatever the size of a pointer in memory.
#define TF_NODE_FIELD(Node, offset, value, member)                                                                 \
    TFImageField {                                                                                                 \
        offset, value, TF_AC_NONE, [](void* r) -> void* {                                                          \
            static_assert(std::is_same_v<std::remove_cvref_t<decltype(static_cast<Node*>(r)->member)>,             \
                                         TFImageMemberType<value>::type>);                                         \
            return &static_cast<Node*>(r)->member;                                                                 \
        }                                                                                                          \
    }
// The same row with a final true, which sets the required mark: readFields then refuses a null
// pointer. Use it only for pointer members.
#define TF_NODE_NEEDED(Node, offset, value, member)                                                                \
    TFImageField {                                                                                                 \
        offset, value, TF_AC_NONE,                                                                                 \
            [](void* r) -> void* {                                                                                 \
                static_assert(std::is_same_v<std::remove_cvref_t<decltype(static_cast<Node*>(r)->member)>,         \
                                             TFImageMemberType<value>::type>);                                     \
                return &static_cast<Node*>(r)->member;                                                             \
            },                                                                                                     \
            true                                                                                                   \
    }
// The null accessor makes readFields pass over the row. It suits values with no plain member to
// copy into, such as counts that decide the node's size.
#define TF_NODE_OWN(offset, value) TFImageField{offset, value, TF_AC_NONE, nullptr}
// Opcode in bytes 0 and 1, flags in byte 3; byte 2 has no row. The head takes 4 bytes, so a
// family's own fields start at 4.
#define TF_NODE_HEAD(Node) TF_NODE_FIELD(Node, 0, TF_IV_I16, opcode), TF_NODE_FIELD(Node, 3, TF_IV_U8, flags)
// Adds the text and the expression, so the fields of an attribute kind start at 12. The expression
// list does not use it, as it keeps its count at 8.
#define TF_ATTR_HEAD                                                                                               \
    TF_NODE_HEAD(TFAttrValue), TF_NODE_FIELD(TFAttrValue, 4, TF_IV_STRING, text),                                  \
        TF_NODE_FIELD(TFAttrValue, 8, TF_IV_NODE, expr)

// The row count is deduced from the array, so adding a row needs no second edit. The layout keeps
// a pointer to the array, which must therefore outlive it, as these namespace-scope tables do.
template <size_t N>
constexpr TFImageLayout layout(uint32_t size, const TFImageField (&fields)[N]) {
    return TFImageLayout{size, fields, N};
}

const TFImageField kNoArgument[] = {TF_NODE_HEAD(TFExprNode)};
// Head plus one block number: 4 + 4 gives the 8 bytes stated in kLayouts. Each further operand
// adds 4, up to 20 for four operands.
const TFImageField kUnary[] = {TF_NODE_HEAD(TFExprUnary), TF_NODE_FIELD(TFExprUnary, 4, TF_IV_NODE, operand)};
const TFImageField kBinary[] = {TF_NODE_HEAD(TFExprBinary), TF_NODE_FIELD(TFExprBinary, 4, TF_IV_NODE, left),
                                TF_NODE_FIELD(TFExprBinary, 8, TF_IV_NODE, right)};
const TFImageField kTernary[] = {TF_NODE_HEAD(TFExprTernary), TF_NODE_FIELD(TFExprTernary, 4, TF_IV_NODE, first),
                                 TF_NODE_FIELD(TFExprTernary, 8, TF_IV_NODE, second),
                                 TF_NODE_FIELD(TFExprTernary, 12, TF_IV_NODE, third)};
// The operands are elements of one array in the record, yet each needs its own row because a row
// names a single address.
const TFImageField kQuaternary[] = {
    TF_NODE_HEAD(TFExprQuaternary), TF_NODE_FIELD(TFExprQuaternary, 4, TF_IV_NODE, operand[0]),
    TF_NODE_FIELD(TFExprQuaternary, 8, TF_IV_NODE, operand[1]),
    TF_NODE_FIELD(TFExprQuaternary, 12, TF_IV_NODE, operand[2]),
    TF_NODE_FIELD(TFExprQuaternary, 16, TF_IV_NODE, operand[3])};
// The distinct list at 8 is a block of its own, written by the aggregate's code.
const TFImageField kAggregate[] = {TF_NODE_HEAD(TFExprAggregate),
                                   TF_NODE_FIELD(TFExprAggregate, 4, TF_IV_NODE, argument), TF_NODE_OWN(8, TF_IV_REF),
                                   TF_NODE_FIELD(TFExprAggregate, 12, TF_IV_I16, range)};
// Fills the same record type as a plain aggregate. The first rows match kAggregate and must stay
// in step with it; the two further nodes at 16 and 20 bring the size from 16 to 24.
const TFImageField kRanked[] = {TF_NODE_HEAD(TFExprAggregate),
                                TF_NODE_FIELD(TFExprAggregate, 4, TF_IV_NODE, argument),
                                TF_NODE_OWN(8, TF_IV_REF),
                                TF_NODE_FIELD(TFExprAggregate, 12, TF_IV_I16, range),
                                TF_NODE_FIELD(TFExprAggregate, 16, TF_IV_NODE, rankExpr),
                                TF_NODE_FIELD(TFExprAggregate, 20, TF_IV_NODE, rank)};
// The last field ends at 10, and the stored size is 10 too: no padding is added to reach a
// multiple of 4.
const TFImageField kColumn[] = {TF_NODE_HEAD(TFExprColumnRef), TF_NODE_FIELD(TFExprColumnRef, 4, TF_IV_U16, column),
                                TF_NODE_FIELD(TFExprColumnRef, 6, TF_IV_U16, original),
                                TF_NODE_FIELD(TFExprColumnRef, 8, TF_IV_I16, rowOffset)};
// The number starts at 4, which is not a multiple of 8, so it has to be copied as bytes and not
// read through a double pointer.
const TFImageField kNumber[] = {TF_NODE_HEAD(TFExprNumber), TF_NODE_FIELD(TFExprNumber, 4, TF_IV_F64, value)};
// TF_IV_STRING would not do here: it goes to loadString, which expects a block of bare characters,
// while a counted string starts with its length.
const TFImageField kText[] = {TF_NODE_HEAD(TFExprText), TF_NODE_OWN(4, TF_IV_REF)};   // a counted string
// The value fills 12 bytes from 4, giving the size of 16.
const TFImageField kDateTime[] = {TF_NODE_HEAD(TFExprDateTime),
                                  TF_NODE_FIELD(TFExprDateTime, 4, TF_IV_DATETIME, value)};
// The value fills 16 bytes from 4, giving the size of 20.
const TFImageField kDecimal[] = {TF_NODE_HEAD(TFExprDecimal), TF_NODE_FIELD(TFExprDecimal, 4, TF_IV_DECIMAL, value)};
const TFImageField kArgument[] = {TF_NODE_HEAD(TFExprArgumentRef),
                                  TF_NODE_FIELD(TFExprArgumentRef, 4, TF_IV_U16, index)};
// A reference without a name refuses the image. The rows end at 8 but the stored size is 12, so
// bytes 8 to 11 are not read.
const TFImageField kNamed[] = {TF_NODE_HEAD(TFExprNamedRef), TF_NODE_NEEDED(TFExprNamedRef, 4, TF_IV_STRING, name)};
const TFImageField kRow[] = {TF_NODE_HEAD(TFExprRow), TF_NODE_FIELD(TFExprRow, 4, TF_IV_I16, rowOffset)};
// Unlike kColumn this has no second column number, so the row offset sits at 6 and not at 8.
const TFImageField kCrosstab[] = {TF_NODE_HEAD(TFExprCrosstab), TF_NODE_FIELD(TFExprCrosstab, 4, TF_IV_U16, column),
                                  TF_NODE_FIELD(TFExprCrosstab, 6, TF_IV_I16, rowOffset)};
// The text is not marked as needed, so block number 0 is accepted and leaves it null. The row
// offset ends at 14; the last 2 of the 16 bytes have no row.
const TFImageField kCrosstabRange[] = {
    TF_NODE_HEAD(TFExprCrosstabRange), TF_NODE_FIELD(TFExprCrosstabRange, 4, TF_IV_U16, first),
    TF_NODE_FIELD(TFExprCrosstabRange, 6, TF_IV_U16, second),
    TF_NODE_FIELD(TFExprCrosstabRange, 8, TF_IV_STRING, text),
    TF_NODE_FIELD(TFExprCrosstabRange, 12, TF_IV_I16, rowOffset)};
// Counts of the variable families are written by their code: they size the node.
const TFImageField kValueList[] = {TF_NODE_HEAD(TFExprValueList), TF_NODE_OWN(4, TF_IV_U16),
                                   TF_NODE_FIELD(TFExprValueList, 6, TF_IV_U16, itemType)};
// Both nodes may be null. The count at 12 belongs to the pairs after the fixed part: 3 pairs take
// 3 * 8 = 24 bytes behind the first 16.
const TFImageField kCase[] = {TF_NODE_HEAD(TFExprCase), TF_NODE_FIELD(TFExprCase, 4, TF_IV_NODE, tested),
                              TF_NODE_FIELD(TFExprCase, 8, TF_IV_NODE, elseResult), TF_NODE_OWN(12, TF_IV_U16),
                              TF_NODE_FIELD(TFExprCase, 14, TF_IV_U16, testedType)};
// The name must be present. The count at 8 gives the number of 4-byte arguments that follow the
// 12-byte fixed part.
const TFImageField kHostCall[] = {TF_NODE_HEAD(TFExprHostCall), TF_NODE_NEEDED(TFExprHostCall, 4, TF_IV_STRING, name),
                                  TF_NODE_OWN(8, TF_IV_U16)};

// Attribute values by kind.
const TFImageField kList[] = {TF_NODE_HEAD(TFAttrValue), TF_NODE_FIELD(TFAttrValue, 4, TF_IV_STRING, text),
                              TF_NODE_OWN(8, TF_IV_U16)};
// Offset 14 holds the cached value here but the shared mark in kWhole, kTextAttr and kFormat, so
// rows cannot be copied from one kind to another by offset.
const TFImageField kBoolean[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                 TF_NODE_FIELD(TFAttrValue, 14, TF_IV_U16, cached.boolean),
                                 TF_NODE_FIELD(TFAttrValue, 16, TF_IV_U16, constant.boolean)};
// Bytes 14 to 19 have no row, and neither does a shared mark. The two 8-byte numbers run from 20
// to 36.
const TFImageField kNumberAttr[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                    TF_NODE_FIELD(TFAttrValue, 20, TF_IV_F64, cached.number),
                                    TF_NODE_FIELD(TFAttrValue, 28, TF_IV_F64, constant.number)};
// Has a row for the shared mark, which loadAttr asks for when a value has a second holder. The
// unit ends at 26 in a block of 28.
const TFImageField kWhole[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                               TF_NODE_FIELD(TFAttrValue, 14, TF_IV_U16, shared),
                               TF_NODE_FIELD(TFAttrValue, 16, TF_IV_I32, cached.whole),
                               TF_NODE_FIELD(TFAttrValue, 20, TF_IV_I32, constant.whole),
                               TF_NODE_FIELD(TFAttrValue, 24, TF_IV_U16, unit)};
// No row reads a cached text, so only the constant at 20 comes from the image. Two kinds use this
// table, with stored sizes of 24 and 28, so a row added past 24 would run beyond the smaller one.
const TFImageField kTextAttr[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                  TF_NODE_FIELD(TFAttrValue, 14, TF_IV_U16, shared),
                                  TF_NODE_FIELD(TFAttrValue, 20, TF_IV_STRING, constant.text)};
// The rows of kTextAttr plus the format kind at 24, which is why the size is 28.
const TFImageField kFormat[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                TF_NODE_FIELD(TFAttrValue, 14, TF_IV_U16, shared),
                                TF_NODE_FIELD(TFAttrValue, 20, TF_IV_STRING, constant.text),
                                TF_NODE_FIELD(TFAttrValue, 24, TF_IV_U16, formatKind)};
// Two 12-byte values stand back to back, 16 to 27 and 28 to 39, and fill the 40 bytes exactly.
const TFImageField kDateTimeAttr[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                      TF_NODE_FIELD(TFAttrValue, 16, TF_IV_DATETIME, cached.datetime),
                                      TF_NODE_FIELD(TFAttrValue, 28, TF_IV_DATETIME, constant.datetime)};
// Nothing past the common head is read, not even the stale mark that the other kinds with this
// head take from offset 12.
const TFImageField kPicture[] = {TF_ATTR_HEAD};
// Reads the stale mark but no cached or constant value, so the record gets none from the image.
const TFImageField kAny[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale)};
// Each decimal takes 16 bytes: 20 to 35 for the cached one and 36 to 51 for the constant, which
// gives 52.
const TFImageField kDecimalAttr[] = {TF_ATTR_HEAD, TF_NODE_FIELD(TFAttrValue, 12, TF_IV_U16, stale),
                                     TF_NODE_FIELD(TFAttrValue, 20, TF_IV_DECIMAL, cached.decimal),
                                     TF_NODE_FIELD(TFAttrValue, 36, TF_IV_DECIMAL, constant.decimal)};

// One block number per item. With no accessor the number is not loaded by readFields; the code
// that walks the items has to follow it.
const TFImageField kRefEntry[] = {TF_NODE_OWN(0, TF_IV_REF)};
// Two block numbers per item, used for the cases, so entry i starts 8 * i bytes after the first.
const TFImageField kRefPairEntry[] = {TF_NODE_OWN(0, TF_IV_REF), TF_NODE_OWN(4, TF_IV_REF)};
const TFImageLayout kRefEntryLayout = layout(4, kRefEntry);
const TFImageLayout kRefPairEntryLayout = layout(8, kRefPairEntry);

// The position in this array is the LayoutIndex value, so the order here and in the enum must be
// the same. TERNARY is 3, and the fourth entry is the 16-byte kTernary.
const TFImageLayout kLayouts[] = {
    layout(4, kNoArgument),   layout(8, kUnary),       layout(12, kBinary),        layout(16, kTernary),
    layout(20, kQuaternary),  layout(16, kAggregate),  layout(24, kRanked),        layout(10, kColumn),
    layout(12, kNumber),      layout(8, kText),        layout(16, kDateTime),      layout(20, kDecimal),
    layout(6, kArgument),     layout(12, kNamed),      layout(6, kRow),            layout(8, kCrosstab),
    layout(16, kCrosstabRange), layout(8, kValueList), layout(16, kCase),          layout(12, kHostCall),
    layout(12, kList),        layout(20, kBoolean),    layout(36, kNumberAttr),    layout(28, kWhole),
    layout(24, kTextAttr),    layout(28, kFormat),     layout(40, kDateTimeAttr),  layout(16, kPicture),
    layout(16, kAny),         layout(52, kDecimalAttr), layout(28, kTextAttr),
};
// Nothing checks this order against kLayouts. A name put in only one of the two shifts all later
// lookups to a wrong table, so add to both at the same place.
enum LayoutIndex {
    NO_ARGUMENT, UNARY, BINARY, TERNARY, QUATERNARY, AGGREGATE, RANKED, COLUMN, NUMBER, TEXT, DATETIME, DECIMAL,
    ARGUMENT, NAMED, ROW, CROSSTAB, CROSSTAB_RANGE, VALUE_LIST, CASE, HOST_CALL, LIST, BOOLEAN, NUMBER_ATTR, WHOLE,
    TEXT_ATTR, FORMAT, DATETIME_ATTR, PICTURE, ANY, DECIMAL_ATTR, POINTER,
};

// All attribute kinds share one family but differ in their fields, so the opcode itself has to
// choose. An opcode not listed gives null.
const TFImageLayout* attributeLayout(int opcode) {
    switch (opcode) {
    case TF_OP_EXPR_LIST: return &kLayouts[LIST];
    case TF_OP_ATTR_BOOLEAN: return &kLayouts[BOOLEAN];
    case TF_OP_ATTR_NUMBER: return &kLayouts[NUMBER_ATTR];
    case TF_OP_ATTR_WHOLE: return &kLayouts[WHOLE];
    case TF_OP_ATTR_TEXT: return &kLayouts[TEXT_ATTR];
    // A pointer has the rows of a text but a stored size of 28 instead of 24, hence its own entry
    // at the end of kLayouts; its last 4 bytes are not read.
    case TF_OP_ATTR_POINTER: return &kLayouts[POINTER];
    case TF_OP_ATTR_FORMAT: return &kLayouts[FORMAT];
    // The three kinds store a full date and time each, so one table serves them all.
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME: return &kLayouts[DATETIME_ATTR];
    case TF_OP_ATTR_PICTURE: return &kLayouts[PICTURE];
    case TF_OP_ATTR_ANY: return &kLayouts[ANY];
    case TF_OP_ATTR_DECIMAL: return &kLayouts[DECIMAL_ATTR];
    default: return nullptr;
    }
}

}  // namespace

// The result points into a constant table and must not be freed. Null means that a node of this
// opcode cannot be in an image, so callers have to test for it before use.
const TFImageLayout* tfImageNodeLayout(int opcode) {
    switch (tfExprFamily(opcode)) {
    case TF_FAMILY_NO_ARGUMENT: return &kLayouts[NO_ARGUMENT];
    case TF_FAMILY_UNARY: return &kLayouts[UNARY];
    case TF_FAMILY_BINARY: return &kLayouts[BINARY];
    case TF_FAMILY_TERNARY: return &kLayouts[TERNARY];
    case TF_FAMILY_QUATERNARY: return &kLayouts[QUATERNARY];
    case TF_FAMILY_AGGREGATE: return &kLayouts[AGGREGATE];
    case TF_FAMILY_RANKED: return &kLayouts[RANKED];
    case TF_FAMILY_COLUMN: return &kLayouts[COLUMN];
    case TF_FAMILY_NUMBER: return &kLayouts[NUMBER];
    case TF_FAMILY_TEXT: return &kLayouts[TEXT];
    case TF_FAMILY_DATETIME: return &kLayouts[DATETIME];
    case TF_FAMILY_DECIMAL: return &kLayouts[DECIMAL];
    case TF_FAMILY_ARGUMENT: return &kLayouts[ARGUMENT];
    case TF_FAMILY_NAMED: return &kLayouts[NAMED];
    case TF_FAMILY_ROW: return &kLayouts[ROW];
    case TF_FAMILY_CROSSTAB: return &kLayouts[CROSSTAB];
    case TF_FAMILY_CROSSTAB_RANGE: return &kLayouts[CROSSTAB_RANGE];
    case TF_FAMILY_VALUE_LIST: return &kLayouts[VALUE_LIST];
    case TF_FAMILY_CASE: return &kLayouts[CASE];
    case TF_FAMILY_HOST_CALL: return &kLayouts[HOST_CALL];
    case TF_FAMILY_ATTRIBUTE: return attributeLayout(opcode);
    // Bound aggregates live in the report's stores, and the others are no node the
    // parser makes: an image holds neither.
    case TF_FAMILY_AGGREGATE_RESULT:
    case TF_FAMILY_OTHER:
    case TF_FAMILY_UNKNOWN: break;
    }
    return nullptr;
}

// In each result the first number equals the size of the entry's layout and the second the offset
// of the count in the fixed part: 4 in kValueList, 12 in kCase, 8 in kHostCall and kList. Moving a
// count row means changing it here too.
TFImageEntries tfImageNodeEntries(int opcode) {
    switch (tfExprFamily(opcode)) {
    case TF_FAMILY_VALUE_LIST: return {&kRefEntryLayout, 4, 4, 2, 0};
    case TF_FAMILY_CASE: return {&kRefPairEntryLayout, 8, 12, 2, 0};
    case TF_FAMILY_HOST_CALL: return {&kRefEntryLayout, 4, 8, 2, 0};
    case TF_FAMILY_ATTRIBUTE:
        // The expression list belongs to the attribute family but is the one kind there with items
        // behind it; the others fall through to the empty result.
        if (opcode == TF_OP_EXPR_LIST) return {&kRefEntryLayout, 4, 8, 2, 0};
        break;
    default: break;
    }
    return {};
}
