/*
 * The arithmetic operators on numbers: negation, the four operations and the power.
 * Each tests its operands for the null number first; the evaluator calls them after
 * evaluating both operands, left before right.
 */
#pragma once

// -x; null for null.
double tfNumberNegate(double x);
double tfNumberAdd(double a, double b);
double tfNumberSubtract(double a, double b);
double tfNumberMultiply(double a, double b);
// a / b; null when b is 0.
double tfNumberDivide(double a, double b);
// x ^ y. The library power, except for a negative x with 0 < y < 1: the real odd
// root when 1 / y is an odd whole number (-8 ^ (1/3) is -2), null otherwise (there is
// no real even or fractional root of a negative number). 0 ^ -1 is infinity.
double tfNumberPower(double x, double y);
