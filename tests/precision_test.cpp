// Modes 1 to 4 at any size and any position: what the constructions write is
// checked in long double against the curve's own equation, after the writer's
// 15 digits. A line touches a curve when, in the frame where the curve is the
// unit circle, it lies at distance 1 from the centre; the allowance is 1e-9 of
// the curve plus what 15 written digits of the segment's ends can resolve.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Selection.h"
#include "constructions/Modes.h"
#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "interchange/PenCodes.h"

using interchange::CommandList;
using interchange::Document;
using testing_support::AddArc;
using testing_support::AddCircle;
using testing_support::SetPick;

namespace {

using Real = long double;

const Real kPiL = std::acos(-1.0L);

// Relative error of a line that touches: far below anything drawn, far above
// the rounding of a construction in doubles.
constexpr Real kRelativeTouch = 1e-9L;

// What a number written with 15 significant digits can be off by, relative to it.
constexpr Real kWrittenDigits = 1e-14L;

struct Curve {
    Real Cx, Cy, R, F, TiltDeg;
};

struct Seg {
    Real X1, Y1, X2, Y2;
};

// The segments of a command list, read from the text the host would read.
std::vector<Seg> SegmentsOf(const CommandList& commands) {
    std::vector<Seg> segs;
    for (const std::string& line : commands.Entries()) {
        std::istringstream in(line);
        std::string t[4], extra;
        if (!(in >> t[0] >> t[1] >> t[2] >> t[3]) || (in >> extra)) continue;
        Real v[4];
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            char* end = nullptr;
            v[i] = std::strtold(t[i].c_str(), &end);
            numbers = numbers && *end == '\0';
        }
        if (numbers) segs.push_back({v[0], v[1], v[2], v[3]});
    }
    return segs;
}

// What 15 written digits of the segment's ends leave uncertain about its line.
Real Resolution(const Seg& s) {
    return kWrittenDigits *
           std::max({std::fabs(s.X1), std::fabs(s.Y1), std::fabs(s.X2), std::fabs(s.Y2)});
}

Real Length(const Seg& s) {
    return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
}

Real Rad(Real deg) {
    return deg / 180 * kPiL;
}

// The curve's unit frame: a vector of the drawing (from the centre, for a point).
void ToUnit(const Curve& c, Real dx, Real dy, Real& u, Real& v) {
    const Real co = std::cos(Rad(c.TiltDeg)), sn = std::sin(Rad(c.TiltDeg));
    u = (co * dx + sn * dy) / c.R;
    v = (-sn * dx + co * dy) / (c.R * c.F);
}

// Smaller semi-axis: a length across the curve turns into this much of its unit frame.
Real SmallAxis(const Curve& c) {
    return c.R * std::min<Real>(c.F, 1);
}

// How far the line is from touching, in units of the curve's unit frame.
Real TouchError(const Seg& s, const Curve& c) {
    Real ux = 0, uy = 0, dx = 0, dy = 0;
    ToUnit(c, s.X1 - c.Cx, s.Y1 - c.Cy, ux, uy);
    ToUnit(c, s.X2 - s.X1, s.Y2 - s.Y1, dx, dy);
    return std::fabs(std::fabs(ux * dy - uy * dx) / std::hypot(dx, dy) - 1);
}

// The written ends pin the line down to their resolution at the segment and,
// through its direction, to that resolution times the lever beyond it: the
// contact with the second curve of mode 4 can lie far from the segment.
Real TouchAllowance(const Seg& s, const Curve& c) {
    const Real reach = std::hypot((s.X1 + s.X2) / 2 - c.Cx, (s.Y1 + s.Y2) / 2 - c.Cy) +
                       c.R * std::max<Real>(c.F, 1);
    return kRelativeTouch + Resolution(s) * (1 + 2 * reach / Length(s)) / SmallAxis(c);
}

void ExpectTouches(const Seg& s, const Curve& c, const char* what = "") {
    EXPECT_LE(TouchError(s, c), TouchAllowance(s, c))
        << what << ": curve (" << static_cast<double>(c.Cx) << ", " << static_cast<double>(c.Cy)
        << ") r " << static_cast<double>(c.R) << " f " << static_cast<double>(c.F);
}

// Distance of a point from the segment's line.
Real PointLineDistance(const Seg& s, Real x, Real y) {
    return std::fabs((s.X2 - s.X1) * (y - s.Y1) - (s.Y2 - s.Y1) * (x - s.X1)) / Length(s);
}

// How far off the line a point it passes through may seem: 1e-9 of the
// curve's size, and the written ends' resolution times the lever to the point.
Real PointAllowance(const Seg& s, Real x, Real y, Real size) {
    const Real reach = std::hypot((s.X1 + s.X2) / 2 - x, (s.Y1 + s.Y2) / 2 - y);
    return kRelativeTouch * size + Resolution(s) * (1 + 2 * reach / Length(s));
}

