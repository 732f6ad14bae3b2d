// Modes 1 to 4 at any size and any position: what the constructions write is
// checked in long double against the checkers' reference (the curve's own
// equation in its unit frame), after the writer's 15 digits. A line touches a
// curve when, in the frame where the curve is the unit circle, it lies at
// distance 1 from the centre; the allowance is 1e-9 of the curve plus what 15
// written digits of the segment's ends can resolve.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Selection.h"
#include "SweepCases.h"
#include "interchange/Document.h"
#include "reference/CurveReference.h"

using interchange::Document;
using namespace reference;
using namespace sweep;
using testing_support::SegmentsOf;

namespace {

// Two lines at an angle whose sine is below this, each within this share of
// the size of the other's middle, are one line drawn twice: far above the
// rounding of lines drawn about far contacts, far below the gap between two
// common tangents of the random pairs here.
constexpr Real kSameLineShare = 1e-7L;

// The curve as the document holds it: every value rounded to a double.
Curve StoredCurve(const Curve& c) {
    return {Stored(c.Cx), Stored(c.Cy), Stored(c.R), Stored(c.F), Stored(c.TiltDeg)};
}

// Direction (radians) of the segment.
Real Direction(const Seg& s) {
    return std::atan2(s.Y2 - s.Y1, s.X2 - s.X1);
}

// A selection of the curves with pick 2 at p.
Document WithPick(const std::vector<Curve>& curves, Pt p) {
    Document doc = DocumentOf(curves);
    SetPick(doc, p);
    return doc;
}

// ---- Mode 3 on small circles, and circles far from the origin ----

struct ThroughPointCase {
    const char* Name;
    Curve Circle;
    Real Px, Py;
};

class ThroughPointOnCircle : public ::testing::TestWithParam<ThroughPointCase> {};

// Both tangents, each touching, each through the pick, with their contacts
// where the angle at the centre (arc cosine of r / D either side of the pick's
// direction) puts them, the first on the right of the way from the centre.
TEST_P(ThroughPointOnCircle, DrawsBothTrueTangents) {
    const ThroughPointCase& c = GetParam();
    const Curve circle = StoredCurve(c.Circle);
    const Real px = Stored(c.Px), py = Stored(c.Py);
    const auto segs = SegmentsOf(WithPick({circle}, {px, py}), 3);
    ASSERT_EQ(segs.size(), 2u);
    const Real toPick = std::atan2(py - circle.Cy, px - circle.Cx);
    const Real spread = std::acos(circle.R / std::hypot(px - circle.Cx, py - circle.Cy));
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("tangent " + std::to_string(k + 1));
        const Seg& s = segs[k];
        const Real slack = kPromise * circle.R + Resolution(s);
        ExpectTouches(s, circle);
        EXPECT_LE(PointLineDistance(s, {px, py}), PointAllowance(s, {px, py}, kPromise, circle.R));
        const Real at = toPick + (k == 0 ? -spread : spread);
        EXPECT_NEAR(static_cast<double>((s.X1 + s.X2) / 2),
                    static_cast<double>(circle.Cx + circle.R * std::cos(at)),
                    static_cast<double>(slack));
        EXPECT_NEAR(static_cast<double>((s.Y1 + s.Y2) / 2),
                    static_cast<double>(circle.Cy + circle.R * std::sin(at)),
                    static_cast<double>(slack));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Precision, ThroughPointOnCircle,
    ::testing::Values(
        // A drawing in metres: 5 mm at the origin, tangents at +-60 degrees.
        ThroughPointCase{"metres", {0, 0, 0.005L, 1, 0}, 0.01L, 0},
        ThroughPointCase{"one_mm_near_origin", {0.003L, 0.004L, 0.001L, 1, 0}, 0.0055L, 0.0021L},
        ThroughPointCase{"small_far_pick", {0, 0, 0.05L, 1, 0}, 30, -40},
        ThroughPointCase{"pick_just_outside", {0.02L, 0, 0.01L, 1, 0}, 0.0300001L, 0},
        // A site plan in millimetres: small circles far from the origin.
        ThroughPointCase{"site_plan", {2.5e6L, 3e5L, 5, 1, 0}, 2.5e6L + 7, 3e5L - 4},
        ThroughPointCase{"unit_at_1e5", {1e5L, -1e5L, 1, 1, 0}, 1e5L + 2.5L, -1e5L + 1},
        ThroughPointCase{"tenth_at_1e6", {1e5L, 0, 0.2L, 1, 0}, 1e5L, 0.5L},
        ThroughPointCase{"large_at_1e6", {1e9L, 1e9L, 1000, 1, 0}, 1e9L - 1500, 1e9L + 200}),
    [](const auto& p) { return std::string(p.param.Name); });

// ---- Touching and identical circles in mode 4 ----

struct TouchingCase {
    const char* Name;
    Curve A, B;
    // How many distinct lines, and how many segments in all.
    std::size_t Distinct, Segments;
};

class TouchingCircles : public ::testing::TestWithParam<TouchingCase> {};

// Every segment touches both circles; the shared tangent runs through the
// touching point, drawn twice.
TEST_P(TouchingCircles, DrawTheSharedTangentThroughTheTouchingPoint) {
    const TouchingCase& c = GetParam();
    const Curve a = StoredCurve(c.A), b = StoredCurve(c.B);
    const auto segs = SegmentsOf(DocumentOf({a, b}), 4);
    ASSERT_EQ(segs.size(), c.Segments);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        ExpectTouches(segs[i], a);
        ExpectTouches(segs[i], b);
        bool repeat = false;
        for (std::size_t j = 0; j < i; ++j)
            repeat =
                repeat || (SineTo(segs[i], Direction(segs[j])) < 1e-12L &&
                           PointLineDistance(segs[j], First(segs[i])) <= 2 * Resolution(segs[i]));
        if (!repeat) ++distinct;
    }
    EXPECT_EQ(distinct, c.Distinct);
    if (c.Segments == 0) return;
    // The touching point: on the line of centres, at the larger radius from its centre.
    const Curve& big = a.R >= b.R ? a : b;
    const Curve& small = a.R >= b.R ? b : a;
    const Real d = std::hypot(small.Cx - big.Cx, small.Cy - big.Cy);
    const Pt touching{big.Cx + (small.Cx - big.Cx) / d * big.R,
                      big.Cy + (small.Cy - big.Cy) / d * big.R};
    const Seg& shared = segs.back();
    EXPECT_LE(PointLineDistance(shared, touching), kPromise * big.R + Resolution(shared));
    EXPECT_LE(PointLineDistance(segs[segs.size() - 2], touching),
              kPromise * big.R + Resolution(shared));
}

