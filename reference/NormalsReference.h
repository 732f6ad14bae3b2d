// The checkers' reference for the lines that meet curves at a right angle:
// the feet of the perpendiculars from a point to a curve, found as the roots
// of a quartic so that feet that crowd stay apart, the points of a curve
// nearest a point, the segments at a right angle to two curves at once and
// the points where two curves cross. In long double, by formulas of its own
// on the curves of CurveReference.h, none of the program's.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "CurveReference.h"

namespace reference {

// ---- Trigonometric polynomials of degree two ----

// C2 cos 2t + S2 sin 2t + C1 cos t + S1 sin t + C0, a function of an angle t
// (radians).
struct TrigQuadratic {
    Real C2, S2, C1, S1, C0;

    Real operator()(Real t) const {
        const Real c = std::cos(t), s = std::sin(t);
        return C2 * (c - s) * (c + s) + S2 * 2 * s * c + C1 * c + S1 * s + C0;
    }
};

// The roots of the quartic c[0] z^4 + c[1] z^3 + ... + c[4], by Aberth's
// iteration.
inline std::array<std::complex<Real>, 4> QuarticRoots(const std::array<std::complex<Real>, 5>& c) {
    using C = std::complex<Real>;
    std::array<C, 4> z;
    for (std::size_t k = 0; k < 4; ++k) z[k] = std::polar(Real{1.1L}, 0.4L + k * kPi / 2);
    for (int iteration = 0; iteration < 500; ++iteration) {
        for (std::size_t k = 0; k < 4; ++k) {
            C p = c[0], dp = 0;
            for (std::size_t j = 1; j <= 4; ++j) dp = dp * z[k] + p, p = p * z[k] + c[j];
            if (p == C{0}) continue;
            const C ratio = p / dp;
            C others = 0;
            for (std::size_t j = 0; j < 4; ++j)
                if (j != k) others += Real{1} / (z[k] - z[j]);
            z[k] -= ratio / (Real{1} - ratio * others);
        }
    }
    return z;
}

// Every root over one turn (radians, ascending in [-pi, pi]) of f: in
// z = exp(i t), 2 z^2 f is a quartic, whose roots on or near the unit circle
// give the roots of f as their arguments; about each argument, f itself is
// searched (RootsWithin), so that a pair of roots too close for the quartic
// to part comes out as two. Without the terms in 2t, the roots of
// R cos(t - phi) + C0 in closed form.
inline std::vector<Real> TurnRoots(const TrigQuadratic& f) {
    using C = std::complex<Real>;
    // A root of the quartic this far off the unit circle stands for none of
    // f: the roots of the quartic are exact to far less.
    constexpr Real kOffCircle = 1e-3L;
    // About such a root's argument the search reaches this far either way,
    // in samples 4e-6 radians apart: between them a pair of roots shows
    // through the least of f.
    constexpr Real kReach = 2e-3L;
    constexpr int kSamples = 1000;
    // Two roots closer than this (radians) are one, found twice.
    constexpr Real kSameRoot = 1e-15L;
    std::vector<Real> roots;
    const auto add = [&](Real t) {
        for (const Real r : roots)
            if (std::fabs(std::remainder(r - t, 2 * kPi)) < kSameRoot) return;
        roots.push_back(t);
    };
    const C lead{f.C2, -f.S2};
    if (lead == C{0}) {
        const Real amplitude = std::hypot(f.C1, f.S1);
        if (amplitude > 0 && std::fabs(f.C0) <= amplitude) {
            const Real phi = std::atan2(f.S1, f.C1), spread = std::acos(-f.C0 / amplitude);
            add(phi - spread), add(phi + spread);
        }
    } else {
        const std::array<C, 5> coefficients{C{1}, C{f.C1, -f.S1} / lead, C{2 * f.C0} / lead,
                                            C{f.C1, f.S1} / lead, C{f.C2, f.S2} / lead};
        for (const C& z : QuarticRoots(coefficients)) {
            if (std::fabs(std::abs(z) - 1) > kOffCircle) continue;
            const Real centre = std::arg(z);
            for (const Real t : RootsWithin(f, centre - kReach, centre + kReach, kSamples)) add(t);
        }
    }
    for (Real& t : roots) t = std::remainder(t, 2 * kPi);
    std::sort(roots.begin(), roots.end());
    return roots;
}

// ---- The feet of the perpendiculars from a point ----

// An ellipse in its own frame, semi-axes A along the first axis and B along
// the second about the origin, and a point (U, V) there.
struct OwnFrame {
    Real A, B, U, V;
};

// The curve's own frame and the point p in it.
inline OwnFrame OwnFrameOf(const Curve& c, Pt p) {
    const Real dx = p.X - c.Cx, dy = p.Y - c.Cy;
    return {c.R, c.R * c.F, c.Co * dx + c.Sn * dy, -c.Sn * dx + c.Co * dy};
}

// The normal condition of the point: (p - X(t)) . X'(t) in the own frame,
// zero where the point lies on the curve's normal at X(t), falling through
// zero where its distance from the point is least; its slope, the speed of
// X, and how far the point lies from the normal at t.
struct NormalCondition {
    OwnFrame E;

