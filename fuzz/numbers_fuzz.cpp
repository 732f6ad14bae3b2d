// Fuzz target: the number conversions against a slow reading of the same
// grammar, and the writer's number format against a slow formatting.
//
// The reference reading splits the text into its parts first (sign, marker,
// digits, fraction, exponent) and converts the digits with the C library's
// strtod, which is exact and shares no code with the program's fast_float
// path; integers are compared as digit strings, never through overflowing
// arithmetic. The reference formatting takes every digit of the double from
// printf (glibc prints the exact binary value) and rounds half up by hand.

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "interchange/CommandList.h"
#include "interchange/CoordinateText.h"
#include "primitives/NumberText.h"

using fuzz_check::Fail;
using fuzz_check::Require;

namespace {

// Largest count of significant digits that the writer prints.
constexpr int kWriterDigits = 15;

// Relative error of a number printed with 15 significant digits and read
// back: half a unit in the 15th digit, plus the rounding to a double.
constexpr double kFifteenDigitError = 5.0e-15 + 2.3e-16;

// The parts of a text read as the grammar describes it.
struct TSplit {
    std::string_view sign;  // "", "+" or "-"
    std::string_view body;  // everything after leading spaces and sign
};

TSplit SplitSign(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    TSplit split;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        split.sign = s.substr(i, 1);
        ++i;
    }
    split.body = s.substr(i);
    return split;
}

bool OnlyOf(std::string_view s, std::string_view alphabet) {
    return s.find_first_not_of(alphabet) == std::string_view::npos;
}

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// Digits without their leading zeros; all zeros give the empty text.
std::string_view Significant(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// The integer a text spells, or nothing when the text is malformed.
std::optional<std::int32_t> ReferenceInt(std::string_view s) {
    const TSplit split = SplitSign(s);
    std::string_view body = split.body;
    std::string_view hexDigits;
    bool hex = false;
    if (body.starts_with("0x") || body.starts_with("0X")) {
        hexDigits = body.substr(2);
        hex = true;
    } else if (!body.empty() && (body[0] == '$' || body[0] == 'x' || body[0] == 'X')) {
        hexDigits = body.substr(1);
        hex = true;
    }
    if (hex) {
        if (hexDigits.empty() || !OnlyOf(hexDigits, kHexDigits)) return std::nullopt;
        const std::string_view sig = Significant(hexDigits);
        if (sig.size() > 8) return std::nullopt;
        const std::uint32_t bits =
            static_cast<std::uint32_t>(std::strtoul(std::string(hexDigits).c_str(), nullptr, 16));
        return static_cast<std::int32_t>(bits);
    }
    if (body.empty() || !OnlyOf(body, kDecimalDigits)) return std::nullopt;
    const std::string_view sig = Significant(body);
    // Compare as digit strings: equal lengths compare like numbers.
    const std::string_view limit = split.sign == "-" ? "2147483648" : "2147483647";
    if (sig.size() > limit.size() || (sig.size() == limit.size() && sig > limit)) {
        return std::nullopt;
    }
    const long long magnitude = sig.empty() ? 0 : std::stoll(std::string(sig));
    return static_cast<std::int32_t>(split.sign == "-" ? -magnitude : magnitude);
}

// The real a text spells, or nothing when the text is malformed or beyond
// the range of a double.
std::optional<double> ReferenceReal(std::string_view s) {
    const TSplit split = SplitSign(s);
    const std::string_view body = split.body;
    // A mantissa of digits with at most one point, then maybe an exponent.
    const auto e = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, e);
    const auto dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : mantissa.substr(dot + 1);
    if (!OnlyOf(whole, kDecimalDigits) || !OnlyOf(fraction, kDecimalDigits)) return std::nullopt;
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (e != std::string_view::npos) {
        std::string_view exponent = body.substr(e + 1);
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            exponent.remove_prefix(1);
        }
        if (exponent.empty() || !OnlyOf(exponent, kDecimalDigits)) return std::nullopt;
    }
    // strtod in the C locale (the full stop), on the body alone.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string text(body);
    char* end = nullptr;
    const double magnitude = ::strtod_l(text.c_str(), &end, c);
    Require(end == text.c_str() + text.size(), "strtod stopped early on a valid text", s);
    if (std::isinf(magnitude)) return std::nullopt;
    return split.sign == "-" ? -magnitude : magnitude;
}

