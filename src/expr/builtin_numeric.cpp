/*
 * The built-in functions of numbers; see builtin_numeric.h. They are thin over the
 * C library: the work here is the null marker and the rounding rules.
 */
#include "expr/builtin_numeric.h"

#include <cmath>

#include "expr/values.h"
#include "platform/clock.h"

namespace {

bool anyNull(double a) { return tfNumberIsNull(a); }
bool anyNull(double a, double b) { return tfNumberIsNull(a) || tfNumberIsNull(b); }

}  // namespace

double tfFnAbs(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::fabs(x); }
double tfFnAcos(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::acos(x); }
double tfFnAsin(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::asin(x); }
// With 1.0 as the second argument this equals the plain arctangent, between -pi/2 and pi/2.
double tfFnAtan(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::atan2(x, 1.0); }
double tfFnCeiling(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::ceil(x); }
double tfFnCos(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::cos(x); }
double tfFnSin(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::sin(x); }
double tfFnTan(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::tan(x); }
double tfFnExp(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::exp(x); }
double tfFnInt(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::floor(x); }
double tfFnLog(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::log(x); }
double tfFnLogTen(double x) { return anyNull(x) ? TF_NUMBER_NULL : std::log10(x); }
double tfFnPi(double x) { return anyNull(x) ? TF_NUMBER_NULL : x * 3.141592653589793; }

double tfFnFact(double x) {
    // Not-a-number differs from its own floor and so ends here as null too. 170! is the last
    // factorial that fits a double.
    if (anyNull(x) || x != std::floor(x) || x < 1 || x >= 171) return TF_NUMBER_NULL;
    double product = 1;
    for (int i = 2; i <= int(x); ++i) product *= i;
    return product;
}

double tfFnMod(double x, double n) {
    if (anyNull(x, n)) return TF_NUMBER_NULL;
    return std::fmod(x, n);
}

double tfFnRand(double n) {
    if (anyNull(n) || !(n > 0)) return TF_NUMBER_NULL;
    // A draw of 0 gives 0; with n = 10 a draw of 16384 gives exactly 5 and 16385 is already
    // rounded up to 6.
    return std::ceil(n * pfRandom() / 32768.0);
}

double tfFnRound(double x, double n) {
    if (anyNull(x, n)) return TF_NUMBER_NULL;
    // A negative n makes p a fraction: round(1234, -2) scales to 12.34, becomes 12 and is divided
    // back to 1200.
    double p = std::pow(10.0, tfWholeNumber(n));
    double v = x * p;
    int exponent = 0;
    if (v >= 0) {
        // The mantissa lies in 0.5..1, where 1e-16 moves it by one last bit whatever the size of
        // v. 1.005 * 100 is stored just below 100.5; with the half added it is just below 101, and
        // the nudge lifts it to 101, giving 1.01.
        double mantissa = std::frexp(v + 0.5, &exponent);
        return std::floor(std::ldexp(mantissa + 1e-16, exponent)) / p;
    }
    // The mirror image for negative values: -2.5 becomes -3, is nudged slightly below it, and the
    // ceiling brings it back to -3.
    double mantissa = std::frexp(v - 0.5, &exponent);
    return std::ceil(std::ldexp(mantissa - 1e-16, exponent)) / p;
}

double tfFnSign(double x) {
    if (anyNull(x)) return TF_NUMBER_NULL;
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

double tfFnSqrt(double x) {
    if (anyNull(x) || x < 0) return TF_NUMBER_NULL;
    // The comparison also holds for -0.0, whose library root would be -0.0; the literal gives a
    // plain 0.
    return x == 0 ? 0 : std::sqrt(x);
}

double tfFnTruncate(double x, double n) {
    if (anyNull(x, n)) return TF_NUMBER_NULL;
    double p = std::pow(10.0, tfWholeNumber(n));
    double v = x * p;
    if (v >= 0) return std::floor(v + 5e-15) / p;
    return std::ceil(v - 5e-15) / p;
}

double tfFnRgb(double r, double g, double b) {
    if (anyNull(r, g) || anyNull(b)) return TF_NUMBER_NULL;
    uint32_t red = uint32_t(tfWholeNumber(r)) & 0xFF;
    uint32_t green = uint32_t(tfWholeNumber(g)) & 0xFF;
    uint32_t blue = uint32_t(tfWholeNumber(b)) & 0xFF;
    // Red sits in the lowest byte: rgb(255, 128, 0) is 255 + 32768 = 33023. A part of 256 has
    // wrapped to 0 by now, and -1 to 255.
    return double(red + 256 * green + 65536 * blue);
}
