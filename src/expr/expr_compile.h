/*
 * Compiling attribute texts: a constant, an expression, or the constant, a tab and
 * the expression, into one attribute value of the kind asked for, in a report's
 * compile context. Also the stand-in constants of values that cannot compile yet.
 */
#pragma once
#include <cstdint>

struct TFAttrValue;
struct TFExprContext;

// Room of the error buffer of a compile, terminator included.
constexpr int TF_EXPR_ERROR_SIZE = 256;

// Compiles ctx->text for the attribute kind (34-43, 299, 175 any type, 182 a list).
// With `split`, the text before a tab is the constant and the text after it the
// expression; without a tab the whole text is the constant. Without `split` the
// whole text is the expression. Answers the value, or null with the message in
// `error` (at most 255 characters, terminated; empty when there was nothing to
// compile). ctx->valueKind and ctx->widthBound describe the result. ctx->text is
// unchanged.
TFAttrValue* tfCompileExpr(TFExprContext* ctx, int kind, bool split, char16_t* error);

// A value of the kind holding its default constant and a copy of ctx->text, with
// no expression (kind 175 gives opcode 247). Sets ctx->valueKind and ctx->widthBound.
TFAttrValue* tfNewExprConstant(TFExprContext* ctx, int kind);

// The attribute value that stands for the value of column `column`: a reference to
// it under the attribute of its type (text 37, numbers 35, dates, datetimes and
// times 41, decimals 299), whose text is the column's name, or "#n" when the column
// has no name or its name does not begin with a letter. Null for a column that does
// not exist or whose stored kind has no reference (timestamp, blob).
TFAttrValue* tfNewColumnRefExpr(TFExprContext* ctx, uint16_t column);

// The compile of the definition readers and Modify: compiles `text` in the context
// (split for kinds 36 and 38 only) and, when it fails and `showError` is set, shows
// the message in a task-modal box with an exclamation icon and an OK button, titled
// `title` or "Tabulaform" when that is null or empty. The caller decides
// `showError` from the report's prompt settings. Answers the value or null; the
// context's text is unchanged.
TFAttrValue* tfCompileExprShowingError(TFExprContext* ctx, const char16_t* text, int kind,
                                       const char16_t* title, bool showError);

// The box in which a compile error is shown: task-modal, an exclamation icon and an
// OK button, titled `title` or "Tabulaform" when that is null or empty.
void tfShowCompileError(const char16_t* text, const char16_t* title);
