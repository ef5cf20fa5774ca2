/*
 * Functions bound to the report (eval_report.h). Rows come from the item source,
 * everything else from the report's services; a report without them answers null or
 * false. Host calls resolve the function by name and argument types at each call, so
 * a function the host removed since compiling answers null.
 */
#include "expr/eval_report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "expr/aggregate_value.h"
#include "expr/eval_aggregate.h"
#include "expr/eval_items.h"
#include "expr/eval_services.h"
#include "expr/eval_support.h"
#include "expr/expr_context.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "host/vm/vm.h"

namespace {

constexpr uint16_t kNew = 0x8000;
constexpr uint16_t kModified = 0x4000;
// Tested against the same row status word as the two bits above.
constexpr uint16_t kSelected = 0x0080;
// Size of the stack buffer that receives a profile text, so a longer value cannot come back whole.
constexpr size_t kProfileCapacity = 256;

// A context without an item source counts as empty, which makes inBuffer false for every row. Code
// that has passed inBuffer may therefore use ctx->items without testing it.
int32_t rowCount(const TFEvalContext* ctx) { return ctx->items != nullptr ? ctx->items->rowCount() : 0; }
bool inBuffer(const TFEvalContext* ctx, int32_t row) { return row >= 0 && row < rowCount(ctx); }

// The 0-based row a function's optional 1-based row argument names.
int32_t rowArgument(const TFExprNode* arg, const TFEvalContext* ctx) {
    if (arg == nullptr) return ctx->row;
    double v = tfEvalDouble(arg, ctx);
    // A null row argument means the current row, just as an absent one does.
    if (tfNumberIsNull(v)) return ctx->row;
    // Must come before the cast, which is undefined for a double that does not fit an int32_t. The
    // negated comparison also catches a NaN. The answer -1 lies outside every buffer, so callers
    // treat it as no such row.
    if (!(std::fabs(v) < 2147483647.0)) return -1;
    // The fraction is cut before the step to base 0: 3.7 names row 3 and gives 2, while 0.5
    // becomes 0 and gives -1, outside the buffer.
    return int32_t(v) - 1;
}

bool rowStatusBit(const TFExprNode* n, const TFEvalContext* ctx, uint16_t bit) {
    int32_t row = rowArgument(static_cast<const TFExprUnary*>(n)->operand, ctx);
    // inBuffer has to be tested first: it rules out a missing item source and keeps the promise
    // that only existing rows are asked for. A row outside the buffer answers false, not null.
    return inBuffer(ctx, row) && (ctx->items->rowStatus(row) & bit) != 0;
}

// isexpanded([row[, level]]): the group node of the level (from 1; the first when
// absent or null) above the row is expanded in the report's tree.
bool treeNodeExpanded(const TFExprNode* n, const TFEvalContext* ctx) {
    const auto* b = static_cast<const TFExprBinary*>(n);
    const int32_t row = rowArgument(b->left, ctx);
    const double level = b->right ? tfEvalDouble(b->right, ctx) : TF_NUMBER_NULL;
    // Both arguments are already evaluated here; a row outside the buffer or a report without
    // services then answers false.
    if (!inBuffer(ctx, row) || ctx->report->services == nullptr) return false;
    if (tfNumberIsNull(level)) return ctx->report->services->treeNodeExpanded(row, 0);
    if (!(std::fabs(level) < 2147483647.0)) return false;
    // Levels count from 1 in the expression and from 0 in the services: level 2 is passed as 1,
    // and a null or absent level as 0 above.
    return ctx->report->services->treeNodeExpanded(row, int32_t(level) - 1);
}

// The crosstab columns a crosstab function totals: those of its value expression, or
// in the form that names a header level and text, those of them under that text.
std::vector<uint16_t> crosstabColumns(const TFExprNode* n, const TFReportServices* services) {
    // The family tells which node type this is, so it must be tested before either cast.
    // crosstabRowOffset makes the same choice.
    if (tfExprFamily(n->opcode) != TF_FAMILY_CROSSTAB_RANGE)
        return services->crosstabValueColumns(static_cast<const TFExprCrosstab*>(n)->column);
    const auto* r = static_cast<const TFExprCrosstabRange*>(n);
    return services->crosstabMatchingColumns(r->first, r->second, r->text != nullptr ? r->text : u"");
}

int16_t crosstabRowOffset(const TFExprNode* n) {
    return tfExprFamily(n->opcode) == TF_FAMILY_CROSSTAB_RANGE ? static_cast<const TFExprCrosstabRange*>(n)->rowOffset
                                                               : static_cast<const TFExprCrosstab*>(n)->rowOffset;
}

// The values of the row's crosstab columns of the function (nulls skipped).
std::vector<double> crosstabNumbers(const TFExprNode* n, const TFEvalContext* ctx) {
    std::vector<double> out;
    int32_t row = ctx->row + crosstabRowOffset(n);
    // A missing service and a row outside the buffer both give an empty list. crosstab tests the
    // row itself because the list alone cannot tell these cases apart.
    if (ctx->report->services == nullptr || !inBuffer(ctx, row)) return out;
    for (uint16_t column : crosstabColumns(n, ctx->report->services)) {
        uint8_t kind = ctx->items->columnKind(column);
        // Columns of other kinds, such as texts and dates, are passed over and do not count
        // towards the average or the number of values.
        if (kind != TF_KIND_NUMBER && kind != TF_KIND_DECIMAL && kind != TF_KIND_REAL && kind != TF_KIND_LONG &&
            kind != TF_KIND_ULONG)
            continue;
        double v = tfEvalItemToDouble(ctx->items->item(row, column, false), kind);
        if (!tfNumberIsNull(v)) out.push_back(v);
    }
    return out;
}

double crosstab(const TFExprNode* n, const TFEvalContext* ctx) {
    // Without this test an empty list would make the sum and the count 0 for a row that does not
    // exist. With a row offset of -1 on the first row the answer is null instead.
    if (!inBuffer(ctx, ctx->row + crosstabRowOffset(n))) return TF_NUMBER_NULL;
    std::vector<double> v = crosstabNumbers(n, ctx);
    double sum = 0;
    for (double x : v) sum += x;
    // The form with a level and a text is 37 past its plain form.
    const int op = tfExprFamily(n->opcode) == TF_FAMILY_CROSSTAB_RANGE ? n->opcode - 37 : n->opcode;
    // After the shift both forms share the cases: 228 becomes 191 (sum), 229 192 (average), 230
    // 193 (count), 231 194 (smallest) and 235 198, which takes the default (largest).
    switch (op) {
    case 191: return sum;
    // With no values the average, smallest and largest are null, which also avoids a division by
    // zero and reading the end iterator. The sum and the count answer 0 instead.
    case 192: return v.empty() ? TF_NUMBER_NULL : sum / double(v.size());
    case 193: return double(v.size());
    case 194: return v.empty() ? TF_NUMBER_NULL : *std::min_element(v.begin(), v.end());
    default: return v.empty() ? TF_NUMBER_NULL : *std::max_element(v.begin(), v.end());
    }
}

// The decimal crosstab functions: the row's decimal value columns of expression n.
TFDecimal crosstabDecimal(const TFExprNode* n, const TFEvalContext* ctx) {
    TFDecimal out = tfDecimalNullValue();
    int32_t row = ctx->row + crosstabRowOffset(n);
    if (ctx->report->services == nullptr || !inBuffer(ctx, row)) return out;
    TFDecimal total{};
    total.bytes[15] = 2;
    // Counts only the values that are not null. It is a 16-bit integer because
    // zvshrDecimalFromShort builds the divisor from it.
    int16_t count = 0;
    bool have = false;
    // The forms with a level and a text: 327 sum, 328 avg, 329 min, 330 max.
    const int op = n->opcode == 327 ? 313 : n->opcode == 328 ? 314 : n->opcode == 329 ? 312 : n->opcode == 330 ? 311
                                                                                                                : n->opcode;
    // The sum and average run up total, the smallest and largest keep their candidate in out. One
    // pass serves all four.
    for (uint16_t column : crosstabColumns(n, ctx->report->services)) {
        // The kind must be checked before the cast below; value columns of other kinds are left
        // out here, where crosstabNumbers would take the numeric ones.
        if (ctx->items->columnKind(column) != TF_KIND_DECIMAL) continue;
        const auto* v = static_cast<const TFDecimal*>(ctx->items->item(row, column, false));
        if (v == nullptr || tfDecimalIsNull(*v)) continue;
        ++count;
        if (op == 313 || op == 314) {
            // The sum goes to a variable of its own because total is also an input of the
            // addition.
            TFDecimal sum = tfDecimalNullValue();
            zvshrDecimalAdd(&sum, &total, v);
            total = sum;
            continue;
        }
        // The first value is taken without a comparison, as out is still null then. For 311 the
        // values 3, 7, 5 leave 3, then 7, then 7 in out; 312 would keep 3. Equal values keep the
        // earlier one.
        int order = have ? zvshrDecimalCompare(v, &out) : 0;
        if (!have || (op == 311 ? order > 0 : order < 0)) out = *v;
        have = true;
    }
    // A sum over no values answers the starting total, not null.
    if (op == 313) return total;
    // An average over no values skips the division and returns out, still null from the start.
    if (op == 314 && count > 0) {
        TFDecimal divisor;
        zvshrDecimalFromShort(&divisor, count);
        zvshrDecimalDivide(&out, &total, &divisor);
    }
    return out;
}

// The settings file a profile function reads: the name the report's resolver gives
// the file name when it resolves it, then the full path of that file when it is
// found from the working directory. A file that is not found keeps its name, and the
// profile read answers its default.
std::u16string settingsFile(std::u16string name, const TFEvalContext* ctx) {
    const TFReportServices* services = ctx->report->services;
    if (services != nullptr) {
        // When the resolver gives no answer the name stays as the expression wrote it. This must
        // precede the path below, which is built from the resolved name.
        if (std::optional<std::u16string> resolved = services->resolveFileName(name)) name = std::move(*resolved);
    }
    std::error_code error;
    std::filesystem::path path(zvshrUtf16ToUtf8(name));
    // The overload with an error code reports a missing or unreadable path as false rather than
    // throwing, so such a name is returned unchanged.
    if (name.empty() || !std::filesystem::is_regular_file(path, error)) return name;
    // The relative name is completed from the process's working directory, so the same name can
    // lead to another file if that directory changes.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) return name;
    return zvshrUtf8ToUtf16(full.string());
}

// The value of a settings file's key: the file named by the first operand.
std::u16string profileString(const TFExprNode* n, const TFEvalContext* ctx, bool* found) {
    auto* q = static_cast<const TFExprQuaternary*>(n);
    TFTextOperand file(q->operand[0], ctx), section(q->operand[1], ctx), key(q->operand[2], ctx);
    *found = file.view() && section.view() && key.view();
    // found set to false lets the caller answer null, which is different from a key whose value is
    // an empty text.
    if (!*found) return {};
    // The copies give the zero-terminated texts the profile call needs; a view alone does not
    // promise a terminator.
    std::u16string f = settingsFile(std::u16string(*file.view()), ctx), s(*section.view()), k(*key.view());
    // Evaluated only after the other three proved not null. A null fallback does not make the
    // result null, unlike in profileInt.
    TFTextOperand fallback(q->operand[3], ctx);
    std::u16string d = fallback.view() ? std::u16string(*fallback.view()) : std::u16string();
    char16_t buffer[kProfileCapacity];
    size_t length = zvshrGetPrivateProfileString(s.c_str(), k.c_str(), d.c_str(), buffer, kProfileCapacity, f.c_str());
    return std::u16string(buffer, length);
}

double profileInt(const TFExprNode* n, const TFEvalContext* ctx) {
    auto* q = static_cast<const TFExprQuaternary*>(n);
    TFTextOperand file(q->operand[0], ctx), section(q->operand[1], ctx), key(q->operand[2], ctx);
    double fallback = tfEvalDouble(q->operand[3], ctx);
    // All four operands are evaluated first, and a null in any of them, the default included,
    // makes the result null.
    if (!file.view() || !section.view() || !key.view() || tfNumberIsNull(fallback)) return TF_NUMBER_NULL;
    std::u16string f = settingsFile(std::u16string(*file.view()), ctx), s(*section.view()), k(*key.view());
    // The default is cut to a whole number, so 7.9 becomes 7. One beyond the int range is replaced
    // by 0, because casting it would be undefined.
    int d = std::fabs(fallback) < 2147483647.0 ? int(fallback) : 0;
    return double(zvshrGetPrivateProfileInt(s.c_str(), k.c_str(), d, f.c_str()));
}

uint16_t hostTypeOf(const TFExprNode* n, const TFEvalContext* ctx) {
    // The type of an aggregate is asked for with the context, that of other nodes from the node
    // alone.
    uint16_t type = tfEvalIsAggregate(n) ? tfEvalAggregateType(n, ctx) : tfExprResultType(n);
    switch (type) {
    case TF_TYPE_NUMBER: return ZVVM_NUMBER;
    case TF_TYPE_BOOLEAN: return ZVVM_BOOLEAN;
    case TF_TYPE_TIME: return ZVVM_TIME;
    case TF_TYPE_DECIMAL: return ZVVM_DECIMAL;
    // Only a date column is announced as a date; any other date-typed expression goes as a
    // datetime. The choice matters because the host function is looked up by these types.
    case TF_TYPE_DATE: return n->opcode == TF_OP_COLUMN_DATE ? ZVVM_DATE : ZVVM_DATETIME;
    default: return ZVVM_TEXT;
    }
}

// The type must be the one hostTypeOf gave for the same node: it picks both the evaluator and the
// member of the value that is filled, and the function is resolved by it.
ZVVMValue hostArgument(const TFExprNode* n, uint16_t type, const TFEvalContext* ctx) {
    ZVVMValue v;
    v.type = type;
    switch (type) {
    case ZVVM_NUMBER:
        v.number = tfEvalDouble(n, ctx);
        v.isNull = tfNumberIsNull(v.number);
        break;
    // A boolean argument is not marked null here; whatever is not true goes as false.
    case ZVVM_BOOLEAN: v.boolean = tfEvalBoolean(n, ctx) != 0; break;
    case ZVVM_DECIMAL:
        tfEvalDecimal(n, ctx, &v.decimal);
        v.isNull = tfDecimalIsNull(v.decimal);
        break;
    case ZVVM_TIME:
    case ZVVM_DATE:
    case ZVVM_DATETIME:
        tfEvalDateTime(&v.datetime, n, ctx);
        // Null only when both halves are null. A date alone has hour 0xFF but a real year, and a
        // time alone the reverse, so both are passed as values.
        v.isNull = v.datetime.year == int16_t(0x8001) && v.datetime.hour == 0xFF;
        break;
    default: {
        TFTextOperand text(n, ctx);
        v.isNull = !text.view();
        // The text is copied because the operand that holds it ends with this block.
        if (text.view()) v.text = std::u16string(*text.view());
        break;
    }
    }
    return v;
}

// Calls the host function of the node; false when there is no host context, the
// function no longer resolves or it answers null.
bool callHost(const TFExprNode* n, const TFEvalContext* ctx, ZVVMValue* result) {
    const TFExprContext* names = ctx->report->names;
    if (names == nullptr || names->hostCalls == nullptr) return false;
    auto* h = static_cast<const TFExprHostCall*>(n);
    std::vector<uint16_t> types;
    std::vector<ZVVMValue> args;
    // Types and values are gathered in step, one entry of each per argument, so their positions
    // agree when the call is resolved by the first and invoked with the second. All arguments are
    // evaluated before it is known whether the function still resolves.
    for (unsigned i = 0; i < h->count; ++i) {
        types.push_back(hostTypeOf(h->args()[i], ctx));
        args.push_back(hostArgument(h->args()[i], types.back(), ctx));
    }
    uint16_t resultType = 0;
    int status = 0;
    ZVVMCall* call = zvvmFunctionResolve(names->hostCalls, h->name, types.data(), uint16_t(types.size()),
                                         &resultType, &status);
    // Nothing was resolved, so there is nothing to release.
    if (call == nullptr) return false;
    *result = zvvmFunctionInvoke(call, args.data(), args.size());
    // Every resolved call is released once, after its result has been stored; a null result takes
    // this path too.
    zvvmFunctionRelease(call);
    // Callers read the value only on true and supply their own null otherwise, so a null result
    // and a missing function look the same to them.
    return !result->isNull;
}

}  // namespace

