// The command list that goes back to the host: attribute commands emitted only
// when they change, segments in the host's number format, and the file that
// replaces JWC_TEMP.TXT in one step.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "FileIO.h"
#include "JwwGaibu.h"

namespace JwwGaibu {

namespace {

// A segment shorter than this in both coordinates has no length the host
// could draw; it is the noise of a construction, not a result.
constexpr double kMinSegmentLength = 1e-8;

// Widest line the host accepts; anything outside 0..kMaxWidth is written as 0.
constexpr std::int32_t kMaxWidth = 30000;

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

constexpr char kQuote = '"';
constexpr const char* kLineBreak = "\r\n";

// ---- Numbers ----

// Decimal digits of an integer, with a minus sign when negative.
std::string DecimalText(std::int32_t value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Upper-case hexadecimal digits without leading zeros; a negative value gives
// the eight digits of its 32-bit two's complement.
std::string HexText(std::int32_t value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(value), 16);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// A magnitude as significant digits d1 d2 ... and the exponent E for which
// it equals 0.d1d2... times 10^E.
struct TDecimal {
    std::string Digits;
    int Exponent;
};

// The significant digits and the scientific exponent of magnitude, as
// std::to_chars writes them with `digits` significant digits (ties to even).
TDecimal ScientificDigits(double magnitude, int digits) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
    const std::string text(buf, res.ptr);  // d.ddddde[+-]xx
    const auto e = text.find('e');
    TDecimal out;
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
void IncrementLastDigit(TDecimal& d) {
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
TDecimal RoundedDigits(double magnitude) {
    const TDecimal longer = ScientificDigits(magnitude, kSignificantDigits + 1);
    if (longer.Digits.back() == '5') {
        std::uint64_t t = 0;
        std::from_chars(longer.Digits.data(), longer.Digits.data() + longer.Digits.size(), t);
        const int j = longer.Exponent - (kSignificantDigits + 1);
        if (EqualsDecimal(magnitude, t, j)) {
            TDecimal up{longer.Digits.substr(0, kSignificantDigits), longer.Exponent};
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
    return text.append(1, 'E').append(DecimalText(exponent - 1));
}

// True when the text of value reads back as a finite number near it.
bool IsWritable(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxWritableMagnitude;
}

// ---- Attributes ----

// Appends command + text of value when the flag is pending or the value
// differs from the one last emitted; true when it emitted.
bool EmitAttribute(const char* command, std::string (*text)(std::int32_t), std::int32_t value,
                   std::int32_t& current, bool& pending) {
    if (!pending && value == current) return false;
    OutAdd(command + text(value));
    current = value;
    pending = false;
    return true;
}

}  // namespace

void OutAdd(std::string_view text) {
    OutBuffer.Append() = std::string(text.substr(0, kMaxOutLineBytes));
}

void OutLayerGroup(std::int32_t value) {
    // A new group makes the layer ambiguous again: the host must be told it.
    if (EmitAttribute("lg", HexText, value, JwwDoc.CurLg, JwwDoc.PendLg)) JwwDoc.PendLy = true;
}

void OutLayer(std::int32_t value) {
    EmitAttribute("ly", HexText, value, JwwDoc.CurLy, JwwDoc.PendLy);
}

void OutColor(std::int32_t value, std::int32_t map) {
    if (map == 1) value = MapColorCode(value);
    EmitAttribute("lc", DecimalText, value, JwwDoc.CurLc, JwwDoc.PendLc);
}

void OutLineType(std::int32_t value, std::int32_t map) {
    if (map == 1) value = MapLineTypeCode(value);
    EmitAttribute("lt", DecimalText, value, JwwDoc.CurLt, JwwDoc.PendLt);
}

void OutWidth(std::int32_t value) {
    if (value == -1) value = JwwDoc.FirstLw;
    if (value < 0 || value > kMaxWidth) value = 0;
    EmitAttribute("lw", DecimalText, value, JwwDoc.CurLw, JwwDoc.PendLw);
}

void OutFlags(std::uint8_t flags) {
    if (flags & 0x01) OutAdd("z1");
    if (flags & 0x02) OutAdd("z2");
    if (flags & 0x04) OutAdd("z3");
    // z5 supersedes z4.
    if ((flags & 0x08) && !(flags & 0x10)) OutAdd("z4");
    if (flags & 0x10) OutAdd("z5");
}

bool SegmentIsWritable(double x1, double y1, double x2, double y2) {
    return IsWritable(x1) && IsWritable(y1) && IsWritable(x2) && IsWritable(y2);
}

void OutSegment(double x1, double y1, double x2, double y2) {
    // NaN, infinity or a number whose text overflows would reach the host as
    // text it cannot read, or as a line to nowhere: such a segment is no result.
    if (!SegmentIsWritable(x1, y1, x2, y2)) return;
    // A segment of no length draws nothing.
    if (std::fabs(x2 - x1) < kMinSegmentLength && std::fabs(y2 - y1) < kMinSegmentLength) return;
    OutAdd(FormatReal(x1) + " " + FormatReal(y1) + " " + FormatReal(x2) + " " + FormatReal(y2));
}

std::int32_t MapColorCode(std::int32_t index) {
    // No choice, or one beyond the dialog's list (a damaged settings file):
    // the host's own colour.
    if (index <= 0 || index > 265) return JwwDoc.FirstLc;
    if (index <= 9) return index;
    return index + 91;
}

std::int32_t MapLineTypeCode(std::int32_t index) {
    // No choice, or one beyond the dialog's list: the host's own line type.
    if (index <= 0 || index > 50) return JwwDoc.FirstLt;
    if (index <= 9) return index;
    if (index <= 18) return index + 1;
    return index + 12;
}

void ResetOutputState() {
    JwwDoc.PendLg = JwwDoc.PendLy = JwwDoc.PendLc = JwwDoc.PendLt = JwwDoc.PendLw = true;
    JwwDoc.CurLg = 0;
    JwwDoc.CurLy = 0;
    JwwDoc.CurLc = 1;
    JwwDoc.CurLt = 1;
    JwwDoc.CurLw = 0;
}

// The separator is always the full stop: the host reads nothing else,
// whatever the user's regional settings say.
std::string FormatReal(double value) {
    // Negative zero too.
    if (value == 0) return "0";
    // Never written to the file (OutSegment drops such segments); kept readable.
    if (!std::isfinite(value)) {
        char buf[8];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    }
    TDecimal d = RoundedDigits(std::fabs(value));
    TrimTrailingZeros(d.Digits);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (d.Exponent >= kMinFixedExponent && d.Exponent <= kMaxFixedExponent) {
        return sign + FixedText(d.Digits, d.Exponent);
    }
    return sign + ExponentText(d.Digits, d.Exponent);
}

// An entry ending in a double quote is joined with the next one into one
// line (only pairs); a file ending in such an entry has no final line break.
std::string RenderOutput() {
    if (OutBuffer.Empty()) return std::string("hq") + kLineBreak;
    std::string out;
    const std::size_t n = OutBuffer.Count();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& entry = OutBuffer[i];
        out += entry;
        if (!entry.empty() && entry.back() == kQuote) {
            if (++i == n) break;
            out += OutBuffer[i];
        }
        out += kLineBreak;
    }
    return out;
}

bool WriteOutput(const std::string& path) {
    if (FileIO::ReplaceFile(path, RenderOutput())) return true;
    // The host would read its own input back as commands: leave no file, or,
    // where the folder keeps it from being removed, an empty one.
    if (!FileIO::RemoveFile(path)) FileIO::EmptyFile(path);
    return false;
}

}  // namespace JwwGaibu
