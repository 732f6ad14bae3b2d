// Reader of JWC_TEMP.TXT: splits each line into tokens and lets the first
// token decide what the line means, in a fixed order of tests.
//
// The reader runs over every byte of selections of a million entities, so a
// line costs no allocation: tokens are views into the line itself (or, when
// bytes must be dropped, into one storage string reused from line to line),
// and the order of tests is a switch on the first byte of the command rather
// than a walk through every command name.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "../primitives/MyFunc.h"
#include "FileIO.h"
#include "JwwGaibu.h"
#include "LineReader.h"

namespace JwwGaibu {

namespace {

using MyFunc::StrToFloatSafe;
using MyFunc::StrToIntSafe;

// Corner points of a solid closer than this in both coordinates are one
// point: a repeated corner comes from the same coordinates, so the tolerance
// only absorbs rounding, far below any gap that a drawing can show.
constexpr double kCornerCoincidence = 1e-10;

// ---- Splitting ----

// What a byte does while splitting is on.
enum ByteClass : std::uint8_t {
    kPlain,    // belongs to the current token
    kLead,     // first byte of a double-byte character: it and the next byte belong together
    kQuote,    // turns splitting off and is dropped
    kEquals,   // belongs to the current token and turns splitting off
    kBlank,    // ends the current token
    kDropped,  // control bytes and 0xFE, 0xFF
};

// The lead ranges are those of the file's code page, fixed whatever the
// system's code page is.
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD);
}

// The class of every byte value, looked up once per byte of the file.
constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (IsLeadByte(b)) {
            classes[b] = kLead;
        } else if (b == '"') {
            classes[b] = kQuote;
        } else if (b == '=') {
            classes[b] = kEquals;
        } else if (b == ' ' || b == '\t') {
            classes[b] = kBlank;
        } else if (b >= 0x20 && b <= 0xFD) {
            classes[b] = kPlain;
        } else {
            classes[b] = kDropped;
        }
    }
    return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

// Appends the rest of a line once splitting is off: blanks, quotes and equals
// signs are ordinary bytes now; control bytes and 0xFE, 0xFF are still dropped.
char* AppendUnsplit(const unsigned char* b, std::size_t i, std::size_t n, char* w) {
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        if (IsLeadByte(c)) {
            // A lead byte with nothing after it is dropped, and the line ends.
            if (i + 1 == n) break;
            *w++ = static_cast<char>(c);
            *w++ = static_cast<char>(b[++i]);
        } else if (c >= 0x20 && c <= 0xFD) {
            *w++ = static_cast<char>(c);
        }
    }
    return w;
}

// The general splitter: copies the token bytes into storage, leaving out
// what is dropped.
void SplitCopying(std::string_view line, std::string& storage, TTokens& tokens) {
    // Splitting never makes a line longer, so storage of the line's size
    // holds every token; it only grows, and never moves while a line is split.
    if (storage.size() < line.size()) storage.resize(line.size());
    const auto* b = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    char* w = storage.data();
    char* tokenBegin = w;
    int index = 0;
    std::size_t i = 0;
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        switch (kByteClasses[c]) {
            case kPlain:
                *w++ = static_cast<char>(c);
                continue;
            case kLead:
                // A lead byte with nothing after it is dropped, and the line ends.
                if (i + 1 == n) break;
                *w++ = static_cast<char>(c);
                *w++ = static_cast<char>(b[++i]);
                continue;
            case kQuote:
                w = AppendUnsplit(b, i + 1, n, w);
                break;
            case kEquals:
                *w++ = static_cast<char>(c);
                w = AppendUnsplit(b, i + 1, n, w);
                break;
            case kBlank:
                // Runs of blanks and leading blanks make no empty tokens.
                if (w == tokenBegin) continue;
                tokens.Items[static_cast<std::size_t>(index)] =
                    std::string_view(tokenBegin, static_cast<std::size_t>(w - tokenBegin));
                // Tokens after the last one that the file ever needs are dropped.
                if (index + 1 == kMaxTokens) {
                    tokens.Count = kMaxTokens;
                    return;
                }
                ++index;
                tokenBegin = w;
                continue;
            case kDropped:
                continue;
        }
        break;
    }
    tokens.Items[static_cast<std::size_t>(index)] =
        std::string_view(tokenBegin, static_cast<std::size_t>(w - tokenBegin));
    tokens.Count = index + 1;
}

