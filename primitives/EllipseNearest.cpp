// Works in units of the larger semi-axis and, by the ellipse's two mirror
// symmetries, with the pick in the closed first quadrant; the answers are
// mirrored back to the pick's own quadrant.
//
// The feet of the normals from a pick (u, v) are the roots of the normal
// condition
//   g(t) = (a^2 - b^2) sin t cos t - a u sin t + b v cos t,
// minus half the derivative in t of the squared distance to (a cos t, b sin t).
// For a pick off the axes with a >= b there is exactly one root in the first
// quadrant, the nearest point, and one in the third, the farthest; the fourth
// quadrant holds two more, or none, as the pick lies inside the evolute or
// outside it; the second none (with a < b the roles of the axes exchange).
// Each root is the one that bisection on the sign of g finds between ends
// where its signs differ, stopping when the bracket is two neighbouring
// doubles: it needs no starting guess and cannot miss. A Newton iteration
// only tells which of bisection's steps are certain, so that they are taken
// without evaluating g (BisectNormals); the answer is bisection's to the bit.
//
// "On an axis" is decided on the pick, not on compared distances: the
// nearest point's mirror about the major axis is the nearest point of the
// pick's mirror image, so when the pick lies within the drawing's precision
// of that axis the mirror is equally near to within it (the squares of the
// two distances differ by 4 v y, and 2 y is at most their sum). The converse
// does not hold near a cusp of the evolute, where the distance along the
// curve is flat to the fourth order: a mirror can be as near to within any
// tolerance and still be no foot of a normal from the pick. A pick that near
// an axis is solved as on it, so the points of a pick the host wrote on an
// axis do not depend on the rounding of the turn into the ellipse's frame.

#include "EllipseNearest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "Precision.h"

namespace geometry {

namespace {

// The parameter of the point mirrored about the y-axis, kept in [-pi, pi].
double MirrorAboutY(double t) {
    return t >= 0 ? kPi - t : -kPi - t;
}

// The parameter of the point mirrored about the line y = x of the ellipse
// with its semi-axes exchanged, kept in [-pi, pi].
double ExchangeAxes(double t) {
    const double s = kPi / 2 - t;
    return s > kPi ? s - 2 * kPi : s;
}

// The normal condition g(t) of the pick (u, v) on the ellipse with semi-axes a and b.
struct NormalCondition {
    double C2, Au, Bv;

