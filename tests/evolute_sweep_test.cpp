// Modes 15 and 11 where the feet of the normals crowd: picks a fraction of
// the drawing's precision to fifty times it from an axis of an ellipse, near
// the cusps of its evolute, on the evolute and across it, where the feet
// move fast with the pick and meet in pairs. Seeded, over sizes from 0.001
// to 1e5 and positions from 1 to 1e7 sizes from the origin, through the mode
// table; each answer read back from its text and checked in long double
// against the feet of this file's own reference: every root of the normal
// condition of the pick as given, from the quartic it becomes in
// z = exp(i t), each refined by bisection on the real condition.
//
// What every answer must show, with the feet's sensitivity to rounding
// allowed for (where two feet meet, a rounding of the condition moves them
// by its square root):
// - each drawn foot lies on the curve, and the pick lies within the
//   drawing's precision of the normal there: a foot of a pick within the
//   precision of the one given, however fast the feet move;
// - no two drawn feet are one point at the precision;
// - every foot of the pick as given is drawn (mode 15), or every one as near
//   as the nearest at the precision (mode 11);
// - a pick on the evolute away from its cusps, within the precision, has
//   the foot where its pair of feet meets drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "Selection.h"
#include "SweepCases.h"
#include "constructions/Constructions.h"
#include "interchange/Document.h"
#include "reference/CurveReference.h"

using interchange::Document;
using namespace reference;
using namespace sweep;
using testing_support::SegmentsOf;

namespace {

// A decision within this share of its limit may go either way in doubles:
// the checks give the program this much room beyond the precision, and
// require what lies this much inside it.
constexpr Real kDecisionRoom = 0.1L;

// ---- Reference: the feet of the normals from a pick ----

// The ellipse in its own frame and the pick there.
struct OwnFrame {
    Real A, B, U, V;
};

OwnFrame OwnFrameOf(const Curve& c, Pt p) {
    const Real dx = p.X - c.Cx, dy = p.Y - c.Cy;
    return {c.R, c.R * c.F, c.Co * dx + c.Sn * dy, -c.Sn * dx + c.Co * dy};
}

// The normal condition (X(t) - p) . X'(t) in the own frame, its slope, and
// how far the pick lies from the normal at t (the condition over |X'(t)|).
struct Condition {
    OwnFrame E;