// True when the rest of a line, once splitting is off, keeps every byte:
// no control byte, no 0xFE or 0xFF, no lead byte at the very end.
bool RestIsKept(const unsigned char* b, std::size_t i, std::size_t n) {
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        if (IsLeadByte(c)) {
            if (++i == n) return false;
        } else if (c < 0x20 || c > 0xFD) {
            return false;
        }
    }
    return true;
}

// The common case, a line from which nothing is dropped: the tokens are
// views into the line itself, found without copying a byte. False when a
// quote or a dropped byte needs the copying splitter.
bool SplitInPlace(std::string_view line, TTokens& tokens) {
    const auto* b = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    std::size_t i = 0;
    for (int index = 0;; ++index) {
        // Runs of blanks and leading blanks make no empty tokens.
        while (i < n && kByteClasses[b[i]] == kBlank) ++i;
        const std::size_t start = i;
        while (i < n) {
            const ByteClass k = kByteClasses[b[i]];
            if (k == kPlain) {
                ++i;
            } else if (k == kLead) {
                if (i + 1 == n) return false;
                i += 2;
            } else if (k == kEquals) {
                if (!RestIsKept(b, i + 1, n)) return false;
                i = n;
            } else if (k == kBlank) {
                break;
            } else {
                return false;
            }
        }
        tokens.Items[static_cast<std::size_t>(index)] = line.substr(start, i - start);
        // A blank after the last token opens an empty token that counts;
        // tokens after the last one that the file ever needs are dropped.
        if (i == n || index + 1 == kMaxTokens) {
            tokens.Count = index + 1;
            return true;
        }
        ++i;
    }
}

// Splits a line into the caller's tokens. The reader keeps one TTokens for
// the whole file, so a line costs neither clearing nor copying them; views
// beyond Count are left from earlier lines and never read.
void SplitInto(std::string_view line, std::string& storage, TTokens& tokens) {
    if (!SplitInPlace(line, tokens)) SplitCopying(line, storage, tokens);
}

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
double Real(const TTokens& t, int i) {
    return StrToFloatSafe(t[i]);
}
std::int32_t Int(const TTokens& t, int i) {
    return StrToIntSafe(t[i]);
}

// One byte of token 0 read as a hexadecimal digit, as int("$" + byte) reads it.
std::int32_t HexDigitAt(std::string_view token, std::size_t pos) {
    const char text[2] = {'$', pos < token.size() ? token[pos] : '\0'};
    return StrToIntSafe(std::string_view(text, pos < token.size() ? 2 : 1));
}

// One byte of token 0 read as a decimal number.
std::int32_t DigitAt(std::string_view token, std::size_t pos) {
    return StrToIntSafe(token.substr(std::min(pos, token.size()), 1));
}

// ---- Appending entities ----

// Entity order entry first, then a zero-filled record carrying the current attributes.
template <class T>
T& AppendEntity(BlockList<T>& list, EntityKind kind) {
    RecordEntity(kind, static_cast<std::int32_t>(list.Count()));
    T& entity = list.Append();
    FillAttr(entity.Attr);
    return entity;
}

// Every entity other than a line ends the z flags, a polyline and a dimension.
void EndEntity() {
    JwwDoc.CurZFlags = 0;
    JwwDoc.InPolyline = false;
    JwwDoc.InDimension = false;
}

// Text kind of a text command ("ch" 0 ... "c2" 9), or -1.
int TextKindOf(std::string_view command) {
    static constexpr std::string_view kTextCommands[] = {"ch", "cv", "cs", "cr", "co",
                                                         "cp", "ct", "ck", "cz", "c2"};
    for (int k = 0; k < 10; ++k) {
        if (command == kTextCommands[k]) return k;
    }
    return -1;
}

