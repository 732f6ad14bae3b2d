// The reference that the checkers (tests, fuzz targets, benchmarks) hold the
// program's answers against: circles and ellipses, the parts of them that
// arcs draw, the lines that touch them and the segments that the host reads
// back, in long double and by formulas of its own, none of the program's.
// Only policy values (the drawing's precision, the stub share, the half-length
// of a line drawn whole, the host's resolution) come from the program's
// headers, so that the checkers and the program cannot drift apart.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <vector>

#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "primitives/Precision.h"

namespace reference {

using Real = long double;

inline constexpr Real kPi = std::numbers::pi_v<Real>;

// ---- The program's policy values ----

// Two things agree within this share of their size plus kWrittenRounding of
// every value that fixes them: the drawing's precision.
inline constexpr Real kAgreeShare = geometry::kRelativePrecision;
inline constexpr Real kWrittenRounding = geometry::kWrittenRounding;

// What a number written with 15 significant digits and read back as a double
// can be off by, relative to it: the written rounding twice over, for the
// rounding to a double and the arithmetic of a check.
inline constexpr Real kWrittenDigits = 2 * kWrittenRounding;

// A trimmed segment shorter than this share of the size of its curves is a
// stub, drawn whole instead.
inline constexpr Real kStubShare = geometry::kStubShare;

// The host drops a segment shorter than this in both coordinates, whatever
// the drawing's scale: a trimmed segment that short is drawn whole instead.
inline constexpr Real kHostResolution = interchange::kMinSegmentLength;

// Half the length of a line drawn whole in a drawing without a usable paper
// size: the two sizes of a file without one, added.
inline constexpr Real kHalfWithoutPaper =
    interchange::kMissingPaperSize[0] + interchange::kMissingPaperSize[1];

// ---- The checkers' own allowance ----

// What the guides promise: a line touches its curve, and a point lies on it,
// within this share of the curve's size. Far below anything drawn, far above
// the rounding of a construction in doubles.
inline constexpr Real kPromise = 1e-9L;

// The range over which the guides promise exact results (to kPromise): curves
// whose larger semi-axis lies from kSmallestSize to kLargestSize, no flatter
// than kFlattest either way, with their centres no farther from the origin
// than kFarthest times that size.
inline constexpr Real kSmallestSize = 1e-3L, kLargestSize = 1e5L;
inline constexpr Real kFlattest = 1e-3L;
inline constexpr Real kFarthest = 1e7L;

// ---- Points and angles ----

struct Pt {
    Real X, Y;
};

// Distance between two points.
inline Real Dist(Pt a, Pt b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Degrees to radians, whole turns dropped first (exactly), so that a huge
// angle keeps its direction; and radians to degrees.
inline Real Rad(Real deg) {
    return std::fmod(deg, Real{360}) * kPi / 180;
}
inline Real Deg(Real rad) {
    return rad * 180 / kPi;
}

// Radians to degrees over one turn, [0, 360).
inline Real TurnDeg(Real t) {
    Real deg = std::fmod(Deg(t), Real{360});
    if (deg < 0) deg += 360;
    return deg;
}

// ---- The curve ----

// A circle or an ellipse as the host's file holds it: radius R along its first
// axis, R * F along the second, the first axis turned by TiltDeg; and the part
// of it that an arc draws, from Start through Sweep degrees of its own
// parameter (a sweep of 0 or of a whole turn or more draws it whole, as does a
// circle). A negative radius or flatness describes the same points with the
// parameter run another way; the formulas below keep the signs.
struct Curve {
    Curve(Real cx, Real cy, Real r, Real f, Real tiltDeg, Real start = 0, Real sweep = 0)
        : Cx(cx),
          Cy(cy),
          R(r),
          F(f),
          TiltDeg(tiltDeg),
          Start(start),
          Sweep(sweep),
          Co(std::cos(Rad(tiltDeg))),
          Sn(std::sin(Rad(tiltDeg))) {}
    Real Cx, Cy, R, F, TiltDeg;
    Real Start, Sweep;
    // The tilt's cosine and sine, worked out once (the searches evaluate
    // thousands of points of a curve): a tilt is set only by the constructor.
    Real Co, Sn;
};

// True when the curve is drawn whole.
inline bool Whole(const Curve& c) {
    return c.Sweep == 0 || std::fabs(c.Sweep) >= 360;
}

// The larger semi-axis, the curve's size; and the smaller one.
inline Real LargeAxis(const Curve& c) {
    return std::max(std::fabs(c.R), std::fabs(c.R * c.F));
}
inline Real SmallAxis(const Curve& c) {
    return std::min(std::fabs(c.R), std::fabs(c.R * c.F));
}

// A point of the drawing in the curve's unit frame, where the curve is the
// unit circle about the origin and a point's direction is its parameter.
inline Pt ToUnit(const Curve& c, Pt p) {
    const Real dx = p.X - c.Cx, dy = p.Y - c.Cy;
    return {(c.Co * dx + c.Sn * dy) / c.R, (-c.Sn * dx + c.Co * dy) / (c.R * c.F)};
}

// Distance of a point from the centre in the unit frame: 1 exactly on the curve.
inline Real UnitRadius(const Curve& c, Pt p) {
    const Pt u = ToUnit(c, p);
    return std::hypot(u.X, u.Y);
}

// The point of parameter t (radians) less the centre, and the point itself.
inline Pt FromCentre(const Curve& c, Real t) {
    const Real u = c.R * std::cos(t), v = c.R * c.F * std::sin(t);
    return {c.Co * u - c.Sn * v, c.Sn * u + c.Co * v};
}
inline Pt PointAt(const Curve& c, Real t) {
    const Pt v = FromCentre(c, t);
    return {c.Cx + v.X, c.Cy + v.Y};
}

// The point of parameter tDeg (degrees), its whole turns dropped first.
inline Pt PointAtDeg(const Curve& c, Real tDeg) {
    return PointAt(c, Rad(tDeg));
}

// A point of a curve: its parameter (degrees, [0, 360)) and the point.
struct CurvePoint {
    Real ParamDeg;
    Pt At;
};

// The point of parameter t (radians) with its parameter.
inline CurvePoint PointOfParam(const Curve& c, Real t) {
    return {TurnDeg(t), PointAt(c, t)};
}

// A segment from a point of one curve to a point of another.
struct Bridge {
    CurvePoint From, To;
};

// Unit tangent at parameter t (radians), the way of growing parameter.
inline Pt TangentAt(const Curve& c, Real t) {
    const Real u = -c.R * std::sin(t), v = c.R * c.F * std::cos(t), n = std::hypot(u, v);
    return {(c.Co * u - c.Sn * v) / n, (c.Sn * u + c.Co * v) / n};
}

// The curve's parameter of a point (degrees, (-180, 180]): its direction in
// the unit frame.
inline Real ParamDeg(const Curve& c, Pt p) {
    const Pt u = ToUnit(c, p);
    return Deg(std::atan2(u.Y, u.X));
}

// Curvature at the ends of the larger and of the smaller axis: the least and
// the greatest of the curve.
inline Real LeastCurvature(const Curve& c) {
    return SmallAxis(c) / (LargeAxis(c) * LargeAxis(c));
}
inline Real GreatestCurvature(const Curve& c) {
    return LargeAxis(c) / (SmallAxis(c) * SmallAxis(c));
}

// The support function less the centre's share: how far from the centre the
// tangent whose outward normal is (nx, ny), a unit vector, runs.
inline Real Reach(const Curve& c, Real nx, Real ny) {
    return std::hypot(c.R * (c.Co * nx + c.Sn * ny), c.R * c.F * (c.Co * ny - c.Sn * nx));
}

// The support function: the largest n . x over the curve, n at angle psi.
inline Real Support(const Curve& c, Real psi) {
    const Real nx = std::cos(psi), ny = std::sin(psi);
    return nx * c.Cx + ny * c.Cy + Reach(c, nx, ny);
}

// The parameter (radians) of the point where the outward normal of a curve of
// positive radius and flatness points along phi: there (F cos t, sin t) runs
// along the normal in its own frame.
inline Real ParamForNormal(const Curve& c, Real phi) {
    const Real psi = phi - Rad(c.TiltDeg);
    return std::atan2(c.F * std::sin(psi), std::cos(psi));
}

// Direction (radians) of the outward normal at parameter t, for a positive
// radius and flatness.
inline Real NormalAt(const Curve& c, Real t) {
    return std::atan2(std::sin(t), c.F * std::cos(t)) + Rad(c.TiltDeg);
}

// The point where the outward normal points along phi (radians).
inline Pt ContactForNormal(const Curve& c, Real phi) {
    return PointAt(c, ParamForNormal(c, phi));
}

// ---- The drawn part ----

// The start and the end of the drawn part.
inline std::array<Pt, 2> Ends(const Curve& c) {
    return {PointAtDeg(c, c.Start), PointAtDeg(c, std::fmod(c.Start, Real{360}) + c.Sweep)};
}

// How far (degrees, [0, 360)) the parameter tDeg lies from the start, the way
// the sweep runs.
inline Real AlongSweep(const Curve& c, Real tDeg) {
    const Real start = std::fmod(c.Start, Real{360});
    Real along = std::fmod(c.Sweep > 0 ? tDeg - start : start - tDeg, Real{360});
    if (along < 0) along += 360;
    return along;
}

// True when the parameter tDeg lies on the drawn part.
inline bool WithinSweep(const Curve& c, Real tDeg) {
    return Whole(c) || AlongSweep(c, tDeg) <= std::fabs(c.Sweep);
}

enum class Place { On, Off, NearEnd };

// Where the point of parameter tDeg lies: on the drawn part, in its gap, or
// within marginDeg of an end, where rounding may put it on either side.
inline Place PlaceOf(const Curve& c, Real tDeg, Real marginDeg) {
    if (Whole(c)) return Place::On;
    const Real along = AlongSweep(c, tDeg), span = std::fabs(c.Sweep);
    if (along < marginDeg || along > 360 - marginDeg || std::fabs(along - span) < marginDeg)
        return Place::NearEnd;
    return along < span ? Place::On : Place::Off;
}

// The parameters (radians) from the start of the drawn part (or 0, for a
// whole curve) over its span, in even steps: count + 1 of them, the ends
// included.
inline std::vector<Real> PartParams(const Curve& c, int count) {
    const Real start = std::fmod(c.Start, Real{360});
    const Real from = Whole(c) ? 0 : std::min(start, start + c.Sweep) * kPi / 180;
    const Real span = Whole(c) ? 2 * kPi : std::fabs(c.Sweep) * kPi / 180;
    std::vector<Real> params(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) params[static_cast<std::size_t>(i)] = from + span * i / count;
    return params;
}

// ---- Searches ----

// Where f is least on [lo, hi], around a local least inside: golden-section search.
template <class F>
Real ArgLeast(const F& f, Real lo, Real hi) {
    const Real g = (std::sqrt(Real{5}) - 1) / 2;
    Real a = hi - g * (hi - lo), b = lo + g * (hi - lo), fa = f(a), fb = f(b);
    for (int i = 0; i < 120; ++i) {
        if (fa < fb) {
            hi = b, b = a, fb = fa, a = hi - g * (hi - lo), fa = f(a);
        } else {
            lo = a, a = b, fa = fb, b = lo + g * (hi - lo), fb = f(b);
        }
    }
    return fa < fb ? a : b;
}

// The least of f on [lo, hi] around a local least inside.
template <class F>
Real GoldenLeast(const F& f, Real lo, Real hi) {
    return f(ArgLeast(f, lo, hi));
}

// A root of f between lo and hi, where f changes its sign: bisection to the
// last bit.
template <class F>
Real Bisect(const F& f, Real lo, Real hi) {
    const bool lowNegative = f(lo) < 0;
    for (int i = 0; i < 200; ++i) {
        const Real mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi) break;
        ((f(mid) < 0) == lowNegative ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

namespace detail {

// The roots of f that its samples show, the samples step apart from lo:
// value(i) is f at sample i, asked for i from -1 to count. Between samples i
// and i + 1 (i from 0 to count - 1) each change of sign is bisected; a sample
// of 0 is a root; where |f| has a least at sample i between neighbours of
// its sign, the least of f turned to that sign is searched, and when it
// crosses zero the two roots either side are bisected.
template <class F, class V>
std::vector<Real> SampledRoots(const F& f, const V& value, Real lo, Real step, int count) {
    const auto x = [&](int i) { return lo + i * step; };
    std::vector<Real> roots;
    for (int i = 0; i < count; ++i) {
        const Real a = value(i), b = value(i + 1), before = value(i - 1);
        if (a == 0) {
            roots.push_back(x(i));
        } else if (b != 0 && (a < 0) != (b < 0)) {
            roots.push_back(Bisect(f, x(i), x(i + 1)));
        }
        if (a == 0 || (a < 0) != (b < 0) || (a < 0) != (before < 0) ||
            std::fabs(a) >= std::fabs(before) || std::fabs(a) > std::fabs(b))
            continue;
        const Real sign = a < 0 ? -1 : 1;
        const auto turned = [&](Real t) { return sign * f(t); };
        const Real least = ArgLeast(turned, x(i - 1), x(i + 1));
        if (turned(least) >= 0) continue;
        roots.push_back(Bisect(f, x(i - 1), least));
        roots.push_back(Bisect(f, least, x(i + 1)));
    }
    return roots;
}

}  // namespace detail

// The roots over one turn of a function of an angle (radians) with period
// 2 pi: samples evenly over the turn, searched as detail::SampledRoots does.
template <class F>
std::vector<Real> PeriodicRoots(const F& f, int samples) {
    const Real step = 2 * kPi / samples;
    std::vector<Real> v(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) v[static_cast<std::size_t>(i)] = f(i * step);
    const auto value = [&](int i) { return v[static_cast<std::size_t>((i + samples) % samples)]; };
    return detail::SampledRoots(f, value, 0, step, samples);
}

// The roots of f from lo to hi: samples + 1 samples evenly from lo to hi
// (and one before lo), searched as detail::SampledRoots does.
template <class F>
std::vector<Real> RootsWithin(const F& f, Real lo, Real hi, int samples) {
    const Real step = (hi - lo) / samples;
    std::vector<Real> v(static_cast<std::size_t>(samples) + 2);
    for (int i = -1; i <= samples; ++i) v[static_cast<std::size_t>(i + 1)] = f(lo + i * step);
    const auto value = [&](int i) { return v[static_cast<std::size_t>(i + 1)]; };
    return detail::SampledRoots(f, value, lo, step, samples);
}

// ---- Segments as the host reads them ----

struct Seg {
    Real X1, Y1, X2, Y2;
};

// Any segment type's ends, in long double.
template <class S>
Seg SegOf(const S& s) {
    return {s.X1, s.Y1, s.X2, s.Y2};
}

// The segment's first end, second end and middle.
inline Pt First(const Seg& s) {
    return {s.X1, s.Y1};
}
inline Pt Second(const Seg& s) {
    return {s.X2, s.Y2};
}
inline Pt Mid(const Seg& s) {
    return {(s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2};
}

// Length of the segment.
inline Real Length(const Seg& s) {
    return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
}

// What 15 written digits of the segment's ends leave uncertain about its points.
inline Real Resolution(const Seg& s) {
    return kWrittenDigits *
           std::max({std::fabs(s.X1), std::fabs(s.Y1), std::fabs(s.X2), std::fabs(s.Y2)});
}

// Distance of a point from the segment's line.
inline Real PointLineDistance(const Seg& s, Pt p) {
    return std::fabs((s.X2 - s.X1) * (p.Y - s.Y1) - (s.Y2 - s.Y1) * (p.X - s.X1)) / Length(s);
}

// How far off the line a point it passes through may seem: a share of the
// size, and the written ends' resolution times the lever out to the point.
inline Real PointAllowance(const Seg& s, Pt p, Real share, Real size) {
    return share * size + Resolution(s) * (1 + 2 * Dist(Mid(s), p) / Length(s));
}

// Sine of the angle between the segment and the direction (radians).
inline Real SineTo(const Seg& s, Real direction) {
    return std::fabs((s.X2 - s.X1) * std::sin(direction) - (s.Y2 - s.Y1) * std::cos(direction)) /
           Length(s);
}

// True when the segment is a line drawn whole, 2 * half long.
inline bool IsLong(const Seg& s, Real half) {
    return std::fabs(Length(s) - 2 * half) <= kPromise * half + 2 * Resolution(s);
}

// ---- Lines that touch ----

// Distance of the segment's line from the centre in the curve's unit frame:
// 1 exactly when the line touches the curve.
inline Real UnitFrameDistance(const Seg& s, const Curve& c) {
    const Pt u = ToUnit(c, First(s)), v = ToUnit(c, Second(s));
    const Real dx = v.X - u.X, dy = v.Y - u.Y;
    return std::fabs(u.X * dy - u.Y * dx) / std::hypot(dx, dy);
}

// How far the line is from touching, in units of the curve's unit frame.
inline Real TouchError(const Seg& s, const Curve& c) {
    return std::fabs(UnitFrameDistance(s, c) - 1);
}

// What TouchError may be: the promise, and the written ends, which pin the
// line down to their resolution at the segment and, through its direction, to
// that resolution times the lever out to the curve.
inline Real TouchAllowance(const Seg& s, const Curve& c) {
    const Real reach = Dist(Mid(s), {c.Cx, c.Cy}) + LargeAxis(c);
    return kPromise + Resolution(s) * (1 + 2 * reach / Length(s)) / SmallAxis(c);
}

// How far the segment's line misses touching, in the drawing's units: its
// distance from the centre against the curve's reach towards its normal.
inline Real SupportGap(const Seg& s, const Curve& c) {
    const Real len = Length(s);
    const Real nx = -(s.Y2 - s.Y1) / len, ny = (s.X2 - s.X1) / len;
    const Real offset = nx * (s.X1 - c.Cx) + ny * (s.Y1 - c.Cy);
    return std::fabs(std::fabs(offset) - Reach(c, nx, ny));
}

// Distance of a point from the curve to first order: the value of the
// curve's implicit equation in its own frame over the length of its gradient.
inline Real OffCurve(const Curve& c, Pt p) {
    const Real dx = p.X - c.Cx, dy = p.Y - c.Cy;
    const Real u = c.Co * dx + c.Sn * dy, v = -c.Sn * dx + c.Co * dy;
    const Real a = c.R, b = c.R * c.F;
    const Real f = u * u / (a * a) + v * v / (b * b) - 1;
    return std::fabs(f) / std::hypot(2 * u / (a * a), 2 * v / (b * b));
}

// True when the point lies on the curve within the promise plus res (what
// written digits leave open): in the unit frame, within that much of the
// small axis from the unit circle.
inline bool OnCurve(const Curve& c, Pt p, Real res) {
    return std::fabs(UnitRadius(c, p) - 1) <= (kPromise * LargeAxis(c) + res) / SmallAxis(c);
}

// The lines that touch both whole curves, each from its contact with the
// first to its contact with the second: the roots, in the normal angle phi,
// of h_A(phi) - h_B(phi) (both curves on one side of the line) and of
// h_A(phi) + h_B(phi + pi) (one on either side), h being the support
// function, found by sampling and bisection. None when two roots lie too
// close to tell apart.
inline std::optional<std::vector<Bridge>> LinesTouchingBoth(const Curve& a, const Curve& b) {
    // Samples over a turn, 0.003 radians apart.
    constexpr int kSamples = 2048;
    // Only a sample of the gap function within this share of the size can
    // hide two roots between its neighbours: the gap bends by no more than a
    // few sizes per radian squared.
    constexpr Real kDipShare = 1e-3L;
    // A gap function that comes this close (a share of the size) to zero
    // without the samples showing it cross marks curves that all but touch,
    // whose roots lie too close for sampling to tell apart.
    constexpr Real kDoubleRootShare = 1e-6L;
    const Real dx = b.Cx - a.Cx, dy = b.Cy - a.Cy;
    const Real size = std::min(LargeAxis(a), LargeAxis(b));
    std::vector<Bridge> lines;
    for (const bool across : {false, true}) {
        const auto gap = [&](Real phi) {
            const Real c = std::cos(phi), s = std::sin(phi), centres = dx * c + dy * s;
            return across ? Reach(a, c, s) + Reach(b, -c, -s) - centres
                          : Reach(a, c, s) - Reach(b, c, s) - centres;
        };
        const Real step = 2 * kPi / kSamples;
        std::vector<Real> g(kSamples + 2);
        for (int i = 0; i < kSamples + 2; ++i) g[static_cast<std::size_t>(i)] = gap(i * step);
        const auto at = [&](int i) { return g[static_cast<std::size_t>(i)]; };
        for (int i = 1; i <= kSamples; ++i) {
            if ((at(i) > 0) != (at(i + 1) > 0)) {
                const Real phi = Bisect(gap, i * step, (i + 1) * step);
                const Real phiB = across ? phi + kPi : phi;
                lines.push_back({PointOfParam(a, ParamForNormal(a, phi)),
                                 PointOfParam(b, ParamForNormal(b, phiB))});
                continue;
            }
            const bool dip =
                std::fabs(at(i)) < kDipShare * size && std::fabs(at(i)) < std::fabs(at(i - 1)) &&
                std::fabs(at(i)) <= std::fabs(at(i + 1)) && (at(i - 1) > 0) == (at(i) > 0);
            const auto gapSize = [&](Real phi) { return std::fabs(gap(phi)); };
            if (dip &&
                GoldenLeast(gapSize, (i - 1) * step, (i + 1) * step) < kDoubleRootShare * size)
                return std::nullopt;
        }
    }
    return lines;
}

// ---- Lines at a right angle ----

// How far q lies off the curve's normal at p, a point of it: the offset of q
// along the tangent there.
inline Real OffNormal(const Curve& c, Pt p, Pt q) {
    const Pt t = TangentAt(c, Rad(ParamDeg(c, p)));
    return std::fabs((q.X - p.X) * t.X + (q.Y - p.Y) * t.Y);
}

// What OffNormal may be for a point p known to res: the promise, the
// uncertainty itself, and the turn of the tangent that it makes through the
// curve's curvature, seen from q.
inline Real OffNormalAllowance(const Curve& c, Pt p, Pt q, Real res) {
    return kPromise * LargeAxis(c) + res * (1 + GreatestCurvature(c) * Dist(p, q));
}

// ---- The drawing's numbers ----

// The precision within which things of the given size, fixed by the given
// values, agree.
inline Real Precision(Real size, std::initializer_list<Real> values) {
    Real written = 0;
    for (const Real v : values) written += std::fabs(v);
    return kAgreeShare * size + kWrittenRounding * written;
}

// The precision of a pair of curves: that of the smaller, fixed by both
// centres and semi-axes.
inline Real PairPrecision(const Curve& a, const Curve& b) {
    return Precision(std::min(LargeAxis(a), LargeAxis(b)),
                     {a.Cx, a.Cy, a.R, a.R * a.F, b.Cx, b.Cy, b.R, b.R * b.F});
}

// The precision of a point against the curve: of the curve's size, fixed by
// its centre and semi-axes and the point.
inline Real PointPrecision(const Curve& c, Pt p) {
    return Precision(LargeAxis(c), {c.Cx, c.Cy, c.R, c.R * c.F, p.X, p.Y});
}

// A value as a double holds it, and as the host writes it: 15 significant digits.
inline Real Stored(Real v) {
    return static_cast<double>(v);
}
inline Real Written(Real v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(v));
    return std::strtod(text, nullptr);
}

}  // namespace reference