    Real operator()(Real t) const {
        const Real c2 = (E.A - E.B) * (E.A + E.B);
        return c2 * std::sin(t) * std::cos(t) - E.A * E.U * std::sin(t) + E.B * E.V * std::cos(t);
    }
    Real Speed(Real t) const { return std::hypot(E.A * std::sin(t), E.B * std::cos(t)); }
    Real OffNormal(Real t) const { return std::fabs((*this)(t)) / Speed(t); }
    // What rounding in doubles can make of the condition's value: a few
    // units of its largest term.
    Real Rounding() const {
        return 64 * 1.1e-16L *
               (std::fabs((E.A - E.B) * (E.A + E.B)) + std::fabs(E.A * E.U) + std::fabs(E.B * E.V));
    }
};

// The roots of z^4 + c[1] z^3 + ... + c[4], by Aberth's iteration.
std::array<std::complex<Real>, 4> QuarticRoots(const std::array<std::complex<Real>, 5>& c) {
    using C = std::complex<Real>;
    std::array<C, 4> z;
    for (int k = 0; k < 4; ++k) z[k] = std::polar(Real{1.1L}, 0.4L + k * kPi / 2);
    for (int iteration = 0; iteration < 500; ++iteration) {
        for (int k = 0; k < 4; ++k) {
            C p = c[0], dp = 0;
            for (int j = 1; j <= 4; ++j) dp = dp * z[k] + p, p = p * z[k] + c[j];
            if (p == C{0}) continue;
            const C ratio = p / dp;
            C others = 0;
            for (int j = 0; j < 4; ++j)
                if (j != k) others += Real{1} / (z[k] - z[j]);
            z[k] -= ratio / (Real{1} - ratio * others);
        }
    }
    return z;
}

// Every root (radians) of the condition: near the argument of each root of
// the quartic on or near the unit circle, sign changes of the real condition
// sampled finely about it, bisected. Roots closer together than the samples
// show as none: such a pair lies within the sensitivity of the feet.
std::vector<Real> FeetParams(const Condition& g) {
    using C = std::complex<Real>;
    const Real c2 = (g.E.A - g.E.B) * (g.E.A + g.E.B);
    const Real au = g.E.A * g.E.U, bv = g.E.B * g.E.V;
    std::vector<Real> roots;
    const auto add = [&](Real t) {
        for (const Real r : roots)
            if (std::fabs(std::remainder(r - t, 2 * kPi)) < 1e-15L) return;
        roots.push_back(t);
    };
    if (c2 == 0) {
        // A circle: the line through the centre and the pick.
        const Real t = std::atan2(g.E.V, g.E.U);
        add(t), add(t + kPi);
        return roots;
    }
    const std::array<C, 5> coefficients{C{1}, C{-2 * au, 2 * bv} / c2, C{0}, C{2 * au, 2 * bv} / c2,
                                        C{-1}};
    constexpr int kAround = 4000;
    constexpr Real kReach = 2e-3L;
    for (const C& z : QuarticRoots(coefficients)) {
        if (std::fabs(std::abs(z) - 1) > 1e-3L) continue;
        const Real centre = std::arg(z);
        // Neighbouring samples share their ends, so that a root at an end
        // falls in one of them: the arguments of the quartic's roots are
        // exact to the last bits.
        const auto at = [&](int i) { return centre - kReach + 2 * kReach * i / kAround; };
        for (int i = 0; i < kAround; ++i) {
            const Real lo = at(i), hi = at(i + 1);
            const Real glo = g(lo), ghi = g(hi);
            if (glo == 0) add(lo);
            if (glo != 0 && ghi != 0 && (glo < 0) != (ghi < 0)) add(Bisect(g, lo, hi));
        }
    }
    return roots;
}

// How far a foot at t may move when the condition is off by its rounding:
// the rounding over the slope, or where the slope vanishes (two feet
// meeting), the square root of twice it over the bend.
Real Sensitivity(const Condition& g, Real t) {
    const Real h = 1e-7L;
    const Real slope = (g(t + h) - g(t - h)) / (2 * h);
    const Real bend = std::fabs(g(t + h) - 2 * g(t) + g(t - h)) / (h * h) + g.Rounding();
    const Real eps = g.Rounding();
    return std::min(eps / std::max(std::fabs(slope), eps), std::sqrt(2 * eps / bend)) * g.Speed(t);
}

// The point of the curve at the own-frame parameter t.
Pt PointOf(const Curve& c, Real t) {
    return PointAt(c, t);
}

// The drawing's precision of a point against the curve.
Real PointPrecision(const Curve& c, Pt p) {
    return Precision(LargeAxis(c), {c.Cx, c.Cy, c.R, c.R * c.F, p.X, p.Y});
}

// ---- The picks ----

// The ways a pick is placed.
enum class Near { Axis, Cusp, OnEvolute, AcrossEvolute };

// A point given in the curve's own frame, as the host writes it.
Pt FromOwnFrame(const Curve& c, Real u, Real v) {
    return {Written(c.Cx + c.Co * u - c.Sn * v), Written(c.Cy + c.Sn * u + c.Co * v)};
}

// The own-frame evolute point of parameter t (the centre of curvature of
// the curve's point there) and its outward normal.
struct EvolutePoint {
    Real U, V;
    Real Nu, Nv;
};
EvolutePoint Evolute(const Curve& c, Real t) {
    const Real a = c.R, b = c.R * c.F, c2 = (a - b) * (a + b);
    const Real u = c2 / a * std::pow(std::cos(t), 3), v = -c2 / b * std::pow(std::sin(t), 3);
    // The evolute's tangent runs along the curve's normal at t, (b cos t, a sin t).
    const Real nu = -a * std::sin(t), nv = b * std::cos(t), n = std::hypot(nu, nv);
    return {u, v, nu / n, nv / n};
}

// A pick of the given kind for the curve: at 0.05 to 50 precisions from an
// axis, or from a cusp of the evolute, on the evolute (written with 15
// digits), or across it by 0.05 to 50 precisions either way. evoluteParam
// names the curve's parameter of the foot where the pair meets, for a pick
// on the evolute.
Pt PickNear(Cases& cases, const Curve& c, Near kind, Real& evoluteParam) {
    const Real a = c.R, b = c.R * c.F, c2 = (a - b) * (a + b);
    const Real precision = PointPrecision(c, {c.Cx, c.Cy});
    const Real off =
        precision * std::pow(Real{10}, cases.Uniform(std::log10(0.05L), std::log10(50)));
    const Real side = cases.Uniform(0, 1) < 0.5L ? -1 : 1;
    switch (kind) {
        case Near::Axis: {
            const bool first = cases.Uniform(0, 1) < 0.5L;
            const Real along = cases.Uniform(-2, 2) * LargeAxis(c);
            return first ? FromOwnFrame(c, along, side * off) : FromOwnFrame(c, side * off, along);
        }
        case Near::Cusp: {
            const int which = static_cast<int>(cases.Uniform(0, 4));
            const Real cu = which < 2 ? (which == 0 ? 1 : -1) * c2 / a : 0;
            const Real cv = which >= 2 ? (which == 2 ? 1 : -1) * c2 / b : 0;
            const Real dir = cases.Uniform(0, 2 * kPi);
            return FromOwnFrame(c, cu + off * std::cos(dir), cv + off * std::sin(dir));
        }
        default: {
            // Clear of the cusps, where the pair of feet meets no neighbour.
            Real t = 0;
            do t = cases.Uniform(-kPi, kPi);
            while (std::fabs(std::sin(2 * t)) < 0.6L);
            evoluteParam = t;
            const EvolutePoint e = Evolute(c, t);
            const Real by = kind == Near::OnEvolute ? 0 : side * off;
            return FromOwnFrame(c, e.U + by * e.Nu, e.V + by * e.Nv);
        }
    }
}

// ---- Checks ----

// The feet that a segment shows: for mode 15 the far end of a trimmed
// segment or the middle of a line drawn whole, for mode 11 the middle.
std::vector<Pt> DrawnFeet(const std::vector<Seg>& segs, int mode) {
    std::vector<Pt> feet;
    for (const Seg& s : segs) feet.push_back(mode == 11 || IsLong(s, kHalf) ? Mid(s) : Second(s));
    return feet;
}

// Every drawn foot: on the curve, the pick within the precision of the
// normal there (at the drawing's resolution), and apart from every other.
void ExpectSoundFeet(const Curve& c, Pt pick, const std::vector<Seg>& segs,
                     const std::vector<Pt>& feet) {
    const Condition g{OwnFrameOf(c, pick)};
    const Real precision = PointPrecision(c, pick);
    for (std::size_t i = 0; i < feet.size(); ++i) {
        const Real res = Resolution(segs[i]);
        ExpectOnCurve(c, feet[i], res);
        const Real t = Rad(ParamDeg(c, feet[i]));
        EXPECT_LE(g.OffNormal(t), (1 + kDecisionRoom) * precision +
                                      res * (1 + GreatestCurvature(c) * Dist(feet[i], pick)))
            << "the pick lies off the normal at the foot " << Show(feet[i]);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Dist(feet[i], feet[j]), (1 - kDecisionRoom) * precision - 2 * res)
                << "one foot drawn twice: " << Show(feet[i]);
    }
}

