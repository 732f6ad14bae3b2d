// The reader runs over every byte of selections of a million entities, so a
// line costs no allocation: tokens are views into the line itself (or, when
// bytes must be dropped, into one storage string reused from line to line),
// and the order of tests is a switch on the first byte of the command rather
// than a walk through every command name. The line interpreter
// (LineInterpreter.h) is defined here in its order of tests; the commands of
// texts and of solids have sources of their own (TextCommands.cpp,
// SolidCommands.cpp).

#include "Reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "../files/FileIO.h"
#include "../files/LineReader.h"
#include "../primitives/NumberText.h"
#include "LineInterpreter.h"

namespace interchange {

namespace reading {

namespace {

using numbers::ParseInt;

// Token i read as a value that a construction uses (a line's coordinate, a
// curve's value, a pick point's, the base angle): NaN when it is no number,
// never 0.
double Value(const Tokens& t, int i) {
    return numbers::ParseRealOrNaN(t[i]);
}

// One byte of token 0 read as a hexadecimal digit, as int("$" + byte) reads it.
std::int32_t HexDigitAt(std::string_view token, std::size_t pos) {
    const char text[2] = {'$', pos < token.size() ? token[pos] : '\0'};
    return ParseInt(std::string_view(text, pos < token.size() ? 2 : 1));
}

// Records the first value of a kind of command, once.
void TakeFirst(bool& awaiting, std::int32_t& first, std::int32_t value) {
    if (!awaiting) return;
    first = value;
    awaiting = false;
}

// Layer group or layer from the third byte of "lg" / "ly", a hexadecimal digit.
std::int32_t LayerDigit(std::string_view c) {
    const std::int32_t n = HexDigitAt(c, 2);
    return n >= 0 && n < kLayersPerGroup ? n : 0;
}

// "file=" can only sit in a token with an equals sign.
bool NamesFile(std::string_view token) {
    return std::memchr(token.data(), '=', token.size()) != nullptr &&
           token.find("file=") != std::string_view::npos;
}

// Reals of tokens 1..N into out.
template <std::size_t N>
void ReadReals(const Tokens& t, std::array<double, N>& out) {
    for (std::size_t i = 0; i < N; ++i) out[i] = Real(t, static_cast<int>(i) + 1);
}

// Numbers separated by spaces that make up all of text, at most `most` of
// them: how many, or -1 when text holds anything else, ends in a blank, or
// holds more. Each number is one token, read as Real reads it.
int ReadPlainNumbers(std::string_view text, std::array<double, kMostPlainNumbers>& out, int most) {
    int count = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && text[i] == ' ') ++i;
        // A blank at the end opens an empty last token, which the general way counts.
        if (i == text.size() || count == most) return -1;
        const std::size_t taken =
            numbers::ReadReal(text.substr(i), out[static_cast<std::size_t>(count)]);
        if (taken == 0) return -1;
        i += taken;
        ++count;
        if (i == text.size()) return count;
        // A number must fill its token.
        if (text[i] != ' ') return -1;
    }
}

}  // namespace

bool LineInterpreter::InterpretCommon(std::string_view line) {
    std::array<double, kMostPlainNumbers> v;
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    line.remove_prefix(i);
    if (line.size() >= 3 && line[0] == 'c' && line[1] == 'i' && line[2] == ' ') {
        switch (ReadPlainNumbers(line.substr(3), v, kMostPlainNumbers)) {
            case 3:
                AddCircle(v[0], v[1], v[2]);
                return true;
            case kMostPlainNumbers:
                AddArc(v);
                return true;
            default:
                return false;
        }
    }
    if (ReadPlainNumbers(line, v, 4) != 4) return false;
    AddLine(v[0], v[1], v[2], v[3]);
    return true;
}

void LineInterpreter::Interpret(const Tokens& t) {
    const std::string_view c = t[0];
    // An empty or all-blank line carries nothing.
    if (c.empty()) return;
    if (NamesFile(c)) return SetFileName(c);
    if (ParseCommand(t)) return;
    // A line of exactly four tokens that no command claimed is a line,
    // whatever token 0 says.
    if (t.Count == 4) AddLine(Value(t, 0), Value(t, 1), Value(t, 2), Value(t, 3));
}

Attributes LineInterpreter::PointAttributes() const {
    Attributes a = s_.Current;
    a.Color = s_.PointColor;
    return a;
}

void LineInterpreter::SetFileName(std::string_view token) {
    d_.FileName.assign(From(token, 5));
}

void LineInterpreter::ParsePickPoint(const Tokens& t) {
    const std::string_view c = t[0];
    static constexpr std::string_view kSuffixes[] = {"-", "ln", "ci", "ch"};
    std::int32_t suffix = 0;
    std::string_view number = From(c, 2);
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = c.find(kSuffixes[k]);
        if (at == std::string_view::npos) continue;
        // The suffix search starts at byte 0, so "hp" itself can hold no suffix: at >= 2.
        number = c.substr(2, at - 2);
        suffix = k + 1;
    }
    const std::int32_t n = ParseInt(number);
    // Slot 0 stays empty; numbers outside 1..99 name no slot.
    if (n < 1 || n >= kPickPointSlots) return;
    PickPoint& slot = d_.PickPoints[static_cast<std::size_t>(n)];
    slot.Used = true;
    slot.X = Value(t, 1);
    slot.Y = Value(t, 2);
    slot.Suffix = suffix;
    ++d_.PickPointCount;
}

