#include "FuzzCheck.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzz_check {

namespace {

// Largest count of significant digits that the writer prints.
constexpr std::size_t kMaxSignificantDigits = 15;

// Fixed notation covers scientific exponents from kMinFixedPower up to
// kMaxFixedPower (0.0001 to 999999999999999).
constexpr int kMinFixedPower = -4;
constexpr int kMaxFixedPower = 14;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// A run of decimal digits that starts with 1-9 (no redundant leading zero).
bool IsPlainInteger(std::string_view s) {
    return !s.empty() && s[0] != '0' && AllDigits(s);
}

// The digits after a decimal point: present, and no redundant trailing zero.
bool IsFraction(std::string_view s) {
    return !s.empty() && s.back() != '0' && AllDigits(s);
}

// d[.ddd]E[-]n with n outside the fixed range.
bool IsExponentForm(std::string_view s) {
    const auto e = s.find('E');
    if (e == std::string_view::npos) return false;
    std::string_view mantissa = s.substr(0, e);
    std::string_view exponent = s.substr(e + 1);
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return false;
    std::size_t digits = 1;
    if (mantissa.size() > 1) {
        if (mantissa[1] != '.' || !IsFraction(mantissa.substr(2))) return false;
        digits += mantissa.size() - 2;
    }
    if (digits > kMaxSignificantDigits) return false;
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (negative) exponent.remove_prefix(1);
    // Exponents of doubles have at most three digits.
    if (!IsPlainInteger(exponent) || exponent.size() > 3) return false;
    const int power = (negative ? -1 : 1) * std::stoi(std::string(exponent));
    return power < kMinFixedPower || power > kMaxFixedPower;
}

// Digits with at most one decimal point, magnitude from 0.0001 below 1E15.
bool IsFixedForm(std::string_view s) {
    const auto dot = s.find('.');
    if (dot == std::string_view::npos) {
        if (!IsPlainInteger(s) || s.size() > kMaxSignificantDigits) return false;
        // Trailing zeros of an integer are not significant.
        const auto last = s.find_last_not_of('0');
        return last + 1 <= kMaxSignificantDigits;
    }
    const std::string_view whole = s.substr(0, dot);
    const std::string_view fraction = s.substr(dot + 1);
    if (!IsFraction(fraction)) return false;
    if (whole == "0") {
        const auto first = fraction.find_first_not_of('0');
        return static_cast<int>(first) <= -kMinFixedPower - 1 &&
               fraction.size() - first <= kMaxSignificantDigits;
    }
    return IsPlainInteger(whole) && whole.size() + fraction.size() <= kMaxSignificantDigits;
}

}  // namespace

void Fail(const std::string& what, std::string_view detail) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n", what.c_str());
    if (!detail.empty()) {
        std::fprintf(stderr, "*** detail (%zu bytes): ", detail.size());
        for (unsigned char c : detail.substr(0, 600)) {
            if (c >= 0x20 && c < 0x7f && c != '\\')
                std::fputc(c, stderr);
            else
                std::fprintf(stderr, "\\x%02x", c);
        }
        std::fputc('\n', stderr);
    }
    std::abort();
}

namespace {

// The scratch folder, removed with its files when the process ends normally;
// after a crash it stays, so that the files of the failing run can be looked at.
struct TScratch {
    std::string Path;
    TScratch() {
        namespace fs = std::filesystem;
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "kesto-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("cannot make a scratch folder", pattern);
        Path = pattern + "/";
    }
    ~TScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

}  // namespace

const std::string& ScratchFolder() {
    static const TScratch scratch;
    return scratch.Path;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "cannot write a scratch file", path);
}

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

std::vector<std::string> FileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes);
            break;
        }
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

bool IsWriterNumber(std::string_view text) {
    if (text == "0") return true;
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    return IsExponentForm(text) || IsFixedForm(text);
}

}  // namespace fuzz_check
