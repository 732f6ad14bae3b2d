// Fuzz target: arbitrary bytes as JWC_TEMP.TXT, read, then handed to every
// batch mode through the program's own batch run, and the command list checked
// as the host would read it.
//
// For each input:
// 1. The file read by Reader::ReadFile gives the same document and reading
//    state as Reader::ParseLine over the lines split the plain way (LF, CR
//    dropped, Ctrl+Z ends the file), also when the reader's first chunk ends
//    inside it. ReadFile reads lines of plain numbers by a shortcut that
//    ParseLine never takes, so this holds the two ways equal. The document
//    is sound: every entity order entry names a stored record, layers stay
//    within their tables, texts within 255 bytes, every number is finite.
// 2. Every batch mode (and a dialog run) runs in-process on a fresh copy of
//    the file beside a fake program path, through app::RunBatch. Afterwards
//    the file holds exactly the command list: lines of at most 255 bytes,
//    each a known command or four numbers in the writer's format; a failed
//    precondition gives the lone "hq" (worked out apart from the program:
//    the selection lacks what the mode needs, or a number it uses was not
//    read, for modes 11 to 14 also the start and sweep of their arcs), and
//    so does a curve of radius or flatness 0 in modes 11 to 14; mode 5 gives
//    the lone "hd"; the settings file is written exactly when the
//    precondition holds; a dialog run leaves the file as it was.
// 3. The answer's invariants (CheckAnswer): no pen command without a later
//    segment; no segment of no length; "hd" only with a segment, but for
//    mode 6 whose picks cover the whole line; the pieces of modes 6 to 8 on
//    the line they replace; mode 11 draws only long lines (2 * the paper
//    sizes added); no trimmed segment of modes 12 to 14 shorter than 1e-6 of
//    the smaller curve's size or with its ends one point (only the parent
//    mode's long line may be); and, for curves where the guides promise
//    exact results, the segments of modes 1 to 4 and 11 to 14 touch their
//    curves and the contacts of modes 11 to 14 (a trimmed segment's end on
//    the curve, a long line's midpoint) lie on the drawn parts of their arcs.
// 4. The command list read back by our own reader gives the segments that
//    the construction handed over and the list wrote, in order, within the
//    format's 15 digits, each with the layer, colour, line type, width and z
//    flags in force when it was written, and the list's final attribute state.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "files/LineReader.h"
#include "interchange/CommandList.h"
#include "interchange/Reader.h"
#include "primitives/NumberText.h"

using namespace interchange;
using fuzz_check::Fail;
using fuzz_check::Require;

namespace {

// Relative error of a coordinate printed with 15 significant digits and read
// back: half a unit in the 15th digit, plus the rounding to a double.
constexpr double kFifteenDigitError = 5.0e-15 + 2.3e-16;

// Longest line the host accepts.
constexpr std::size_t kMaxLineBytes = 255;

// A segment as a construction handed it to the command list, with the
// attribute state that the host must attach to it.
struct SegmentCall {
    double X1, Y1, X2, Y2;
    WrittenPen Pen;
    std::int32_t Flags;
};

// What one batch run's command list took in, as the list saw it.
class ListRecord : public CommandWatcher {
  public:
    std::vector<std::string> Entries;
    std::vector<SegmentCall> Segments;
    // The list's attribute state after its last line: the defaults before any.
    WrittenPen FinalPen{0, 0, 1, 1, 0};

    void Added(const CommandList& list, std::string_view line) override {
        Entries.emplace_back(line);
        FinalPen = list.Pen();
    }
    void SegmentGiven(const CommandList& list, double x1, double y1, double x2, double y2,
                      bool written) override {
        // A dropped segment leaves its z flags to the next one, as the host reads them.
        if (!written) return;
        Segments.push_back({x1, y1, x2, y2, list.Pen(), pendingFlags_});
        pendingFlags_ = 0;
    }
    void FlagsGiven(std::uint8_t flags) override {
        // z1 to z5 stand for the bits 0x01 to 0x10; z5 supersedes z4.
        std::int32_t meant = flags & 0x1F;
        if (meant & 0x10) meant &= ~0x08;
        pendingFlags_ |= meant;
    }

