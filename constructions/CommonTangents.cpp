// Mode 4: the common tangent lines of two circles or ellipses, each drawn as a
// long segment centred on its contact with one of the curves.
//
// Two circles have a closed form. With an ellipse involved, a common tangent
// touches curve B at some parameter h; the classic search scans h coarsely,
// refines the two best samples per tangent branch on a shrinking grid and keeps
// what agrees within 1e-8 degrees. That search can lose a tangent whose
// neighbour took the same coarse samples, so a second search follows B's
// tangent line around the whole curve and brackets every place where it
// touches A; its roots polish the lines already found and supply the rest.

#include "CommonTangents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Drawing.h"

namespace constructions {

namespace {

using geometry::DegToRad;
using geometry::kPi;
using geometry::RadToDeg;

// ---- Two circles ----

// The point of a circle in the direction of an angle from its centre, or of
// its opposite when `opposite` is set.
geometry::Point CirclePoint(const Curve& c, double angle, bool opposite) {
    const double r = opposite ? -c.Radius : c.Radius;
    return {c.CenterX + r * geometry::Cos(angle), c.CenterY + r * geometry::Sin(angle)};
}

// The tangent pair whose contact angles on the larger circle lie beta either
// side of the direction to the other centre, for circles whose centres lie d
// apart and whose radii give radial (their difference for the outer pair, their
// sum for the inner, whose contact on the smaller circle lies opposite). None
// when d is less than radial; one line, twice, through the touching point,
// when the two agree within the tolerance. The contacts are named for the
// curves as the caller listed them: the larger first unless bigIsSecond.
void AddCirclePair(std::vector<CircleTangent>& out, const Curve& big, const Curve& small,
                   bool bigIsSecond, double theta, double d, double radial, double tolerance,
                   bool inner) {
    const bool touching = std::fabs(d - radial) <= tolerance;
    const double d2 = touching ? 0.0 : d * d - radial * radial;
    if (d2 < 0) return;
    const double beta = geometry::Direction(radial, std::sqrt(d2));
    for (const double angle : {theta + beta, theta - beta}) {
        const geometry::Point onBig = CirclePoint(big, angle, false);
        const geometry::Point onSmall = CirclePoint(small, angle, inner);
        out.push_back(bigIsSecond ? CircleTangent{big, angle, onSmall, onBig}
                                  : CircleTangent{big, angle, onBig, onSmall});
    }
}

}  // namespace

std::vector<CircleTangent> CircleCommonTangents(const Curve& first, const Curve& second) {
    Curve a = first;
    Curve b = second;
    const bool swapped = a.Radius <= b.Radius;
    if (swapped) std::swap(a, b);
    const double theta = geometry::Direction(b.CenterX - a.CenterX, b.CenterY - a.CenterY);
    const double d = geometry::Distance({a.CenterX, a.CenterY}, {b.CenterX, b.CenterY});
    // Relative to the smaller circle, which the shared tangent must touch as
    // well; plus the written rounding of the centres and radii.
    const double tolerance =
        geometry::Tolerance(std::min(std::fabs(a.Radius), std::fabs(b.Radius)),
                            {a.CenterX, a.CenterY, a.Radius, b.CenterX, b.CenterY, b.Radius});
    // One circle twice, a duplicated entity: every tangent of it is common, and
    // none is the answer.
    if (d <= tolerance && std::fabs(a.Radius - b.Radius) <= tolerance) return {};
    std::vector<CircleTangent> tangents;
    AddCirclePair(tangents, a, b, swapped, theta, d, a.Radius - b.Radius, tolerance, false);
    AddCirclePair(tangents, a, b, swapped, theta, d, a.Radius + b.Radius, tolerance, true);
    return tangents;
}

namespace {

// ---- The classic search ----

// A residual of 90 degrees is the worst there is: lines at right angles.
constexpr double kWorstResidualDeg = 90;

// The search accepts a line whose two tangent directions agree this closely.
constexpr double kAcceptedResidualDeg = 1e-8;

// Two refined parameters this close (degrees, also across 360) are one tangent.
constexpr double kSameParamDeg = 1e-8;

constexpr int kCoarseSamples = 36;
constexpr double kCoarseStepDeg = 10;
constexpr int kRefineRounds = 10;
constexpr int kRefineHalfWidth = 9;  // samples either side of the centre

// An angle in radians brought into [0, 2 pi) through degrees, multiplying by
// pi before dividing by 180 on the way back, where every other construction
// divides first. The search's lines reach the host as they are when no exact
// root matches them (a curve without extent has none), so their last digit
// depends on this order, and the search has always used it.
double WrapForSearch(double radians) {
    return geometry::NormalizeDegrees(RadToDeg(radians)) * kPi / 180;
}

// A direction folded onto the line it names, in [0, pi).
double LineDirection(double direction) {
    return direction >= kPi ? direction - kPi : direction;
}

// Direction of the line of tangent k from p to A, in [0, pi).
double LineFromPoint(const PointTangents& t, int k) {
    return LineDirection(t.Directions[static_cast<std::size_t>(k)]);
}

// Acute angle (degrees) between tangent k from B's point at h to A and B's own
// tangent there; empty where the point lies inside A.
std::optional<double> ResidualAt(bool second, double h, const Curve& a, const Curve& b) {
    const auto fromP = TangentsFromPoint(a, PointAtDeg(b, h), WrapForSearch);
    if (!fromP) return std::nullopt;
    const double dirB = LineDirection(WrapForSearch(TangentDirection(b, DegToRad(h))));
    double residual = RadToDeg(std::fabs(LineFromPoint(*fromP, second ? 1 : 0) - dirB));
    if (residual > kWorstResidualDeg) residual = 180 - residual;
    return residual;
}

// A sample of the coarse scan, and the index that produced it.
struct Candidate {
    double Param = 0;
    double Residual = kWorstResidualDeg;
    int Index = -1;
};

// Best coarse sample of tangent k; with `exclude`, the best other than that index.
Candidate CoarseBest(bool second, const Curve& a, const Curve& b, int exclude) {
    Candidate best;
    double h = 0;
    for (int i = 0; i < kCoarseSamples; ++i) {
        const auto r = ResidualAt(second, h, a, b);
        if (r && *r < best.Residual && i != exclude) best = {h, *r, i};
        h += kCoarseStepDeg;
    }
    return best;
}

// Two refined parameters that name the same point of B.
bool SameParam(double h1, double h2) {
    const double d = std::fabs(h1 - h2);
    return d <= kSameParamDeg || std::fabs(d - 360) <= kSameParamDeg;
}

// A line the classic search accepts, with the parameter on B it came from.
struct SearchHit {
    double ParamDeg;
    DrawnTangent Line;
};

// The line of tangent k from B's point at h, when the refined residual accepts it.
std::optional<SearchHit> AcceptedLine(bool second, const Candidate& c, const Curve& a,
                                      const Curve& b) {
    const auto fromP = TangentsFromPoint(a, PointAtDeg(b, c.Param), WrapForSearch);
    if (!fromP || std::fabs(c.Residual) > kAcceptedResidualDeg) return std::nullopt;
    const int k = second ? 1 : 0;
    const geometry::Point contact = fromP->Contacts[static_cast<std::size_t>(k)];
    const geometry::Point onB = PointAtDeg(b, c.Param);
    return SearchHit{c.Param, {contact.X, contact.Y, LineFromPoint(*fromP, k), onB.X, onB.Y}};
}

// Shrinking grid search for a common tangent near param (degrees on curve B):
// updates param and returns the residual reached there (degrees).
double RefineTangentParam(bool secondTangent, double& param, const Curve& a, const Curve& b) {
    double step = 1;
    double centre = param;
    double best = kWorstResidualDeg;
    double bestParam = 0;
    for (int round = 0; round < kRefineRounds; ++round) {
        best = kWorstResidualDeg;
        bestParam = 0;
        double h = centre - kRefineHalfWidth * step;
        for (int i = 0; i <= 2 * kRefineHalfWidth; ++i) {
            const auto r = ResidualAt(secondTangent, h, a, b);
            if (r && *r < best) {
                best = *r;
                bestParam = h;
            }
            h = h + step;
        }
        centre = bestParam;
        step = step * 0.1;
    }
    param = bestParam;
    return best;
}

// Coarse scan, grid refinement of the best and second-best sample per tangent
// branch, acceptance: best 1, best 2, second 1, second 2.
std::vector<SearchHit> ClassicSearch(const Curve& a, const Curve& b) {
    std::array<Candidate, 2> best{}, next{};
    for (int k = 0; k < 2; ++k) best[k] = CoarseBest(k == 1, a, b, -1);
    for (int k = 0; k < 2; ++k) next[k] = CoarseBest(k == 1, a, b, best[k].Index);
    for (int k = 0; k < 2; ++k) best[k].Residual = RefineTangentParam(k == 1, best[k].Param, a, b);
    for (int k = 0; k < 2; ++k) next[k].Residual = RefineTangentParam(k == 1, next[k].Param, a, b);

    std::vector<SearchHit> hits;
    for (int k = 0; k < 2; ++k)
        if (auto hit = AcceptedLine(k == 1, best[k], a, b)) hits.push_back(*hit);
    for (int k = 0; k < 2; ++k) {
        // The second sample climbed to the same tangent as the best one.
        if (SameParam(best[k].Param, next[k].Param)) continue;
        if (auto hit = AcceptedLine(k == 1, next[k], a, b)) hits.push_back(*hit);
    }
    return hits;
}

// ---- Every tangent: B's tangent line followed around the curve ----

// Samples of B's parameter for bracketing: a tangent pair closer than two
// samples still shows as an extremum of the offset, which is searched.
constexpr int kScanSamples = 1440;

// Bisection stops when the bracket no longer shrinks; this bounds it anyway.
constexpr int kMaxBisections = 200;

// Golden-section steps for an extremum between three samples: enough to bring
// the bracket below 1e-12 of a sample interval.
constexpr int kExtremumSteps = 60;

// A search line matches the root nearest to it in B's parameter when within
// this (degrees): the search accepts 1e-8 degrees of residual, and a residual
// that grows slower than 1e-4 per degree means the curves all but touch.
constexpr double kRootMatchDeg = 1e-4;

// Where the curves touch, the residual stays below what the search accepts
// over a stretch of B as wide as the square root of that residual: a search
// line this near (degrees) to a touching root is that root's tangent.
constexpr double kTouchingMatchDeg = 1;

// Two drawn lines are the same when their directions agree this closely
// (degrees) and their distances from A's centre within this fraction of A's
// larger semi-axis: the same tangent found twice differs by rounding, and two
// distinct tangents that close would need curves touching far more closely.
constexpr double kSameLineDirDeg = 1e-8;
constexpr double kSameLineOffset = 1e-9;

// The frame in which curve A is the unit circle, centred on A.
struct UnitFrame {
    double Cos, Sin, A, B;

