// Works in units of the larger semi-axis and, by the ellipse's two mirror
// symmetries, with the pick in the closed first quadrant; the answers are
// mirrored back to the pick's own quadrant. The pick is taken exactly as
// given: only a coordinate that is zero puts it on an axis.
//
// The feet of the normals from a pick (u, v) are the roots of the normal
// condition
//   g(t) = (a^2 - b^2) sin t cos t - a u sin t + b v cos t,
// minus half the derivative in t of the squared distance to (a cos t, b sin t),
// and g(t) over the length of the curve's derivative there is how far the
// pick lies from the normal at t. For a pick off the axes there is exactly
// one root in the first quadrant, the nearest point, and one in the third,
// the farthest; the quadrant between them on the minor axis's far side (the
// fourth with a > b, the second with a < b) holds two more, or none, as the
// pick lies inside the evolute or outside it.
// Each root is the one that bisection on the sign of g finds between ends
// where its signs differ, stopping when the bracket is two neighbouring
// doubles: it needs no starting guess and cannot miss. A Newton iteration
// only tells which of bisection's steps are certain, so that they are taken
// without evaluating g (BisectNormals); the answer is bisection's to the bit.
//
// Questions of the drawing's precision are decided on the answers, never by
// moving the pick: near a cusp of the evolute the feet move fast with the
// pick, so a pick moved by the precision would have other feet.
// - Where the pick lies on the evolute, within the precision, the two feet
//   inside it meet as one, where g comes nearest zero without crossing it:
//   one foot there, unless the pick stays within the precision of the
//   normals all the way to a neighbouring foot, which then stands for both
//   (near a cusp, where g is flat to the fourth order).
// - Feet closer together than the precision are one foot.
// - Points as near to the pick as the nearest, at the precision, tie.

#include "EllipseFeet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "../primitives/Precision.h"
#include "RootFinding.h"

namespace curves {

using geometry::Point;

namespace {

using geometry::kPi;

// The parameter of the point mirrored about the y-axis, kept in [-pi, pi].
double MirrorAboutY(double t) {
    return t >= 0 ? kPi - t : -kPi - t;
}

// The normal condition g(t) of the pick (u, v) on the ellipse with semi-axes a and b.
struct NormalCondition {
    double A, B, C2, Au, Bv;

    NormalCondition(double a, double b, double u, double v)
        : A(a), B(b), C2((a - b) * (a + b)), Au(a * u), Bv(b * v) {}

    double operator()(double t) const {
        const double s = std::sin(t);
        const double c = std::cos(t);
        return C2 * s * c - Au * s + Bv * c;
    }

    // g(t) as above, and g'(t) = c2 cos 2t - a u cos t - b v sin t.
    std::pair<double, double> WithSlope(double t) const {
        const double s = std::sin(t);
        const double c = std::cos(t);
        return {C2 * s * c - Au * s + Bv * c, C2 * (c - s) * (c + s) - Au * c - Bv * s};
    }

    // A bound on how far the value computed in doubles lies from the value of
    // g itself: every product and sum rounds by half a unit in the last
    // place, sine and cosine are off by at most one unit; sixteen units of
    // the largest term's size are well above what the three terms can
    // gather.
    double RoundingBound() const {
        return 16 * std::numeric_limits<double>::epsilon() *
               (std::fabs(C2) + std::fabs(Au) + std::fabs(Bv));
    }

