/*
 * The built-in functions of numbers. Every function answers the null number when an
 * argument is null; the library's special values (infinity, not-a-number) pass
 * through as ordinary numbers. Whole-number arguments are truncated (tfWholeNumber).
 */
#pragma once
#include <cstdint>

double tfFnAbs(double x);
double tfFnAcos(double x);
double tfFnAsin(double x);
double tfFnAtan(double x);
double tfFnCeiling(double x);
double tfFnCos(double x);
double tfFnSin(double x);
double tfFnTan(double x);
double tfFnExp(double x);
// x! for a whole x in 1..170; null for 0, negative, fractional or larger x.
double tfFnFact(double x);
// Rounds down: int(-2.5) is -3.
double tfFnInt(double x);
// Natural and base-10 logarithms without a domain test (0 gives -infinity).
double tfFnLog(double x);
double tfFnLogTen(double x);
// The remainder with the sign of x; n = 0 gives not-a-number.
double tfFnMod(double x, double n);
// x times pi.
double tfFnPi(double x);
// A random whole number 0..n from the process's generator (platform/clock.h);
// null unless n > 0.
double tfFnRand(double n);
// x rounded to n places (n may be negative), halves away from zero; a nudge of the
// last bit keeps 1.005 from rounding down to 1.00 because of its binary form.
double tfFnRound(double x, double n);
double tfFnSign(double x);
// Null below 0.
double tfFnSqrt(double x);
// x cut to n places toward zero (within 5e-15, so 0.29 * 100 stays 29).
double tfFnTruncate(double x, double n);
// The colour number r + 256 g + 65536 b, each part cut to its low 8 bits.
double tfFnRgb(double r, double g, double b);
