/*
 * Checks text formatting by comparing results with exact strings: numbered placeholders with zero
 * padding, rounding of ties to the even digit, and seconds shown as a two-digit clock.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TextFormatTest, PlaceholdersAndZeroPadding) {
    struct Case {
        std::string got;
        std::string want;
    };
    // The zeros set a minimum width and never cut digits, so 1234 stays whole under three zeros.
    // Floats print in short form, 1.3f as 1.3, and an unclosed brace is copied as it stands.
    const Case cases[] = {
        {Format("Wave {0}", 3), "Wave 3"},
        {Format("{0:000}", 7), "007"},
        {Format("{0:000}", 1234), "1234"},
        {Format("{0:00}", 150), "150"},
        {Format("{0:0000}", 0), "0000"},
        {Format("{0} Upgraded. Current Level {1}.", "Hose", 2), "Hose Upgraded. Current Level 2."},
        {Format("{1}{0}", "a", "b"), "ba"},
        {Format("{0}", 2.5f), "2.5"},
        {Format("{0}", 150.0f), "150"},
        {Format("{0}", 1.3f), "1.3"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", -0.25), "-0.25"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("plain {", 1), "plain {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(TextFormatTest, RoundingHalfToEvenOnOneDecimal) {
    // 0.25 and 0.75 are exact in binary, so both are true ties: 2.5 tenths go down to 2, 7.5 up to
    // 8.
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.25, 1), 0.2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.75, 1), 0.8);
    EXPECT_DOUBLE_EQ(RoundHalfEven(10.0000024, 1), 10.0);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(RoundHalfEven(3.5, 0), 4.0);
}

TEST(TextFormatTest, MinutesAndSecondsOfTheHour) {
    EXPECT_EQ(MinutesSeconds(65.4), "01:05");
    EXPECT_EQ(MinutesSeconds(0.0), "00:00");
    // Fractions are dropped, not rounded; rounding 3599.9 up would give a full hour.
    EXPECT_EQ(MinutesSeconds(3599.9), "59:59");
    EXPECT_EQ(MinutesSeconds(3661.0), "01:01") << "minutes count within the hour";
}