void LineInterpreter::ParsePickNumber(std::string_view c) {
    // Bytes before the number: "hhp".
    constexpr std::size_t kNumberStart = 3;
    std::size_t length = c.size();
    for (std::string_view suffix : {"ln", "ci", "ch"}) {
        const std::size_t at = c.find(suffix);
        // A suffix counts only after the first byte of the number.
        if (at != std::string_view::npos && at > kNumberStart) length = at - kNumberStart;
    }
    s_.Current.PickNumber = ParseInt(From(c, kNumberStart).substr(0, length));
}

bool LineInterpreter::ParseHeaderCommand(const Tokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    if (c == "hk" && count >= 2) {
        d_.BaseAngle = Value(t, 1);
    } else if (c == "hs" && count >= 17) {
        ReadReals(t, d_.HsValues);
    } else if (c == "hzs" && count >= 3) {
        ReadReals(t, d_.PaperSize);
    } else if ((c == "hcw" || c == "hch" || c == "hcd" || c == "hcc") && count >= 11) {
        ReadTextStyles(t, c[2]);
    } else if (c == "hn" && count >= 5) {
        ReadReals(t, d_.HnValues);
    } else if (StartsWith(c, "hp") && count >= 3) {
        ParsePickPoint(t);
    } else if (StartsWith(c, "hhp")) {
        ParsePickNumber(c);
    } else {
        return false;
    }
    return true;
}

std::size_t LineInterpreter::LayerIndex() const {
    return static_cast<std::size_t>(s_.Current.LayerGroup * kLayersPerGroup + s_.Current.Layer);
}

bool LineInterpreter::ParseLayerCommand(const Tokens& t) {
    const std::string_view c = t[0];
    Attributes& cur = s_.Current;
    if (StartsWith(c, "lgn")) {
        d_.LayerGroupNames[static_cast<std::size_t>(cur.LayerGroup)].assign(From(c, 3));
        return true;
    }
    if (StartsWith(c, "lyn")) {
        d_.LayerNames[LayerIndex()].assign(From(c, 3));
        return true;
    }
    if (StartsWith(c, "lg")) {
        const std::int32_t n = LayerDigit(c);
        TakeFirst(s_.AwaitingFirst.LayerGroup, d_.FirstPen.LayerGroup, n);
        cur.LayerGroup = n;
        if (t.Count >= 2) d_.LayerGroupStates[static_cast<std::size_t>(n)] = Int(t, 1);
    } else if (StartsWith(c, "ly")) {
        const std::int32_t n = LayerDigit(c);
        TakeFirst(s_.AwaitingFirst.Layer, d_.FirstPen.Layer, n);
        cur.Layer = n;
        if (t.Count >= 2) d_.LayerStates[LayerIndex()] = Int(t, 1);
    } else if (StartsWith(c, "lc")) {
        const std::int32_t n = ParseInt(From(c, 2));
        TakeFirst(s_.AwaitingFirst.Color, d_.FirstPen.Color, n);
        cur.Color = n;
        // Colour 10 carries an extra value, kept for the solids that follow.
        if (n == 10 && t.Count >= 2) s_.SolidExtraColor = Int(t, 1);
    } else if (StartsWith(c, "lt")) {
        const std::int32_t n = ParseInt(From(c, 2));
        TakeFirst(s_.AwaitingFirst.LineType, d_.FirstPen.LineType, n);
        cur.LineType = n;
    } else if (StartsWith(c, "lw")) {
        const std::int32_t n = ParseInt(From(c, 2));
        TakeFirst(s_.AwaitingFirst.Width, d_.FirstPen.Width, n);
        cur.Width = n;
    } else {
        return false;
    }
    s_.InPolyline = false;
    return true;
}

void LineInterpreter::AddCircle(double x, double y, double r) {
    AppendEntity(d_.Circles, EntityKind::Circle, Circle{{}, x, y, r});
    EndEntity();
}

