#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "primitives/NumberText.h"

using numbers::ParseInt;
using numbers::ParseReal;

namespace {

struct IntCase {
    std::string_view text;
    std::int32_t value;
};

TEST(Numbers, ParseInt) {
    const IntCase cases[] = {
        {"", 0},
        {"12", 12},
        {"  12", 12},
        {"12 ", 0},   // nothing may follow the digits
        {"\t12", 0},  // only the space is skipped
        {"+7", 7},
        {"-7", -7},
        {"- 7", 0},  // no space after the sign
        {"+", 0},
        {"-", 0},
        {"007", 7},
        {"1.0", 0},
        {"1e3", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", 0},
        {"99999999999999999999", 0},  // must not wrap around
        {"$1F", 31},
        {"-$1F", 31},  // a sign before hexadecimal is ignored
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"$000000001F", 31},  // leading zeros are no significant digits
        {"$100000000", 0},    // nine significant digits
        {"$", 0},
        {"0x", 0},
        {"$1G", 0},
        {"$ 1", 0},
        {"1,5", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

struct FloatCase {
    std::string_view text;
    double value;
};

TEST(Numbers, ParseReal) {
    const FloatCase cases[] = {
        {"", 0.0},
        {"3.25", 3.25},
        {"  3.25", 3.25},
        {"3.25 ", 0.0},
        {"\t3.25", 0.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"+5", 5.0},
        {"-1.5e3", -1500.0},
        {"2E3", 2000.0},
        {"2e+3", 2000.0},
        {"25e-1", 2.5},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"e5", 0.0},
        {"1e", 0.0},
        {"1e+", 0.0},
        {"1,5", 0.0},
        {"1,", 0.0},
        {"- 1", 0.0},
        {"1.2.3", 0.0},
        {"1.e1", 10.0},
        {".e1", 0.0},
        {"--1", 0.0},  // one sign only
        {"+-1", 0.0},
        {"-+1", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"+infinity", 0.0},
        {"nan", 0.0},
        {"-nan", 0.0},
        {"NaN(1)", 0.0},
        {"0x10", 0.0},
        // Correct rounding, including the long and the halfway cases.
        {"0.1", 0.1},
        {"123456.789012345", 123456.789012345},
        {"9007199254740993", 9007199254740992.0},  // halfway, rounds to even
        {"0.30000000000000004", 0.30000000000000004},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        // Plain decimals at the edges of the exact division and beyond them.
        {"-4075.78674871864", -4075.78674871864},
        {"90071992547409.92", 90071992547409.92},          // digits 2^53
        {"90071992547409.93", 90071992547409.93},          // digits 2^53 + 1
        {"1234567890.123456789", 1234567890.123456789},    // 19 digits
        {"1234567890.1234567891", 1234567890.1234567891},  // 20 digits
        {"0000000000000000000001.5", 1.5},                 // leading zeros count as digits
        {"0.0000000000000000000001", 1e-22},               // 10^-22
        {"0.00000000000000000000001", 1e-23},              // 10^-23
        {"123.", 123.0},
        {".000123", 0.000123},
        // Beyond the range of a double: 0, like malformed text.
        {"1e309", 0.0},
        {"-1e309", 0.0},
        {"1e99999999999999999999", 0.0},
        // Below the normal range: the correctly rounded subnormal, or 0.
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-310", 1e-310},
        {"2e-324", 0.0},  // less than half the smallest subnormal
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-99999999999999999999", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseReal(c.text), c.value) << "text \"" << c.text << "\"";
    }
    EXPECT_TRUE(std::signbit(ParseReal("-0")));
}

}  // namespace