    // How far the pick lies from the curve's normal at t: |g(t)| over the
    // length of the curve's derivative (-a sin t, b cos t) there.
    double OffNormal(double t) const {
        return std::fabs((*this)(t)) / std::hypot(A * std::sin(t), B * std::cos(t));
    }
};

// Root of f between lo and hi, where f has opposite signs; the sign at lo is
// given, so that no end is evaluated where f may not be defined. Its own
// bisection (not roots::Bisect): the middles it takes fix the last digits of
// the feet that the host reads.
template <class F>
double Bisect(const F& f, double lo, double hi, bool positiveAtLo) {
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) return lo;
        if ((f(mid) > 0) == positiveAtLo) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
}

// The distance from t to the next double away from zero.
double UnitInLastPlace(double t) {
    const double m = std::fabs(t);
    return std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
}

// The parameter of the ellipse's point on the ray from its centre towards
// (u, v): a start near the nearest foot of a far pick, and, towards (-u, -v),
// near the farthest.
double TowardsPick(double a, double b, double u, double v) {
    return std::atan2(a * v, b * u);
}

// Newton steps that bring a guess from the middle of a bracket to the root of
// the normal condition, to the last bits where it is simple: quadratic
// convergence needs five or six, the rest is room for a slow start.
constexpr int kNewtonSteps = 12;

// Two points close about the root of g between lo and hi where g's computed
// sign is certain: its value more than twice the rounding bound, on either
// side of the root. Found by a Newton iteration kept inside the bracket;
// none where it finds no such pair. The iteration starts from the guess when
// it lies inside the bracket, else from the bracket's middle.
struct CertainBracket {
    double Below, Above;
};

std::optional<CertainBracket> CertainAbout(const NormalCondition& g, double lo, double hi,
                                           bool positiveAtLo, std::optional<double> guess) {
    double a = lo, b = hi;
    double t = guess && *guess > lo && *guess < hi ? *guess : lo + (hi - lo) / 2;
    double slope = 0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        const auto [value, slopeHere] = g.WithSlope(t);
        slope = slopeHere;
        const double step = value / slope;
        // Within a few units in the last place of the root: as near as it gets.
        if (!(std::fabs(step) > 4 * UnitInLastPlace(t))) break;
        if ((value > 0) == positiveAtLo) {
            a = t;
        } else {
            b = t;
        }
        t -= step;
        // A step out of the bracket: halve it instead.
        if (!(t > a && t < b)) t = a + (b - a) / 2;
    }
    const double bound = g.RoundingBound();
    // A flat root: no point near it has a certain sign.
    if (!(std::fabs(slope) > 0)) return std::nullopt;
    const double reach = std::max(4 * bound / std::fabs(slope), 4 * UnitInLastPlace(t));
    const double below = std::max(lo, t - reach), above = std::min(hi, t + reach);
    const double gBelow = g(below), gAbove = g(above);
    const bool belowCertain =
        below == lo || (((gBelow > 0) == positiveAtLo) && std::fabs(gBelow) > 2 * bound);
    const bool aboveCertain =
        above == hi || (((gAbove > 0) != positiveAtLo) && std::fabs(gAbove) > 2 * bound);
    if (!belowCertain || !aboveCertain) return std::nullopt;
    return CertainBracket{below, above};
}

// A stretch of parameters holding one root of g: g's sign at Lo, and a start
// for the Newton iteration, if any.
struct Bracket {
    double Lo, Hi;
    bool PositiveAtLo;
    std::optional<double> Guess;
};

// The brackets of one pick's feet: at most the four feet an ellipse has.
struct Brackets {
    std::array<Bracket, 4> Items{};
    std::size_t Count = 0;

    void Add(const Bracket& b) { Items[Count++] = b; }
};

// One bisection under way: its bracket, and the points beyond which its
// steps are certain (the bracket's own ends where none are).
struct Bisection {
    double Lo, Hi;
    bool PositiveAtLo;
    double Below, Above;
};

// The certain steps of every bisection, side by side, so that the steps of
// one root do not wait on those of another; each stops where a middle falls
// between its two points or its bracket is two neighbouring doubles.
void TakeCertainSteps(std::array<Bisection, 4>& runs, std::size_t count) {
    for (bool stepping = true; stepping;) {
        stepping = false;
        for (std::size_t i = 0; i < count; ++i) {
            Bisection& r = runs[i];
            const double mid = r.Lo + (r.Hi - r.Lo) / 2;
            const bool certain = mid > r.Lo && mid < r.Hi && !(mid > r.Below && mid < r.Above);
            const bool towardsHi = mid <= r.Below;
            r.Lo = certain && towardsHi ? mid : r.Lo;
            r.Hi = certain && !towardsHi ? mid : r.Hi;
            stepping |= certain;
        }
    }
}

// The rest of a bisection, evaluating g between its two points.
double FinishBisection(const NormalCondition& g, Bisection r) {
    for (;;) {
        const double mid = r.Lo + (r.Hi - r.Lo) / 2;
        if (mid <= r.Lo || mid >= r.Hi) return r.Lo;
        const bool towardsHi = mid <= r.Below   ? true
                               : mid >= r.Above ? false
                                                : (g(mid) > 0) == r.PositiveAtLo;
        if (towardsHi) {
            r.Lo = mid;
        } else {
            r.Hi = mid;
        }
    }
}