void LineInterpreter::AddArc(const std::array<double, kMostPlainNumbers>& v) {
    AppendEntity(d_.Arcs, EntityKind::Arc, Arc{{}, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    EndEntity();
}

void LineInterpreter::AddPoint(const Tokens& t) {
    Point& e = AppendEntity(d_.Points, EntityKind::Point, PointAttributes(), Point{});
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    EndEntity();
}

void LineInterpreter::AddExtendedPoint(const Tokens& t) {
    ExtendedPoint& e = AppendEntity(d_.ExtendedPoints, EntityKind::ExtendedPoint, PointAttributes(),
                                    ExtendedPoint{});
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Value3 = Real(t, 3);
    e.Value4 = Real(t, 4);
    e.Value5 = Int(t, 5);
    EndEntity();
}

void LineInterpreter::AddBlockInsert(const Tokens& t) {
    BlockInsert& e = AppendEntity(d_.BlockInserts, EntityKind::BlockInsert);
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Name.assign(t[3]);
    EndEntity();
}

void LineInterpreter::AddLine(double x1, double y1, double x2, double y2) {
    if (s_.InDimension) {
        // No mode works on a dimension's line: an unread number reads as 0
        // there, as in every other record the modes do not use.
        const auto read = [](double v) { return std::isnan(v) ? 0.0 : v; };
        s_.HeldDimensionLine = HeldLine{s_.Current, read(x1), read(y1), read(x2), read(y2)};
    } else {
        AppendEntity(d_.Lines, EntityKind::Line,
                     Line{{}, s_.InPolyline ? s_.PolylineCount : 0, x1, y1, x2, y2});
    }
    // A line ends the z flags but neither a polyline nor a dimension.
    s_.Current.Flags = 0;
}

bool LineInterpreter::ParseCCommand(const Tokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    if (StartsWith(c, "cn$")) {
        SetFontName(From(c, 3));
    } else if (StartsWith(c, "cn")) {
        ParseTextStyle(t);
    } else if (StartsWith(c, "cc")) {
        SetCcDigit(c);
    } else if (c == "ci") {
        if (count == 4) {
            AddCircle(Value(t, 1), Value(t, 2), Value(t, 3));
        } else if (count >= 8) {
            AddArc({Value(t, 1), Value(t, 2), Value(t, 3), Value(t, 4), Value(t, 5), Value(t, 6),
                    Value(t, 7)});
        }
        // "ci" with 5 to 7 tokens fits no entity, and no later test can take it.
        return true;
    } else {
        return ParseTextCommand(t);
    }
    s_.InPolyline = false;
    return true;
}

bool LineInterpreter::ParsePCommand(const Tokens& t) {
    const std::string_view c = t[0];
    if (StartsWith(c, "pn")) {
        s_.PointColor = ParseInt(From(c, 2));
        s_.InPolyline = false;
    } else if (c == "pl") {
        ++s_.PolylineCount;
        s_.InPolyline = true;
        s_.InDimension = false;
    } else if (c == "pt" && t.Count == 3) {
        AddPoint(t);
    } else if (c == "pt" && t.Count >= 6) {
        AddExtendedPoint(t);
    } else {
        return false;
    }
    return true;
}

bool LineInterpreter::ParseZFlag(std::string_view c) {
    if (c.size() != 2 || c[1] < '1' || c[1] > '5') return false;
    s_.Current.Flags |= 1 << (c[1] - '1');
    return true;
}

bool LineInterpreter::ParseCommand(const Tokens& t) {
    const std::string_view c = t[0];
    switch (c[0]) {
        case 'h':
            return ParseHeaderCommand(t);
        case 'b':
            if (c != "bz") return false;
            d_.EchoBz = true;
            return true;
        case 'l':
            return ParseLayerCommand(t);
        case 'c':
            return ParseCCommand(t);
        case 'z':
            return ParseZFlag(c);
        case 'p':
            return ParsePCommand(t);
        case 'm':
            if (c != "msg") return false;
            s_.InDimension = true;
            s_.InPolyline = false;
            return true;
        case '#':
            if (c != "#") return false;
            s_.InPolyline = false;
            s_.InDimension = false;
            return true;
        case 'B':
            if (c != "BL" || t.Count < 4) return false;
            AddBlockInsert(t);
            return true;
        case 's':
            return ParseSolid(t);
        default:
            return false;
    }
}

}  // namespace reading

namespace {

using reading::LineInterpreter;

// A UTF-8 byte-order mark, which some editors put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line without a byte-order mark before its first record.
std::string_view WithoutByteOrderMark(std::string_view line) {
    return line.starts_with(kByteOrderMark) ? line.substr(kByteOrderMark.size()) : line;
}

}  // namespace

void Reader::ParseLine(std::string_view line) {
    if (std::exchange(atStart_, false)) line = WithoutByteOrderMark(line);
    SplitLine(line, storage_, tokens_);
    LineInterpreter(doc_, state_).Interpret(tokens_);
}

bool Reader::ReadFile(const std::string& path) {
    // A missing file leaves the document as it is.
    if (!files::FileExists(path)) return false;
    files::InputFile file;
    if (!file.Open(path)) return false;
    files::LineReader lines(file);
    LineInterpreter interpreter(doc_, state_);
    std::string_view line;
    // A CR left in a line makes it no line of plain numbers.
    while (lines.NextKeepingCrs(line)) {
        const bool atStart = std::exchange(atStart_, false);
        if (atStart) line = WithoutByteOrderMark(line);
        if (interpreter.InterpretCommon(line)) continue;
        SplitLine(atStart ? WithoutByteOrderMark(lines.DropCrs()) : lines.DropCrs(), storage_,
                  tokens_);
        interpreter.Interpret(tokens_);
    }
    return !lines.Failed();
}

Document ReadDocument(const std::string& path) {
    Reader reader;
    reader.ReadFile(path);
    return reader.TakeDocument();
}

}  // namespace interchange
