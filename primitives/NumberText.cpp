// Number text conversion.
//
// Integers are read here, byte by byte. A real is read in one pass, checked
// as it is parsed: what comes before the digits (spaces, one sign) is read
// here, so that what counts as a number never depends on a library's
// leniency or on the user's regional settings. The commonest reals, plain
// decimals of up to 19 digits, are converted here with one exact division;
// every other real goes to fast_float, which rounds correctly. These routines
// run for every number of the interchange file: no allocation.
//
// fast_float has the same eight-digit reading and the same exact division
// inside; the plain path here saves the cost of one call per number, which
// dominates the reading of a large selection (docs/benchmarks.md gives the
// measurement).

#include <fast_float/fast_float.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

// Digits that always fit in 64 bits.
constexpr int kMostExactDigits = 19;

// Digits, read as one integer, that a double holds exactly: up to 2^53.
constexpr std::uint64_t kMostExactMantissa = std::uint64_t{1} << 53;

// Powers of ten that a double holds exactly: 10^0 to 10^22.
constexpr int kMostExactPowerOfTen = 22;
constexpr double kExactPowersOfTen[kMostExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Bytes as the lanes of a 64-bit word, text byte i in bits 8i to 8i+7.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = kEveryByte * 0x80;
constexpr std::uint64_t kLowBits = kEveryByte * 0x7F;
constexpr std::uint64_t kZeroDigits = kEveryByte * '0';

// High bit of every byte of word that is no digit. Each byte is judged on its
// own: its low seven bits plus 0x50 reach the high bit from '0' on, plus 0x46
// from past '9' on, and neither sum carries into the next byte.
std::uint64_t NonDigitBytes(std::uint64_t word) {
    const std::uint64_t low = word & kLowBits;
    return (word | ~(low + kEveryByte * 0x50) | (low + kEveryByte * 0x46)) & kHighBits;
}

// The value of eight digits in a word, the first digit in the lowest byte:
// pairs, then fours, then all eight are joined by multiplications that keep
// each part in its own lanes.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word -= kZeroDigits;
    word = word * 10 + (word >> 8);  // every other byte now holds a two-digit pair
    constexpr std::uint64_t kPairs = 0x000000FF000000FF;
    constexpr std::uint64_t kHighPairs = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t kLowPairs = 1 + (std::uint64_t{10000} << 32);
    return (((word & kPairs) * kHighPairs) + (((word >> 16) & kPairs) * kLowPairs)) >> 32;
}

constexpr std::uint64_t kPowersOfTenBelowEight[8] = {1,     10,     100,     1000,
                                                     10000, 100000, 1000000, 10000000};

// Digits read so far as one integer, and where reading stopped.
struct DigitRun {
    const char* End;
    std::uint64_t Digits;
};

// Reads the run of digits from q on after digits (wrapping past 19 of them,
// which the caller refuses). Where the machine's words allow it, eight bytes
// are looked at together: all digits, or the digits before the first other
// byte, moved to the top of the word behind zeros. The last bytes of the text
// go one by one.
inline DigitRun AddDigits(const char* q, const char* end, std::uint64_t digits) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - q >= 8) {
            std::uint64_t word;
            std::memcpy(&word, q, sizeof word);
            const std::uint64_t others = NonDigitBytes(word);
            if (others == 0) {
                digits = digits * 100000000 + EightDigitsValue(word);
                q += 8;
                continue;
            }
            const int count = std::countr_zero(others) / 8;
            if (count > 0) {
                word = (word << (8 * (8 - count))) | (kZeroDigits >> (8 * count));
                digits = digits * kPowersOfTenBelowEight[count] + EightDigitsValue(word);
            }
            return {q + count, digits};
        }
    }
    for (; q != end; ++q) {
        const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    return {q, digits};
}

// A plain decimal (digits, a point and digits, no exponent) at p whose
// digits and power of ten are both exact doubles: then one division rounds
// correctly to the nearest double (Clinger's fast path), the same value that
// fast_float gives. That holds in the default rounding mode, to nearest,
// which the program never changes; fast_float checks the mode before its own
// division, this path does not. Returns the end of the decimal, or nullptr
// for any other text, which fast_float then reads.
inline const char* ReadPlainDecimal(const char* p, const char* end, double& magnitude) {
    DigitRun run = AddDigits(p, end, 0);
    const std::ptrdiff_t whole = run.End - p;
    std::ptrdiff_t fraction = 0;
    if (run.End != end && *run.End == '.') {
        const char* first = run.End + 1;
        run = AddDigits(first, end, run.Digits);
        fraction = run.End - first;
    }
    const char* q = run.End;
    const std::uint64_t digits = run.Digits;
    if (whole + fraction == 0 || whole + fraction > kMostExactDigits) return nullptr;
    if (fraction > kMostExactPowerOfTen || digits > kMostExactMantissa) return nullptr;
    if (q != end && (*q == 'e' || *q == 'E')) return nullptr;
    magnitude = static_cast<double>(digits) / kExactPowersOfTen[fraction];
    return q;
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
    // A plain decimal is at most 2^53: no test for its range.
    if (const char* decimalEnd = ReadPlainDecimal(p, end, magnitude)) {
        value = negative ? -magnitude : magnitude;
        return static_cast<std::size_t>(decimalEnd - text.data());
    }
    const auto result = fast_float::from_chars(p, end, magnitude);
    if (result.ec != std::errc()) return 0;
    // A value beyond the range of a double is as unusable as malformed text.
    value = std::isinf(magnitude) ? std::numeric_limits<double>::quiet_NaN()
            : negative            ? -magnitude
                                  : magnitude;
    return static_cast<std::size_t>(result.ptr - text.data());
}

double ParseRealOrNaN(std::string_view s) {
    const char* end = s.data() + s.size();
    s.remove_prefix(static_cast<std::size_t>(SkipSpaces(s.data(), end) - s.data()));
    double value = 0.0;
    // Any byte after the number makes the text malformed.
    return !s.empty() && ReadReal(s, value) == s.size() ? value
                                                        : std::numeric_limits<double>::quiet_NaN();
}

double ParseReal(std::string_view s) {
    const double value = ParseRealOrNaN(s);
    return std::isnan(value) ? 0.0 : value;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace numbers