  private:
    std::int32_t pendingFlags_ = 0;
};

// ---- The document ----

// Appends a value's bytes to a dump: doubles bit for bit.
void Put(std::string& out, double v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, std::int32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& out, std::uint32_t v) {
    Put(out, static_cast<double>(v));
}
void Put(std::string& out, EntityKind v) {
    Put(out, static_cast<std::int32_t>(v));
}
void Put(std::string& out, bool v) {
    out.push_back(v ? '1' : '0');
}
void Put(std::string& out, const std::string& s) {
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
template <class T>
void Put(std::string& out, const BlockList<T>& list) {
    Put(out, static_cast<std::int32_t>(list.Count()));
    list.ForEach([&out](const T& e) { Put(out, e); });
}

// Every value of the document and of the reading state, as bytes, for
// comparing two readings.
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
    Put(out, s.HeldDimensionLine);
    return out;
}

// The lines of the file split the plain way: LF ends a line, CR is no part
// of it, Ctrl+Z ends the file, and the last line needs no line end.
std::vector<std::string> PlainLines(std::string_view bytes) {
    const auto ctrlZ = bytes.find('\x1a');
    if (ctrlZ != std::string_view::npos) bytes = bytes.substr(0, ctrlZ);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return lines;
}

// The length of the input's leading bytes that hold a byte-order mark once
// the CRs among them are dropped; 0 when the first line does not begin with
// one.
std::size_t LeadingMark(std::string_view input) {
    const std::string_view mark = "\xEF\xBB\xBF";
    std::size_t matched = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r') continue;
        if (input[i] != mark[matched]) return 0;
        if (++matched == mark.size()) return i + 1;
    }
    return 0;
}

// The first and the last kind of entity.
constexpr auto kFirstKind = static_cast<std::int32_t>(EntityKind::Line);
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
    for (double v :
         {t.Width, t.Height, t.Spacing, t.Numbers[0], t.Numbers[1], t.Numbers[2], t.Numbers[3]})
        Require(std::isfinite(v), "text value not finite");
}

// A document that the constructions can rely on.
void CheckDocument(const Reader& reader) {
    const Document& d = reader.Doc();
    // Entity order: one entry per record, each kind's indexes 0, 1, 2, ...
    std::vector<std::size_t> seen(kLastKind + 1, 0);
    d.EntityOrder.ForEach([&](EntityKind k) {
        const auto kind = static_cast<std::int32_t>(k);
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
        CheckAttr(d, e.DimensionLine.Attr);
        CheckText(d, e.Label);
    });
    d.Points.ForEach([&d](const Point& e) { CheckAttr(d, e.Attr); });
    d.ExtendedPoints.ForEach([&d](const ExtendedPoint& e) { CheckAttr(d, e.Attr); });
    const Attributes& cur = reader.State().Current;
    Require(cur.LayerGroup >= 0 && cur.LayerGroup < kLayerGroups && cur.Layer >= 0 &&
                cur.Layer < kLayersPerGroup,
            "current layer outside the table");
    Require(!d.PickPoints[0].Used, "pick point slot 0 used");
    for (const auto& p : d.PickPoints)
        Require(readOrNaN(p.X) && readOrNaN(p.Y), "pick point infinite");
}

// ---- The command list ----

bool IsUpperHex(std::string_view s) {
    return !s.empty() && s.size() <= 8 &&
           s.find_first_not_of("0123456789ABCDEF") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

bool IsDecimal(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && s.size() <= 10 &&
           s.find_first_not_of("0123456789") == std::string_view::npos &&
           (s.size() == 1 || s[0] != '0');
}

// Four numbers in the writer's format, separated by single blanks.
bool IsSegmentLine(std::string_view line) {
    for (int i = 0; i < 4; ++i) {
        const auto blank = line.find(' ');
        const std::string_view number = i < 3 ? line.substr(0, blank) : line;
        if (i < 3 && blank == std::string_view::npos) return false;
        if (!fuzz_check::IsWriterNumber(number)) return false;
        if (!std::isfinite(numbers::ParseReal(number))) return false;
        if (i < 3) line.remove_prefix(blank + 1);
    }
    return true;
}

// A command the writer may send.
bool IsCommandLine(std::string_view line) {
    if (line == "hd" || line == "bz") return true;
    if (line.size() == 2 && line[0] == 'z' && line[1] >= '1' && line[1] <= '5') return true;
    const std::string_view name = line.substr(0, 2);
    if (name == "lg" || name == "ly") return IsUpperHex(line.substr(2));
    if (name == "lc" || name == "lt" || name == "lw") return IsDecimal(line.substr(2));
    return false;
}

// The bytes that the command list must become in the file: CR LF after
// every entry, an entry ending in a double quote joined with the next one.
std::string Rendered(const std::vector<std::string>& entries) {
    if (entries.empty()) return "hq\r\n";
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += entries[i];
        if (!entries[i].empty() && entries[i].back() == '"') {
            if (++i == entries.size()) return out;
            out += entries[i];
        }
        out += "\r\n";
    }
    return out;
}

