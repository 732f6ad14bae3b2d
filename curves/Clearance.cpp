// The clearance between the drawn parts of two curves (Clearance.h), from
// the common normals, the feet of the normals from the arcs' ends and the
// ends themselves.

#include "Clearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "../primitives/Precision.h"
#include "CommonNormals.h"
#include "Crossings.h"
#include "NormalFeet.h"

namespace curves {

namespace {

using geometry::Point;

// Every segment that may be the shortest, and, where an end of an arc lies at
// a circle's centre, the radius: every segment from that end to the circle's
// drawn part is that long, and none of them is the answer.
struct Candidates {
    std::vector<Span> Spans;
    std::optional<double> EveryPointAsNear;
};

Span SpanOf(Point first, Point second, double dir) {
    return {first, second, dir, geometry::Distance(first, second)};
}

// True when a direction from the curve's centre (radians) points at its drawn
// part: the point a radius away that way, which keeps its direction from the
// centre however far from the origin the curve lies.
bool DrawnTowards(const DrawnCurve& c, double dir) {
    const double r = c.Shape.Radius;
    const Point towards{c.Shape.CenterX + r * geometry::Cos(dir),
                        c.Shape.CenterY + r * geometry::Sin(dir)};
    return Covers(c.Part, ParamDegOf(c.Shape, towards));
}

// For curves about one centre (one curve twice, or two circles): true when
// some stretch of directions from it, longer than a point, holds both drawn
// parts. The ends of both parts cut the turn into stretches that each lie in
// a part wholly or not at all; the middle of each tells which.
bool PartsFaceEachOther(const DrawnCurve& a, const DrawnCurve& b, double precision) {
    std::vector<double> cuts;
    for (const DrawnCurve* c : {&a, &b})
        for (const CurvePlace& end : EndPlaces(*c))
            cuts.push_back(
                geometry::Direction(end.At.X - c->Shape.CenterX, end.At.Y - c->Shape.CenterY));
    // Both drawn whole: every direction holds both.
    if (cuts.empty()) return true;
    std::sort(cuts.begin(), cuts.end());
    const double reach = SizeOfPair(a.Shape, b.Shape);
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double from = cuts[i];
        const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + 2 * geometry::kPi;
        // Cuts closer than the drawing can tell apart bound no stretch.
        if (!((to - from) * reach > precision)) continue;
        const double middle = from + (to - from) / 2;
        if (DrawnTowards(a, middle) && DrawnTowards(b, middle)) return true;
    }
    return false;
}

// True when the whole curves cross at a point of both drawn parts.
bool PartsCross(const DrawnCurve& a, const DrawnCurve& b) {
    const auto points = CrossingPoints(a.Shape, b.Shape);
    return std::any_of(points.begin(), points.end(),
                       [&](Point p) { return OnDrawnPart(a, p) && OnDrawnPart(b, p); });
}

// The common normals whose ends both lie on the drawn parts.
void AddNormalSpans(const DrawnCurve& a, const DrawnCurve& b,
                    const std::vector<CommonNormal>& normals, Candidates& candidates) {
    for (const CommonNormal& n : normals)
        if (OnDrawnPart(a, n.OnFirst) && OnDrawnPart(b, n.OnSecond))
            candidates.Spans.push_back(SpanOf(n.OnFirst, n.OnSecond, n.Dir));
}

// The segments from each end of from's arc to the drawn part of to: to the
// feet of the normals from the end that the part holds, and to the ends of
// to's arc when withEnds (so that each pair of ends is taken once).
void AddEndSpans(const DrawnCurve& from, const DrawnCurve& to, bool fromFirst, bool withEnds,
                 Candidates& candidates) {
    std::vector<Span>& spans = candidates.Spans;
    const auto oriented = [&](Point onFrom, Point onTo, double dir) {
        return fromFirst ? SpanOf(onFrom, onTo, dir) : SpanOf(onTo, onFrom, dir);
    };
    for (const CurvePlace& fromEnd : EndPlaces(from)) {
        const Point end = fromEnd.At;
        const auto feet = FeetOnPart(to, end);
        // An end at a circle's centre is as near to every point of it.
        if (!feet) {
            const double r = to.Shape.Radius;
            candidates.EveryPointAsNear = std::min(r, candidates.EveryPointAsNear.value_or(r));
        }
        for (const CurvePlace& foot : feet.value_or(std::vector<CurvePlace>{}))
            spans.push_back(oriented(end, foot.At, NormalDirection(to.Shape, foot)));
        if (!withEnds) continue;
        for (const CurvePlace& toEnd : EndPlaces(to)) {
            const Point other = toEnd.At;
            spans.push_back(
                oriented(end, other, geometry::Direction(other.X - end.X, other.Y - end.Y)));
        }
    }
}

// The spans as short as the shortest at the precision, each once; none when
// the shortest is no clearance (the parts touch) or every point of a circle's
// part is as near.
std::vector<Span> Shortest(const Candidates& candidates, double precision, double size) {
    const std::vector<Span>& spans = candidates.Spans;
    // No segment between the parts: nothing to draw.
    if (spans.empty()) return {};
    double least = candidates.EveryPointAsNear.value_or(std::numeric_limits<double>::infinity());
    for (const Span& s : spans) least = std::min(least, s.Length);
    // Parts within the precision of each other touch: there is no clearance.
    if (!(least > precision)) return {};
    // Every point of a circle as near: no one segment is the answer.
    if (candidates.EveryPointAsNear && *candidates.EveryPointAsNear - least <= precision) return {};
    std::vector<Span> shortest;
    for (const Span& s : spans) {
        if (s.Length - least > precision) continue;
        const bool again = std::any_of(shortest.begin(), shortest.end(), [&](const Span& t) {
            return SameSpan(s.OnFirst, s.OnSecond, t.OnFirst, t.OnSecond, size);
        });
        if (!again) shortest.push_back(s);
    }
    return shortest;
}

// The spans in drawing order: by the parameter of their end on the first
// curve, then of their end on the second.
void SortAlongTheCurves(std::vector<Span>& spans, const Curve& a, const Curve& b) {
    const auto key = [&](const Span& s) {
        return std::pair{ParamDegOf(a, s.OnFirst), ParamDegOf(b, s.OnSecond)};
    };
    std::sort(spans.begin(), spans.end(),
              [&](const Span& x, const Span& y) { return key(x) < key(y); });
}

// The shortest segments from a's drawn part to b's, worked out with a taken
// first; none where the parts meet or every radial segment between parts
// about one centre is as short.
std::vector<Span> ClearancesInOrder(const DrawnCurve& a, const DrawnCurve& b) {
    const double precision = PrecisionOfPair(a.Shape, b.Shape);
    const double size = SizeOfPair(a.Shape, b.Shape);
    const auto normals = CommonNormals(a.Shape, b.Shape);
    Candidates candidates;
    if (normals) {
        if (PartsCross(a, b)) return {};
        AddNormalSpans(a, b, *normals, candidates);
    } else if (PartsFaceEachOther(a, b, precision)) {
        // One curve twice whose parts lie on each other, or circles about one
        // centre whose parts face each other: nothing or everything is shortest.
        return {};
    }
    AddEndSpans(a, b, true, true, candidates);
    AddEndSpans(b, a, false, false, candidates);
    return Shortest(candidates, precision, size);
}

// True when a goes first in the order that the pair is worked out in: the
// smaller curve first, and of two as large the one whose numbers come first.
bool WorkedOutFirst(const DrawnCurve& a, const DrawnCurve& b) {
    const auto key = [](const DrawnCurve& c) {
        const Curve& s = c.Shape;
        return std::tuple{SizeOf(s), s.CenterX,    s.CenterY,       s.Radius,       s.Flatness,
                          s.Tilt,    c.Part.Whole, c.Part.StartDeg, c.Part.SweepDeg};
    };
    return !(key(b) < key(a));
}

}  // namespace

std::vector<Span> Clearances(const DrawnCurve& a, const DrawnCurve& b) {
    const bool inOrder = WorkedOutFirst(a, b);
    std::vector<Span> shortest = inOrder ? ClearancesInOrder(a, b) : ClearancesInOrder(b, a);
    if (!inOrder)
        for (Span& s : shortest) std::swap(s.OnFirst, s.OnSecond);
    SortAlongTheCurves(shortest, a.Shape, b.Shape);
    return shortest;
}

}  // namespace curves