INSTANTIATE_TEST_SUITE_P(
    Precision, TouchingCircles,
    ::testing::Values(
        TouchingCase{"outside", {0, 0, 1.1L, 1, 0}, {3.3L, 0, 2.2L, 1, 0}, 3, 4},
        TouchingCase{"inside", {0, 0, 1.1L, 1, 0}, {0.1L, 0, 1, 1, 0}, 1, 2},
        TouchingCase{"inside_small", {0, 0, 0.3L, 1, 0}, {0.2L, 0, 0.1L, 1, 0}, 1, 2},
        TouchingCase{"outside_at_37_degrees",
                     {0, 0, 1.1L, 1, 0},
                     {3.3L * std::cos(37 * kPi / 180), 3.3L * std::sin(37 * kPi / 180), 2.2L, 1, 0},
                     3,
                     4},
        TouchingCase{
            "inside_at_121_degrees",
            {5, -7, 1.1L, 1, 0},
            {5 + 0.1L * std::cos(121 * kPi / 180), -7 + 0.1L * std::sin(121 * kPi / 180), 1, 1, 0},
            1,
            2},
        TouchingCase{"outside_small_far",
                     {1e6L, 2e6L, 0.005L, 1, 0},
                     {1e6L + 0.006L, 2e6L + 0.008L, 0.005L, 1, 0},
                     3,
                     4},
        // One entity twice: infinitely many common tangents, none drawn.
        TouchingCase{"identical", {0, 0, 0.3L, 1, 0}, {0, 0, 0.3L, 1, 0}, 0, 0},
        TouchingCase{"identical_far", {3e6L, -1e6L, 0.01L, 1, 0}, {3e6L, -1e6L, 0.01L, 1, 0}, 0, 0},
        TouchingCase{"identical_ellipses", {4, 5, 10, 0.5L, 30}, {4, 5, 10, 0.5L, 30}, 0, 0},
        // The same ellipse described from its other axis.
        TouchingCase{"same_ellipse_other_axis", {0, 0, 10, 0.5L, 0}, {0, 0, 5, 2, 90}, 0, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

// ---- Seeded sweep over size and position ----

class Sweep : public ::testing::TestWithParam<bool> {};

// Size from 0.001 to 1e5, the curve from 1 to 1e7 times its size from the
// origin in any direction; circles (as circle entities, or as arcs at any
// tilt, which the circle formulas leave aside) or ellipses by the parameter;
// angles of a turn or more either way. Every line is drawn whole, touches
// its curve or curves and is centred on a contact: mode 1's where the angle
// puts it, mode 2's two at either side of the centre along the direction
// plus the base angle, mode 3's two through the pick (from just outside the
// curve to 20 times its size out), mode 4's on the first curve (of two
// circles, the larger); mode 4 draws no line twice, and four of curves apart.
TEST_P(Sweep, ModesOneToFourTouchAtAnySizeAndPosition) {
    const bool ellipses = GetParam();
    Cases cases(ellipses ? 2718 : 3141);
    for (int i = 0; i < 400; ++i) {
        const Curve a = cases.Shape(ellipses);
        const Real size = LargeAxis(a);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + Show(a));
        const auto onCurve = [&](const Seg& s) {
            ExpectTouches(s, a);
            EXPECT_TRUE(IsLong(s, kHalf));
            ExpectOnCurve(a, Mid(s), Resolution(s));
        };

        // Mode 1: the contact at the angle (a circle's direction from its
        // centre, an ellipse's parameter).
        const Real angle = Stored(cases.Uniform(-720, 720));
        const auto one = SegmentsOf(DocumentOf({a}), 1, static_cast<double>(angle));
        ASSERT_EQ(one.size(), 1u);
        onCurve(one[0]);
        const Pt contact =
            a.F == 1 ? Pt{a.Cx + a.R * std::cos(Rad(angle)), a.Cy + a.R * std::sin(Rad(angle))}
                     : PointAtDeg(a, angle);
        EXPECT_LE(Dist(Mid(one[0]), contact), kPromise * size + Resolution(one[0]));

        // Mode 2: two lines along the direction plus the base angle, their
        // contacts mirror images through the centre.
        Document based = DocumentOf({a});
        based.BaseAngle = static_cast<double>(Stored(cases.Uniform(-720, 720)));
        const auto two = SegmentsOf(based, 2, static_cast<double>(angle));
        ASSERT_EQ(two.size(), 2u);
        for (const Seg& s : two) {
            onCurve(s);
            EXPECT_LE(SineTo(s, Rad(angle + based.BaseAngle)),
                      kPromise + Resolution(s) / Length(s));
        }
        const Pt m0 = Mid(two[0]), m1 = Mid(two[1]);
        EXPECT_LE(Dist({m0.X - a.Cx, m0.Y - a.Cy}, {a.Cx - m1.X, a.Cy - m1.Y}),
                  2 * (kPromise * size + Resolution(two[0])));
        EXPECT_GT(PointLineDistance(two[0], First(two[1])), SmallAxis(a));

        // Mode 3: a pick outside, both lines through it.
        const Real k = cases.Uniform(1.001L, 20);
        const Pt pick = cases.Around(a, k);
        const auto three = SegmentsOf(WithPick({a}, pick), 3);
        ASSERT_EQ(three.size(), 2u);
        for (const Seg& s : three) {
            onCurve(s);
            EXPECT_LE(PointLineDistance(s, pick), PointAllowance(s, pick, kPromise, size));
        }
        // Two different lines: their contacts lie a chord of the unit frame
        // apart, 2 sqrt(1 - 1 / k^2) of it, which is no shorter than half
        // that in the drawing's small axis.
        EXPECT_GT(Dist(Mid(three[0]), Mid(three[1])), SmallAxis(a) * std::sqrt(1 - 1 / (k * k)));

        // Mode 4: a second curve, of the other kind every third case, apart
        // from the first (four lines) or with its centre within the first's
        // size (as many as the pair has).
        const bool apart = i % 2 == 0;
        const Curve b = cases.Partner(a, ellipses != (i % 3 == 0), apart ? 0 : 2);
        SCOPED_TRACE("with " + Show(b));
        const auto four = SegmentsOf(DocumentOf({a, b}), 4);
        if (apart) {
            ASSERT_EQ(four.size(), 4u);
        }
        const Curve& host = a.F == 1 && b.F == 1 && b.R >= a.R ? b : a;
        const Real smaller = std::min(size, LargeAxis(b));
        for (std::size_t n = 0; n < four.size(); ++n) {
            const Seg& s = four[n];
            ExpectTouches(s, a);
            ExpectTouches(s, b);
            EXPECT_TRUE(IsLong(s, kHalf));
            ExpectOnCurve(host, Mid(s), Resolution(s));
            for (std::size_t m = 0; m < n; ++m)
                EXPECT_FALSE(SineTo(s, Direction(four[m])) < kSameLineShare &&
                             PointLineDistance(four[m], Mid(s)) < kSameLineShare * smaller)
                    << "one line drawn twice";
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Precision, Sweep, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "ellipses" : "circles"; });

}  // namespace