    NormalCondition(double a, double b, double u, double v)
        : C2((a - b) * (a + b)), Au(a * u), Bv(b * v) {}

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
};

// Root of f between lo and hi, where f has opposite signs; the sign at lo is
// given, so that no end is evaluated where f may not be defined.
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

// The pick in the ellipse's units, mirrored into the closed first quadrant.
struct Folded {
    double A, B, U, V;
    bool MirrorX, MirrorY;  // the pick lay left of the y-axis, below the x-axis
};

// The ellipse and pick folded; none when nothing sensible follows.
std::optional<Folded> Fold(double a, double b, double px, double py, double onAxis) {
    // Nothing sensible follows from an infinite or undefined size or pick.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(px) || !std::isfinite(py)) {
        return std::nullopt;
    }
    // A semi-axis of zero leaves a segment or a point: no curve to be near.
    if (!(a > 0) || !(b > 0)) return std::nullopt;
    // In units of the larger semi-axis every term of the normal condition is
    // at most of the pick's size, so no square of a coordinate can overflow.
    const double size = std::max(a, b);
    Folded f{a / size, b / size, std::fabs(px) / size, std::fabs(py) / size, px < 0, py < 0};
    // A pick that far beyond a tiny ellipse has no coordinate in its units.
    if (!std::isfinite(f.U) || !std::isfinite(f.V)) return std::nullopt;
    const double axis = onAxis / size;
    if (f.U <= axis) f.U = 0;
    if (f.V <= axis) f.V = 0;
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
    return IsRound(f.B / f.A);
}

// The nearest points for a pick (u, v) with u >= 0 and v >= 0, a zero
// coordinate meaning on that axis.
std::vector<double> FirstQuadrantNearest(const Folded& f) {
    const double a = f.A, b = f.B, u = f.U, v = f.V;
    if (u == 0 && v == 0) {
        // A circle's centre is equally near to every point of it: no finite answer.
        if (IsCircle(f)) return {};
        // Otherwise both ends of the minor axis, the nearest points of the curve.
        if (a > b) return {kPi / 2, -kPi / 2};
        return {0, kPi};
    }
    if (v == 0) {
        // On the x-axis. If it is the major axis and the pick lies between the
        // cusps of the evolute, the foot of the normal at the vertex is a local
        // farthest point and the nearest points are the two feet mirrored
        // about the axis; otherwise the vertex itself.
        if (a > b)
            if (const auto t = FootOffXAxis(a, b, u)) return {*t, -*t};
        return {0};
    }
    if (u == 0) {
        // On the y-axis: the same with the roles of the axes exchanged.
        if (b > a)
            if (const auto t = FootOffYAxis(a, b, v)) return {*t, MirrorAboutY(*t)};
        return {kPi / 2};
    }
    // g(0) = b v > 0 and g(pi/2) = -a u < 0: the one root between them.
    Brackets bracket;
    bracket.Add({0, kPi / 2, true, TowardsPick(a, b, u, v)});
    return BisectNormals(NormalCondition(a, b, u, v), bracket);
}

// The two feet in the fourth quadrant of a pick (u, v > 0) inside the evolute
// of an ellipse with a > b; one where the pick lies on the evolute; none
// outside it. Which exist is decided on the pick's Lagrange function
//   F(s) = (a u / s)^2 + (b v / (s - c2))^2 - 1,  0 < s < c2 = a^2 - b^2,
// whose roots s give the feet (a^2 u / s, b^2 v / (s - c2)) there. F is convex
// with poles at both ends and least where ((c2 - s) / s)^3 = (b v / a u)^2, so
// it has two roots when that least value is negative. They bracket a point of
// the quadrant where g < 0, from which each foot is bisected on g itself:
// their brackets are added to brackets, or the one foot of a pick on the
// evolute to feet.
void FourthQuadrantFeet(double a, double b, double u, double v, Brackets& brackets,
                        std::vector<double>& feet) {
    const double c2 = (a - b) * (a + b);
    // A circle's normals all pass through its centre: no foot but the two.
    if (!(c2 > 0)) return;
    const double au = a * u, bv = b * v;
    const auto lagrange = [&](double s) {
        const double x = au / s, y = bv / (s - c2);
        return x * x + y * y - 1;
    };
    const double k = std::cbrt(bv / au);
    const double least = c2 / (1 + k * k);
    // The pick lies outside the evolute (or on it, to within rounding).
    if (!(lagrange(least) < 0)) return;
    const auto param = [&](double s) { return std::atan2(bv / (s - c2), au / s); };
    const double t1 = param(Bisect(lagrange, 0, least, true));
    const double t2 = param(Bisect(lagrange, least, c2, false));
    const NormalCondition g(a, b, u, v);
    const double between = t1 + (t2 - t1) / 2;
    // Two feet closer than rounding resolves: the pick lies on the evolute.
    if (!(g(between) < 0)) {
        feet.push_back(between);
        return;
    }
    // g(-pi/2) = a u > 0 and g(0) = b v > 0.
    brackets.Add({-kPi / 2, between, true, std::nullopt});
    brackets.Add({between, 0, false, std::nullopt});
}

// Every foot for a pick (u, v > 0) off the axes of an ellipse with a >= b.
std::vector<double> FeetOffTheAxes(double a, double b, double u, double v) {
    // g(0) = b v > 0, g(pi/2) = -a u < 0; g(-pi) = -b v < 0, g(-pi/2) = a u > 0.
    Brackets brackets;
    brackets.Add({0, kPi / 2, true, TowardsPick(a, b, u, v)});
    brackets.Add({-kPi, -kPi / 2, false, TowardsPick(a, b, -u, -v)});
    std::vector<double> feet;
    FourthQuadrantFeet(a, b, u, v, brackets, feet);
    for (const double t : BisectNormals(NormalCondition(a, b, u, v), brackets)) feet.push_back(t);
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
    if (a >= b) return FeetOffTheAxes(a, b, u, v);
    std::vector<double> feet = FeetOffTheAxes(b, a, v, u);
    for (double& t : feet) t = ExchangeAxes(t);
    return feet;
}

// The answer of a solver of the folded pick (FirstQuadrantNearest or
// FirstQuadrantFeet) for the pick (px, py) in the ellipse's own frame.
std::vector<double> Solve(std::vector<double> (*solver)(const Folded&), double a, double b,
                          double px, double py, double onAxis) {
    const auto f = Fold(a, b, px, py, onAxis);
    if (!f) return {};
    return Unfold(*f, solver(*f));
}

// The same for the ellipse of EllipsePoint: the pick turned into its own
// frame, with the semi-axes taken positive, and on an axis at the precision
// of the drawing.
std::vector<double> SolveFramed(std::vector<double> (*solver)(const Folded&), Point centre,
                                double r, double flatness, double tilt, Point pick) {
    const Point local = Rotate({pick.X - centre.X, pick.Y - centre.Y}, {0, 0}, -tilt);
    // EllipsePoint multiplies cos t by r and sin t by r * flatness; a negative
    // factor mirrors the curve, which mirroring the pick instead undoes with
    // the parameter unchanged.
    const double b = r * flatness;
    const double size = std::max(std::fabs(r), std::fabs(b));
    return Solve(solver, std::fabs(r), std::fabs(b), r < 0 ? -local.X : local.X,
                 b < 0 ? -local.Y : local.Y, Tolerance(size, {centre.X, centre.Y, pick.X, pick.Y}));
}

}  // namespace

std::vector<double> NearestEllipseParams(double a, double b, double px, double py, double onAxis) {
    return Solve(FirstQuadrantNearest, a, b, px, py, onAxis);
}

std::vector<double> NearestEllipseParams(Point centre, double r, double flatness, double tilt,
                                         Point pick) {
    return SolveFramed(FirstQuadrantNearest, centre, r, flatness, tilt, pick);
}

std::vector<double> NormalFootParams(double a, double b, double px, double py, double onAxis) {
    return Solve(FirstQuadrantFeet, a, b, px, py, onAxis);
}

std::vector<double> NormalFootParams(Point centre, double r, double flatness, double tilt,
                                     Point pick) {
    return SolveFramed(FirstQuadrantFeet, centre, r, flatness, tilt, pick);
}

}  // namespace geometry