bool Near(double read, double meant) {
    const double error = std::fabs(read - meant);
    return error <= kFifteenDigitError * std::fabs(meant) || error <= 5e-324;
}

// The command list read back by our reader: the same segments, attributes
// and final state that the list meant.
void CheckReadBack(const std::string& path, const ListRecord& record) {
    Reader reader;
    Require(reader.ReadFile(path), "the command list cannot be read back");
    const Document& d = reader.Doc();
    const std::vector<SegmentCall>& segments = record.Segments;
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
    const Attributes& cur = reader.State().Current;
    const WrittenPen& last = record.FinalPen;
    Require(cur.LayerGroup == last.LayerGroup && cur.Layer == last.Layer &&
                cur.Color == last.Color && cur.LineType == last.LineType && cur.Width == last.Width,
            "the attribute state reads back differently");
    bool bz = false;
    for (const auto& e : record.Entries) bz = bz || e == "bz";
    Require(d.EchoBz == bz, "bz reads back differently");
}

// ---- One run of the program ----

// Modes whose run is checked, with the dialog's 0 among them.
constexpr const char* kModes[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                  "10", "11", "12", "13", "14", "15", "0"};

// Second parameters, one per input: angles the constructions meet in use,
// blank ones, which count as none, and texts that are no number.
struct AngleText {
    const char* Text;
    bool IsNumber;
};
constexpr AngleText kAngles[] = {
    {"0", true},   {"30", true},   {"45", true},          {"90", true},    {"-135.5", true},
    {"180", true}, {"1e-9", true}, {"359.9999999", true}, {"1e300", true}, {" 30\t", true},
    {"", true},    {"nan", false}, {"0x10", false},       {"1,5", false},  {"1e400", false},
};

// ---- The selection as the modes take it, worked out apart from the program ----

// A circle or an ellipse: radius R along its first axis, R * F along the
// second, the first axis turned by TiltDeg. An arc draws the stretch of its
// own parameter from StartDeg through SweepDeg degrees; a circle draws all.
struct Curve {
    double Cx, Cy, R, F, TiltDeg;
    bool IsArc;
    double StartDeg, SweepDeg;
};

bool Finite(const Curve& c) {
    return std::isfinite(c.Cx) && std::isfinite(c.Cy) && std::isfinite(c.R) && std::isfinite(c.F) &&
           std::isfinite(c.TiltDeg);
}

// The curves of the tangent modes: the first circle, else the first arc; for
// mode 4 the first circle with the first arc, else the first two circles,
// else the first two arcs.
std::vector<Curve> CurvesOfMode(int mode, const Document& d) {
    std::vector<Curve> circles, arcs;
    d.Circles.ForEach([&](const Circle& c) {
        if (circles.size() < 2)
            circles.push_back({c.CenterX, c.CenterY, c.Radius, 1, 0, false, 0, 0});
    });
    d.Arcs.ForEach([&](const Arc& a) {
        if (arcs.size() < 2)
            arcs.push_back(
                {a.CenterX, a.CenterY, a.Radius, a.Flatness, a.Tilt, true, a.ArcStart, a.ArcSweep});
    });
    if (mode != 4 && mode != 14) {
        if (!circles.empty()) return {circles[0]};
        if (!arcs.empty()) return {arcs[0]};
        return {};
    }
    if (!circles.empty() && !arcs.empty()) return {circles[0], arcs[0]};
    if (circles.size() == 2) return circles;
    if (arcs.size() == 2) return arcs;
    return {};
}

// True when the pick slot is empty or holds two numbers that were read.
bool PickRead(const Document& d, int slot) {
    const PickPoint& p = d.PickPoints[static_cast<std::size_t>(slot)];
    return !p.Used || (std::isfinite(p.X) && std::isfinite(p.Y));
}

// True when the curve is no arc, or its start and sweep were read.
bool PartRead(const Curve& c) {
    return !c.IsArc || (std::isfinite(c.StartDeg) && std::isfinite(c.SweepDeg));
}

// True for the modes that take an arc as the part it draws.
bool TakesDrawnPart(int mode) {
    return mode >= 11 && mode <= 14;
}

