/*
 * The leading digit and the decimal-point position of a number written in fixed
 * point with seven decimals, locale-free: 25 gives digit 2 at position 2, 0.5 digit
 * 5 at position 0, 0.05 digit 5 at position -1. Axis scaling picks its unit by them.
 */
#pragma once
#include <cstdint>

struct BGRFixedDigits {
    int32_t firstDigit;   // 0 for a value that rounds to 0
    int32_t pointPosition;
};

BGRFixedDigits BGRFixedPointDigits(double value);
