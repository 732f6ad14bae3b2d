/*
 * Turns a reader's document and state into one byte string, so that two readings can be compared
 * whole, and checks that a document is sound enough to index and calculate with. The Put overloads
 * build the dump from scalars up to records and lists, and Dump calls them in a fixed order.
 * PlainLines and LeadingMark work on the raw input bytes alone, without the reader. CheckDocument
 * aborts at the first broken rule, testing each attribute set id before it looks the set up.
 */
#include "DocumentChecks.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "FuzzCheck.h"
#include "memory/BlockList.h"

using namespace interchange;
using fuzz_check::Require;

namespace reader_fuzz {

namespace {

// Appends a value's bytes to a dump: doubles bit for bit.
void Put(std::string& out, double v) {
    // Unlike a comparison with ==, this tells -0.0 from 0.0 and finds a NaN equal to one with the
    // same bits.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, std::int32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, std::uint32_t v) {
    // A double holds each 32-bit value exactly, so 4294967295 stays itself instead of turning into
    // -1 as an int32.
    Put(out, static_cast<double>(v));
}
void Put(std::string& out, EntityKind v) {
    Put(out, static_cast<std::int32_t>(v));
}
void Put(std::string& out, bool v) {
    out.push_back(v ? '1' : '0');
}
void Put(std::string& out, const std::string& s) {
    // The length comes first so that neighbouring strings cannot trade bytes: "ab", "c" and "a",
    // "bc" give different dumps.
    Put(out, static_cast<std::int32_t>(s.size()));
    out += s;
}
template <std::size_t N>
void Put(std::string& out, const std::array<double, N>& values) {
    for (double v : values) Put(out, v);
}
void Put(std::string& out, const Attributes& a) {
    for (std::int32_t v :
         {a.PickNumber, a.LayerGroup, a.Layer, a.Color, a.LineType, a.Width, a.Flags})
        Put(out, v);
}
// The values one after the other.
template <class... Values>
void PutAll(std::string& out, const Values&... values) {
    (Put(out, values), ...);
}
void Put(std::string& out, const Line& e) {
    // Attr is the id of an attribute set, not its values, so equal dumps need both readings to
    // number their sets alike. Dump appends the sets themselves after the lists.
    PutAll(out, e.Attr, e.Polyline, e.X1, e.Y1, e.X2, e.Y2);
}
void Put(std::string& out, const Circle& e) {
    PutAll(out, e.Attr, e.CenterX, e.CenterY, e.Radius);
}
void Put(std::string& out, const Arc& e) {
    PutAll(out, e.Attr, e.CenterX, e.CenterY, e.Radius, e.ArcStart, e.ArcSweep, e.Flatness, e.Tilt);
}
void Put(std::string& out, const Text& e) {
    PutAll(out, e.Attr, e.Command, e.CcDigit, e.Style, e.Width, e.Height, e.Spacing, e.Numbers,
           e.FontName, e.Content);
}
void Put(std::string& out, const Point& e) {
    PutAll(out, e.Attr, e.X, e.Y);
}
void Put(std::string& out, const ExtendedPoint& e) {
    PutAll(out, e.Attr, e.X, e.Y, e.Value3, e.Value4, e.Value5);
}
void Put(std::string& out, const Dimension& e) {
    // These go through Put one by one because PutAll finds only the Put overloads declared above
    // it. Lookup by argument type searches the namespaces of the arguments, not this one, so
    // PutAll would miss the overloads for the line and the label.
    Put(out, e.Attr);
    Put(out, e.DimensionLine);
    Put(out, e.Label);
}
void Put(std::string& out, const BlockInsert& e) {
    PutAll(out, e.Attr, e.X, e.Y, e.Name);
}
void Put(std::string& out, const TwoPointSolid& e) {
    PutAll(out, e.Attr, e.ExtraColor, e.X1, e.Y1, e.X2, e.Y2);
}
void Put(std::string& out, const TriangleSolid& e) {
    PutAll(out, e.Attr, e.ExtraColor, e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3);
}
void Put(std::string& out, const QuadSolid& e) {
    PutAll(out, e.Attr, e.ExtraColor, e.X1, e.Y1, e.X2, e.Y2, e.X3, e.Y3, e.X4, e.Y4);
}
void Put(std::string& out, const ScSolid& e) {
    PutAll(out, e.Attr, e.ExtraColor, e.Values, e.Value8);
}
void Put(std::string& out, const SoSolid& e) {
    PutAll(out, e.Attr, e.ExtraColor, e.Values);
}
void Put(std::string& out, const HeldLine& e) {
    PutAll(out, e.Attr, e.X1, e.Y1, e.X2, e.Y2);
}
// Has to stay below the overloads for its element types, for the same lookup reason as PutAll. The
// count goes first, so an element that moves from one list to the next changes the dump.
template <class T>
void Put(std::string& out, const memory::BlockList<T>& list) {
    Put(out, static_cast<std::int32_t>(list.Count()));
    list.ForEach([&out](const T& e) { Put(out, e); });
}

// The first and the last kind of entity.
constexpr auto kFirstKind = static_cast<std::int32_t>(EntityKind::Line);
// Takes the count of kinds as the number of the last one, which holds only while the kinds are
// numbered from 1 without gaps.
constexpr auto kLastKind = static_cast<std::int32_t>(kEntityKinds);

void CheckAttr(const Attributes& a) {
    Require(a.LayerGroup >= 0 && a.LayerGroup < kLayerGroups, "layer group outside the table");
    Require(a.Layer >= 0 && a.Layer < kLayersPerGroup, "layer outside the table");
}

// A record's attribute set exists and names a layer of the tables.
void CheckAttr(const Document& d, AttributeSetId id) {
    Require(id < d.AttributeSets.Count(), "attribute set id beyond the sets");
    CheckAttr(d.AttributeSets[id]);
}

void CheckText(const Document& d, const Text& t) {
    CheckAttr(d, t.Attr);
    Require(t.Content.size() <= kMaxTextBytes && t.FontName.size() <= kMaxTextBytes,
            "text or font name longer than 255 bytes");
    // Stricter than the checks of lines, circles and arcs: a NaN fails here too.
    for (double v :
         {t.Width, t.Height, t.Spacing, t.Numbers[0], t.Numbers[1], t.Numbers[2], t.Numbers[3]})
        Require(std::isfinite(v), "text value not finite");
}

}  // namespace

std::string Dump(const Reader& reader) {
    const Document& d = reader.Doc();
    const ReadingState& s = reader.State();
    std::string out;
    Put(out, d.FileName);
    Put(out, d.BaseAngle);
    Put(out, d.HsValues);
    Put(out, d.PaperSize);
    for (const auto& t : d.TextStyles) {
        for (double v : {t.Width, t.Height, t.Spacing}) Put(out, v);
        Put(out, t.Color);
    }
    Put(out, d.EchoBz);
    Put(out, d.HnValues);
    for (const auto& n : d.LayerGroupNames) Put(out, n);
    for (std::int32_t v : d.LayerGroupStates) Put(out, v);
    for (const auto& n : d.LayerNames) Put(out, n);
    for (std::int32_t v : d.LayerStates) Put(out, v);
    const HostPen& f = d.FirstPen;
    const FirstTextSettings& ft = d.FirstText;
    for (std::int32_t v : {f.LayerGroup, f.Layer, f.Color, f.LineType, f.Width, ft.Style, ft.Color,
                           d.PickPointCount})
        Put(out, v);
    for (double v : {ft.Width, ft.Height, ft.Spacing}) Put(out, v);
    Put(out, ft.FontName);
    for (const auto& p : d.PickPoints) {
        Put(out, p.Used);
        Put(out, p.X);
        Put(out, p.Y);
        Put(out, p.Suffix);
    }
    d.ForEachList([&out](EntityKind, const char*, const auto& list) { Put(out, list); });
    Put(out, d.EntityOrder);
    Put(out, d.AttributeSets);

    Put(out, s.Current);
    for (std::int32_t v : {s.TextStyle, s.FreeTextColor, s.CcDigit, s.PointColor, s.SolidExtraColor,
                           s.PolylineCount})
        Put(out, v);
    for (double v : {s.FreeTextWidth, s.FreeTextHeight, s.FreeTextSpacing}) Put(out, v);
    Put(out, s.FontName);
    const auto& a = s.AwaitingFirst;
    for (bool v : {a.LayerGroup, a.Layer, a.Color, a.LineType, a.Width, a.TextStyle, s.InPolyline,
                   s.InDimension})
        Put(out, v);
    // Dumped whatever InDimension says, so a line left over from an earlier dimension counts as a
    // difference as well.
    Put(out, s.HeldDimensionLine);
    return out;
}

std::vector<std::string> PlainLines(std::string_view bytes) {
    // The cut falls at the first Ctrl+Z even in the middle of a line: "ab", Ctrl+Z, "cd" gives the
    // one line "ab".
    const auto ctrlZ = bytes.find('\x1a');
    if (ctrlZ != std::string_view::npos) bytes = bytes.substr(0, ctrlZ);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        // Without the test for npos, npos + 1 would wrap to 0 and the loop would take the last
        // line again without end. Bytes that end in LF leave nothing here, so "a" LF gives one
        // line and no empty one after it.
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return lines;
}

std::size_t LeadingMark(std::string_view input) {
    const std::string_view mark = "\xEF\xBB\xBF";
    std::size_t matched = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // A CR is passed over but still counts in the result, which is a length in raw bytes: CR
        // EF CR BB BF gives 5. CRs after the mark are not counted, and input that ends inside the
        // mark gives 0.
        if (input[i] == '\r') continue;
        if (input[i] != mark[matched]) return 0;
        if (++matched == mark.size()) return i + 1;
    }
    return 0;
}

