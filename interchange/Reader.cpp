// The reader runs over every byte of selections of a million entities, so a
// line costs no allocation: tokens are views into the line itself (or, when
// bytes must be dropped, into one storage string reused from line to line),
// and the order of tests is a switch on the first byte of the command rather
// than a walk through every command name.

#include "Reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "../files/FileIO.h"
#include "../files/LineReader.h"
#include "../primitives/NumberText.h"

namespace interchange {

namespace {

using numbers::ParseInt;
using numbers::ParseReal;

// Corner points of a solid closer than this in both coordinates are one
// point: a repeated corner comes from the same coordinates, so the tolerance
// only absorbs rounding, far below any gap that a drawing can show.
constexpr double kCornerCoincidence = 1e-10;

// ---- Small token helpers ----

// Token bytes from 0-based position pos to the end; empty when it is shorter.
std::string_view From(std::string_view token, std::size_t pos) {
    return pos < token.size() ? token.substr(pos) : std::string_view();
}

// True when token begins with prefix (case counts).
bool StartsWith(std::string_view token, std::string_view prefix) {
    return token.substr(0, prefix.size()) == prefix;
}

// The first kMaxTextBytes bytes of a text.
std::string_view Capped(std::string_view text) {
    return text.substr(0, kMaxTextBytes);
}

// Token i read as a real, and as an integer.
double Real(const Tokens& t, int i) {
    return ParseReal(t[i]);
}
// Token i read as a value that a construction uses (a line's coordinate, a
// curve's value, a pick point's, the base angle): NaN when it is no number,
// never 0.
double Value(const Tokens& t, int i) {
    return numbers::ParseRealOrNaN(t[i]);
}

// A UTF-8 byte-order mark, which some editors put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line without a byte-order mark before its first record.
std::string_view WithoutByteOrderMark(std::string_view line) {
    return line.starts_with(kByteOrderMark) ? line.substr(kByteOrderMark.size()) : line;
}
std::int32_t Int(const Tokens& t, int i) {
    return ParseInt(t[i]);
}

// One byte of token 0 read as a hexadecimal digit, as int("$" + byte) reads it.
std::int32_t HexDigitAt(std::string_view token, std::size_t pos) {
    const char text[2] = {'$', pos < token.size() ? token[pos] : '\0'};
    return ParseInt(std::string_view(text, pos < token.size() ? 2 : 1));
}

// One byte of token 0 read as a decimal number.
std::int32_t DigitAt(std::string_view token, std::size_t pos) {
    return ParseInt(token.substr(std::min(pos, token.size()), 1));
}

// Command number of a text command ("ch" 0 ... "c2" 9), or -1.
int TextCommandOf(std::string_view command) {
    static constexpr std::string_view kTextCommands[] = {"ch", "cv", "cs", "cr", "co",
                                                         "cp", "ct", "ck", "cz", "c2"};
    for (int k = 0; k < 10; ++k) {
        if (command == kTextCommands[k]) return k;
    }
    return -1;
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

// The free text size and colour of "cn0 w h s colour", into the four fields given.
void ReadFreeSize(const Tokens& t, double& width, double& height, double& spacing,
                  std::int32_t& color) {
    width = Real(t, 1);
    height = Real(t, 2);
    spacing = Real(t, 3);
    color = Int(t, 4);
}

// One corner of a solid.
struct Corner {
    double x, y;
};

// Corner n (1 to 4) of an "sl" line.
Corner CornerAt(const Tokens& t, int n) {
    return {Real(t, 2 * n - 1), Real(t, 2 * n)};
}

// True when two corners are one point.
bool Coincide(Corner a, Corner b) {
    return std::fabs(a.x - b.x) <= kCornerCoincidence && std::fabs(a.y - b.y) <= kCornerCoincidence;
}

// Most numbers that a line of the shortcut below carries: those of an arc.
constexpr int kMostPlainNumbers = 7;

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

// What one line does to the document and the reading state.
class LineInterpreter {
  public:
    LineInterpreter(Document& doc, ReadingState& state) : d_(doc), s_(state) {}

    // The commonest lines of a large selection, read without splitting them:
    // four numbers (a line) and "ci" with three or seven numbers (a circle,
    // an arc), separated by spaces. Such a line holds nothing but the command,
    // digits, signs, points, exponents and spaces, so its tokens are exactly
    // its numbers and it means what Interpret makes of them. False, with
    // nothing done, for any other line; Interpret then reads it.
    bool InterpretCommon(std::string_view line);

    // Interprets the tokens of one line.
    void Interpret(const Tokens& t);

  private:
    // ---- Appending entities ----

    // Entity order entry first, then the record (zero-filled unless given)
    // carrying the current attributes. The commonest entities hand over a
    // record with every field set, so their memory is written only once.
    template <class T>
    T& AppendEntity(BlockList<T>& list, EntityKind kind, T record = T{});
    // The same with attributes of its own (a text or a point takes its own colour).
    template <class T>
    T& AppendEntity(BlockList<T>& list, EntityKind kind, const Attributes& attributes, T record);

    // The current attributes in the colour of a text of the style in force.
    Attributes TextAttributes() const;

    // The current attributes in the point colour.
    Attributes PointAttributes() const;

    // Every entity other than a line ends the z flags, a polyline and a dimension.
    void EndEntity();

    // The numbered text style in force, or none for the free size.
    const TextStyle* NumberedTextStyle() const;

    // Size of a text: from its numbered style, or the free size.
    void ApplyTextSize(Text& text) const;

    // The fields of a text after its attributes: command, settings, numbers, font and text.
    void FillText(Text& text, int command, const Tokens& t) const;

    // ---- Header commands ----

    // "file=": the name is the rest of token 0 after its fifth byte, blanks included.
    void SetFileName(std::string_view token);

    // "hcw", "hch", "hcd", "hcc": one value for each of the ten text styles.
    void ReadTextStyles(const Tokens& t, char which);

    // "hp<n>[suffix] x y": fills pick slot n; the suffix gives the point's
    // kind, and of several suffixes the one tested last wins.
    void ParsePickPoint(const Tokens& t);

    // "hhp<n>[suffix]": the pick number carried by every later entity.
    void ParsePickNumber(std::string_view c);

    // Entries "hk" to "hn" and the pick points; false when the line goes on down the list.
    bool ParseHeaderCommand(const Tokens& t);

    // ---- Layer and attribute commands ----

    // "cn<n> [w h s colour]": text style, and the free text size with style 0.
    void ParseTextStyle(const Tokens& t);

    // Index of the current layer in the layer tables.
    std::size_t LayerIndex() const;

    // "lgn" ... "lw": layer names, layer, colour, line type, width.
    bool ParseLayerCommand(const Tokens& t);

    // ---- Entities ----

    // "ci x y r".
    void AddCircle(double x, double y, double r);

    // "ci x y r start sweep flatness tilt": an arc of a circle or an ellipse.
    void AddArc(const std::array<double, kMostPlainNumbers>& v);

    // A text command with four numbers and the text.
    void AddText(const Tokens& t, int command);

    // A dimension: the held line and this text, stored as one entity.
    void AddDimension(const Tokens& t);

    // "pt x y": a point in the point colour.
    void AddPoint(const Tokens& t);

    // "pt x y v3 v4 v5": a point with further values.
    void AddExtendedPoint(const Tokens& t);

    // "BL x y name": a block insertion.
    void AddBlockInsert(const Tokens& t);

    // A four-number line: stored, or held for the next dimension.
    void AddLine(double x1, double y1, double x2, double y2);

    // ---- Solids ----

    // Solids of two, three and four corners, carrying the extra colour value.
    void AddTwoPointSolid(Corner p1, Corner p2);

    void AddTriangleSolid(Corner p1, Corner p2, Corner p3);

    void AddQuadSolid(Corner p1, Corner p2, Corner p3, Corner p4);

    // Three corners, of which two may coincide: a two-point solid or a triangle.
    void AddThreeCornerSolid(Corner p1, Corner p2, Corner p3);

    // Four corners, reduced by their coincidences to the simplest solid.
    void AddFourCornerSolid(Corner p1, Corner p2, Corner p3, Corner p4);

    // "sc" and "se": seven reals and an integer; "so" and "sg": eight reals.
    template <class Solid>
    void AddValueSolid(BlockList<Solid>& list, EntityKind kind, const Tokens& t);

    // "sl", "sc", "se", "so", "sg"; false when the count fits none of them.
    bool ParseSolid(const Tokens& t);

    // ---- Commands that begin with "c", "p" and "z" ----

    // "cn$", "cn", "cc", circles, arcs, texts and dimensions.
    bool ParseCCommand(const Tokens& t);

    // "pn", "pl" and the points.
    bool ParsePCommand(const Tokens& t);

    // "z1" to "z5": one bit each, kept until the next entity.
    bool ParseZFlag(std::string_view c);

    // Every command of the file except "file=" and the four-number line, by its
    // first byte; false when the line goes on down the order of tests.
    bool ParseCommand(const Tokens& t);

    Document& d_;
    ReadingState& s_;
};

// The members are defined inline, as if inside the class: the hot path of a
// large selection (InterpretCommon down to AppendEntity) relies on the
// compiler folding them into their callers.

inline bool LineInterpreter::InterpretCommon(std::string_view line) {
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

inline void LineInterpreter::Interpret(const Tokens& t) {
    const std::string_view c = t[0];
    // An empty or all-blank line carries nothing.
    if (c.empty()) return;
    if (NamesFile(c)) return SetFileName(c);
    if (ParseCommand(t)) return;
    // A line of exactly four tokens that no command claimed is a line,
    // whatever token 0 says.
    if (t.Count == 4) AddLine(Value(t, 0), Value(t, 1), Value(t, 2), Value(t, 3));
}

template <class T>
inline T& LineInterpreter::AppendEntity(BlockList<T>& list, EntityKind kind, T record) {
    return AppendEntity(list, kind, s_.Current, std::move(record));
}

template <class T>
inline T& LineInterpreter::AppendEntity(BlockList<T>& list, EntityKind kind,
                                        const Attributes& attributes, T record) {
    d_.EntityOrder.Append(kind);
    record.Attr = d_.AddAttributes(attributes);
    return list.Append(std::move(record));
}

inline Attributes LineInterpreter::TextAttributes() const {
    Attributes a = s_.Current;
    const TextStyle* style = NumberedTextStyle();
    a.Color = style ? style->Color : s_.FreeTextColor;
    return a;
}

inline Attributes LineInterpreter::PointAttributes() const {
    Attributes a = s_.Current;
    a.Color = s_.PointColor;
    return a;
}

inline void LineInterpreter::EndEntity() {
    s_.Current.Flags = 0;
    s_.InPolyline = false;
    s_.InDimension = false;
}

inline const TextStyle* LineInterpreter::NumberedTextStyle() const {
    if (s_.TextStyle < 1 || s_.TextStyle > 10) return nullptr;
    return &d_.TextStyles[static_cast<std::size_t>(s_.TextStyle - 1)];
}

inline void LineInterpreter::ApplyTextSize(Text& text) const {
    if (const TextStyle* style = NumberedTextStyle()) {
        text.Width = style->Width;
        text.Height = style->Height;
        text.Spacing = style->Spacing;
    } else {
        text.Width = s_.FreeTextWidth;
        text.Height = s_.FreeTextHeight;
        text.Spacing = s_.FreeTextSpacing;
    }
}

inline void LineInterpreter::FillText(Text& text, int command, const Tokens& t) const {
    text.Command = command;
    text.CcDigit = s_.CcDigit;
    text.Style = s_.TextStyle;
    ApplyTextSize(text);
    text.Numbers = {Real(t, 1), Real(t, 2), Real(t, 3), Real(t, 4)};
    text.FontName.assign(Capped(s_.FontName));
    text.Content.assign(Capped(t[5]));
}

inline void LineInterpreter::SetFileName(std::string_view token) {
    d_.FileName.assign(From(token, 5));
}

inline void LineInterpreter::ReadTextStyles(const Tokens& t, char which) {
    for (int n = 1; n <= 10; ++n) {
        TextStyle& style = d_.TextStyles[static_cast<std::size_t>(n - 1)];
        switch (which) {
            case 'w':
                style.Width = Real(t, n);
                break;
            case 'h':
                style.Height = Real(t, n);
                break;
            case 'd':
                style.Spacing = Real(t, n);
                break;
            default:
                style.Color = Int(t, n);
                break;
        }
    }
}

inline void LineInterpreter::ParsePickPoint(const Tokens& t) {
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

inline void LineInterpreter::ParsePickNumber(std::string_view c) {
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

inline bool LineInterpreter::ParseHeaderCommand(const Tokens& t) {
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

inline void LineInterpreter::ParseTextStyle(const Tokens& t) {
    const std::int32_t n = ParseInt(From(t[0], 2));
    // Only style 0 carries a free size, and only with all four values.
    const bool freeSize = n == 0 && t.Count >= 5;
    if (s_.AwaitingFirst.TextStyle) {
        FirstTextSettings& first = d_.FirstText;
        first.Style = n;
        if (freeSize) ReadFreeSize(t, first.Width, first.Height, first.Spacing, first.Color);
        s_.AwaitingFirst.TextStyle = false;
    }
    s_.TextStyle = n;
    if (freeSize)
        ReadFreeSize(t, s_.FreeTextWidth, s_.FreeTextHeight, s_.FreeTextSpacing, s_.FreeTextColor);
}

inline std::size_t LineInterpreter::LayerIndex() const {
    return static_cast<std::size_t>(s_.Current.LayerGroup * kLayersPerGroup + s_.Current.Layer);
}

inline bool LineInterpreter::ParseLayerCommand(const Tokens& t) {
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

inline void LineInterpreter::AddCircle(double x, double y, double r) {
    AppendEntity(d_.Circles, EntityKind::Circle, Circle{{}, x, y, r});
    EndEntity();
}

inline void LineInterpreter::AddArc(const std::array<double, kMostPlainNumbers>& v) {
    AppendEntity(d_.Arcs, EntityKind::Arc, Arc{{}, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    EndEntity();
}

inline void LineInterpreter::AddText(const Tokens& t, int command) {
    Text& e = AppendEntity(d_.Texts, EntityKind::Text, TextAttributes(), Text{});
    FillText(e, command, t);
    EndEntity();
}

inline void LineInterpreter::AddDimension(const Tokens& t) {
    constexpr int kDimensionTextCommand = 2;  // "cs"
    Dimension& e = AppendEntity(d_.Dimensions, EntityKind::Dimension);
    const HeldLine& held = s_.HeldDimensionLine;
    e.DimensionLine = Line{d_.AddAttributes(held.Attr), 0, held.X1, held.Y1, held.X2, held.Y2};
    e.Label.Attr = d_.AddAttributes(TextAttributes());
    FillText(e.Label, kDimensionTextCommand, t);
    EndEntity();
}

inline void LineInterpreter::AddPoint(const Tokens& t) {
    Point& e = AppendEntity(d_.Points, EntityKind::Point, PointAttributes(), Point{});
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    EndEntity();
}

inline void LineInterpreter::AddExtendedPoint(const Tokens& t) {
    ExtendedPoint& e = AppendEntity(d_.ExtendedPoints, EntityKind::ExtendedPoint, PointAttributes(),
                                    ExtendedPoint{});
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Value3 = Real(t, 3);
    e.Value4 = Real(t, 4);
    e.Value5 = Int(t, 5);
    EndEntity();
}

inline void LineInterpreter::AddBlockInsert(const Tokens& t) {
    BlockInsert& e = AppendEntity(d_.BlockInserts, EntityKind::BlockInsert);
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Name.assign(t[3]);
    EndEntity();
}

inline void LineInterpreter::AddLine(double x1, double y1, double x2, double y2) {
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

inline void LineInterpreter::AddTwoPointSolid(Corner p1, Corner p2) {
    AppendEntity(d_.TwoPointSolids, EntityKind::TwoPointSolid,
                 TwoPointSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y});
    EndEntity();
}

inline void LineInterpreter::AddTriangleSolid(Corner p1, Corner p2, Corner p3) {
    AppendEntity(d_.TriangleSolids, EntityKind::TriangleSolid,
                 TriangleSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y});
    EndEntity();
}

inline void LineInterpreter::AddQuadSolid(Corner p1, Corner p2, Corner p3, Corner p4) {
    AppendEntity(d_.QuadSolids, EntityKind::QuadSolid,
                 QuadSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y});
    EndEntity();
}

inline void LineInterpreter::AddThreeCornerSolid(Corner p1, Corner p2, Corner p3) {
    if (Coincide(p1, p2)) return AddTwoPointSolid(p1, p3);
    if (Coincide(p2, p3)) return AddTwoPointSolid(p1, p2);
    AddTriangleSolid(p1, p2, p3);
}

inline void LineInterpreter::AddFourCornerSolid(Corner p1, Corner p2, Corner p3, Corner p4) {
    if (Coincide(p1, p2) && Coincide(p1, p3)) return AddTwoPointSolid(p1, p4);
    if (Coincide(p2, p3) && Coincide(p2, p4)) return AddTwoPointSolid(p1, p2);
    if (Coincide(p1, p2) && Coincide(p3, p4)) return AddTwoPointSolid(p1, p3);
    if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3))
        return AddTriangleSolid(p1, p2, p3);
    if (Coincide(p3, p1) || Coincide(p3, p2)) return AddTriangleSolid(p1, p2, p4);
    if (Coincide(p2, p1)) return AddTriangleSolid(p1, p3, p4);
    AddQuadSolid(p1, p2, p3, p4);
}

template <class Solid>
inline void LineInterpreter::AddValueSolid(BlockList<Solid>& list, EntityKind kind,
                                           const Tokens& t) {
    Solid& e = AppendEntity(list, kind);
    e.ExtraColor = s_.SolidExtraColor;
    for (std::size_t i = 0; i < e.Values.size(); ++i)
        e.Values[i] = Real(t, static_cast<int>(i) + 1);
    if constexpr (std::is_same_v<Solid, ScSolid>) e.Value8 = Int(t, 8);
    EndEntity();
}

inline bool LineInterpreter::ParseSolid(const Tokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    if (c == "sl") {
        if (count == 5) {
            AddTwoPointSolid(CornerAt(t, 1), CornerAt(t, 2));
        } else if (count == 7) {
            AddThreeCornerSolid(CornerAt(t, 1), CornerAt(t, 2), CornerAt(t, 3));
        } else if (count >= 9) {
            AddFourCornerSolid(CornerAt(t, 1), CornerAt(t, 2), CornerAt(t, 3), CornerAt(t, 4));
        } else {
            return false;
        }
        return true;
    }
    if (count < 9) return false;
    if (c == "sc") {
        AddValueSolid(d_.ScSolids, EntityKind::ScSolid, t);
    } else if (c == "se") {
        AddValueSolid(d_.SeSolids, EntityKind::SeSolid, t);
    } else if (c == "so") {
        AddValueSolid(d_.SoSolids, EntityKind::SoSolid, t);
    } else if (c == "sg") {
        AddValueSolid(d_.SgSolids, EntityKind::SgSolid, t);
    } else {
        return false;
    }
    return true;
}

inline bool LineInterpreter::ParseCCommand(const Tokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    if (StartsWith(c, "cn$")) {
        const std::string_view name = From(c, 3);
        if (d_.FirstText.FontName.empty()) d_.FirstText.FontName.assign(name);
        s_.FontName.assign(name);
    } else if (StartsWith(c, "cn")) {
        ParseTextStyle(t);
    } else if (StartsWith(c, "cc")) {
        const std::int32_t digit = DigitAt(c, 2);
        s_.CcDigit = digit >= 0 && digit <= 8 ? digit : 0;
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
        const int command = TextCommandOf(c);
        if (command < 0 || count < 6) return false;
        if (s_.InDimension && command == 2) {
            AddDimension(t);
        } else {
            AddText(t, command);
        }
        return true;
    }
    s_.InPolyline = false;
    return true;
}

inline bool LineInterpreter::ParsePCommand(const Tokens& t) {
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

inline bool LineInterpreter::ParseZFlag(std::string_view c) {
    if (c.size() != 2 || c[1] < '1' || c[1] > '5') return false;
    s_.Current.Flags |= 1 << (c[1] - '1');
    return true;
}

inline bool LineInterpreter::ParseCommand(const Tokens& t) {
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