// The root of g in each bracket exactly as Bisect finds it, with the steps
// whose outcome is certain taken without evaluating g. In the brackets of
// this file g has one root, and it comes within its rounding bound of zero
// only on one stretch about that root (anywhere else it would have two more
// roots for a pick moved by that bound); so wherever the computed g beyond a
// point of CertainAbout has that point's sign, all of the bracket beyond has
// it too, and Bisect's steps there go one way. Only the dozen steps inside
// evaluate g.
std::vector<double> BisectNormals(const NormalCondition& g, const Brackets& brackets) {
    std::array<Bisection, 4> runs{};
    for (std::size_t i = 0; i < brackets.Count; ++i) {
        const Bracket& b = brackets.Items[i];
        const auto certain = CertainAbout(g, b.Lo, b.Hi, b.PositiveAtLo, b.Guess);
        runs[i] = {b.Lo, b.Hi, b.PositiveAtLo, certain ? certain->Below : b.Lo,
                   certain ? certain->Above : b.Hi};
    }
    TakeCertainSteps(runs, brackets.Count);
    std::vector<double> roots;
    for (std::size_t i = 0; i < brackets.Count; ++i) roots.push_back(FinishBisection(g, runs[i]));
    return roots;
}

// The pick in the ellipse's units, mirrored into the closed first quadrant,
// and the drawing's precision of a point against the curve in those units.
struct Folded {
    double A, B, U, V;
    bool MirrorX, MirrorY;  // the pick lay left of the y-axis, below the x-axis
    double Precision;
};

// The ellipse and pick folded; none when nothing sensible follows.
std::optional<Folded> Fold(double a, double b, double px, double py, double precision) {
    // Nothing sensible follows from an infinite or undefined size or pick.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(px) || !std::isfinite(py)) {
        return std::nullopt;
    }
    // A semi-axis of zero leaves a segment or a point: no curve to be near.
    if (!(a > 0) || !(b > 0)) return std::nullopt;
    // In units of the larger semi-axis every term of the normal condition is
    // at most of the pick's size, so no square of a coordinate can overflow.
    const double size = std::max(a, b);
    const Folded f{a / size, b / size, std::fabs(px) / size, std::fabs(py) / size,
                   px < 0,   py < 0,   precision / size};
    // A pick that far beyond a tiny ellipse has no coordinate in its units.
    if (!std::isfinite(f.U) || !std::isfinite(f.V)) return std::nullopt;
    return f;
}

// Parameters of the folded pick mirrored back to its own quadrant, ascending
// and each once. A pick on an axis has answers mirrored about it already.
std::vector<double> Unfold(const Folded& f, std::vector<double> params) {
    for (double& t : params) {
        if (f.MirrorX && f.U > 0) t = MirrorAboutY(t);
        if (f.MirrorY && f.V > 0) t = -t;
    }
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end()), params.end());
    return params;
}

// For a pick (u, 0) on the x-axis, g = sin t (c2 cos t - a u), c2 = a^2 - b^2:
// besides the vertices, the feet t and -t with cos t = a u / c2, which exist
// while the pick lies between the cusps of the evolute, |a u| < |c2|. None
// where rounding puts them on a vertex.
std::optional<double> FootOffXAxis(double a, double b, double u) {
    const double c2 = (a - b) * (a + b);
    if (!(c2 != 0 && a * u < std::fabs(c2))) return std::nullopt;
    const double t = std::acos(a * u / c2);
    if (!(t > 0 && t < kPi)) return std::nullopt;
    return t;
}

// For a pick (0, v) on the y-axis, g = cos t (b v - (b^2 - a^2) sin t):
// besides the vertices, the foot t with sin t = b v / (b^2 - a^2) and its
// mirror about the y-axis, while |b v| < |b^2 - a^2|. None where rounding puts
// them on a vertex.
std::optional<double> FootOffYAxis(double a, double b, double v) {
    const double c2 = (b - a) * (b + a);
    if (!(c2 != 0 && b * v < std::fabs(c2))) return std::nullopt;
    const double t = std::asin(b * v / c2);
    if (!(std::fabs(t) < kPi / 2)) return std::nullopt;
    return t;
}