// True when the selection holds what the mode works on and every number of
// it that the mode uses was read: otherwise the host must read "hq" alone.
// Modes 11 to 14 use the start and sweep of their arcs as well.
bool Workable(int mode, const Document& d, bool angleIsNumber) {
    const std::vector<Curve> curves = CurvesOfMode(mode, d);
    const bool curvesRead =
        std::all_of(curves.begin(), curves.end(), Finite) &&
        (!TakesDrawnPart(mode) || std::all_of(curves.begin(), curves.end(), PartRead));
    const bool lineRead = !d.Lines.Empty() && std::isfinite(d.Lines[0].X1) &&
                          std::isfinite(d.Lines[0].Y1) && std::isfinite(d.Lines[0].X2) &&
                          std::isfinite(d.Lines[0].Y2);
    switch (mode) {
        case 1:
            return curves.size() == 1 && curvesRead && angleIsNumber;
        case 2:
            return curves.size() == 1 && curvesRead && angleIsNumber && std::isfinite(d.BaseAngle);
        case 3:
        case 11:
        case 13:
            return curves.size() == 1 && curvesRead && PickRead(d, 2);
        case 12:
            return curves.size() == 1 && curvesRead && lineRead && angleIsNumber;
        case 4:
        case 14:
            return curves.size() == 2 && curvesRead;
        case 5:
            return !d.Lines.Empty();
        case 6:
        case 7:
            return lineRead && PickRead(d, 2) && PickRead(d, 3);
        case 8:
            return lineRead && PickRead(d, 1) && PickRead(d, 2);
        default:
            return true;
    }
}

// True when modes 11 to 14 find a curve without extent (a radius or a
// flatness of 0) among theirs: a point or a segment, which nothing touches,
// and the host must read "hq" alone. The settings are written all the same,
// as after any run whose numbers were read.
bool WithoutExtent(int mode, const Document& d) {
    if (!TakesDrawnPart(mode)) return false;
    const std::vector<Curve> curves = CurvesOfMode(mode, d);
    return std::any_of(curves.begin(), curves.end(),
                       [](const Curve& c) { return c.R == 0 || c.F == 0; });
}

// ---- What every answer respects ----

// Rounding of numbers written to 15 significant digits, as a share of the
// largest coordinate involved, with room for the arithmetic of the check.
constexpr double kWrittenDigits = 4e-14;

// Lengths below this share of the size of what they measure are rounding:
// the tolerance that the tangent modes meet.
constexpr double kRelativeTolerance = 1e-9;

// The sizes, the flatness and the distances from the origin (in sizes) over
// which the guides promise tangents exact to kRelativeTolerance.
constexpr double kSmallestSize = 1e-3, kLargestSize = 1e5;
constexpr double kFlattest = 1e-3;
constexpr double kFarthest = 1e7;

// The larger semi-axis of a curve.
double SizeOf(const Curve& c) {
    return std::max(std::fabs(c.R), std::fabs(c.R * c.F));
}

// True when the curve lies within the range whose results the guides promise exact.
bool InPromisedRange(const Curve& c) {
    const double size = SizeOf(c);
    const double f = std::fabs(c.F);
    return size >= kSmallestSize && size <= kLargestSize && f >= kFlattest && f <= 1 / kFlattest &&
           std::fabs(c.Cx) <= kFarthest * size && std::fabs(c.Cy) <= kFarthest * size &&
           std::fabs(c.TiltDeg) <= 1e6;
}

// How far the line through a segment misses touching the curve: the gap
// between the line's distance from the centre and the curve's extent
// (support) towards the line's normal.
double TangencyGap(const Line& s, const Curve& c) {
    const long double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
    const long double len = std::hypot(dx, dy);
    const long double nx = -dy / len, ny = dx / len;
    const long double offset = nx * (s.X1 - c.Cx) + ny * (s.Y1 - c.Cy);
    const long double tilt = static_cast<long double>(c.TiltDeg) / 180 * 3.14159265358979323846L;
    const long double along = nx * std::cos(tilt) + ny * std::sin(tilt);
    const long double across = -nx * std::sin(tilt) + ny * std::cos(tilt);
    const long double a = std::fabs(c.R), b = std::fabs(c.R * c.F);
    const long double support = std::sqrt(a * a * along * along + b * b * across * across);
    return static_cast<double>(std::fabs(std::fabs(offset) - support));
}

// The largest magnitude among a segment's coordinates and a point's.
template <class S>
double Magnitude(const S& s, double x, double y) {
    return std::max({std::fabs(s.X1), std::fabs(s.Y1), std::fabs(s.X2), std::fabs(s.Y2),
                     std::fabs(x), std::fabs(y)});
}