// Angle between two lines (radians, 0 to pi/2).
Real LineGap(const Seg& a, const Seg& b) {
    Real d = std::fabs(std::atan2(a.Y2 - a.Y1, a.X2 - a.X1) - std::atan2(b.Y2 - b.Y1, b.X2 - b.X1));
    d = std::fmod(d, kPiL);
    return std::min(d, kPiL - d);
}

// A document with the curves (circles where flatness is 1, arcs otherwise) and pick 2.
Document DocumentOf(const std::vector<Curve>& curves, Real px = 0, Real py = 0) {
    Document doc;
    for (const Curve& c : curves) {
        const auto d = [](Real v) { return static_cast<double>(v); };
        if (c.F == 1) {
            AddCircle(doc, d(c.Cx), d(c.Cy), d(c.R));
        } else {
            AddArc(doc, d(c.Cx), d(c.Cy), d(c.R), d(c.F), d(c.TiltDeg));
        }
    }
    SetPick(doc, 2, static_cast<double>(px), static_cast<double>(py));
    return doc;
}

// The curve as the document holds it: every value rounded to a double.
Curve Stored(const Curve& c) {
    return {static_cast<double>(c.Cx), static_cast<double>(c.Cy), static_cast<double>(c.R),
            static_cast<double>(c.F), static_cast<double>(c.TiltDeg)};
}

std::vector<Seg> RunMode(int mode, const Document& doc, double angleDeg = 0) {
    CommandList commands(doc.FirstPen);
    constructions::FindMode(mode)->Construct(doc, {pens::DialogPen{}, angleDeg}, commands);
    return SegmentsOf(commands);
}

// The point of the curve at parameter t (radians), in long double.
void CurvePoint(const Curve& c, Real t, Real& x, Real& y) {
    const Real u = c.R * std::cos(t), v = c.R * c.F * std::sin(t);
    const Real co = std::cos(Rad(c.TiltDeg)), sn = std::sin(Rad(c.TiltDeg));
    x = c.Cx + co * u - sn * v;
    y = c.Cy + sn * u + co * v;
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
    const Curve circle = Stored(c.Circle);
    const auto segs = RunMode(3, DocumentOf({circle}, c.Px, c.Py));
    ASSERT_EQ(segs.size(), 2u);
    const Real px = static_cast<double>(c.Px), py = static_cast<double>(c.Py);
    const Real toPick = std::atan2(py - circle.Cy, px - circle.Cx);
    const Real spread = std::acos(circle.R / std::hypot(px - circle.Cx, py - circle.Cy));
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("tangent " + std::to_string(k + 1));
        const Seg& s = segs[k];
        const Real slack = kRelativeTouch * circle.R + Resolution(s);
        ExpectTouches(s, circle);
        EXPECT_LE(PointLineDistance(s, px, py), PointAllowance(s, px, py, circle.R));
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
    const Curve a = Stored(c.A), b = Stored(c.B);
    const auto segs = RunMode(4, DocumentOf({a, b}));
    ASSERT_EQ(segs.size(), c.Segments);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        ExpectTouches(segs[i], a);
        ExpectTouches(segs[i], b);
        bool repeat = false;
        for (std::size_t j = 0; j < i; ++j)
            repeat = repeat || (LineGap(segs[i], segs[j]) < 1e-12L &&
                                PointLineDistance(segs[j], segs[i].X1, segs[i].Y1) <=
                                    2 * Resolution(segs[i]));
        if (!repeat) ++distinct;
    }
    EXPECT_EQ(distinct, c.Distinct);
    if (c.Segments == 0) return;
    // The touching point: on the line of centres, at the larger radius from its centre.
    const Curve& big = a.R >= b.R ? a : b;
    const Curve& small = a.R >= b.R ? b : a;
    const Real d = std::hypot(small.Cx - big.Cx, small.Cy - big.Cy);
    const Real tx = big.Cx + (small.Cx - big.Cx) / d * big.R;
    const Real ty = big.Cy + (small.Cy - big.Cy) / d * big.R;
    const Seg& shared = segs.back();
    EXPECT_LE(PointLineDistance(shared, tx, ty), kRelativeTouch * big.R + Resolution(shared));
    EXPECT_LE(PointLineDistance(segs[segs.size() - 2], tx, ty),
              kRelativeTouch * big.R + Resolution(shared));
}