    explicit UnitFrame(const Curve& c)
        : Cos(geometry::Cos(DegToRad(c.Tilt))),
          Sin(geometry::Sin(DegToRad(c.Tilt))),
          A(c.Radius),
          B(c.Radius * c.Flatness) {}

    // A vector of the drawing (from A's centre, for a point) in this frame.
    void MapVector(double dx, double dy, double& u, double& v) const {
        u = (Cos * dx + Sin * dy) / A;
        v = (-Sin * dx + Cos * dy) / B;
    }

    // How far A reaches from its centre towards the unit normal (nx, ny): the
    // distance of its tangent line across that normal, which this frame turns
    // into 1.
    double Support(double nx, double ny) const {
        const double along = Cos * nx + Sin * ny;
        const double across = -Sin * nx + Cos * ny;
        return std::hypot(A * along, B * across);
    }
};

// Point of curve B at h radians, relative to A's centre, and its tangent
// vector (increasing parameter).
struct CurvePoint {
    double X, Y, Dx, Dy;
};

// B walked round, measured from A's centre: the centres are subtracted once,
// exactly when they lie close, so that curves far from the origin keep every
// digit of their offset from each other.
struct CurveWalk {
    double Ox, Oy, Cos, Sin, A, B;

    CurveWalk(const Curve& c, const Curve& origin)
        : Ox(c.CenterX - origin.CenterX),
          Oy(c.CenterY - origin.CenterY),
          Cos(geometry::Cos(DegToRad(c.Tilt))),
          Sin(geometry::Sin(DegToRad(c.Tilt))),
          A(c.Radius),
          B(c.Radius * c.Flatness) {}