    Real operator()(Real t) const {
        const Real c2 = (E.A - E.B) * (E.A + E.B);
        return c2 * std::sin(t) * std::cos(t) - E.A * E.U * std::sin(t) + E.B * E.V * std::cos(t);
    }
    Real Slope(Real t) const { return SlopeAsTrig()(t); }
    Real Speed(Real t) const { return std::hypot(E.A * std::sin(t), E.B * std::cos(t)); }
    Real OffNormal(Real t) const { return std::fabs((*this)(t)) / Speed(t); }
    // What rounding in doubles can make of the condition's value: a few
    // units of its largest term.
    Real Rounding() const {
        return 64 * 1.1e-16L *
               (std::fabs((E.A - E.B) * (E.A + E.B)) + std::fabs(E.A * E.U) + std::fabs(E.B * E.V));
    }
    // The condition and its slope as trigonometric polynomials.
    TrigQuadratic AsTrig() const {
        return {0, (E.A - E.B) * (E.A + E.B) / 2, E.B * E.V, -E.A * E.U, 0};
    }
    TrigQuadratic SlopeAsTrig() const {
        return {(E.A - E.B) * (E.A + E.B), 0, -E.A * E.U, -E.B * E.V, 0};
    }
};

// The parameters (radians, ascending in [-pi, pi]) of every foot of a
// perpendicular: the roots of the condition.
inline std::vector<Real> PerpendicularParams(const NormalCondition& g) {
    return TurnRoots(g.AsTrig());
}

// How near two feet come to being one, in the condition's units: the least
// |condition| at its extrema, 0 for a point on the evolute (or for a
// circle's centre, where the condition vanishes everywhere).
inline Real DoubleFootGap(const NormalCondition& g) {
    const std::vector<Real> extrema = TurnRoots(g.SlopeAsTrig());
    if (extrema.empty()) return std::fabs(g(0));
    Real gap = std::numeric_limits<Real>::infinity();
    for (const Real t : extrema) gap = std::min(gap, std::fabs(g(t)));
    return gap;
}

// How far the foot at t may move when the condition is off by its rounding:
// the rounding over the slope, or where the slope vanishes (two feet
// meeting), the square root of twice it over the bend.
inline Real FootSensitivity(const NormalCondition& g, Real t) {
    const Real h = 1e-7L;
    const Real slope = (g(t + h) - g(t - h)) / (2 * h);
    const Real bend = std::fabs(g(t + h) - 2 * g(t) + g(t - h)) / (h * h) + g.Rounding();
    const Real eps = g.Rounding();
    return std::min(eps / std::max(std::fabs(slope), eps), std::sqrt(2 * eps / bend)) * g.Speed(t);
}

// Every foot of a perpendicular from p to the whole curve, in the order of
// their parameters from -pi up; none where every point is one (p at a
// circle's centre).
inline std::vector<CurvePoint> PerpendicularFeet(const Curve& c, Pt p) {
    std::vector<CurvePoint> feet;
    for (const Real t : PerpendicularParams({OwnFrameOf(c, p)})) feet.push_back(PointOfParam(c, t));
    return feet;
}

// The feet where the distance from p is locally least along the whole
// curve: where the condition falls through zero.
inline std::vector<CurvePoint> DistanceMinima(const Curve& c, Pt p) {
    const NormalCondition g{OwnFrameOf(c, p)};
    std::vector<CurvePoint> minima;
    for (const Real t : PerpendicularParams(g))
        if (g.Slope(t) < 0) minima.push_back(PointOfParam(c, t));
    return minima;
}

// The least distance from p to the drawn part: from its feet of the
// perpendiculars on the part and from its ends, where alone the distance
// along the part can be least.
inline Real LeastDistanceToPart(const Curve& c, Pt p) {
    Real least = std::numeric_limits<Real>::infinity();
    for (const Pt end : Ends(c)) least = std::min(least, Dist(end, p));
    for (const CurvePoint& f : PerpendicularFeet(c, p))
        if (WithinSweep(c, f.ParamDeg)) least = std::min(least, Dist(f.At, p));
    return least;
}

// ---- Two curves ----

// Samples over a turn of the searches between two curves below (0.006
// radians apart): between samples each looks for a pair of roots through
// the least of its function, so that only two roots all but one can hide.
inline constexpr int kTwoCurveSamples = 1024;

// The segments at a right angle to both whole curves, each from the first to
// the second: for each direction phi of the first curve's outward normal,
// its point there and the second's point whose normal runs along phi or
// against it, where the line between them runs along phi (their difference
// crossed with the normal vanishes). For curves of positive radius and
// flatness.
inline std::vector<Bridge> NormalToBoth(const Curve& a, const Curve& b) {
    std::vector<Bridge> normals;
    for (const bool opposite : {false, true}) {
        const auto cross = [&](Real phi) {
            const Pt p = ContactForNormal(a, phi),
                     q = ContactForNormal(b, opposite ? phi + kPi : phi);
            return (q.X - p.X) * std::sin(phi) - (q.Y - p.Y) * std::cos(phi);
        };
        for (const Real phi : PeriodicRoots(cross, kTwoCurveSamples))
            normals.push_back({PointOfParam(a, ParamForNormal(a, phi)),
                               PointOfParam(b, ParamForNormal(b, opposite ? phi + kPi : phi))});
    }
    return normals;
}

// Where the whole curves cross: the roots, over the smaller curve's
// parameter, of its points' distance from the other's centre in the other's
// unit frame, less 1. (Along the larger curve, the crossings of a curve a
// millionth of its size would fall between the samples.)
inline std::vector<Pt> PointsOnBoth(const Curve& a, const Curve& b) {
    const Curve& walked = LargeAxis(a) <= LargeAxis(b) ? a : b;
    const Curve& other = &walked == &a ? b : a;
    const auto inside = [&](Real s) { return UnitRadius(other, PointAt(walked, s)) - 1; };
    std::vector<Pt> at;
    for (const Real t : PeriodicRoots(inside, kTwoCurveSamples)) at.push_back(PointAt(walked, t));
    return at;
}

}  // namespace reference