// How many times the rounding of a segment's ends moves its line at the
// curve: a line through two ends L apart, each moved by e, misses a point D
// from their midpoint along it by up to e (1 + 2 D / L). A curve beyond the
// ends (a common tangent drawn about its contact with the other, far curve)
// sees the rounding magnified; one between them, no more than twice.
long double Lever(const Line& s, const Curve& c) {
    const long double mx = (static_cast<long double>(s.X1) + s.X2) / 2;
    const long double my = (static_cast<long double>(s.Y1) + s.Y2) / 2;
    const long double length =
        std::hypot(static_cast<long double>(s.X2) - s.X1, static_cast<long double>(s.Y2) - s.Y1);
    return std::max(1.0L, 2 * std::hypot(c.Cx - mx, c.Cy - my) / length);
}

// ---- The drawn part of an arc, the long lines and the stubs of modes 11 to 14 ----

constexpr long double kPiLong = 3.14159265358979323846L;

// The A0 sheet's sides added: the half-length of the tangent modes' lines in
// a file that gives no usable paper size.
constexpr double kHalfWithoutPaper = 1189.0 + 841.0;

// Half the length of the long lines that the tangent modes draw, centred on
// their contact: the two paper sizes added when both are positive and their
// sum finite, else that of a file without a paper size.
double HalfOfLongLines(const Document& d) {
    const double a = d.PaperSize[0], b = d.PaperSize[1];
    if (a > 0 && b > 0 && std::isfinite(a + b)) return a + b;
    return kHalfWithoutPaper;
}

// A long line is 2 * half long to this share of half, beyond what the digits
// of its ends resolve: each end lies half from the contact, rounded once, so
// the length keeps 15 digits and more; a trimmed tangent matching it that
// closely is no case a run meets.
constexpr double kLongLineShare = 1e-12;

// A segment's length, in long double so that the squares of huge
// coordinates do not overflow.
template <class S>
long double LengthOf(const S& s) {
    return std::hypot(static_cast<long double>(s.X2) - s.X1, static_cast<long double>(s.Y2) - s.Y1);
}

// True when the segment is the parent mode's long line: 2 * half long.
template <class S>
bool IsLongLine(const S& s, double half) {
    const long double error = std::fabs(LengthOf(s) - 2.0L * half);
    return error <= kLongLineShare * half + kWrittenDigits * Magnitude(s, 0, 0);
}

// A trimmed tangent at least this share of the smaller curve's size long is
// drawn; a shorter one (a stub) is drawn as the parent mode's long line.
constexpr double kStubShare = 1e-6;

// The precision rule of the drawing: two points agree within this share of
// the size of what is compared plus kWrittenShare of each coordinate that
// fixes them, the half unit of their 15th written digit.
constexpr double kSamePointShare = 1e-10;
constexpr double kWrittenShare = 5e-15;

// The program decides these rules on the same doubles in double arithmetic:
// a length short of a bound by no more than this share may have passed it
// there. Far above the rounding of a hypot (a few 1e-16), far below the
// rules' own margins.
constexpr double kDecisionSlack = 1e-12;

// The segments of modes 12 to 14 as the construction handed them over (no
// written digits between): each trimmed one at least kStubShare of the
// smaller curve's size long, and its ends not one point at the drawing's
// precision; a shorter one must be the parent mode's long line. Every
// segment of mode 11 is that long line.
void CheckLongLinesAndStubs(int mode, const std::vector<Curve>& curves, double half,
                            const ListRecord& record, const std::string& output) {
    if (!TakesDrawnPart(mode) || curves.empty()) return;
    double size = SizeOf(curves[0]);
    for (const Curve& c : curves) size = std::min(size, SizeOf(c));
    for (const SegmentCall& s : record.Segments) {
        const bool longLine = IsLongLine(s, half);
        if (mode == 11) {
            Require(longLine, "mode 11 drew other than its long line", output);
            continue;
        }
        if (longLine) continue;
        const long double length = LengthOf(s) * (1 + kDecisionSlack);
        Require(length >= kStubShare * size,
                "a trimmed tangent shorter than the stub share of its curve, mode " +
                    std::to_string(mode),
                output);
        const long double ends = std::fabs(static_cast<long double>(s.X1)) + std::fabs(s.Y1) +
                                 std::fabs(s.X2) + std::fabs(s.Y2);
        Require(length > kSamePointShare * size + kWrittenShare * ends,
                "a trimmed tangent whose ends are one point, mode " + std::to_string(mode), output);
    }
}

// A point in long double.
struct PointL {
    long double X, Y;
};