    CurvePoint At(double h) const {
        const double ch = std::cos(h), sh = std::sin(h);
        const double u = A * ch, v = B * sh, du = -A * sh, dv = B * ch;
        return {Ox + (Cos * u - Sin * v), Oy + (Sin * u + Cos * v), Cos * du - Sin * dv,
                Sin * du + Cos * dv};
    }
};

// Signed distance of B's tangent line at h from A's centre, in A's unit frame:
// +1 or -1 exactly where that line touches A (A on one side of B's tangent or
// the other).
double TangentOffset(const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    double qx = 0, qy = 0, vx = 0, vy = 0;
    fa.MapVector(p.X, p.Y, qx, qy);
    fa.MapVector(p.Dx, p.Dy, vx, vy);
    return (qx * vy - qy * vx) / std::hypot(vx, vy);
}

// What one unit of the offset at h is in the drawing: A's reach towards the
// normal of B's tangent line there. An offset that misses +-1 by e leaves
// B's tangent e times this from touching A.
double OffsetScale(const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    const double length = std::hypot(p.Dx, p.Dy);
    return fa.Support(-p.Dy / length, p.Dx / length);
}

// Root of f between lo and hi, where f(lo) = flo and f(hi) has the other sign.
template <class F>
double Bisect(const F& f, double lo, double hi, double flo) {
    for (int i = 0; i < kMaxBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        const double fm = f(mid);
        if (fm == 0) return mid;
        if ((fm < 0) == (flo < 0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// The point between lo and hi where sign * f is least (golden section).
template <class F>
double ExtremumBetween(const F& f, double lo, double hi, double sign) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = sign * f(x1), f2 = sign * f(x2);
    for (int i = 0; i < kExtremumSteps; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = sign * f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = sign * f(x2);
        }
    }
    return f1 < f2 ? x1 : x2;
}

// Brings a parameter into [0, 2 pi).
double WrapParam(double h) {
    h = std::fmod(h, 2 * kPi);
    if (h < 0) h += 2 * kPi;
    return h >= 2 * kPi ? 0.0 : h;
}

// A place on B where its tangent line touches A: a simple root of the
// offset's branch, or where the curves touch each other, a double root at the
// least gap.
struct BranchRoot {
    double ParamRad;
    bool Touching;
};

// Parameters on B (radians) where f crosses zero, f sampled at h[i] = i * step
// as fs[i] all round the curve, and the extrema between samples that reach
// zero or come within the drawing's precision of it (touches).
template <class F, class T>
std::vector<BranchRoot> CrossingsOfBranch(const F& f, const std::vector<double>& fs, double step,
                                          const T& touches) {
    const int n = static_cast<int>(fs.size());
    std::vector<BranchRoot> roots;
    for (int i = 0; i < n; ++i) {
        const double lo = i * step, hi = (i + 1) * step;
        const double f0 = fs[i], f1 = fs[(i + 1) % n];
        if (f0 == 0) {
            roots.push_back({lo, false});
        } else if (f1 != 0 && (f0 < 0) != (f1 < 0)) {
            roots.push_back({Bisect(f, lo, hi, f0), false});
        }
        // Two crossings between neighbouring samples leave an extremum of f at
        // sample i that the samples do not show crossing.
        const double fp = fs[(i + n - 1) % n];
        const bool sameSide = fp != 0 && f1 != 0 && (fp < 0) == (f0 < 0) && (f1 < 0) == (f0 < 0);
        if (f0 == 0 || !sameSide || !(std::fabs(f0) < std::fabs(fp)) ||
            !(std::fabs(f0) <= std::fabs(f1)))
            continue;
        const double sign = f0 < 0 ? -1.0 : 1.0;
        const double m = ExtremumBetween(f, lo - step, hi, sign);
        const double fm = f(m);
        if ((fm < 0) != (f0 < 0) && fm != 0) {
            roots.push_back({Bisect(f, lo - step, m, fp), false});
            roots.push_back({Bisect(f, m, hi, fm), false});
        } else if (touches(m, fm)) {
            roots.push_back({m, true});
        }
    }
    for (BranchRoot& r : roots) r.ParamRad = WrapParam(r.ParamRad);
    std::sort(roots.begin(), roots.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return roots;
}

// The roots with each neighbouring pair (also across 0) that bounds no more
// than a gap within the drawing's precision merged into one touching root at
// the least gap: curves that touch, which rounding made cross twice.
template <class F, class T>
std::vector<BranchRoot> MergeTouchingRoots(const F& f, const std::vector<BranchRoot>& roots,
                                           const T& touches) {
    const std::size_t n = roots.size();
    if (n < 2) return roots;
    std::vector<bool> merged(n, false);
    std::vector<BranchRoot> out;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (merged[i] || merged[j]) continue;
        const double lo = roots[i].ParamRad;
        const double hi = roots[j].ParamRad + (j == 0 ? 2 * kPi : 0);
        if (!(hi > lo)) continue;
        // The farthest point of f from zero between the two roots, where it
        // keeps one sign.
        const double sign = f(lo + (hi - lo) / 2) < 0 ? 1.0 : -1.0;
        const double m = ExtremumBetween(f, lo, hi, sign);
        if (!touches(m, f(m))) continue;
        merged[i] = merged[j] = true;
        out.push_back({WrapParam(m), true});
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!merged[i]) out.push_back(roots[i]);
    std::sort(out.begin(), out.end(),
              [](const BranchRoot& x, const BranchRoot& y) { return x.ParamRad < y.ParamRad; });
    return out;
}

// A common tangent found by following B: its parameter on B, its line, and
// whether it is the shared tangent of curves that touch.
struct Root {
    double ParamRad;
    DrawnTangent Line;
    bool Touching;
};

// The line of B's tangent at h, centred on its contact with A: the foot of the
// perpendicular from A's centre in A's unit frame names the contact parameter.
// The direction is B's own: on a small flat A the tangent turns fast along the
// curve, and the contact's rounding would tilt the line.
DrawnTangent LineTouchingA(const Curve& a, const UnitFrame& fa, const CurveWalk& wb, double h) {
    const CurvePoint p = wb.At(h);
    double qx = 0, qy = 0, vx = 0, vy = 0;
    fa.MapVector(p.X, p.Y, qx, qy);
    fa.MapVector(p.Dx, p.Dy, vx, vy);
    const double along = (qx * vx + qy * vy) / (vx * vx + vy * vy);
    const double t = std::atan2(qy - along * vy, qx - along * vx);
    const geometry::Point contact = PointAt(a, t);
    DrawnTangent line{contact.X, contact.Y, geometry::Direction(p.Dx, p.Dy), p.X, p.Y};
    if (line.Dir >= kPi) line.Dir -= kPi;
    return line;
}

// Every common tangent, ordered by its parameter on B; empty when the two
// curves are one and the same. The curves lie with A's centre at the origin;
// precision is what the drawing's numbers tell apart (Precision.h), in its
// units.
std::optional<std::vector<Root>> TangentRoots(const Curve& a, const Curve& b, double precision) {
    // Without extent there is no tangent to follow or to touch.
    if (!HasExtent(a) || !HasExtent(b)) return std::vector<Root>{};
    const UnitFrame fa(a);
    const CurveWalk wb(b, a);
    const double step = 2 * kPi / kScanSamples;
    std::vector<double> offsets(kScanSamples);
    for (int i = 0; i < kScanSamples; ++i) offsets[i] = TangentOffset(fa, wb, i * step);
    // B's tangent at h misses touching A by no more than the precision.
    const auto touches = [&](double h, double miss) {
        return std::fabs(miss) * OffsetScale(fa, wb, h) <= precision;
    };

    std::vector<Root> roots;
    for (const double side : {1.0, -1.0}) {
        const auto f = [&](double h) { return TangentOffset(fa, wb, h) - side; };
        std::vector<double> fs(offsets.size());
        double worst = 0;
        for (std::size_t i = 0; i < fs.size(); ++i) {
            fs[i] = offsets[i] - side;
            worst = std::max(worst, std::fabs(fs[i]));
        }
        // The same curve twice: every tangent of one touches the other. A's
        // reach is at most its size, so the gap is at most worst times that.
        if (worst * SizeOf(a) <= precision) return std::nullopt;
        for (const BranchRoot& r :
             MergeTouchingRoots(f, CrossingsOfBranch(f, fs, step, touches), touches))
            roots.push_back({r.ParamRad, LineTouchingA(a, fa, wb, r.ParamRad), r.Touching});
    }
    std::sort(roots.begin(), roots.end(),
              [](const Root& x, const Root& y) { return x.ParamRad < y.ParamRad; });
    return roots;
}

// Distance of the line from the origin (A's centre, where the lines are
// compared), signed by its normal (-sin, cos) of Dir.
double LineOffset(const DrawnTangent& l) {
    return -std::sin(l.Dir) * l.X + std::cos(l.Dir) * l.Y;
}

// Same direction (also across 0 and 180 degrees) and same distance from the
// origin, within a tolerance of the given size.
bool SameLine(const DrawnTangent& p, const DrawnTangent& q, double size) {
    double dDeg = RadToDeg(p.Dir - q.Dir);
    double qOffset = LineOffset(q);
    if (dDeg > 90) {
        dDeg -= 180;
        qOffset = -qOffset;
    } else if (dDeg < -90) {
        dDeg += 180;
        qOffset = -qOffset;
    }
    return std::fabs(dDeg) <= kSameLineDirDeg &&
           std::fabs(LineOffset(p) - qOffset) <= kSameLineOffset * size;
}

// Index of the root nearest to a search line's parameter, if near enough: a
// touching root takes every search line of the stretch where the curves all
// but touch.
std::optional<std::size_t> MatchingRoot(const std::vector<Root>& roots, double paramDeg) {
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

// The output list that never holds the same line twice, lines compared
// relative to curves of the given size.
struct TangentList {
    double Size;
    std::vector<DrawnTangent> Lines;

    bool Add(const DrawnTangent& line) {
        for (const auto& l : Lines)
            if (SameLine(l, line, Size)) return false;
        Lines.push_back(line);
        return true;
    }
};

// The curve moved so that the origin lies at (x, y).
Curve MovedBy(const Curve& c, double x, double y) {
    return {c.CenterX - x, c.CenterY - y, c.Radius, c.Flatness, c.Tilt};
}

// The line moved back by (x, y).
DrawnTangent MovedBack(const DrawnTangent& l, double x, double y) {
    return {l.X + x, l.Y + y, l.Dir, l.BX + x, l.BY + y};
}

}  // namespace

// Both searches run with A's centre as the origin, so that curves far from the
// origin keep every digit of their offset from each other; the lines are moved
// back at the end.
std::vector<DrawnTangent> SearchedCommonTangents(const Curve& a, const Curve& b) {
    std::vector<DrawnTangent> lines;
    for (const SearchHit& hit :
         ClassicSearch(MovedBy(a, a.CenterX, a.CenterY), MovedBy(b, a.CenterX, a.CenterY)))
        lines.push_back(MovedBack(hit.Line, a.CenterX, a.CenterY));
    return lines;
}

std::vector<DrawnTangent> CommonTangentsOfCurves(const Curve& a, const Curve& b) {
    const Curve localA = MovedBy(a, a.CenterX, a.CenterY);
    const Curve localB = MovedBy(b, a.CenterX, a.CenterY);
    // Relative to the smaller curve, which a shared tangent must touch as
    // well; plus the written rounding of both curves' numbers.
    const double precision = geometry::Tolerance(
        std::min(SizeOf(a), SizeOf(b)), {a.CenterX, a.CenterY, a.Radius, a.Radius * a.Flatness,
                                         b.CenterX, b.CenterY, b.Radius, b.Radius * b.Flatness});
    const auto roots = TangentRoots(localA, localB, precision);
    // One curve twice, a duplicated entity: every tangent of it is common, and
    // none is the answer.
    if (!roots) return {};
    std::vector<bool> drawn(roots->size(), false);
    TangentList list{std::max(std::fabs(a.Radius), std::fabs(a.Radius * a.Flatness)), {}};
    for (const SearchHit& hit : ClassicSearch(localA, localB)) {
        const auto root = MatchingRoot(*roots, hit.ParamDeg);
        // The search climbed twice onto one tangent.
        if (root && drawn[*root]) continue;
        if (list.Add(root ? (*roots)[*root].Line : hit.Line) && root) drawn[*root] = true;
    }
    for (std::size_t i = 0; i < roots->size(); ++i)
        if (!drawn[i]) list.Add((*roots)[i].Line);
    std::vector<DrawnTangent> lines;
    for (const DrawnTangent& l : list.Lines) lines.push_back(MovedBack(l, a.CenterX, a.CenterY));
    return lines;
}

std::vector<CommonTangentLine> CommonTangentLines(const Curve& a, const Curve& b, double half) {
    std::vector<CommonTangentLine> lines;
    if (IsCircular(a) && IsCircular(b)) {
        for (const CircleTangent& t : CircleCommonTangents(a, b))
            lines.push_back({CircleTangentSegment(t.Larger, t.Angle, half), t.OnFirst, t.OnSecond});
        return lines;
    }
    for (const DrawnTangent& t : CommonTangentsOfCurves(a, b))
        lines.push_back({CentredSegment({t.X, t.Y}, t.Dir, half), {t.X, t.Y}, {t.BX, t.BY}});
    return lines;
}

std::vector<CommonTangentLine> CommonTangentLinesOfSelection(const interchange::Document& doc) {
    const auto curves = FirstTwoCurves(doc);
    // The mode table asks for two curves; without them there is no pair to touch.
    if (!curves) return {};
    return CommonTangentLines(curves->first, curves->second, HalfLength(doc));
}

void DrawCommonTangents(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands) {
    SegmentPlan plan;
    for (const CommonTangentLine& t : CommonTangentLinesOfSelection(doc)) plan.push_back(t.Drawn);
    WritePlan(doc, request.Pen, plan, commands);
}

}  // namespace constructions