// Size and colour of a text: from its text type, or the free text values.
void ApplyTextSize(TJwwText& text) {
    const TJwwDocument& d = JwwDoc;
    if (d.CurCn >= 1 && d.CurCn <= 10) {
        const TJwwTextType& type = d.TextTypes[static_cast<std::size_t>(d.CurCn - 1)];
        text.Width = type.Width;
        text.Height = type.Height;
        text.Spacing = type.Spacing;
        text.Attr.Color = type.Color;
    } else {
        text.Width = d.CurCnWidth;
        text.Height = d.CurCnHeight;
        text.Spacing = d.CurCnSpacing;
        text.Attr.Color = d.CurCnColor;
    }
}

// The fields of a text after its attributes: kind, settings, numbers, font and text.
void FillText(TJwwText& text, int kind, const TTokens& t) {
    text.TextKind = kind;
    text.Cc = JwwDoc.CurCc;
    text.TextType = JwwDoc.CurCn;
    ApplyTextSize(text);
    text.Value1 = Real(t, 1);
    text.Value2 = Real(t, 2);
    text.Value3 = Real(t, 3);
    text.Value4 = Real(t, 4);
    text.FontName.assign(Capped(JwwDoc.CurFontName));
    text.Text.assign(Capped(t[5]));
}

// ---- Header commands ----

// "file=": the name is the rest of token 0 after its fifth byte, blanks included.
void SetFileName(std::string_view token) {
    JwwDoc.FileName.assign(From(token, 5));
}

// True when token 0 holds "file=": only a token with an equals sign can.
bool NamesFile(std::string_view token) {
    return std::memchr(token.data(), '=', token.size()) != nullptr &&
           token.find("file=") != std::string_view::npos;
}

// Reals of tokens 1..n into out.
template <std::size_t N>
void ReadReals(const TTokens& t, std::array<double, N>& out) {
    for (std::size_t i = 0; i < N; ++i) out[i] = Real(t, static_cast<int>(i) + 1);
}

// "hcw", "hch", "hcd", "hcc": one value for each of the ten text types.
void ReadTextTypes(const TTokens& t, char which) {
    for (int n = 1; n <= 10; ++n) {
        TJwwTextType& type = JwwDoc.TextTypes[static_cast<std::size_t>(n - 1)];
        switch (which) {
            case 'w':
                type.Width = Real(t, n);
                break;
            case 'h':
                type.Height = Real(t, n);
                break;
            case 'd':
                type.Spacing = Real(t, n);
                break;
            default:
                type.Color = Int(t, n);
                break;
        }
    }
}

// ---- Pick points ----

// "hp<n>[suffix] x y": fills pick slot n; the suffix gives the point's kind,
// and of several suffixes the one tested last wins.
void ParsePickPoint(const TTokens& t) {
    const std::string_view c = t[0];
    static constexpr std::string_view kSuffixes[] = {"-", "ln", "ci", "ch"};
    std::int32_t kind = 0;
    std::string_view number = From(c, 2);
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = c.find(kSuffixes[k]);
        if (at == std::string_view::npos) continue;
        // The suffix search starts at byte 0, so "hp" itself can hold no suffix: at >= 2.
        number = c.substr(2, at - 2);
        kind = k + 1;
    }
    const std::int32_t n = StrToIntSafe(number);
    // Slot 0 stays empty; numbers outside 1..99 name no slot.
    if (n < 1 || n >= kPickPointSlots) return;
    TJwwPickPoint& slot = JwwDoc.PickPoints[static_cast<std::size_t>(n)];
    slot.Used = true;
    slot.X = Real(t, 1);
    slot.Y = Real(t, 2);
    slot.Kind = kind;
    ++JwwDoc.PickPointCount;
}

// "hhp<n>[suffix]": the pick number carried by every later entity.
void ParsePickNumber(std::string_view c) {
    // Bytes before the number: "hhp".
    constexpr std::size_t kNumberStart = 3;
    std::size_t length = c.size();
    for (std::string_view suffix : {"ln", "ci", "ch"}) {
        const std::size_t at = c.find(suffix);
        // A suffix counts only after the first byte of the number.
        if (at != std::string_view::npos && at > kNumberStart) length = at - kNumberStart;
    }
    JwwDoc.CurPickNo = StrToIntSafe(From(c, kNumberStart).substr(0, length));
}

