/*
 * Readers of values in Modify text. Like the definition readers they take tokens
 * from the context's lexer and give back what they cannot use; they also accept
 * numbers and booleans written as quoted strings, as scripts often build them.
 * Copies are made on the report heap in the context's record group.
 */
#pragma once
#include <cstdint>

struct TFModifyContext;

// An optional sign ("-" negates, "+" changes nothing) and an integer token; without
// an integer token a quoted string holding an optional "+" or "-" and digits only.
// 1 and the value in out; 0 when another operator stands before the number, the
// string holds anything else, the number does not fit 32 bits or no such token came.
int tfModifyParseLong(TFModifyContext* ctx, int32_t* out);
// A word or a quoted string of the boolean table: 0 or 1; otherwise *err = 1 and 0.
int tfModifyParseBoolean(TFModifyContext* ctx, int* err);
// The operator token with exactly this text: 1 (consumed), else 0 (given back).
int tfModifyParseOperator(TFModifyContext* ctx, const char16_t* text);
// "=".
int tfModifyParseEquals(TFModifyContext* ctx);
// A quoted string: a copy of its text, or null.
char16_t* tfParseStringInModify(TFModifyContext* ctx);
