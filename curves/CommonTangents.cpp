// The common tangent lines of two circles or ellipses, each drawn whole about
// its contact with one of the curves.
//
// Two circles have a closed form (CircleCommonTangents.cpp). With an ellipse
// involved, two searches run with A's centre as the origin, so that curves far
// from the origin keep every digit of their offset from each other: the scan
// (CommonTangentScan.cpp), whose accepted lines mode 4 draws first and in its
// order, and the trace (CommonTangentTrace.cpp), which finds every tangent.
// The traced tangents polish the scanned lines they match and supply the rest.

#include "CommonTangents.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "../primitives/Precision.h"
#include "CommonTangentSearches.h"

namespace curves {

namespace {

using geometry::RadToDeg;

// Distance of the line from the origin (A's centre, where the lines are
// compared), signed by its normal (-sin, cos) of Dir.
double LineOffset(const SearchLine& l) {
    return -std::sin(l.Dir) * l.X + std::cos(l.Dir) * l.Y;
}

// True when two lines are one tangent found twice: each could be the other
// found again. Their directions differ by no more than twice the residual the
// scan accepts (also across 0 and 180 degrees), and their distances from A's
// centre, where they are compared, by no more than the pair's precision plus
// what that turn moves a line about its contact with A, at most reach (A's
// size) from the centre.
bool SameLine(const SearchLine& p, const SearchLine& q, double precision, double reach) {
    double dDeg = RadToDeg(p.Dir - q.Dir);
    double qOffset = LineOffset(q);
    if (dDeg > 90) {
        dDeg -= 180;
        qOffset = -qOffset;
    } else if (dDeg < -90) {
        dDeg += 180;
        qOffset = -qOffset;
    }
    const double turnDeg = 2 * kAcceptedResidualDeg;
    return std::fabs(dDeg) <= turnDeg &&
           std::fabs(LineOffset(p) - qOffset) <= precision + geometry::DegToRad(turnDeg) * reach;
}

// Index of the root nearest to a search line's parameter, if near enough: a
// touching root takes every search line of the stretch where the curves all
// but touch.
std::optional<std::size_t> MatchingRoot(const std::vector<TracedTangent>& roots, double paramDeg) {
    const double h = geometry::NormalizeDegrees(paramDeg);
    std::optional<std::size_t> nearest;
    double nearestGap = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        double gap = std::fabs(RadToDeg(roots[i].ParamRad) - h);
        gap = std::min(gap, 360 - gap);
        if (!nearest || gap < nearestGap) {
            nearest = i;
            nearestGap = gap;
        }
    }
    if (!nearest) return std::nullopt;
    const double reach = roots[*nearest].Touching ? kTouchingMatchDeg : kRootMatchDeg;
    if (nearestGap > reach) return std::nullopt;
    return nearest;
}

// The output list that never holds the same line twice, lines compared at
// the pair's precision on curves whose A reaches Reach from its centre.
struct TangentList {
    double Precision, Reach;
    std::vector<SearchLine> Lines;

    bool Add(const SearchLine& line) {
        for (const auto& l : Lines)
            if (SameLine(l, line, Precision, Reach)) return false;
        Lines.push_back(line);
        return true;
    }
};

// The curve moved so that the origin lies at (x, y).
Curve MovedBy(const Curve& c, double x, double y) {
    return {c.CenterX - x, c.CenterY - y, c.Radius, c.Flatness, c.Tilt};
}

// The line moved back by (x, y), as the modes draw it.
CommonTangentLine MovedBack(const SearchLine& l, double x, double y) {
    const geometry::Point onA{l.X + x, l.Y + y};
    return {LineAlong(onA, l.Dir), onA, {l.BX + x, l.BY + y}};
}

}  // namespace

// Both searches run with A's centre as the origin, so that curves far from the
// origin keep every digit of their offset from each other; the lines are moved
// back at the end.
std::vector<CommonTangentLine> SearchedCommonTangents(const Curve& a, const Curve& b) {
    std::vector<CommonTangentLine> lines;
    for (const ScanHit& hit :
         ScanCommonTangents(MovedBy(a, a.CenterX, a.CenterY), MovedBy(b, a.CenterX, a.CenterY)))
        lines.push_back(MovedBack(hit.Line, a.CenterX, a.CenterY));
    return lines;
}

std::vector<CommonTangentLine> CommonTangentsOfCurves(const Curve& a, const Curve& b) {
    const Curve localA = MovedBy(a, a.CenterX, a.CenterY);
    const Curve localB = MovedBy(b, a.CenterX, a.CenterY);
    const auto roots = TraceCommonTangents(localA, localB, PrecisionOfPair(a, b));
    // One curve twice, a duplicated entity: every tangent of it is common, and
    // none is the answer.
    if (!roots) return {};
    std::vector<bool> drawn(roots->size(), false);
    TangentList list{PrecisionOfPair(a, b), SizeOf(a), {}};
    for (const ScanHit& hit : ScanCommonTangents(localA, localB)) {
        const auto root = MatchingRoot(*roots, hit.ParamDeg);
        // The search climbed twice onto one tangent.
        if (root && drawn[*root]) continue;
        if (list.Add(root ? (*roots)[*root].Line : hit.Line) && root) drawn[*root] = true;
    }
    for (std::size_t i = 0; i < roots->size(); ++i)
        if (!drawn[i]) list.Add((*roots)[i].Line);
    std::vector<CommonTangentLine> lines;
    for (const SearchLine& l : list.Lines) lines.push_back(MovedBack(l, a.CenterX, a.CenterY));
    return lines;
}

std::vector<CommonTangentLine> CommonTangentLines(const Curve& a, const Curve& b) {
    if (IsCircular(a) && IsCircular(b)) return CircleCommonTangents(a, b);
    return CommonTangentsOfCurves(a, b);
}

}  // namespace curves