// The tilt in radians, its whole turns dropped exactly first.
long double TiltRad(const Curve& c) {
    return std::fmod(static_cast<long double>(c.TiltDeg), 360.0L) / 180 * kPiLong;
}

// The curve's point at parameter tDeg: the centre plus (R cos t, R F sin t)
// turned by the tilt, as the program's ellipse points are defined.
PointL PointAtDeg(const Curve& c, long double tDeg) {
    const long double t = std::fmod(tDeg, 360.0L) / 180 * kPiLong;
    const long double tilt = TiltRad(c);
    const long double u = c.R * std::cos(t);
    const long double v = static_cast<long double>(c.R) * c.F * std::sin(t);
    return {c.Cx + u * std::cos(tilt) - v * std::sin(tilt),
            c.Cy + u * std::sin(tilt) + v * std::cos(tilt)};
}

// The parameter (degrees, (-180, 180]) of a point in the curve's own frame:
// turned back by the tilt about the centre, its coordinates divided by R and
// R * F with their signs, so that a negative radius or flatness gives the
// parameter at which the arc's own definition reaches the point.
long double ParamDegOf(const Curve& c, PointL p) {
    const long double tilt = TiltRad(c);
    const long double dx = p.X - c.Cx, dy = p.Y - c.Cy;
    const long double u = std::cos(tilt) * dx + std::sin(tilt) * dy;
    const long double v = -std::sin(tilt) * dx + std::cos(tilt) * dy;
    return std::atan2(v / (static_cast<long double>(c.R) * c.F), u / c.R) * 180 / kPiLong;
}

// True when the curve is drawn whole: a circle, or an arc of sweep 0 or of a
// whole turn or more.
bool DrawnWhole(const Curve& c) {
    return !c.IsArc || c.SweepDeg == 0 || std::fabs(c.SweepDeg) >= 360;
}

// True when the parameter lies within the sweep from the start: counter-
// clockwise for a positive sweep, clockwise for a negative one.
bool WithinSweep(const Curve& c, long double tDeg) {
    const long double start = std::fmod(static_cast<long double>(c.StartDeg), 360.0L);
    long double along = std::fmod(c.SweepDeg > 0 ? tDeg - start : start - tDeg, 360.0L);
    if (along < 0) along += 360;
    return along <= std::fabs(c.SweepDeg);
}

// True when p, a contact that segment s shows, lies on the drawn part of the
// curve: its parameter within the sweep, or the point at an end within the
// drawing's precision, with the room that the tangency check gives a contact
// (off its curve by up to kRelativeTolerance of the size, and moved by the
// written digits of the segment).
bool OnDrawnPart(const Curve& c, PointL p, const Line& s) {
    if (DrawnWhole(c) || WithinSweep(c, ParamDegOf(c, p))) return true;
    const long double start = std::fmod(static_cast<long double>(c.StartDeg), 360.0L);
    for (const long double endDeg : {start, start + c.SweepDeg}) {
        const PointL end = PointAtDeg(c, endDeg);
        const long double coordinates =
            std::fabs(p.X) + std::fabs(p.Y) + std::fabs(end.X) + std::fabs(end.Y);
        const long double allowed = kSamePointShare * SizeOf(c) + kWrittenShare * coordinates +
                                    kRelativeTolerance * SizeOf(c) +
                                    kWrittenDigits * Magnitude(s, c.Cx, c.Cy);
        if (std::hypot(p.X - end.X, p.Y - end.Y) <= allowed) return true;
    }
    return false;
}

// True when the contacts that a drawn segment of modes 11 to 14 shows lie on
// the drawn parts of their curves. A trimmed segment ends at its contact (in
// mode 14 runs from the contact with the first curve to that with the
// second); the parent mode's long line is centred on its contact, in mode 14
// on its contact with one of the two curves.
bool ContactsOnDrawnParts(int mode, const Line& s, const std::vector<Curve>& curves, double half) {
    // Without its curves the run must have answered "hq", which RunMode checks first.
    if (curves.size() < (mode == 14 ? 2u : 1u)) return false;
    const PointL first{s.X1, s.Y1}, second{s.X2, s.Y2};
    const PointL middle{(first.X + second.X) / 2, (first.Y + second.Y) / 2};
    if (mode == 14) {
        if (!IsLongLine(s, half))
            return OnDrawnPart(curves[0], first, s) && OnDrawnPart(curves[1], second, s);
        return OnDrawnPart(curves[0], middle, s) || OnDrawnPart(curves[1], middle, s);
    }
    if (mode == 11 || IsLongLine(s, half)) return OnDrawnPart(curves[0], middle, s);
    return OnDrawnPart(curves[0], second, s);
}

