// Number text conversion.
//
// Integers are read here, byte by byte. A real is read in one pass by
// fast_float, which checks the digits, the point and the exponent as it
// parses them and rounds correctly; what comes before them (spaces, one
// sign) is read here, so that what counts as a number never depends on a
// library's leniency or on the user's regional settings. These routines run
// for every number of the interchange file: no allocation.

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <system_error>

#include "NumberText.h"

namespace numbers {

namespace {

// Largest hexadecimal value that may still take another digit: at most eight
// significant digits fit into 32 bits.
constexpr std::uint32_t kMaxHexBeforeDigit = 0x0FFFFFFF;

// Magnitude of the most negative 32-bit integer, the largest that a decimal
// text may reach (with a minus sign).
constexpr std::int64_t kMaxDecimalMagnitude = 2147483648LL;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An optional sign, passed over; true when it is a minus.
bool SkipSign(const char*& p, const char* end) {
    if (p == end || (*p != '+' && *p != '-')) return false;
    return *p++ == '-';
}

// Leading spaces (the space character only) carry no meaning.
const char* SkipSpaces(const char* p, const char* end) {
    while (p != end && *p == ' ') ++p;
    return p;
}

// Length of the hexadecimal marker at p ("$", "x", "X", "0x", "0X"), or 0.
std::size_t HexMarkerLength(const char* p, const char* end) {
    if (p == end) return 0;
    if (*p == '$' || *p == 'x' || *p == 'X') return 1;
    if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) return 2;
    return 0;
}

// Hexadecimal digits up to the end of the text, as the 32 bits they spell.
bool ParseHex(const char* p, const char* end, std::int32_t& out) {
    // A marker without digits is no number.
    if (p == end) return false;
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        int d = HexDigit(*p);
        if (d < 0) return false;
        if (value > kMaxHexBeforeDigit) return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

// Decimal digits up to the end of the text, within the 32-bit range.
bool ParseDecimal(const char* p, const char* end, bool negative, std::int32_t& out) {
    // A sign without digits is no number.
    if (p == end) return false;
    std::int64_t magnitude = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p)) return false;
        magnitude = magnitude * 10 + (*p - '0');
        // Stopping here also keeps a long run of digits from overflowing.
        if (magnitude > kMaxDecimalMagnitude) return false;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

std::int32_t ParseInt(std::string_view s) {
    const char* end = s.data() + s.size();
    const char* p = SkipSpaces(s.data(), end);
    const bool negative = SkipSign(p, end);
    std::int32_t value = 0;
    // A sign before a hexadecimal number is accepted and has no effect.
    if (std::size_t marker = HexMarkerLength(p, end)) {
        return ParseHex(p + marker, end, value) ? value : 0;
    }
    return ParseDecimal(p, end, negative, value) ? value : 0;
}

std::size_t ReadReal(std::string_view text, double& value) {
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = SkipSign(p, end);
    // After the sign only a digit or the point may come: fast_float would
    // also take a second minus sign, "inf" and "nan".
    if (p == end || (!IsDigit(*p) && *p != '.')) return 0;
    double magnitude = 0.0;
    const auto result = fast_float::from_chars(p, end, magnitude);
    if (result.ec != std::errc()) return 0;
    // A value beyond the range of a double is as unusable as malformed text.
    value = std::isinf(magnitude) ? 0.0 : negative ? -magnitude : magnitude;
    return static_cast<std::size_t>(result.ptr - text.data());
}

double ParseReal(std::string_view s) {
    const char* end = s.data() + s.size();
    s.remove_prefix(static_cast<std::size_t>(SkipSpaces(s.data(), end) - s.data()));
    double value = 0.0;
    // Any byte after the number makes the text malformed.
    return !s.empty() && ReadReal(s, value) == s.size() ? value : 0.0;
}

}  // namespace numbers
