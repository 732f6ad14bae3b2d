// The host's number format for coordinates.

#include "CoordinateText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace interchange {

namespace {

// Significant digits of a printed coordinate: every decimal of 15 digits
// survives the host's round trip through a double unchanged.
constexpr int kSignificantDigits = 15;

// Fixed notation covers magnitudes from 10^(kMinFixedExponent-1) up to, not
// including, 10^kMaxFixedExponent (0.0001 to 999999999999999).
constexpr int kMinFixedExponent = -3;
constexpr int kMaxFixedExponent = 15;

// Largest magnitude whose 15-digit text still reads back as a number: the
// text of anything closer to the largest double rounds up past it
// (1.79769313486232E308) and would reach the host as an overflow.
constexpr double kMaxWritableMagnitude = 1.79769313486231e308;

// Largest integer up to which every integer is an exact double.
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;

// A magnitude as significant digits d1 d2 ... and the exponent E for which
// it equals 0.d1d2... times 10^E.
struct Decimal {
    std::string Digits;
    int Exponent;
};

// The significant digits and the scientific exponent of magnitude, as
// std::to_chars writes them with `digits` significant digits (ties to even).
Decimal ScientificDigits(double magnitude, int digits) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
    const std::string text(buf, res.ptr);  // d.ddddde[+-]xx
    const auto e = text.find('e');
    Decimal out;
    out.Digits = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = 0;
    const char* first = text.data() + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    out.Exponent = exponent + 1;
    return out;
}

// True when magnitude equals the integer t (odd, below 10^16) times 10^j
// exactly: t * 5^j * 2^j for j >= 0, (t / 5^-j) * 2^j otherwise. Either way
// the odd factor must be an exact double; ldexp stays exact within the few
// exponents that pass, since 5^23 already exceeds t.
bool EqualsDecimal(double magnitude, std::uint64_t t, int j) {
    std::uint64_t odd = t;
    for (int i = 0; i < j; ++i) {
        if (odd > kMaxExactInteger / 5) return false;
        odd *= 5;
    }
    for (int i = 0; i < -j; ++i) {
        if (odd % 5 != 0) return false;
        odd /= 5;
    }
    if (odd > kMaxExactInteger) return false;
    return std::ldexp(static_cast<double>(odd), j) == magnitude;
}

// Adds one unit in the last digit, carrying; all nines become "1" and one
// more in the exponent.
void IncrementLastDigit(Decimal& d) {
    for (auto i = d.Digits.size(); i-- > 0;) {
        if (d.Digits[i] != '9') {
            ++d.Digits[i];
            return;
        }
        d.Digits[i] = '0';
    }
    d.Digits.assign(1, '1');
    ++d.Exponent;
}

// The magnitude rounded to 15 significant digits, a following 5 or more
// rounding up. to_chars rounds exact ties to even instead, so an exact tie
// (the exact value has 16 digits, the last a 5) is rounded up here.
Decimal RoundedDigits(double magnitude) {
    const Decimal longer = ScientificDigits(magnitude, kSignificantDigits + 1);
    if (longer.Digits.back() == '5') {
        std::uint64_t t = 0;
        std::from_chars(longer.Digits.data(), longer.Digits.data() + longer.Digits.size(), t);
        const int j = longer.Exponent - (kSignificantDigits + 1);
        if (EqualsDecimal(magnitude, t, j)) {
            Decimal up{longer.Digits.substr(0, kSignificantDigits), longer.Exponent};
            IncrementLastDigit(up);
            return up;
        }
    }
    return ScientificDigits(magnitude, kSignificantDigits);
}

// Drops trailing zeros; at least one digit stays.
void TrimTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Fixed notation of 0.digits times 10^exponent.
std::string FixedText(const std::string& digits, int exponent) {
    std::string text;
    if (exponent <= 0) {
        text.append("0.").append(static_cast<std::size_t>(-exponent), '0').append(digits);
        return text;
    }
    const auto whole = static_cast<std::size_t>(exponent);
    if (digits.size() <= whole) return text.append(digits).append(whole - digits.size(), '0');
    return text.append(digits, 0, whole).append(1, '.').append(digits, whole);
}

// Exponent notation d1[.d2...]E[-]n of 0.digits times 10^exponent.
std::string ExponentText(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text.append(1, '.').append(digits, 1);
    return text.append(1, 'E').append(std::to_string(exponent - 1));
}

}  // namespace

bool IsWritableCoordinate(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxWritableMagnitude;
}

// The separator is always the full stop: the host reads nothing else,
// whatever the user's regional settings say.
std::string FormatCoordinate(double value) {
    // Negative zero too.
    if (value == 0) return "0";
    // Never written to the file (the command list drops such segments); kept readable.
    if (!std::isfinite(value)) {
        char buf[8];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    }
    Decimal d = RoundedDigits(std::fabs(value));
    TrimTrailingZeros(d.Digits);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (d.Exponent >= kMinFixedExponent && d.Exponent <= kMaxFixedExponent) {
        return sign + FixedText(d.Digits, d.Exponent);
    }
    return sign + ExponentText(d.Digits, d.Exponent);
}

}  // namespace interchange
