// The shortest text of a double against the standard library's writer it stands in for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/shr/shortest_double.h"

namespace {

// Each double is written twice, by the quick writer and by std::to_chars without format or
// precision, and the texts must match character for character. The standard writer gives the
// shortest text that reads back as the same double, so its output serves as the expected value.
// Neither result is terminated: the returned pointer marks the end of the text.
std::string standardText(double v) {
    char room[64];
    const auto r = std::to_chars(room, room + sizeof room, v);
    return std::string(room, r.ptr);
}

std::string quickText(double v) {
    char room[64];
    const auto r = zvshrShortestDouble(room, room + sizeof room, v);
    EXPECT_EQ(r.ec, std::errc()) << v;
    return std::string(room, r.ptr);
}

TEST(ShortestDouble, WritesWhatTheStandardWriterWrites) {
    const double cases[] = {
        1, -1, 7, 10, 100, 1000, 10000, 100000, -100000, 120000, 1200000, 12000000, 123000000, 1e10, 12300000000.0,
        99990000, 1e6, -1e6, 1234567, 1079.19, 1158.38, -1158.38, 1.5, 1.05, 1.005, 12.0001,
        1.00001, 9.9999, 99999.9999, 0.5, 0.05, 1e-4, 0.1 + 0.2, 1e11, 1e11 - 0.5, 99999999999.0, 1e11 + 1,
        2.5e15, 1.0 / 3, 2.0 / 3 * 1000, 4503599627370496.0, 9007199254740993.0, 1e300, 5e-324, 0.0, -0.0,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        std::nextafter(1079.19, 2000.0), std::nextafter(1079.19, 0.0), std::nextafter(1.0, 0.0), 1000.1000000000001};
    for (double v : cases) EXPECT_EQ(quickText(v), standardText(v)) << standardText(v);

    // Decimals of every size and number of places, typed as a user types them.
    std::mt19937_64 random(11);
    // The fixed seed makes a failure repeatable. For example, a random 123456789 with scale 1000
    // gives 123456 digits after the floor, and two places make 1234.56 of it.
    for (int i = 0; i < 200000; ++i) {
        const int places = int(random() % 7);
        const double scale = std::pow(10.0, double(random() % 16));
        const double digits = std::floor(double(random() % 1000000007) * scale / 1e6);
        const double v = (random() & 1 ? -1 : 1) * digits / std::pow(10.0, places);
        ASSERT_EQ(quickText(v), standardText(v)) << standardText(v);
    }
    // Any bit pattern, and neighbours of short decimals.
    for (int i = 0; i < 200000; ++i) {
        // Random bits also reach subnormals, infinities and NaNs. The failure message shows the
        // bits, since a NaN's text wouldn't tell which one it was.
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ(quickText(v), standardText(v)) << bits;
        // One step away from a number with two decimals, the short text no longer reads back as
        // the same double, so many more digits are needed.
        const double near = std::nextafter(double(random() % 100000) / 100, random() & 1 ? 0.0 : 1e12);
        ASSERT_EQ(quickText(near), standardText(near)) << standardText(near);
    }
}

TEST(ShortestDouble, RefusesARoomTooSmallAsTheStandardWriterDoes) {
    for (double v : {1079.19, -1079.19, 7.0, 123456789.25}) {
        const size_t length = standardText(v).size();
        char room[64];
        // One character too few must fail with the pointer at the end of the room. The exact
        // length must succeed, so no spare character may be asked for.
        auto r = zvshrShortestDouble(room, room + length - 1, v);
        EXPECT_EQ(r.ec, std::errc::value_too_large) << v;
        EXPECT_EQ(r.ptr, room + length - 1);
        r = zvshrShortestDouble(room, room + length, v);
        EXPECT_EQ(r.ec, std::errc());
        EXPECT_EQ(std::string(room, r.ptr), standardText(v));
    }
}

}  // namespace