// Entries "hk" to "hn" and the pick points; false when the line goes on down the list.
bool ParseHeaderCommand(const TTokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    TJwwDocument& d = JwwDoc;
    if (c == "hk" && count >= 2) {
        d.BaseAngle = Real(t, 1);
    } else if (c == "hs" && count >= 17) {
        ReadReals(t, d.HsValues);
    } else if (c == "hzs" && count >= 3) {
        ReadReals(t, d.PaperSize);
    } else if ((c == "hcw" || c == "hch" || c == "hcd" || c == "hcc") && count >= 11) {
        ReadTextTypes(t, c[2]);
    } else if (c == "hn" && count >= 5) {
        ReadReals(t, d.HnValues);
    } else if (StartsWith(c, "hp") && count >= 3) {
        ParsePickPoint(t);
    } else if (StartsWith(c, "hhp")) {
        ParsePickNumber(c);
    } else {
        return false;
    }
    return true;
}

// ---- Layer and attribute commands ----

// Layer group or layer from the third byte of "lg" / "ly", a hexadecimal digit.
std::int32_t LayerDigit(std::string_view c) {
    const std::int32_t n = HexDigitAt(c, 2);
    return n >= 0 && n < kLayersPerGroup ? n : 0;
}

// Records the first value of a kind of command, once.
void TakeFirst(bool& pending, std::int32_t& first, std::int32_t value) {
    if (!pending) return;
    first = value;
    pending = false;
}

// "cn<n> [w h s colour]": text type, and the free text size with type 0.
void ParseTextType(const TTokens& t) {
    TJwwDocument& d = JwwDoc;
    const std::int32_t n = StrToIntSafe(From(t[0], 2));
    // Only type 0 carries a free size, and only with all four values.
    const bool freeSize = n == 0 && t.Count >= 5;
    if (d.PendCn) {
        d.FirstCn = n;
        if (freeSize) {
            d.FirstCnWidth = Real(t, 1);
            d.FirstCnHeight = Real(t, 2);
            d.FirstCnSpacing = Real(t, 3);
            d.FirstCnColor = Int(t, 4);
        }
        d.PendCn = false;
    }
    d.CurCn = n;
    if (freeSize) {
        d.CurCnWidth = Real(t, 1);
        d.CurCnHeight = Real(t, 2);
        d.CurCnSpacing = Real(t, 3);
        d.CurCnColor = Int(t, 4);
    }
}

// "lgn" ... "lw": layer names, layer, colour, line type, width; always handled.
bool ParseLayerCommand(const TTokens& t) {
    const std::string_view c = t[0];
    TJwwDocument& d = JwwDoc;
    const auto layerIndex = [&d] {
        return static_cast<std::size_t>(d.CurLg * kLayersPerGroup + d.CurLy);
    };
    if (StartsWith(c, "lgn")) {
        d.LayerGroupNames[static_cast<std::size_t>(d.CurLg)].assign(From(c, 3));
        return true;
    }
    if (StartsWith(c, "lyn")) {
        d.LayerNames[layerIndex()].assign(From(c, 3));
        return true;
    }
    if (StartsWith(c, "lg")) {
        const std::int32_t n = LayerDigit(c);
        TakeFirst(d.PendLg, d.FirstLg, n);
        d.CurLg = n;
        if (t.Count >= 2) d.LayerGroupStates[static_cast<std::size_t>(n)] = Int(t, 1);
    } else if (StartsWith(c, "ly")) {
        const std::int32_t n = LayerDigit(c);
        TakeFirst(d.PendLy, d.FirstLy, n);
        d.CurLy = n;
        if (t.Count >= 2) d.LayerStates[layerIndex()] = Int(t, 1);
    } else if (StartsWith(c, "lc")) {
        const std::int32_t n = StrToIntSafe(From(c, 2));
        TakeFirst(d.PendLc, d.FirstLc, n);
        d.CurLc = n;
        // Colour 10 carries an extra value, kept for the solids that follow.
        if (n == 10 && t.Count >= 2) d.CurLcExtra = Int(t, 1);
    } else if (StartsWith(c, "lt")) {
        const std::int32_t n = StrToIntSafe(From(c, 2));
        TakeFirst(d.PendLt, d.FirstLt, n);
        d.CurLt = n;
    } else if (StartsWith(c, "lw")) {
        const std::int32_t n = StrToIntSafe(From(c, 2));
        TakeFirst(d.PendLw, d.FirstLw, n);
        d.CurLw = n;
    } else {
        return false;
    }
    d.InPolyline = false;
    return true;
}