INSTANTIATE_TEST_SUITE_P(
    Precision, TouchingCircles,
    ::testing::Values(
        TouchingCase{"outside", {0, 0, 1.1L, 1, 0}, {3.3L, 0, 2.2L, 1, 0}, 3, 4},
        TouchingCase{"inside", {0, 0, 1.1L, 1, 0}, {0.1L, 0, 1, 1, 0}, 1, 2},
        TouchingCase{"inside_small", {0, 0, 0.3L, 1, 0}, {0.2L, 0, 0.1L, 1, 0}, 1, 2},
        TouchingCase{
            "outside_at_37_degrees",
            {0, 0, 1.1L, 1, 0},
            {3.3L * std::cos(37 * kPiL / 180), 3.3L * std::sin(37 * kPiL / 180), 2.2L, 1, 0},
            3,
            4},
        TouchingCase{"inside_at_121_degrees",
                     {5, -7, 1.1L, 1, 0},
                     {5 + 0.1L * std::cos(121 * kPiL / 180), -7 + 0.1L * std::sin(121 * kPiL / 180),
                      1, 1, 0},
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
// origin in any direction; circles or ellipses by the parameter.
TEST_P(Sweep, ModesOneToFourTouchAtAnySizeAndPosition) {
    const bool ellipses = GetParam();
    std::mt19937_64 rng(ellipses ? 2718 : 3141);
    std::uniform_real_distribution<double> logSize(-3, 5), logPos(0, 7), turn(0, 360),
        flat(0.15, 3), away(1.05, 20), ratio(0.2, 2.5), apart(1.2, 6);
    const auto curveAt = [&](Real cx, Real cy, Real r) {
        return Stored({cx, cy, r, ellipses ? flat(rng) : 1.0, ellipses ? turn(rng) : 0.0});
    };
    const auto largeAxis = [](const Curve& c) { return c.R * std::max<Real>(c.F, 1); };
    for (int i = 0; i < 400; ++i) {
        const Real size = std::pow(10.0L, logSize(rng));
        const Real dist = size * std::pow(10.0L, logPos(rng));
        const Real where = Rad(turn(rng));
        const Curve a = curveAt(dist * std::cos(where), dist * std::sin(where), size);
        SCOPED_TRACE(testing::Message() << "case " << i << " size " << static_cast<double>(size)
                                        << " at " << static_cast<double>(dist));
        const double angle = turn(rng);

        // Mode 1: the contact at the angle (the parameter angle on an ellipse).
        const auto one = RunMode(1, DocumentOf({a}), angle);
        ASSERT_EQ(one.size(), 1u);
        ExpectTouches(one[0], a, "mode 1");
        Real x = 0, y = 0;
        CurvePoint(a, Rad(angle), x, y);
        const Real slack = kRelativeTouch * largeAxis(a) + Resolution(one[0]);
        EXPECT_LE(std::hypot((one[0].X1 + one[0].X2) / 2 - x, (one[0].Y1 + one[0].Y2) / 2 - y),
                  slack);

        // Mode 2: two lines along the direction, on opposite sides.
        const auto two = RunMode(2, DocumentOf({a}), angle);
        ASSERT_EQ(two.size(), 2u);
        for (const Seg& s : two) {
            ExpectTouches(s, a, "mode 2");
            Seg along{0, 0, std::cos(Rad(angle)), std::sin(Rad(angle))};
            EXPECT_LE(LineGap(s, along), kRelativeTouch + Resolution(s) / Length(s));
        }
        EXPECT_GT(PointLineDistance(two[0], two[1].X1, two[1].Y1), SmallAxis(a));

        // Mode 3: a pick outside, both lines through it.
        const Real t = Rad(turn(rng)), k = away(rng);
        CurvePoint({a.Cx, a.Cy, a.R * k, a.F, a.TiltDeg}, t, x, y);
        const double px = static_cast<double>(x), py = static_cast<double>(y);
        const auto three = RunMode(3, DocumentOf({a}, px, py));
        ASSERT_EQ(three.size(), 2u);
        for (const Seg& s : three) {
            ExpectTouches(s, a, "mode 3");
            EXPECT_LE(PointLineDistance(s, px, py), PointAllowance(s, px, py, largeAxis(a)));
        }
        // Two different lines: their contacts lie a chord of the unit frame
        // apart, 2 sqrt(1 - 1 / k^2) of it, which is no shorter than half
        // that in the drawing's small axis.
        const Real apartK =
            std::hypot((three[0].X1 + three[0].X2) / 2 - (three[1].X1 + three[1].X2) / 2,
                       (three[0].Y1 + three[0].Y2) / 2 - (three[1].Y1 + three[1].Y2) / 2);
        EXPECT_GT(apartK, SmallAxis(a) * std::sqrt(1 - 1 / (k * k)));

        // Mode 4: a second curve clear of the first, four lines touching both.
        const Real rb = size * ratio(rng);
        const Real gap = (largeAxis(a) + rb * (ellipses ? 3 : 1)) * apart(rng);
        const Real towards = Rad(turn(rng));
        const Curve b = curveAt(a.Cx + gap * std::cos(towards), a.Cy + gap * std::sin(towards), rb);
        const auto four = RunMode(4, DocumentOf({a, b}));
        ASSERT_EQ(four.size(), 4u);
        for (const Seg& s : four) {
            ExpectTouches(s, a, "mode 4");
            ExpectTouches(s, b, "mode 4");
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Precision, Sweep, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "ellipses" : "circles"; });

}  // namespace
