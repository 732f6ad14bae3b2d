/*
 * Judges lines of a command list by their form, works out the bytes a list must become, and
 * compares a written file with what the list took in. The form checks and Rendered work on text
 * alone and return their finding, while CheckReadBack parses the file with Reader and aborts
 * through Require at the first difference. Its expected values come from a ListRecord, which must
 * have watched the same run that wrote the file.
 */
#include "CommandListChecks.h"

#include <cmath>

#include "FuzzCheck.h"
#include "interchange/Reader.h"
#include "primitives/NumberText.h"

using namespace interchange;
using fuzz_check::Require;

namespace reader_fuzz {

namespace {

// Relative error of a coordinate printed with 15 significant digits and read
// back: half a unit in the 15th digit, plus the rounding to a double.
constexpr double kFifteenDigitError = 5.0e-15 + 2.3e-16;

// True when s is a number in upper-case hexadecimal without leading zeros.
bool IsUpperHex(std::string_view s) {
    return !s.empty() && s.size() <= 8 &&
           s.find_first_not_of("0123456789ABCDEF") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

// True when s is a decimal number without leading zeros, perhaps negative.
bool IsDecimal(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && s.size() <= 10 &&
           s.find_first_not_of("0123456789") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

// True when a value read back lies within the format's 15 digits of the value meant.
bool Near(double read, double meant) {
    // For 1000 the bound is 5.23e-12. Near the smallest doubles the product underflows to 0, so
    // one subnormal step, 5e-324, is let through as well. A NaN on either side fails both
    // comparisons.
    const double error = std::fabs(read - meant);
    return error <= kFifteenDigitError * std::fabs(meant) || error <= 5e-324;
}

}  // namespace

bool IsSegmentLine(std::string_view line) {
    for (int i = 0; i < 4; ++i) {
        const auto blank = line.find(' ');
        // The fourth number takes all that is left, so a trailing blank or a fifth number fails
        // the format check. Two blanks in a row leave an empty number, which fails too.
        const std::string_view number = i < 3 ? line.substr(0, blank) : line;
        if (i < 3 && blank == std::string_view::npos) return false;
        if (!fuzz_check::IsWriterNumber(number)) return false;
        if (!std::isfinite(numbers::ParseReal(number))) return false;
        if (i < 3) line.remove_prefix(blank + 1);
    }
    return true;
}

bool IsCommandLine(std::string_view line) {
    if (line == "hd" || line == "bz") return true;
    if (line.size() == 2 && line[0] == 'z' && line[1] >= '1' && line[1] <= '5') return true;
    // The remainder is taken only after both letters matched, so substr(2) cannot start past the
    // end. "lgA" passes, but "lg" and "lg0A" do not.
    const std::string_view name = line.substr(0, 2);
    if (name == "lg" || name == "ly") return IsUpperHex(line.substr(2));
    if (name == "lc" || name == "lt" || name == "lw") return IsDecimal(line.substr(2));
    return false;
}

std::string Rendered(const std::vector<std::string>& entries) {
    if (entries.empty()) return "hq\r\n";
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += entries[i];
        if (!entries[i].empty() && entries[i].back() == '"') {
            // The next entry is used up here without a look at its own ending: x", y", z become
            // x"y" CR LF z CR LF. When none follows, the text ends without CR LF.
            if (++i == entries.size()) return out;
            out += entries[i];
        }
        out += "\r\n";
    }
    return out;
}

void CheckReadBack(const std::string& path, const ListRecord& record) {
    Reader reader;
    Require(reader.ReadFile(path), "the command list cannot be read back");
    const Document& d = reader.Doc();
    const std::vector<SegmentCall>& segments = record.Segments;
    // Must come before the loop, which indexes d.Lines by the record's positions.
    Require(d.Lines.Count() == segments.size(), "read back " + std::to_string(d.Lines.Count()) +
                                                    " segments, the construction wrote " +
                                                    std::to_string(segments.size()));
    Require(d.EntityOrder.Count() == d.Lines.Count(), "the command list holds more than segments");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentCall& meant = segments[i];
        const Line& read = d.Lines[i];
        Require(Near(read.X1, meant.X1) && Near(read.Y1, meant.Y1) && Near(read.X2, meant.X2) &&
                    Near(read.Y2, meant.Y2),
                "segment " + std::to_string(i) + " reads back beyond 15 digits", record.Entries[0]);
        const Attributes& a = d.AttributesOf(read);
        const WrittenPen& pen = meant.Pen;
        Require(a.LayerGroup == pen.LayerGroup && a.Layer == pen.Layer && a.Color == pen.Color &&
                    a.LineType == pen.LineType && a.Width == pen.Width,
                "segment " + std::to_string(i) + " reads back with other attributes");
        Require(a.Flags == meant.Flags,
                "segment " + std::to_string(i) + " reads back with other z flags");
    }
    // The pen in force at the end is compared too, since a command after the last segment would
    // show in no segment's attributes.
    const Attributes& cur = reader.State().Current;
    const WrittenPen& last = record.FinalPen;
    Require(cur.LayerGroup == last.LayerGroup && cur.Layer == last.Layer &&
                cur.Color == last.Color && cur.LineType == last.LineType && cur.Width == last.Width,
            "the attribute state reads back differently");
    bool bz = false;
    for (const auto& e : record.Entries) bz = bz || e == "bz";
    Require(d.EchoBz == bz, "bz reads back differently");
}

}  // namespace reader_fuzz