// Answers a constant text that the caller must not free, or null when the node is no page function
// or the report does not render page elements. Both page-number functions give the same element.
const char16_t* tfEvalPageElement(const TFExprNode* n, const TFEvalContext* ctx) {
    if (n == nullptr || !ctx->report->pageElements) return nullptr;
    if (n->opcode == 168 || n->opcode == 276) return u"<fo:page-number/>";
    if (n->opcode == 169) return u"<fo:page-count/>";
    return nullptr;
}

// True means the opcode is one of the report's, even if the value written is null. False leaves
// out untouched, and evalOther then goes on to the decimal conversion. The other functions below
// answer true and false in the same sense.
bool tfEvalReportNumber(const TFExprNode* n, const TFEvalContext* ctx, double* out) {
    switch (n->opcode) {
    // Row 4 of the context with an offset of -1 gives 4 (4 + 1 - 1). The row is not checked
    // against the buffer, and the sum is formed in doubles, so it cannot overflow an integer.
    case TF_OP_GETROW: *out = double(ctx->row) + 1 + static_cast<const TFExprRow*>(n)->rowOffset; return true;
    case 270: {
        // The services count this row from 1, unlike ctx->row. No services, or a row of 0 or less,
        // answers null.
        int32_t row = ctx->report->services != nullptr ? ctx->report->services->currentRow() : 0;
        *out = row > 0 ? double(row) : TF_NUMBER_NULL;
        return true;
    }
    case 190: *out = double(rowCount(ctx)); return true;
    case 168: case 169: case 276: {
        const TFReportServices* services = ctx->report->services;
        std::optional<int32_t> page;
        // Without services page stays empty and the result is null, the same as when the services
        // know no page for the row.
        if (services) {
            page = n->opcode == 168   ? services->pageOfRow(ctx->row)
                   : n->opcode == 276 ? services->absolutePageOfRow(ctx->row)
                                      : services->pageCount(ctx->row);
        }
        *out = page ? double(*page) : TF_NUMBER_NULL;
        return true;
    }
    case 208: {
        const TFReportServices* services = ctx->report->services;
        const std::optional<int32_t> height = services ? services->rowHeight(ctx->row) : std::nullopt;
        *out = height ? double(*height) : TF_NUMBER_NULL;
        return true;
    }
    case 191: case 192: case 193: case 194: case 198:
    // These are the forms with a level and a text; crosstab maps them onto the first list.
    case 228: case 229: case 230: case 231: case 235: *out = crosstab(n, ctx); return true;
    case 158: *out = profileInt(n, ctx); return true;
    case TF_OP_HOST_NUMBER: {
        ZVVMValue v;
        *out = callHost(n, ctx, &v) ? v.number : TF_NUMBER_NULL;
        return true;
    }
    default: return false;
    }
}