void CheckDocument(const Reader& reader) {
    const Document& d = reader.Doc();
    // Entity order: one entry per record, each kind's indexes 0, 1, 2, ...
    std::vector<std::size_t> seen(kLastKind + 1, 0);
    d.EntityOrder.ForEach([&](EntityKind k) {
        const auto kind = static_cast<std::int32_t>(k);
        // Must come before the increment, since the kind is the index into seen.
        Require(kind >= kFirstKind && kind <= kLastKind, "entity order entry of no kind");
        ++seen[static_cast<std::size_t>(kind)];
    });
    d.ForEachList([&seen](EntityKind kind, const char* name, const auto& list) {
        Require(seen[static_cast<std::size_t>(kind)] == list.Count(),
                std::string("entity order and list disagree on ") + name);
    });

    // The values the modes use are finite, or NaN where they were not read;
    // never an infinity that a construction could take for a number.
    const auto readOrNaN = [](double v) { return std::isfinite(v) || std::isnan(v); };
    Require(readOrNaN(d.BaseAngle), "base angle infinite");
    d.Lines.ForEach([&](const Line& e) {
        CheckAttr(d, e.Attr);
        for (double v : {e.X1, e.Y1, e.X2, e.Y2}) Require(readOrNaN(v), "line infinite");
    });
    d.Circles.ForEach([&](const Circle& e) {
        CheckAttr(d, e.Attr);
        for (double v : {e.CenterX, e.CenterY, e.Radius}) Require(readOrNaN(v), "circle infinite");
    });
    d.Arcs.ForEach([&](const Arc& e) {
        CheckAttr(d, e.Attr);
        for (double v :
             {e.CenterX, e.CenterY, e.Radius, e.ArcStart, e.ArcSweep, e.Flatness, e.Tilt})
            Require(readOrNaN(v), "arc infinite");
    });
    d.Texts.ForEach([&d](const Text& e) { CheckText(d, e); });
    d.Dimensions.ForEach([&d](const Dimension& e) {
        CheckAttr(d, e.Attr);
        // A dimension refers to three attribute sets: its own, its line's and its label's, the
        // last of which CheckText looks at.
        CheckAttr(d, e.DimensionLine.Attr);
        CheckText(d, e.Label);
    });
    d.Points.ForEach([&d](const Point& e) { CheckAttr(d, e.Attr); });
    d.ExtendedPoints.ForEach([&d](const ExtendedPoint& e) { CheckAttr(d, e.Attr); });
    // The current attributes are held in the reading state, apart from d.AttributeSets, so the
    // checks by id above do not cover them.
    const Attributes& cur = reader.State().Current;
    Require(cur.LayerGroup >= 0 && cur.LayerGroup < kLayerGroups && cur.Layer >= 0 &&
                cur.Layer < kLayersPerGroup,
            "current layer outside the table");
    Require(!d.PickPoints[0].Used, "pick point slot 0 used");
    // Covers unused slots as well, so a slot must hold no infinity even while Used is false.
    for (const auto& p : d.PickPoints)
        Require(readOrNaN(p.X) && readOrNaN(p.Y), "pick point infinite");
}

}  // namespace reader_fuzz