// ---- Entities ----

// "ci x y r".
void AddCircle(const TTokens& t) {
    TJwwCircle& e = AppendEntity(JwwDoc.Circles, kKindCircle);
    e.CenterX = Real(t, 1);
    e.CenterY = Real(t, 2);
    e.Radius = Real(t, 3);
    EndEntity();
}

// "ci x y r p1 p2 flatness tilt": an arc of a circle or an ellipse.
void AddArc(const TTokens& t) {
    TJwwArc& e = AppendEntity(JwwDoc.Arcs, kKindArc);
    e.CenterX = Real(t, 1);
    e.CenterY = Real(t, 2);
    e.Radius = Real(t, 3);
    e.ArcParam1 = Real(t, 4);
    e.ArcParam2 = Real(t, 5);
    e.Flatness = Real(t, 6);
    e.Tilt = Real(t, 7);
    EndEntity();
}

// A text command with four numbers and the text.
void AddText(const TTokens& t, int kind) {
    TJwwText& e = AppendEntity(JwwDoc.Texts, kKindText);
    FillText(e, kind, t);
    EndEntity();
}

// A dimension: the held line and this text, stored as one entity.
void AddDimension(const TTokens& t) {
    constexpr int kDimensionTextKind = 2;  // "cs"
    TJwwDimension& e = AppendEntity(JwwDoc.Dimensions, kKindDimension);
    e.Line = JwwDoc.PendingDimLine;
    e.Line.PolylineNo = 0;
    FillAttr(e.Text.Attr);
    FillText(e.Text, kDimensionTextKind, t);
    EndEntity();
}

// "pt x y": a point in the point colour.
void AddPoint(const TTokens& t) {
    TJwwPoint& e = AppendEntity(JwwDoc.Points, kKindPoint);
    e.Attr.Color = JwwDoc.CurPn;
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    EndEntity();
}

// "pt x y v3 v4 v5": a point with further values.
void AddExtPoint(const TTokens& t) {
    TJwwExtPoint& e = AppendEntity(JwwDoc.ExtPoints, kKindExtPoint);
    e.Attr.Color = JwwDoc.CurPn;
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Value3 = Real(t, 3);
    e.Value4 = Real(t, 4);
    e.Value5 = Int(t, 5);
    EndEntity();
}

// "BL x y name": a block insertion.
void AddBlock(const TTokens& t) {
    TJwwEntBlk& e = AppendEntity(JwwDoc.Blocks, kKindBlock);
    e.X = Real(t, 1);
    e.Y = Real(t, 2);
    e.Name.assign(t[3]);
    EndEntity();
}

// A four-number line: stored, or held for the next dimension.
void AddLine(const TTokens& t) {
    TJwwDocument& d = JwwDoc;
    if (d.InDimension) {
        TJwwLine& held = d.PendingDimLine;
        FillAttr(held.Attr);
        held.PolylineNo = 0;
        held.X1 = Real(t, 0);
        held.Y1 = Real(t, 1);
        held.X2 = Real(t, 2);
        held.Y2 = Real(t, 3);
    } else {
        TJwwLine& e = AppendEntity(d.Lines, kKindLine);
        e.PolylineNo = d.InPolyline ? d.PolylineCount : 0;
        e.X1 = Real(t, 0);
        e.Y1 = Real(t, 1);
        e.X2 = Real(t, 2);
        e.Y2 = Real(t, 3);
    }
    // A line ends the z flags but neither a polyline nor a dimension.
    d.CurZFlags = 0;
}

// ---- Solids ----

// One corner of a solid.
struct Corner {
    double x, y;
};

// Corner n (1 to 4) of an "sl" line.
Corner CornerAt(const TTokens& t, int n) {
    return {Real(t, 2 * n - 1), Real(t, 2 * n)};
}

// True when two corners are one point.
bool Coincide(Corner a, Corner b) {
    return std::fabs(a.x - b.x) <= kCornerCoincidence && std::fabs(a.y - b.y) <= kCornerCoincidence;
}

