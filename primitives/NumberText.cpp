// Number text conversion.
//
// The grammar is checked here, byte by byte, so that what counts as a number
// never depends on a library's leniency or on the user's regional settings;
// only the validated digits go to fast_float, which rounds them correctly.
// Both routines run for every number of the interchange file: no allocation.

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

const char* SkipDigits(const char* p, const char* end) {
    while (p != end && IsDigit(*p)) ++p;
    return p;
}

// True when [p, end) is digits, an optional fraction and an optional
// exponent, with at least one digit before the exponent.
bool IsUnsignedReal(const char* p, const char* end) {
    const char* intEnd = SkipDigits(p, end);
    std::ptrdiff_t digits = intEnd - p;
    p = intEnd;
    if (p != end && *p == '.') {
        const char* fracEnd = SkipDigits(p + 1, end);
        digits += fracEnd - (p + 1);
        p = fracEnd;
    }
    // "." alone, or an exponent with nothing before it, is no number.
    if (digits == 0) return false;
    if (p == end) return true;
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    SkipSign(p, end);
    // An exponent needs at least one digit.
    const char* expEnd = SkipDigits(p, end);
    return expEnd != p && expEnd == end;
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

double ParseReal(std::string_view s) {
    const char* end = s.data() + s.size();
    const char* p = SkipSpaces(s.data(), end);
    const bool negative = SkipSign(p, end);
    if (!IsUnsignedReal(p, end)) return 0.0;
    double value = 0.0;
    auto result = fast_float::from_chars(p, end, value);
    // The text was checked above; this only guards against a library that reads it otherwise.
    if (result.ec != std::errc() || result.ptr != end) return 0.0;
    // A value beyond the range of a double is as unusable as malformed text.
    if (std::isinf(value)) return 0.0;
    return negative ? -value : value;
}

}  // namespace numbers
