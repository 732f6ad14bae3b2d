#include "AnswerChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "FuzzCheck.h"
#include "interchange/Reader.h"
#include "reference/CurveReference.h"
#include "tests/Selection.h"

using namespace interchange;
using fuzz_check::Require;
using reference::Curve;
using reference::Pt;
using reference::Seg;
using reference::SegOf;

namespace reader_fuzz {

namespace {

// ---- The selection as the modes take it, worked out apart from the program ----

// True when every value of the curve's shape was read.
bool Finite(const Curve& c) {
    return std::isfinite(c.Cx) && std::isfinite(c.Cy) && std::isfinite(c.R) && std::isfinite(c.F) &&
           std::isfinite(c.TiltDeg);
}

// True for the modes of two curves.
bool TakesTwoCurves(int mode) {
    return mode == 4 || mode == 14 || mode == 16;
}

// The curves of the tangent modes: the first circle, else the first arc; for
// the modes of two curves the first circle with the first arc, else the first
// two circles, else the first two arcs. A circle is drawn whole; an arc, from
// its start through its sweep.
std::vector<Curve> CurvesOfMode(int mode, const Document& d) {
    std::vector<Curve> circles, arcs;
    d.Circles.ForEach([&](const Circle& c) {
        if (circles.size() < 2) circles.emplace_back(c.CenterX, c.CenterY, c.Radius, 1, 0);
    });
    d.Arcs.ForEach([&](const Arc& a) {
        if (arcs.size() < 2)
            arcs.emplace_back(a.CenterX, a.CenterY, a.Radius, a.Flatness, a.Tilt, a.ArcStart,
                              a.ArcSweep);
    });
    if (!TakesTwoCurves(mode)) {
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

// True when the start and sweep of the drawn part were read (a circle's are 0).
bool PartRead(const Curve& c) {
    return std::isfinite(c.Start) && std::isfinite(c.Sweep);
}

// True for the modes that take an arc as the part it draws.
bool TakesDrawnPart(int mode) {
    return mode >= 11 && mode <= 16;
}

// True for the modes that draw tangents of their curves.
bool DrawsTangents(int mode) {
    return (mode >= 1 && mode <= 4) || (mode >= 11 && mode <= 14);
}

// ---- What every answer respects ----

// Rounding of numbers written to 15 significant digits, as a share of the
// largest coordinate involved, with room for the arithmetic of the check.
constexpr long double kWrittenSlack = 4 * reference::kWrittenDigits;

// True when the curve lies within the range whose results the guides promise
// exact (reference::kSmallestSize and the others beside it).
bool InPromisedRange(const Curve& c) {
    const long double size = reference::LargeAxis(c);
    const long double f = std::fabs(c.F);
    return size >= reference::kSmallestSize && size <= reference::kLargestSize &&
           f >= reference::kFlattest && f <= 1 / reference::kFlattest &&
           std::fabs(c.Cx) <= reference::kFarthest * size &&
           std::fabs(c.Cy) <= reference::kFarthest * size && std::fabs(c.TiltDeg) <= 1e6;
}

// The largest magnitude among a segment's coordinates and a point's.
template <class S>
long double Magnitude(const S& s, long double x, long double y) {
    return std::max({std::fabs(static_cast<long double>(s.X1)),
                     std::fabs(static_cast<long double>(s.Y1)),
                     std::fabs(static_cast<long double>(s.X2)),
                     std::fabs(static_cast<long double>(s.Y2)), std::fabs(x), std::fabs(y)});
}

// How many times the rounding of a segment's ends moves its line at the
// curve: a line through two ends L apart, each moved by e, misses a point D
// from their midpoint along it by up to e (1 + 2 D / L). A curve beyond the
// ends (a common tangent drawn about its contact with the other, far curve)
// sees the rounding magnified; one between them, no more than twice.
long double Lever(const Seg& s, const Curve& c) {
    return std::max(1.0L,
                    2 * reference::Dist({c.Cx, c.Cy}, reference::Mid(s)) / reference::Length(s));
}

// ---- The drawn part of an arc, the long lines and the stubs ----

// Half the length of the long lines that the tangent modes draw, centred on
// their contact: the two paper sizes added when both are positive and their
// sum finite, else that of a file without a paper size.
long double HalfOfLongLines(const Document& d) {
    const double a = d.PaperSize[0], b = d.PaperSize[1];
    if (a > 0 && b > 0 && std::isfinite(a + b)) return a + b;
    return reference::kHalfWithoutPaper;
}

// A long line is 2 * half long to this share of half, beyond what the digits
// of its ends resolve: each end lies half from the contact, rounded once, so
// the length keeps 15 digits and more; a trimmed tangent matching it that
// closely is no case a run meets.
constexpr long double kLongLineShare = 1e-12L;

// True when the segment is the parent mode's long line: 2 * half long.
bool IsLongLine(const Seg& s, long double half) {
    const long double error = std::fabs(reference::Length(s) - 2 * half);
    return error <= kLongLineShare * half + kWrittenSlack * Magnitude(s, 0, 0);
}

// The program decides these rules on the same doubles in double arithmetic:
// a length short of a bound by no more than this share may have passed it
// there. Far above the rounding of a hypot (a few 1e-16), far below the
// rules' own margins.
constexpr long double kDecisionSlack = 1e-12L;

// The smallest size among the curves.
long double SmallestSize(const std::vector<Curve>& curves) {
    long double size = reference::LargeAxis(curves[0]);
    for (const Curve& c : curves) size = std::min(size, reference::LargeAxis(c));
    return size;
}

// The segments of modes 12 to 16 as the construction handed them over (no
// written digits between): each trimmed one at least the stub share of the
// smaller curve's size long, and its ends not one point at the drawing's
// precision; a shorter one must be the long line drawn whole instead. Every
// segment of mode 11 is that long line.
void CheckLongLinesAndStubs(int mode, const std::vector<Curve>& curves, long double half,
                            const ListRecord& record, const std::string& output) {
    if (!TakesDrawnPart(mode) || curves.empty()) return;
    const long double size = SmallestSize(curves);
    for (const SegmentCall& call : record.Segments) {
        const Seg s = SegOf(call);
        const bool longLine = IsLongLine(s, half);
        if (mode == 11) {
            Require(longLine, "mode 11 drew other than its long line", output);
            continue;
        }
        if (longLine) continue;
        const long double length = reference::Length(s) * (1 + kDecisionSlack);
        Require(length >= reference::kStubShare * size,
                "a trimmed segment shorter than the stub share of its curve, mode " +
                    std::to_string(mode),
                output);
        Require(length > reference::Precision(size, {s.X1, s.Y1, s.X2, s.Y2}),
                "a trimmed segment whose ends are one point, mode " + std::to_string(mode), output);
    }
}

// True when p, a point that segment s shows on the curve, lies on its drawn
// part: its parameter within the sweep, or the point at an end within the
// drawing's precision, with the room that the check of the curve gives the
// point (off its curve by up to the promise, and moved by the written digits
// of the segment).
bool OnDrawnPart(const Curve& c, Pt p, const Seg& s) {
    if (reference::WithinSweep(c, reference::ParamDeg(c, p))) return true;
    const long double size = reference::LargeAxis(c);
    for (const Pt end : reference::Ends(c)) {
        const long double allowed = reference::Precision(size, {p.X, p.Y, end.X, end.Y}) +
                                    reference::kPromise * size +
                                    kWrittenSlack * Magnitude(s, c.Cx, c.Cy);
        if (reference::Dist(p, end) <= allowed) return true;
    }
    return false;
}

// True when the contacts that a drawn segment of modes 11 to 14 shows lie on
// the drawn parts of their curves. A trimmed segment ends at its contact (in
// mode 14 runs from the contact with the first curve to that with the
// second); the parent mode's long line is centred on its contact, in mode 14
// on its contact with one of the two curves.
bool ContactsOnDrawnParts(int mode, const Seg& s, const std::vector<Curve>& curves,
                          long double half) {
    // Without its curves the run must have answered "hq", which RunMode checks first.
    if (curves.size() < (TakesTwoCurves(mode) ? 2u : 1u)) return false;
    const Pt middle = reference::Mid(s);
    if (mode == 14) {
        if (!IsLongLine(s, half))
            return OnDrawnPart(curves[0], reference::First(s), s) &&
                   OnDrawnPart(curves[1], reference::Second(s), s);
        return OnDrawnPart(curves[0], middle, s) || OnDrawnPart(curves[1], middle, s);
    }
    if (mode == 11 || IsLongLine(s, half)) return OnDrawnPart(curves[0], middle, s);
    return OnDrawnPart(curves[0], reference::Second(s), s);
}

// The pen commands come before a later segment; no segment lacks length; an
// "hd" without a segment is mode 6's erase of a line its picks cover.
void CheckCommands(int mode, const Document& input, const std::vector<std::string>& fileLines,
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
    if (!deletes || mode == 5 || anySegment) return;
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
    Require(lo <= slack && hi >= 1 - slack, "mode 6 deleted a line its picks do not cover", output);
}

// The pieces of modes 6 to 8 lie on the line they replace.
void CheckPieces(const Document& input, const Document& drawn, const std::string& output) {
    // In long double: a line that spans the range of doubles would
    // overflow the products.
    const Seg l = SegOf(input.Lines[0]);
    const long double len = reference::Length(l);
    drawn.Lines.ForEach([&](const Line& s) {
        for (const Pt p : {Pt{s.X1, s.Y1}, Pt{s.X2, s.Y2}}) {
            const long double off =
                std::fabs((p.X - l.X1) * (l.Y2 - l.Y1) - (p.Y - l.Y1) * (l.X2 - l.X1)) / len;
            const long double allowed =
                reference::kPromise * len + kWrittenSlack * Magnitude(l, p.X, p.Y);
            Require(off <= allowed, "a piece off the line it replaces", output);
        }
    });
}

// The segments of the tangent modes touch their curves, and those of modes
// 11 to 14 show their contacts on the drawn parts.
void CheckTangents(int mode, const std::vector<Curve>& curves, long double half,
                   const Document& drawn, const std::string& output) {
    drawn.Lines.ForEach([&](const Line& line) {
        const Seg s = SegOf(line);
        for (const Curve& c : curves) {
            const long double allowed = reference::kPromise * reference::LargeAxis(c) +
                                        kWrittenSlack * Magnitude(s, c.Cx, c.Cy) * Lever(s, c);
            Require(reference::SupportGap(s, c) <= allowed,
                    "a tangent that misses its curve, mode " + std::to_string(mode), output);
        }
        if (TakesDrawnPart(mode))
            Require(ContactsOnDrawnParts(mode, s, curves, half),
                    "a contact off the drawn part of its arc, mode " + std::to_string(mode),
                    output);
    });
}

// True when p lies on the curve: off it by no more than the promise and
// what the written digits of the segment s that shows it leave open.
bool OnCurve(const Curve& c, Pt p, const Seg& s) {
    return reference::OnCurve(c, p, kWrittenSlack * Magnitude(s, c.Cx, c.Cy));
}

// True when the segment s from p, a point of the curve, towards q meets it
// at a right angle there.
bool AtRightAngle(const Curve& c, Pt p, Pt q, const Seg& s) {
    return reference::OffNormal(c, p, q) <=
           reference::OffNormalAllowance(c, p, q, kWrittenSlack * Magnitude(s, c.Cx, c.Cy));
}

// The point that a long line of modes 15 and 16 is drawn about, and a point
// along it a size away: the line runs along the curve's normal there.
std::pair<Pt, Pt> AlongLongLine(const Curve& c, const Seg& s) {
    const Pt middle = reference::Mid(s);
    const long double reach = reference::LargeAxis(c) / reference::Length(s);
    return {middle, {middle.X + (s.X2 - s.X1) * reach, middle.Y + (s.Y2 - s.Y1) * reach}};
}

// Mode 15's segments: each from the pick to a foot on the curve's drawn part
// at a right angle there; a long line drawn whole about such a foot, along
// the normal, through the pick.
void CheckNormals(const std::vector<Curve>& curves, const PickPoint& pick, long double half,
                  const Document& drawn, const std::string& output) {
    // Without its curve or pick the run must have answered "hq", which RunMode checks first.
    if (curves.size() != 1 || !pick.Used) return;
    const Curve& c = curves[0];
    const Pt from{pick.X, pick.Y};
    std::vector<std::pair<Pt, long double>> feet;
    drawn.Lines.ForEach([&](const Line& line) {
        const Seg s = SegOf(line);
        const bool longLine = IsLongLine(s, half);
        const auto [foot, along] =
            longLine ? AlongLongLine(c, s) : std::pair{reference::Second(s), reference::First(s)};
        // Feet closer together than the precision are one foot, drawn once.
        const long double res = kWrittenSlack * Magnitude(s, c.Cx, c.Cy);
        const long double precision = reference::Precision(
            reference::LargeAxis(c), {foot.X, foot.Y, from.X, from.Y, c.Cx, c.Cy});
        for (const auto& [other, otherRes] : feet)
            Require(reference::Dist(foot, other) > precision / 2 - res - otherRes,
                    "one foot of mode 15 drawn twice", output);
        feet.emplace_back(foot, res);
        if (longLine) {
            Require(reference::PointLineDistance(s, from) <=
                        reference::PointAllowance(s, from, reference::kPromise,
                                                  reference::LargeAxis(c)),
                    "a normal of mode 15 drawn whole misses the pick", output);
        } else {
            Require(
                reference::Dist(reference::First(s), from) <= kWrittenSlack * Magnitude(s, 0, 0),
                "a normal of mode 15 that does not start at the pick", output);
        }
        Require(OnCurve(c, foot, s), "a foot of mode 15 off its curve", output);
        Require(AtRightAngle(c, foot, along, s), "a normal of mode 15 at no right angle", output);
        Require(OnDrawnPart(c, foot, s), "a foot of mode 15 off the drawn part", output);
    });
}

// Samples of each drawn part for mode 16's check: the nearest pair of them
// lies no closer than the clearance, so every segment must be no longer.
constexpr int kClearanceSamples = 64;

// The least distance between a sample of one drawn part and one of the other.
long double SampledClearance(const Curve& a, const Curve& b) {
    std::vector<Pt> onB;
    for (const long double t : reference::PartParams(b, kClearanceSamples))
        onB.push_back(reference::PointAt(b, t));
    long double least = std::numeric_limits<long double>::infinity();
    for (const long double t : reference::PartParams(a, kClearanceSamples)) {
        const Pt p = reference::PointAt(a, t);
        for (const Pt& q : onB) least = std::min(least, reference::Dist(p, q));
    }
    return least;
}

// Mode 16's segments: each from a point of the first drawn part to one of
// the second, no longer than any pair of sampled points of the two parts
// lies apart, beyond the pair's precision; a long line drawn whole about a
// point of the first part, along its normal there.
void CheckClearance(const std::vector<Curve>& curves, long double half, const Document& drawn,
                    const std::string& output) {
    // Without its curves the run must have answered "hq", which RunMode checks first.
    if (curves.size() != 2) return;
    const Curve &a = curves[0], &b = curves[1];
    const long double sampled = SampledClearance(a, b);
    const long double precision = reference::PairPrecision(a, b);
    drawn.Lines.ForEach([&](const Line& line) {
        const Seg s = SegOf(line);
        if (IsLongLine(s, half)) {
            const auto [middle, along] = AlongLongLine(a, s);
            Require(OnCurve(a, middle, s) && OnDrawnPart(a, middle, s),
                    "a clearance drawn whole about no point of the first drawn part", output);
            Require(AtRightAngle(a, middle, along, s),
                    "a clearance drawn whole off the first curve's normal", output);
            return;
        }
        const Pt first = reference::First(s), second = reference::Second(s);
        Require(OnCurve(a, first, s) && OnDrawnPart(a, first, s),
                "a clearance that does not start on the first drawn part", output);
        Require(OnCurve(b, second, s) && OnDrawnPart(b, second, s),
                "a clearance that does not end on the second drawn part", output);
        Require(
            reference::Length(s) <= sampled + precision + 2 * kWrittenSlack * Magnitude(s, 0, 0),
            "two points of the drawn parts lie closer than a clearance", output);
    });
}

// ---- Two curves swapped ----

// The selection of a mode of two curves with the two swapped: both as arcs
// (a circle as a whole arc of flatness 1 and tilt 0, the same curve), the
// second first, on the same paper.
Document Swapped(const Document& d, const std::vector<Curve>& curves) {
    Document swapped;
    swapped.PaperSize = d.PaperSize;
    for (const Curve* c : {&curves[1], &curves[0]})
        testing_support::AddArc(swapped, static_cast<double>(c->Cx), static_cast<double>(c->Cy),
                                static_cast<double>(c->R), static_cast<double>(c->F),
                                static_cast<double>(c->TiltDeg), static_cast<double>(c->Start),
                                static_cast<double>(c->Sweep));
    return swapped;
}

// True when w is s reversed: its ends exactly s's, the other way round, or,
// with apart > 0, w running the other way along s's line, its ends within
// apart of it (a contact where the line all but runs along a flat curve
// moves far along it for a small turn of the line).
bool Reversed(const testing_support::Seg& s, const testing_support::Seg& w, long double apart) {
    if (apart == 0) return w.X1 == s.X2 && w.Y1 == s.Y2 && w.X2 == s.X1 && w.Y2 == s.Y1;
    const Seg ls = SegOf(s);
    const bool back = (w.X2 - w.X1) * (s.X2 - s.X1) + (w.Y2 - w.Y1) * (s.Y2 - s.Y1) < 0;
    return back && reference::PointLineDistance(ls, {w.X1, w.Y1}) <= apart &&
           reference::PointLineDistance(ls, {w.X2, w.Y2}) <= apart;
}

// True when the line drawn whole w stands for the same stub as the line drawn
// whole s, about its other end: along s, about a point within the stub's
// length (or the host's resolution) of s's middle.
bool AsStub(const Seg& s, const Seg& w, const std::vector<Curve>& curves) {
    const long double size = SmallestSize(curves);
    const long double slack = 2 * kWrittenSlack * std::max(Magnitude(s, 0, 0), Magnitude(w, 0, 0));
    const long double reach =
        2 * (reference::kStubShare * size + 2 * reference::kHostResolution) + slack;
    return reference::Dist(reference::Mid(s), reference::Mid(w)) <=
               reach + reference::kPromise * size &&
           reference::PointLineDistance(s, reference::Mid(w)) <= reference::kPromise * size + slack;
}

// Modes 14 and 16 take every decision about their two curves at the pair's
// precision, whichever comes first: run on the two swapped they draw as many
// segments, each trimmed one reversed (mode 16 exactly, as it works the pair
// out in one order; mode 14 along the same line, within the promise, where
// the guides promise exact results) and each line drawn whole as long a
// line again.
void CheckSwapped(int mode, const Document& input, const std::vector<Curve>& curves,
                  long double half, const std::string& output) {
    if (mode != 14 && mode != 16) return;
    const bool promised = std::all_of(curves.begin(), curves.end(), InPromisedRange);
    if (mode == 14 && !promised) return;
    const std::vector<testing_support::Seg> segs = testing_support::RunMode(input, mode).Segs;
    const std::vector<testing_support::Seg> swapped =
        testing_support::RunMode(Swapped(input, curves), mode).Segs;
    Require(
        swapped.size() == segs.size(),
        "swapping the two curves changed how many segments mode " + std::to_string(mode) + " draws",
        output);
    long double reach = 0;
    for (const Curve& c : curves) reach += reference::LargeAxis(c);
    const long double apart = mode == 16 ? 0 : reference::kPromise * reach;
    for (const testing_support::Seg& s : segs) {
        const Seg ls = SegOf(s);
        const bool whole = IsLongLine(ls, half);
        const bool found = std::any_of(swapped.begin(), swapped.end(), [&](const auto& w) {
            const Seg lw = SegOf(w);
            if (whole) return IsLongLine(lw, half) && (!promised || AsStub(ls, lw, curves));
            const long double slack =
                2 * kWrittenSlack * std::max(Magnitude(ls, 0, 0), Magnitude(lw, 0, 0));
            return !IsLongLine(lw, half) && Reversed(s, w, apart == 0 ? 0 : apart + slack);
        });
        Require(found,
                "swapping the two curves did not reverse a segment of mode " + std::to_string(mode),
                output);
    }
}

}  // namespace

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
        case 15:
            return curves.size() == 1 && curvesRead && PickRead(d, 2);
        case 12:
            return curves.size() == 1 && curvesRead && lineRead && angleIsNumber;
        case 4:
        case 14:
        case 16:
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

bool NothingToDraw(int mode, const Document& d) {
    if (!TakesDrawnPart(mode)) return false;
    if (mode == 15 && !d.PickPoints[2].Used) return true;
    const std::vector<Curve> curves = CurvesOfMode(mode, d);
    return std::any_of(curves.begin(), curves.end(),
                       [](const Curve& c) { return c.R == 0 || c.F == 0; });
}

void CheckAnswer(int mode, const Document& input, const std::vector<std::string>& fileLines,
                 const ListRecord& record, const std::string& output) {
    CheckCommands(mode, input, fileLines, record, output);
    Reader answer;
    for (const std::string& text : fileLines) answer.ParseLine(text);
    const Document& drawn = answer.Doc();
    if (mode >= 6 && mode <= 8 && !input.Lines.Empty()) CheckPieces(input, drawn, output);
    if (!DrawsTangents(mode) && !TakesDrawnPart(mode)) return;
    const std::vector<Curve> curves = CurvesOfMode(mode, input);
    const long double half = HalfOfLongLines(input);
    CheckLongLinesAndStubs(mode, curves, half, record, output);
    if (!std::all_of(curves.begin(), curves.end(), InPromisedRange)) return;
    if (curves.size() == 2 &&
        reference::Dist({curves[0].Cx, curves[0].Cy}, {curves[1].Cx, curves[1].Cy}) >
            reference::kFarthest * SmallestSize(curves))
        return;
    if (DrawsTangents(mode)) CheckTangents(mode, curves, half, drawn, output);
    if (mode == 15) CheckNormals(curves, input.PickPoints[2], half, drawn, output);
    if (mode == 16) CheckClearance(curves, half, drawn, output);
}

void CheckSwap(int mode, const Document& input, const std::string& output) {
    if (!Workable(mode, input, true) || !TakesTwoCurves(mode)) return;
    CheckSwapped(mode, input, CurvesOfMode(mode, input), HalfOfLongLines(input), output);
}

}  // namespace reader_fuzz