// Solids of two, three and four corners, carrying the extra colour value.
void AddSolid2(Corner p1, Corner p2) {
    TJwwSolid2& e = AppendEntity(JwwDoc.TwoPointSolids, kKindSolid2);
    e.ExtColor = JwwDoc.CurLcExtra;
    e.X1 = p1.x;
    e.Y1 = p1.y;
    e.X2 = p2.x;
    e.Y2 = p2.y;
    EndEntity();
}

void AddSolid3(Corner p1, Corner p2, Corner p3) {
    TJwwSolid3& e = AppendEntity(JwwDoc.TriangleSolids, kKindSolid3);
    e.ExtColor = JwwDoc.CurLcExtra;
    e.X1 = p1.x;
    e.Y1 = p1.y;
    e.X2 = p2.x;
    e.Y2 = p2.y;
    e.X3 = p3.x;
    e.Y3 = p3.y;
    EndEntity();
}

void AddSolid4(Corner p1, Corner p2, Corner p3, Corner p4) {
    TJwwSolid4& e = AppendEntity(JwwDoc.QuadSolids, kKindSolid4);
    e.ExtColor = JwwDoc.CurLcExtra;
    e.X1 = p1.x;
    e.Y1 = p1.y;
    e.X2 = p2.x;
    e.Y2 = p2.y;
    e.X3 = p3.x;
    e.Y3 = p3.y;
    e.X4 = p4.x;
    e.Y4 = p4.y;
    EndEntity();
}

// Three corners, of which two may coincide: a two-point solid or a triangle.
void AddThreeCornerSolid(Corner p1, Corner p2, Corner p3) {
    if (Coincide(p1, p2)) return AddSolid2(p1, p3);
    if (Coincide(p2, p3)) return AddSolid2(p1, p2);
    AddSolid3(p1, p2, p3);
}

// Four corners, reduced by their coincidences to the simplest solid.
void AddFourCornerSolid(Corner p1, Corner p2, Corner p3, Corner p4) {
    if (Coincide(p1, p2) && Coincide(p1, p3)) return AddSolid2(p1, p4);
    if (Coincide(p2, p3) && Coincide(p2, p4)) return AddSolid2(p1, p2);
    if (Coincide(p1, p2) && Coincide(p3, p4)) return AddSolid2(p1, p3);
    if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3)) return AddSolid3(p1, p2, p3);
    if (Coincide(p3, p1) || Coincide(p3, p2)) return AddSolid3(p1, p2, p4);
    if (Coincide(p2, p1)) return AddSolid3(p1, p3, p4);
    AddSolid4(p1, p2, p3, p4);
}

// "sc" and "se": seven reals and an integer.
void AddSolidSc(BlockList<TJwwSolidSc>& list, EntityKind kind, const TTokens& t) {
    TJwwSolidSc& e = AppendEntity(list, kind);
    e.ExtColor = JwwDoc.CurLcExtra;
    for (std::size_t i = 0; i < e.Values.size(); ++i)
        e.Values[i] = Real(t, static_cast<int>(i) + 1);
    e.Value8 = Int(t, 8);
    EndEntity();
}

// "so" and "sg": eight reals.
void AddSolidSo(BlockList<TJwwSolidSo>& list, EntityKind kind, const TTokens& t) {
    TJwwSolidSo& e = AppendEntity(list, kind);
    e.ExtColor = JwwDoc.CurLcExtra;
    for (std::size_t i = 0; i < e.Values.size(); ++i)
        e.Values[i] = Real(t, static_cast<int>(i) + 1);
    EndEntity();
}

