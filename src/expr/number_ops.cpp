/*
 * The arithmetic operators on numbers; see number_ops.h.
 */
#include "expr/number_ops.h"

#include <cmath>

#include "expr/values.h"

double tfNumberNegate(double x) {
    if (tfNumberIsNull(x)) return TF_NUMBER_NULL;
    return -x;
}

double tfNumberAdd(double a, double b) {
    if (tfNumberIsNull(a) || tfNumberIsNull(b)) return TF_NUMBER_NULL;
    return a + b;
}

double tfNumberSubtract(double a, double b) {
    if (tfNumberIsNull(a) || tfNumberIsNull(b)) return TF_NUMBER_NULL;
    return a - b;
}

double tfNumberMultiply(double a, double b) {
    if (tfNumberIsNull(a) || tfNumberIsNull(b)) return TF_NUMBER_NULL;
    return a * b;
}

double tfNumberDivide(double a, double b) {
    if (tfNumberIsNull(a) || tfNumberIsNull(b) || b == 0) return TF_NUMBER_NULL;
    return a / b;
}

double tfNumberPower(double x, double y) {
    if (tfNumberIsNull(x) || tfNumberIsNull(y)) return TF_NUMBER_NULL;
    if (x >= 0 || y <= 0 || y >= 1) return std::pow(x, y);
    // A root of a negative number: real only for an odd root. 1 / y must be whole
    // within rounding (1 / (1.0 / 3) is 3 exactly, but other roots may land a few
    // units in the last place off), so the nearest whole number is tested.
    double r = 1 / y;
    double whole = std::nearbyint(r);
    if (std::fabs(r - whole) > 1e-9 * whole) return TF_NUMBER_NULL;
    if (std::fmod(whole, 2) == 0) return TF_NUMBER_NULL;
    if (whole == 3) return -std::cbrt(-x);
    return -std::pow(-x, 1 / whole);
}