// The invariants of a run's answer that hold for every input and mode:
// - no pen command comes without a segment after it;
// - no segment has no length;
// - "hd" comes only with a segment, except for mode 6's erase of the whole line;
// - the segments of modes 6 to 8 lie on the line they replace;
// - mode 11 draws only its long line, and no trimmed segment of modes 12 to
//   14 is a stub (CheckLongLinesAndStubs);
// - the segments of modes 1 to 4 and 11 to 14 touch their curve or curves,
//   and the contacts of modes 11 to 14 lie on the drawn parts of their arcs,
//   where the guides promise exact results.
void CheckAnswer(int mode, const Document& input, const std::vector<std::string>& fileLines,
                 const ListRecord& record, const std::string& output) {
    std::size_t lastSegment = 0;
    bool anySegment = false;
    for (std::size_t i = 0; i < fileLines.size(); ++i)
        if (IsSegmentLine(fileLines[i])) lastSegment = i, anySegment = true;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& text = fileLines[i];
        const bool pen = text != "hd" && text != "bz" && text != "hq" && IsCommandLine(text);
        if (pen) Require(anySegment && i < lastSegment, "a pen command without a segment", output);
    }
    for (const SegmentCall& s : record.Segments)
        Require(interchange::SegmentHasLength({s.X1, s.Y1, s.X2, s.Y2}), "a segment of no length",
                output);

    const bool deletes = !fileLines.empty() && fileLines[0] == "hd";
    if (deletes && mode != 5 && !anySegment) {
        Require(mode == 6, "hd without a segment", output);
        // Mode 6 erases the whole line only when its picks cover it.
        const Line& l = input.Lines[0];
        // In long double, as below: the squares of a huge line overflow a double.
        const long double dx = static_cast<long double>(l.X2) - l.X1;
        const long double dy = static_cast<long double>(l.Y2) - l.Y1;
        const long double len2 = dx * dx + dy * dy;
        const auto at = [&](int slot) {
            const PickPoint& p = input.PickPoints[static_cast<std::size_t>(slot)];
            return ((p.X - static_cast<long double>(l.X1)) * dx +
                    (p.Y - static_cast<long double>(l.Y1)) * dy) /
                   len2;
        };
        const long double lo = std::min(at(2), at(3)), hi = std::max(at(2), at(3));
        const long double slack = 1e-6L + 1e-9L / std::sqrt(len2);
        Require(lo <= slack && hi >= 1 - slack, "mode 6 deleted a line its picks do not cover",
                output);
    }

    Reader answer;
    for (const std::string& text : fileLines) answer.ParseLine(text);
    const Document& drawn = answer.Doc();
    if (mode >= 6 && mode <= 8 && !input.Lines.Empty()) {
        // In long double: a line that spans the range of doubles would
        // overflow the products.
        const Line& l = input.Lines[0];
        const long double dx = static_cast<long double>(l.X2) - l.X1;
        const long double dy = static_cast<long double>(l.Y2) - l.Y1;
        const long double len = std::hypot(dx, dy);
        drawn.Lines.ForEach([&](const Line& s) {
            for (const auto& [x, y] : {std::pair{s.X1, s.Y1}, std::pair{s.X2, s.Y2}}) {
                const long double off = std::fabs((x - static_cast<long double>(l.X1)) * dy -
                                                  (y - static_cast<long double>(l.Y1)) * dx) /
                                        len;
                const long double allowed =
                    kRelativeTolerance * len + kWrittenDigits * Magnitude(l, x, y);
                Require(off <= allowed, "a piece off the line it replaces", output);
            }
        });
    }
    if ((mode >= 1 && mode <= 4) || (mode >= 11 && mode <= 14)) {
        const std::vector<Curve> curves = CurvesOfMode(mode, input);
        const double half = HalfOfLongLines(input);
        CheckLongLinesAndStubs(mode, curves, half, record, output);
        if (!std::all_of(curves.begin(), curves.end(), InPromisedRange)) return;
        if (curves.size() == 2 &&
            std::hypot(curves[0].Cx - curves[1].Cx, curves[0].Cy - curves[1].Cy) >
                kFarthest * std::min(SizeOf(curves[0]), SizeOf(curves[1])))
            return;
        drawn.Lines.ForEach([&](const Line& s) {
            for (const Curve& c : curves) {
                const long double allowed = kRelativeTolerance * SizeOf(c) +
                                            kWrittenDigits * Magnitude(s, c.Cx, c.Cy) * Lever(s, c);
                Require(TangencyGap(s, c) <= allowed,
                        "a tangent that misses its curve, mode " + std::to_string(mode), output);
            }
            if (TakesDrawnPart(mode))
                Require(ContactsOnDrawnParts(mode, s, curves, half),
                        "a contact off the drawn part of its arc, mode " + std::to_string(mode),
                        output);
        });
    }
}