// "sl", "sc", "se", "so", "sg"; false when the count fits none of them.
bool ParseSolid(const TTokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    TJwwDocument& d = JwwDoc;
    if (c == "sl") {
        if (count == 5) {
            AddSolid2(CornerAt(t, 1), CornerAt(t, 2));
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
        AddSolidSc(d.ScSolids, kKindSolidSc, t);
    } else if (c == "se") {
        AddSolidSc(d.SeSolids, kKindSolidSe, t);
    } else if (c == "so") {
        AddSolidSo(d.SoSolids, kKindSolidSo, t);
    } else if (c == "sg") {
        AddSolidSo(d.SgSolids, kKindSolidSg, t);
    } else {
        return false;
    }
    return true;
}

// ---- Commands that begin with "c", "p" and "z" ----

// "cn$", "cn", "cc", circles, arcs, texts and dimensions.
bool ParseCCommand(const TTokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    TJwwDocument& d = JwwDoc;
    if (StartsWith(c, "cn$")) {
        const std::string_view name = From(c, 3);
        if (d.FirstFontName.empty()) d.FirstFontName.assign(name);
        d.CurFontName.assign(name);
    } else if (StartsWith(c, "cn")) {
        ParseTextType(t);
    } else if (StartsWith(c, "cc")) {
        const std::int32_t digit = DigitAt(c, 2);
        d.CurCc = digit >= 0 && digit <= 8 ? digit : 0;
    } else if (c == "ci") {
        if (count == 4) {
            AddCircle(t);
        } else if (count >= 8) {
            AddArc(t);
        }
        // "ci" with 5 to 7 tokens fits no entity, and no later test can take it.
        return true;
    } else {
        const int kind = TextKindOf(c);
        if (kind < 0 || count < 6) return false;
        if (d.InDimension && kind == 2) {
            AddDimension(t);
        } else {
            AddText(t, kind);
        }
        return true;
    }
    d.InPolyline = false;
    return true;
}

// "pn", "pl" and the points.
bool ParsePCommand(const TTokens& t) {
    const std::string_view c = t[0];
    TJwwDocument& d = JwwDoc;
    if (StartsWith(c, "pn")) {
        d.CurPn = StrToIntSafe(From(c, 2));
        d.InPolyline = false;
    } else if (c == "pl") {
        ++d.PolylineCount;
        d.InPolyline = true;
        d.InDimension = false;
    } else if (c == "pt" && t.Count == 3) {
        AddPoint(t);
    } else if (c == "pt" && t.Count >= 6) {
        AddExtPoint(t);
    } else {
        return false;
    }
    return true;
}

// "z1" to "z5": one bit each, kept until the next entity.
bool ParseZFlag(std::string_view c) {
    if (c.size() != 2 || c[1] < '1' || c[1] > '5') return false;
    JwwDoc.CurZFlags |= 1 << (c[1] - '1');
    return true;
}

// Every command of the file except "file=" and the four-number line, by its
// first byte; false when the line goes on down the order of tests.
bool ParseCommand(const TTokens& t) {
    const std::string_view c = t[0];
    TJwwDocument& d = JwwDoc;
    switch (c[0]) {
        case 'h':
            return ParseHeaderCommand(t);
        case 'b':
            if (c != "bz") return false;
            d.HasBz = true;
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
            d.InDimension = true;
            d.InPolyline = false;
            return true;
        case '#':
            if (c != "#") return false;
            d.InPolyline = false;
            d.InDimension = false;
            return true;
        case 'B':
            if (c != "BL" || t.Count < 4) return false;
            AddBlock(t);
            return true;
        case 's':
            return ParseSolid(t);
        default:
            return false;
    }
}

// Interprets the tokens of one line.
void ParseTokens(const TTokens& t) {
    const std::string_view c = t[0];
    // An empty or all-blank line carries nothing.
    if (c.empty()) return;
    if (NamesFile(c)) return SetFileName(c);
    if (ParseCommand(t)) return;
    // A line of exactly four tokens that no command claimed is a line, whatever token 0 says.
    if (t.Count == 4) AddLine(t);
}

}  // namespace

TTokens SplitLine(std::string_view line, std::string& storage) {
    TTokens tokens;
    SplitInto(line, storage, tokens);
    return tokens;
}

void ParseLine(std::string_view line) {
    std::string storage;
    ParseTokens(SplitLine(line, storage));
}

bool ReadInput(const std::string& path) {
    // A missing file leaves the document as it is.
    if (!FileIO::FileExists(path)) return false;
    FileIO::InputFile file;
    if (!file.Open(path)) return false;
    LineReader reader(file);
    // One storage and one set of tokens for every line: no allocation per line.
    std::string storage;
    std::string_view line;
    TTokens tokens;
    while (reader.Next(line)) {
        SplitInto(line, storage, tokens);
        ParseTokens(tokens);
    }
    return !reader.Failed();
}

}  // namespace JwwGaibu
