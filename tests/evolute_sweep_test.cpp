// Modes 15 and 11 where the feet of the normals crowd: picks a fraction of
// the drawing's precision to fifty times it from an axis of an ellipse, near
// the cusps of its evolute, on the evolute and across it, where the feet
// move fast with the pick and meet in pairs. Seeded, over sizes from 0.001
// to 1e5 and positions from 1 to 1e7 sizes from the origin, through the mode
// table; each answer read back from its text and checked in long double
// against the checkers' reference (reference/NormalsReference.h): every
// foot of a perpendicular from the pick as given, a root of the normal
// condition found through the quartic it becomes in z = exp(i t).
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
#include <cmath>
#include <string>
#include <vector>

#include "Selection.h"
#include "SweepCases.h"
#include "constructions/Constructions.h"
#include "interchange/Document.h"
#include "reference/CurveReference.h"
#include "reference/NormalsReference.h"

using interchange::Document;
using namespace reference;
using namespace sweep;
using testing_support::SegmentsOf;

namespace {

// A decision within this share of its limit may go either way in doubles:
// the checks give the program this much room beyond the precision, and
// require what lies this much inside it.
constexpr Real kDecisionRoom = 0.1L;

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
    const NormalCondition g{OwnFrameOf(c, pick)};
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
bool Drawn(const Curve& c, const NormalCondition& g, Real t, const std::vector<Pt>& feet,
           Real res) {
    const Pt at = PointAt(c, t);
    const Real allowed = kPromise * LargeAxis(c) + 4 * FootSensitivity(g, t) + res;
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
    const NormalCondition g{OwnFrameOf(c, pick)};
    const Real precision = PointPrecision(c, pick);
    const std::vector<Real> roots = PerpendicularParams(g);
    Document doc = DocumentOf({c});
    SetPick(doc, pick);

    const std::vector<Seg> normals = SegmentsOf(doc, 15);
    const std::vector<Pt> feet = DrawnFeet(normals, 15);
    ExpectSoundFeet(c, pick, normals, feet);
    const Real res = ResolutionOf(normals);
    for (const Real t : roots) {
        // A foot at the pick draws nothing; one at the precision's edge may.
        if (Dist(PointAt(c, t), pick) <= (1 + kDecisionRoom) * precision) continue;
        EXPECT_TRUE(Drawn(c, g, t, feet, res)) << "no normal to the foot " << Show(PointAt(c, t));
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
                << "no normal to the foot where the pair meets, " << Show(PointAt(c, t));
        }
    }

    // Mode 11: the tangents at the feet nearest to the pick, every one as
    // near at the precision.
    const std::vector<Seg> tangents = SegmentsOf(doc, 11);
    const std::vector<Pt> contacts = DrawnFeet(tangents, 11);
    ExpectSoundFeet(c, pick, tangents, contacts);
    Real least = Dist(PointAt(c, roots.front()), pick);
    for (const Real t : roots) least = std::min(least, Dist(PointAt(c, t), pick));
    const Real tangentRes = ResolutionOf(tangents);
    for (const Pt f : contacts)
        EXPECT_LE(Dist(f, pick), least + (1 + kDecisionRoom) * precision + 2 * tangentRes)
            << "a tangent at a point farther than the nearest, " << Show(f);
    for (const Real t : roots)
        if (Dist(PointAt(c, t), pick) <= least + (1 - kDecisionRoom) * precision) {
            EXPECT_TRUE(Drawn(c, g, t, contacts, tangentRes))
                << "no tangent at the nearest point " << Show(PointAt(c, t));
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