void RunMode(const std::string& mode, const AngleText& angle, std::string_view input,
             const Document& doc) {
    const std::string& folder = fuzz_check::ScratchFolder();
    const std::string program = folder + "Kesto";
    const std::string interchange = folder + "JWC_TEMP.TXT";
    const std::string settingsPath = app::SettingsPath(program);
    fuzz_check::WriteBytes(interchange, input);
    std::remove(settingsPath.c_str());

    ListRecord record;
    const app::CommandLine line = app::ParseCommandLine({mode, angle.Text});
    app::RunBatch(line, program, {nullptr, &record});

    std::string output;
    const bool exists = fuzz_check::ReadBytes(interchange, output);
    const int m = numbers::ParseInt(mode);
    if (m <= 0) {
        Require(line.Mode == app::RunMode::PenDialog, "mode " + mode + " is no dialog run");
        Require(exists && output == input, "a dialog run changed the interchange file");
        return;
    }
    Require(exists, "no command list after mode " + mode);
    Require(output == Rendered(record.Entries), "the file is not the command list, mode " + mode,
            output);

    const std::vector<std::string> fileLines = fuzz_check::FileLines(output);
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        const std::string& text = fileLines[i];
        Require(text.size() <= kMaxLineBytes, "output line longer than 255 bytes", text);
        if (text == "hd") Require(i == 0, "hd after other commands", output);
        Require(
            IsCommandLine(text) || IsSegmentLine(text) || (text == "hq" && fileLines.size() == 1),
            "output line of no known form, mode " + mode, text);
    }
    for (const auto& e : record.Entries)
        Require(e.size() <= kMaxLineBytes, "command longer than 255 bytes", e);

    const bool holds = Workable(m, doc, angle.IsNumber);
    if (!holds)
        Require(output == "hq\r\n", "a failed precondition must give the lone hq, mode " + mode,
                output);
    if (WithoutExtent(m, doc))
        Require(output == "hq\r\n", "a curve without extent must give the lone hq, mode " + mode,
                output);
    CheckAnswer(m, doc, fileLines, record, output);
    if (holds && m == 5) Require(output == "hd\r\n", "mode 5 must give the lone hd", output);
    std::string settings;
    Require(fuzz_check::ReadBytes(settingsPath, settings) == holds,
            "the settings file must be written exactly when the mode did its work");

    CheckReadBack(interchange, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz_check::ScratchFolder() + "JWC_TEMP.TXT";

    // 1. The file reader against the plain line split, and the document's soundness.
    Reader byLines;
    for (const std::string& line : PlainLines(input)) byLines.ParseLine(line);
    const std::string expected = Dump(byLines);
    CheckDocument(byLines);

    fuzz_check::WriteBytes(path, input);
    Reader fromFile;
    Require(fromFile.ReadFile(path), "ReadFile failed on a readable file");
    Require(Dump(fromFile) == expected, "ReadFile and ParseLine over the lines disagree", input);

    // The same input again behind a line that changes nothing, so that the
    // reader's first chunk ends somewhere inside it.
    const std::size_t cut = (size ? data[size / 2] * 31u + size : 0) % (size + 1);
    // A byte-order mark stays first, where alone it is skipped: where it
    // begins the first line once its CRs, which are no part of a line, are
    // dropped (before the mark or between its bytes).
    const std::size_t lead = LeadingMark(input);
    std::string padded = std::string(input.substr(0, lead)) + "#" +
                         std::string(files::LineReader::kChunkBytes - cut - 2 - lead, ' ') + "\n";
    padded.append(input.substr(lead));
    fuzz_check::WriteBytes(path, padded);
    Reader padReader;
    Require(padReader.ReadFile(path), "ReadFile failed on a readable file");
    Require(Dump(padReader) == expected, "a chunk boundary changes what is read", input);

    // 2 to 4. Every mode through the batch run, its answer, and the command list read back.
    const AngleText& angle = kAngles[(size ? data[size - 1] : 0) % std::size(kAngles)];
    for (const char* mode : kModes) RunMode(mode, angle, input, byLines.Doc());
    return 0;
}