// Every significant digit of a finite, nonzero magnitude and its scientific
// exponent, as printf writes the exact binary value.
void ExactDigits(double magnitude, std::string& digits, int& power) {
    // 767 significant digits hold any double exactly.
    char buffer[1100];
    std::snprintf(buffer, sizeof buffer, "%.780e", magnitude);
    const std::string text(buffer);
    const auto e = text.find('e');
    digits = text.substr(0, 1) + text.substr(2, e - 2);
    power = std::stoi(text.substr(e + 1));
}

// The writer's text of value, made the slow way: exact digits, rounded half
// up at the 15th, trailing zeros dropped, fixed or exponent notation.
std::string ReferenceFormat(double value) {
    if (value == 0) return "0";
    std::string digits;
    int power = 0;
    ExactDigits(std::fabs(value), digits, power);
    const bool roundUp = digits[kWriterDigits] >= '5';
    digits.resize(kWriterDigits);
    if (roundUp) {
        int i = kWriterDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++power;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = std::signbit(value) ? "-" : "";
    if (power < -4 || power > 14) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + "E" + std::to_string(power);
    }
    if (power < 0)
        return text + "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(power) + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Bit-for-bit equality: negative zero differs from zero.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Largest magnitude whose 15-digit text reads back as a finite number.
constexpr double kMaxWritableMagnitude = 1.79769313486231e308;

// The writer's text of value is the reference text, in its format; it reads
// back within 15 digits, and the command list writes exactly the coordinates
// whose text does so.
void CheckFormat(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = interchange::FormatCoordinate(value);
    const std::string expected = ReferenceFormat(value);
    Require(text == expected, "FormatCoordinate differs from the slow formatting: " + expected,
            text);
    Require(fuzz_check::IsWriterNumber(text), "FormatCoordinate text outside the writer's format",
            text);

    const bool writable = std::fabs(value) <= kMaxWritableMagnitude;
    if (writable) {
        const double back = numbers::ParseReal(text);
        const double error = std::fabs(back - value);
        Require(error <= kFifteenDigitError * std::fabs(value) || error <= 5e-324,
                "FormatCoordinate text does not read back within 15 digits", text);
    }
    interchange::CommandList commands(interchange::HostPen{});
    // The y coordinates differ, so the segment has a length whatever value is.
    commands.AddSegment({0, 0, value, 1});
    const std::vector<std::string>& entries = commands.Entries();
    if (writable) {
        Require(entries.size() == 1 && entries[0] == "0 0 " + text + " 1",
                "the command list did not write a writable coordinate", text);
    } else {
        Require(entries.empty(), "the command list wrote a coordinate that overflows", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::int32_t asInt = numbers::ParseInt(text);
    const std::int32_t expectedInt = ReferenceInt(text).value_or(0);
    Require(asInt == expectedInt,
            "ParseInt gave " + std::to_string(asInt) + ", expected " + std::to_string(expectedInt),
            text);

    const double asReal = numbers::ParseReal(text);
    const double expectedReal = ReferenceReal(text).value_or(0.0);
    if (!SameBits(asReal, expectedReal)) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "ParseReal gave %a, expected %a", asReal,
                      expectedReal);
        Fail(buffer, text);
    }

    // ParseRealOrNaN is ParseReal with NaN for every text it reads as 0 for
    // want of a number.
    const double expectedOrNaN =
        ReferenceReal(text).value_or(std::numeric_limits<double>::quiet_NaN());
    Require(SameBits(numbers::ParseRealOrNaN(text), expectedOrNaN),
            "ParseRealOrNaN disagrees with the reference", text);

    // ReadReal takes a number from the start of the text: what it takes
    // holds no blank and reads as ParseRealOrNaN reads it, and all of a text
    // that is one number gives its value.
    double prefixValue = 0.0;
    const std::size_t taken = numbers::ReadReal(text, prefixValue);
    Require(taken <= size, "ReadReal took more than the text", text);
    if (taken > 0) {
        const std::string_view prefix = text.substr(0, taken);
        Require(prefix.find(' ') == std::string_view::npos, "ReadReal took a blank", text);
        Require(SameBits(prefixValue, numbers::ParseRealOrNaN(prefix)),
                "ReadReal and ParseRealOrNaN disagree on the bytes ReadReal took", text);
    }
    if (taken == size && size > 0) {
        Require(SameBits(prefixValue, expectedOrNaN), "ReadReal disagrees with the reference",
                text);
    }

    CheckFormat(asReal);
    // The first eight bytes as a double reach every exponent and bit pattern.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckFormat(raw);
    }
    return 0;
}