// True when a drawn foot lies within what the foot at t may move, plus the
// promise and the written digits, of the point there.
bool Drawn(const Curve& c, const Condition& g, Real t, const std::vector<Pt>& feet, Real res) {
    const Pt at = PointOf(c, t);
    const Real allowed = kPromise * LargeAxis(c) + 4 * Sensitivity(g, t) + res;
    return std::any_of(feet.begin(), feet.end(), [&](Pt f) { return Dist(f, at) <= allowed; });
}

// The largest resolution of the written segments.
Real ResolutionOf(const std::vector<Seg>& segs) {
    Real res = 0;
    for (const Seg& s : segs) res = std::max(res, Resolution(s));
    return res;
}

// One pick, of a kind, on one curve: the drawn feet of mode 15 and the
// contacts of mode 11 against the reference.
void CheckPick(const Curve& c, Pt pick, Near kind, Real evoluteParam) {
    const Condition g{OwnFrameOf(c, pick)};
    const Real precision = PointPrecision(c, pick);
    const std::vector<Real> roots = FeetParams(g);
    Document doc = DocumentOf({c});
    SetPick(doc, pick);

    const std::vector<Seg> normals = SegmentsOf(doc, 15);
    const std::vector<Pt> feet = DrawnFeet(normals, 15);
    ExpectSoundFeet(c, pick, normals, feet);
    const Real res = ResolutionOf(normals);
    for (const Real t : roots) {
        // A foot at the pick draws nothing; one at the precision's edge may.
        if (Dist(PointOf(c, t), pick) <= (1 + kDecisionRoom) * precision) continue;
        EXPECT_TRUE(Drawn(c, g, t, feet, res)) << "no normal to the foot " << Show(PointOf(c, t));
    }
    if (kind == Near::OnEvolute || kind == Near::AcrossEvolute) {
        // Where the pair meets: the place nearest a foot, about the
        // evolute's parameter, which a pick within the precision must see
        // drawn; a pick inside has its two feet among the roots already.
        const auto off = [&](Real t) { return g.OffNormal(t); };
        const Real t = ArgLeast(off, evoluteParam - 1e-2L, evoluteParam + 1e-2L);
        const bool pairApart = std::any_of(roots.begin(), roots.end(), [&](Real r) {
            return std::fabs(std::remainder(r - t, 2 * kPi)) < 1e-2L;
        });
        if (!pairApart && off(t) <= (1 - kDecisionRoom) * precision) {
            EXPECT_TRUE(Drawn(c, g, t, feet, res))
                << "no normal to the foot where the pair meets, " << Show(PointOf(c, t));
        }
    }

    // Mode 11: the tangents at the feet nearest to the pick, every one as
    // near at the precision.
    const std::vector<Seg> tangents = SegmentsOf(doc, 11);
    const std::vector<Pt> contacts = DrawnFeet(tangents, 11);
    ExpectSoundFeet(c, pick, tangents, contacts);
    Real least = Dist(PointOf(c, roots.front()), pick);
    for (const Real t : roots) least = std::min(least, Dist(PointOf(c, t), pick));
    const Real tangentRes = ResolutionOf(tangents);
    for (const Pt f : contacts)
        EXPECT_LE(Dist(f, pick), least + (1 + kDecisionRoom) * precision + 2 * tangentRes)
            << "a tangent at a point farther than the nearest, " << Show(f);
    for (const Real t : roots)
        if (Dist(PointOf(c, t), pick) <= least + (1 - kDecisionRoom) * precision) {
            EXPECT_TRUE(Drawn(c, g, t, contacts, tangentRes))
                << "no tangent at the nearest point " << Show(PointOf(c, t));
        }
}

// Random ellipses and picks of every kind near the axes, the cusps and the
// evolute.
TEST(EvoluteSweep, FeetWhereTheyCrowd) {
    Cases cases(3131);
    int checked[4] = {};
    for (int i = 0; i < 800; ++i) {
        const Near kind = static_cast<Near>(i % 4);
        Curve c = cases.Shape(true, 0.2L, 5);
        // A near-round ellipse's evolute is a speck about its centre.
        if (std::fabs(c.F - 1) < 0.05L) continue;
        Real evoluteParam = 0;
        const Pt pick = PickNear(cases, c, kind, evoluteParam);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(c) + ", pick " + Show(pick));
        CheckPick(c, pick, kind, evoluteParam);
        if (HasFailure()) return;
        ++checked[i % 4];
    }
    for (const int n : checked) EXPECT_GT(n, 150);
}

}  // namespace
