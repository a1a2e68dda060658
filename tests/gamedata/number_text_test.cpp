/*
 * Tests leading_int64, leading_int32 and leading_double, which read a number from the start of
 * text and ignore whatever follows. Text with no digits at its start, including a leading space or
 * a lone sign, gives 0. Integers clamp at their type's limits instead of wrapping. Doubles
 * overflow to plus or minus infinity, underflow to a signed zero and also accept inf and nan.
 */
#include "gamedata/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace halvrost {
namespace {

TEST(NumberText, LeadingIntegerSaturates) {
    constexpr auto max64 = std::numeric_limits<std::int64_t>::max();
    constexpr auto min64 = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12abc", 12},
        {"+7", 7},
        {"-5", -5},
        {"007", 7},
        {" 5", 0},
        {"9223372036854775807", max64},
        {"9223372036854775808", max64},
        {"-9223372036854775808", min64},
        {"-9223372036854775809", min64},
        {"123456789012345678901234567890", max64},
        {"-123456789012345678901234567890", min64},
    };
    // The text is printed on failure so the failing case names its input.
    for (const Case& c : cases) EXPECT_EQ(leading_int64(c.text), c.value) << c.text;

    // leading_int32 clamps to the int32 limits, here for values that fit in int64 but not in
    // int32.
    EXPECT_EQ(leading_int32("2147483647"), 2147483647);
    EXPECT_EQ(leading_int32("3000000000"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(leading_int32("-3000000000"), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberText, LeadingDouble) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 400 digits is more than a double holds; in "0.<400 zeros>1e800" the exponent is offset by
    // the zeros, giving about 1e399, which is infinity, and "1<400 zeros>e-1000" is about 1e-600,
    // which is 0.
    const std::string many_zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {"1.5x", 1.5},
        {".5", 0.5},
        {"+2", 2},
        {"+-2", 0},
        {"-2e3", -2000},
        {"abc", 0},
        {"", 0},
        {"inf", inf},
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0},
        {"1" + many_zeros, inf},
        {"0." + many_zeros + "1", 0},
        {"0." + many_zeros + "1e800", inf},
        {"1" + many_zeros + "e-1000", 0},
        {"1e99999999999999999999999", inf},
    };
    for (const Case& c : cases) EXPECT_EQ(leading_double(c.text), c.value) << c.text;
    // -1e-999 underflows to a zero that keeps its minus sign.
    EXPECT_TRUE(std::signbit(leading_double("-1e-999")));
    EXPECT_TRUE(std::isnan(leading_double("nan")));
}

}  // namespace
}  // namespace halvrost