// True when the folded ellipse is a circle (its larger semi-axis is 1).
bool IsCircle(const Folded& f) {
    return geometry::IsRound(f.B / f.A);
}

// Two parameters about the pair of feet that a pick (u, v > 0) inside the
// evolute of an ellipse with a > b has in the fourth quadrant, one on either
// side of a place where g < 0, found by the pick's Lagrange function
//   F = (a u / s)^2 + (b v / w)^2 - 1,  s + w = c2 = a^2 - b^2,  s, w > 0,
// whose roots give the feet (a^2 u / s, -b^2 v / w). F is convex with poles
// at both ends and least where (w / s)^3 = (b v / a u)^2, so it has two roots
// where that least value is negative: one bisected on s, the other on w, so
// that neither loses its digits against c2 however near its pole it lies (a
// pick near an axis). Where the least value is not negative the pick lies on
// the evolute or outside it, and both parameters are that of the place of
// the least value, where the two feet meet or come nearest to it.
std::array<double, 2> EvolutePair(double a, double b, double u, double v) {
    const double c2 = (a - b) * (a + b);
    const double au = a * u, bv = b * v;
    const double k = std::cbrt(bv / au), kk = k * k;
    const double leastS = c2 / (1 + kk), leastW = c2 / (1 + 1 / kk);
    const auto lagrange = [&](double s, double w) {
        const double x = au / s, y = bv / w;
        return x * x + y * y - 1;
    };
    const auto param = [&](double s, double w) { return std::atan2(-bv / w, au / s); };
    if (!(lagrange(leastS, leastW) < 0)) {
        const double t = param(leastS, leastW);
        return {t, t};
    }
    const double s = Bisect([&](double x) { return lagrange(x, c2 - x); }, 0, leastS, true);
    const double w = Bisect([&](double x) { return lagrange(c2 - x, x); }, 0, leastW, true);
    return {param(s, c2 - s), param(c2 - w, w)};
}

// True when the pick lies farther than the precision from the curve's normal
// somewhere between lo and hi, over which that distance rises to one
// greatest value and falls again.
bool LeavesPrecision(const NormalCondition& g, double lo, double hi, double precision) {
    const auto off = [&](double t) { return g.OffNormal(t); };
    return off(roots::ExtremumBetween(off, lo, hi, -1.0)) > precision;
}

// True when t, where g comes nearest zero without crossing it, is a foot of
// its own at the drawing's precision: the pick lies within the precision of
// the normal there, and on the way to each neighbouring foot (below and
// above it round the turn) somewhere beyond it.
bool IsTouchingFoot(const NormalCondition& g, double t, double below, double above,
                    double precision) {
    return g.OffNormal(t) <= precision && LeavesPrecision(g, below, t, precision) &&
           LeavesPrecision(g, t, above, precision);
}

// Every foot for a pick (u, v > 0) off the axes.
std::vector<double> FeetOffTheAxes(const Folded& f) {
    const double a = f.A, b = f.B, u = f.U, v = f.V;
    const NormalCondition g(a, b, u, v);
    // g(0) = b v > 0, g(pi/2) = -a u < 0: the nearest foot; g(-pi) = -b v < 0,
    // g(-pi/2) = a u > 0: the farthest.
    Brackets brackets;
    brackets.Add({0, kPi / 2, true, TowardsPick(a, b, u, v)});
    brackets.Add({-kPi, -kPi / 2, false, TowardsPick(a, b, -u, -v)});
    // A circle's normals all pass through its centre: no foot but the two.
    if (!(a != b)) return BisectNormals(g, brackets);
    // The quadrant of the pair, where g has the sign of its ends but between
    // them: the fourth (ends positive) with a > b; with a < b the second
    // (ends negative), the fourth of the ellipse with its axes exchanged,
    // whose parameter t' is pi / 2 - t.
    const bool fourth = a > b;
    std::array<double, 2> pair = fourth ? EvolutePair(a, b, u, v) : EvolutePair(b, a, v, u);
    if (!fourth) pair = {kPi / 2 - pair[0], kPi / 2 - pair[1]};
    const double middle = pair[0] + (pair[1] - pair[0]) / 2;
    // Two feet apart, where g between them has the sign beyond what its
    // rounding may give; closer, rounding cannot part them, and the place
    // between them stands for both.
    const double atMiddle = g(middle);
    const bool apart = std::fabs(atMiddle) > 2 * g.RoundingBound();
    if (apart && (fourth ? atMiddle < 0 : atMiddle > 0)) {
        const double lo = fourth ? -kPi / 2 : kPi / 2;
        brackets.Add({lo, middle, fourth, std::nullopt});
        brackets.Add({middle, lo + kPi / 2, !fourth, std::nullopt});
        return BisectNormals(g, brackets);
    }
    // On the evolute or outside it (or inside by less than rounding
    // resolves): the place where the pair meets may be a foot of its own.
    std::vector<double> feet = BisectNormals(g, brackets);
    const double nearest = feet[0], farthest = feet[1];
    const bool touching = fourth
                              ? IsTouchingFoot(g, middle, farthest, nearest, f.Precision)
                              : IsTouchingFoot(g, middle, nearest, farthest + 2 * kPi, f.Precision);
    if (touching) feet.push_back(middle);
    return feet;
}