bool tfEvalReportBoolean(const TFExprNode* n, const TFEvalContext* ctx, int16_t* out) {
    switch (n->opcode) {
    case 156: *out = rowStatusBit(n, ctx, kSelected); return true;
    case 245: *out = rowStatusBit(n, ctx, kModified); return true;
    case 246: *out = rowStatusBit(n, ctx, kNew); return true;
    case 338: *out = treeNodeExpanded(n, ctx); return true;
    case TF_OP_HOST_BOOLEAN: {
        // A host boolean may answer any nonzero value (-1 among them) for true; the
        // expression sees 0 or 1 so that NOT and comparisons behave.
        ZVVMValue v;
        *out = callHost(n, ctx, &v) && (v.boolean || v.number != 0) ? 1 : 0;
        return true;
    }
    default: return false;
    }
}

// Unlike its siblings this one clears out before looking at the opcode, so each early return of
// true below is an answer of null.
bool tfEvalReportString(const TFExprNode* n, const TFEvalContext* ctx, ZVRefString** out) {
    *out = nullptr;
    const TFReportServices* services = ctx->report->services;
    switch (n->opcode) {
    case 181: {
        // The request is evaluated even when there are no services to answer it.
        TFTextOperand request(static_cast<const TFExprUnary*>(n)->operand, ctx);
        if (services == nullptr || !request.view()) return true;
        std::optional<std::u16string> answer = services->describe(*request.view());
        if (answer) *out = tfEvalNewText(ctx, TFText(std::u16string_view(*answer)));
        return true;
    }
    case 189: {
        // The operand is read as a column reference and not evaluated: only its column and row
        // offset are used, since the services supply the displayed text instead of the stored
        // value.
        auto* ref = static_cast<const TFExprColumnRef*>(static_cast<const TFExprUnary*>(n)->operand);
        int32_t row = ctx->row + (ref != nullptr ? ref->rowOffset : 0);
        // The row shifted by the reference's offset is what has to lie in the buffer; the text is
        // then asked for with a row counted from 0.
        if (services == nullptr || ref == nullptr || !inBuffer(ctx, row)) return true;
        std::optional<std::u16string> text = services->displayText(ref->column, row);
        if (text) *out = tfEvalNewText(ctx, TFText(std::u16string_view(*text)));
        return true;
    }
    case 147: {
        std::optional<std::u16string> text = services != nullptr ? services->editText() : std::nullopt;
        if (text) *out = tfEvalNewText(ctx, TFText(std::u16string_view(*text)));
        return true;
    }
    case 157: {
        bool found;
        std::u16string value = profileString(n, ctx, &found);
        // Null only when the file, section or key was null. A value that was read, even an empty
        // one, becomes a new text.
        if (found) *out = tfEvalNewText(ctx, TFText(std::u16string_view(value)));
        return true;
    }
    case TF_OP_HOST_TEXT: {
        ZVVMValue v;
        if (!callHost(n, ctx, &v)) return true;
        // A host character answers at most its first unit. Taking a part of an empty text is
        // allowed here and stays empty.
        std::u16string text = v.type == ZVVM_CHAR ? v.text.substr(0, 1) : v.text;
        *out = tfEvalNewText(ctx, TFText(std::u16string_view(text)));
        return true;
    }
    default: return false;
    }
}

bool tfEvalReportDecimal(const TFExprNode* n, const TFEvalContext* ctx, TFDecimal* out) {
    // The first range holds the plain decimal crosstab functions, the second their forms with a
    // level and a text, which crosstabDecimal maps back one by one because the two ranges are
    // ordered differently.
    if ((n->opcode >= 311 && n->opcode <= 314) || (n->opcode >= 327 && n->opcode <= 330)) {
        *out = crosstabDecimal(n, ctx);
        return true;
    }
    if (n->opcode != TF_OP_HOST_DECIMAL) return false;
    ZVVMValue v;
    *out = callHost(n, ctx, &v) ? v.decimal : tfDecimalNullValue();
    return true;
}

bool tfEvalReportDateTime(const TFExprNode* n, const TFEvalContext* ctx, TFDateTime* out) {
    // On false the caller keeps the null it preset in its own variable.
    if (n->opcode != TF_OP_HOST_DATE && n->opcode != TF_OP_HOST_TIME) return false;
    ZVVMValue v;
    *out = callHost(n, ctx, &v) ? v.datetime : tfNullDateTime();
    // The host's record is passed on whole for both opcodes; neither half is blanked here, in
    // contrast to date and time constants.
    return true;
}
