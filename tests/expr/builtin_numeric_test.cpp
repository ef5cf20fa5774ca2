/*
 * The number operators and functions: the null marker, the roots of negative numbers
 * and the rounding rules.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "expr/builtin_numeric.h"
#include "expr/number_ops.h"
#include "expr/values.h"
#include "platform/clock.h"

namespace {

// Runs the number operators and functions through one table of deferred calls and checks each
// result against its expected value. Null is an ordinary double that equals itself, so the table
// can hold it beside real results and test for it with ==. Results that need another kind of check
// have tests of their own: NaN, the largest factorial and random draws.
constexpr double N = TF_NUMBER_NULL;

struct NumberCase {
    const char* name;
    std::function<double()> compute;
    double expected;   // TF_NUMBER_NULL for null
};

TEST(BuiltinNumeric, OperatorsAndFunctions) {
    // Stays outside the lambdas, which capture nothing; it serves only as an expected value,
    // positive for 0 ^ -1 and negated for log(0).
    const double inf = HUGE_VAL;
    // Several rows sit where plain binary arithmetic goes wrong. 0.29 * 100 is 28.999999999999996
    // as a double, so cutting that product would give 0.28, and the double nearest 1.005 lies just
    // below it, yet 1.01 is expected. In the rgb row the 256 adds nothing: 255 + 65536 remains.
    const NumberCase cases[] = {
        {"1 / 0", [] { return tfNumberDivide(1, 0); }, N},
        {"null + 1", [] { return tfNumberAdd(N, 1); }, N},
        {"1 * null", [] { return tfNumberMultiply(1, N); }, N},
        {"-null", [] { return tfNumberNegate(N); }, N},
        {"7 - 10", [] { return tfNumberSubtract(7, 10); }, -3},
        {"0 ^ -1", [] { return tfNumberPower(0, -1); }, inf},
        {"-8 ^ (1/3)", [] { return tfNumberPower(-8, 1.0 / 3); }, -2},
        {"-32 ^ 0.2", [] { return tfNumberPower(-32, 0.2); }, -2},
        {"-8 ^ 0.5", [] { return tfNumberPower(-8, 0.5); }, N},
        {"-8 ^ 0.4", [] { return tfNumberPower(-8, 0.4); }, N},
        {"-8 ^ 2", [] { return tfNumberPower(-8, 2); }, 64},
        {"2 ^ null", [] { return tfNumberPower(2, N); }, N},
        {"round(2.5, 0)", [] { return tfFnRound(2.5, 0); }, 3},
        {"round(-2.5, 0)", [] { return tfFnRound(-2.5, 0); }, -3},
        {"round(1.005, 2)", [] { return tfFnRound(1.005, 2); }, 1.01},
        {"round(1234.5, -2)", [] { return tfFnRound(1234.5, -2); }, 1200},
        {"round(-1.005, 2)", [] { return tfFnRound(-1.005, 2); }, -1.01},
        {"round(null, 2)", [] { return tfFnRound(N, 2); }, N},
        {"truncate(-2.7, 0)", [] { return tfFnTruncate(-2.7, 0); }, -2},
        {"truncate(0.29, 2)", [] { return tfFnTruncate(0.29, 2); }, 0.29},
        {"truncate(2.789, 1)", [] { return tfFnTruncate(2.789, 1); }, 2.7},
        {"int(-2.7)", [] { return tfFnInt(-2.7); }, -3},
        {"int(-2.5)", [] { return tfFnInt(-2.5); }, -3},
        {"fact(0)", [] { return tfFnFact(0); }, N},
        {"fact(1)", [] { return tfFnFact(1); }, 1},
        {"fact(5)", [] { return tfFnFact(5); }, 120},
        {"fact(2.5)", [] { return tfFnFact(2.5); }, N},
        {"fact(171)", [] { return tfFnFact(171); }, N},
        {"sqrt(-1)", [] { return tfFnSqrt(-1); }, N},
        {"sqrt(0)", [] { return tfFnSqrt(0); }, 0},
        {"sqrt(16)", [] { return tfFnSqrt(16); }, 4},
        {"sign(-0.5)", [] { return tfFnSign(-0.5); }, -1},
        {"sign(0)", [] { return tfFnSign(0); }, 0},
        {"mod(-7, 3)", [] { return tfFnMod(-7, 3); }, -1},
        {"log(0)", [] { return tfFnLog(0); }, -inf},
        {"logten(1000)", [] { return tfFnLogTen(1000); }, 3},
        {"abs(-3)", [] { return tfFnAbs(-3); }, 3},
        {"ceiling(-2.5)", [] { return tfFnCeiling(-2.5); }, -2},
        {"pi(2)", [] { return tfFnPi(2); }, 6.283185307179586},
        {"rgb(255, 256, 1)", [] { return tfFnRgb(255, 256, 1); }, 255 + 65536},
        {"rand(0)", [] { return tfFnRand(0); }, N},
    };
    for (const NumberCase& c : cases) {
        double got = c.compute();
        if (c.expected == N) {
            EXPECT_EQ(got, N) << c.name;
        } else if (std::isinf(c.expected)) {
            // Infinity minus infinity is NaN, which no tolerance accepts, so infinities are
            // compared exactly; this also checks the sign.
            EXPECT_EQ(got, c.expected) << c.name;
        } else {
            // The tolerance is 1e-12 up to magnitude 1 and grows with the expected value beyond
            // that, about 6.6e-8 for 65791.
            EXPECT_NEAR(got, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.name;
        }
    }
}

// NaN is a different outcome from null here: the null marker equals itself, so isnan would reject
// it. EXPECT_EQ could not be used, as NaN equals nothing.
TEST(BuiltinNumeric, SpecialValuesPassThroughAsNumbers) {
    EXPECT_TRUE(std::isnan(tfFnMod(5, 0)));
    EXPECT_TRUE(std::isnan(tfFnAcos(2)));
    EXPECT_TRUE(std::isnan(tfFnLog(-1)));
}

TEST(BuiltinNumeric, FactorialAtTheTopOfTheRange) {
    double f = tfFnFact(170);
    EXPECT_NE(f, N);
    // Compares the ratio, since neighbouring doubles near 7e306 are far more than 1e-12 apart.
    // 171! no longer fits a double, and the table above expects null for it.
    EXPECT_NEAR(f / 7.257415615307994e306, 1.0, 1e-12);
}

TEST(BuiltinNumeric, RandStaysWithinZeroToN) {
    pfSeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        double r = tfFnRand(6);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 6);
        // Both bounds are inclusive and each draw must be whole; no particular value has to turn
        // up.
        EXPECT_EQ(r, std::floor(r));
    }
}

}  // namespace