// Every foot for a pick (u, v) with u >= 0 and v >= 0, a zero coordinate
// meaning on that axis.
std::vector<double> FirstQuadrantFeet(const Folded& f) {
    const double a = f.A, b = f.B, u = f.U, v = f.V;
    if (u == 0 && v == 0) {
        // Every point of a circle is a foot of its centre: no answer to give.
        if (IsCircle(f)) return {};
        return {0, kPi / 2, kPi, -kPi / 2};
    }
    if (v == 0) {
        // The vertices, and the pair off them.
        std::vector<double> feet{0, kPi};
        if (const auto t = FootOffXAxis(a, b, u)) feet.insert(feet.end(), {*t, -*t});
        return feet;
    }
    if (u == 0) {
        std::vector<double> feet{kPi / 2, -kPi / 2};
        if (const auto t = FootOffYAxis(a, b, v)) feet.insert(feet.end(), {*t, MirrorAboutY(*t)});
        return feet;
    }
    return FeetOffTheAxes(f);
}

// The feet in ascending order, each foot closer than the precision to one
// kept before it dropped: one foot, drawn once. point gives a foot's point.
template <class P>
std::vector<double> OneFootEach(const std::vector<double>& feet, const P& point, double size) {
    std::vector<double> kept;
    for (const double t : feet) {
        const bool again = std::any_of(kept.begin(), kept.end(), [&](double k) {
            return geometry::SamePoint(point(k), point(t), size);
        });
        if (!again) kept.push_back(t);
    }
    return kept;
}

// Every root of the normal condition for the pick (px, py) in the ellipse's
// own frame, and every touching foot at the given precision of a point
// against the curve, ascending.
std::vector<double> OwnFrameFeet(double a, double b, double px, double py, double precision) {
    const auto f = Fold(a, b, px, py, precision);
    if (!f) return {};
    return Unfold(*f, FirstQuadrantFeet(*f));
}

// The point of parameter t of the ellipse with semi-axes a and b about the origin.
auto OwnFramePoint(double a, double b) {
    return [a, b](double t) { return Point{a * std::cos(t), b * std::sin(t)}; };
}

}  // namespace

std::vector<double> NormalFootParams(double a, double b, double px, double py, double precision) {
    return OneFootEach(OwnFrameFeet(a, b, px, py, precision), OwnFramePoint(a, b), std::max(a, b));
}

std::vector<double> NormalFootParams(const Curve& curve, Point pick) {
    const double tilt = geometry::DegToRad(curve.Tilt);
    const Point local =
        geometry::Rotate({pick.X - curve.CenterX, pick.Y - curve.CenterY}, {0, 0}, -tilt);
    // PointAt multiplies cos t by the radius and sin t by radius * flatness; a
    // negative factor mirrors the curve, which mirroring the pick instead
    // undoes with the parameter unchanged.
    const double r = curve.Radius, b = r * curve.Flatness;
    const std::vector<double> feet =
        OwnFrameFeet(std::fabs(r), std::fabs(b), r < 0 ? -local.X : local.X,
                     b < 0 ? -local.Y : local.Y, PrecisionOfPoint(curve, pick));
    return OneFootEach(
        feet, [&](double t) { return PointAt(curve, t); }, SizeOf(curve));
}

}  // namespace curves
