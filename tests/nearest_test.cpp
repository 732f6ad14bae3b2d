// Mode 11's nearest points of a whole curve (curves::NearestOfPart) and the
// feet of the normals from a point to an ellipse (curves::NormalFootParams),
// against the checkers' reference: its feet of the perpendiculars, found as
// the roots of a quartic, and the distance's local leasts among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "curves/EllipseFeet.h"
#include "curves/NormalFeet.h"
#include "primitives/Geometry.h"
#include "primitives/Precision.h"
#include "reference/CurveReference.h"
#include "reference/NormalsReference.h"

using namespace geometry;
using curves::NormalFootParams;
using reference::kPromise;
using reference::Real;

namespace {

struct Check {
    size_t count;      // how many points the routine gave
    Real worstNormal;  // largest offset of the pick from a point's normal, per size
    bool unique;       // the reference's nearest point stands clear of every other
};

// Checks every answer against the reference: on the curve, the pick on its
// normal, no nearer point of the curve, and (tilted frame) the same points as
// EllipsePoint gives. Returns what the caller checks further.
Check CheckAnswer(const reference::Curve& e, Point pick, const std::vector<double>& params,
                  Real normalTolerance) {
    const Real size = reference::LargeAxis(e);
    const reference::Pt p{pick.X, pick.Y};
    const std::vector<reference::CurvePoint> minima = reference::DistanceMinima(e, p);
    EXPECT_FALSE(minima.empty());
    // Without a nearest point of the reference there is nothing to hold the answer against.
    if (minima.empty()) return {params.size(), 0, false};
    const auto distance = [&](const reference::CurvePoint& m) { return reference::Dist(m.At, p); };
    reference::CurvePoint best = minima.front();
    for (const auto& m : minima) {
        if (distance(m) < distance(best)) best = m;
    }
    bool unique = true;
    for (const auto& m : minima) {
        const bool samePoint = reference::Dist(best.At, m.At) < 1e-6L * size;
        if (!samePoint && distance(m) - distance(best) < 1e-6L * size) unique = false;
    }

    // Two answers are two points, not one found twice.
    for (size_t i = 1; i < params.size(); ++i) {
        EXPECT_GT(
            reference::Dist(reference::PointAt(e, params[i - 1]), reference::PointAt(e, params[i])),
            kPromise * size);
    }

    Real worstNormal = 0;
    for (double t : params) {
        const Point q = EllipsePoint({static_cast<double>(e.Cx), static_cast<double>(e.Cy)},
                                     static_cast<double>(e.R), static_cast<double>(e.F),
                                     DegToRad(static_cast<double>(e.TiltDeg)), t);
        EXPECT_LE(reference::OffCurve(e, {q.X, q.Y}), kPromise * size) << "t " << t;
        const Real dx = static_cast<Real>(pick.X) - q.X;
        const Real dy = static_cast<Real>(pick.Y) - q.Y;
        const Real dist = std::hypot(dx, dy);
        EXPECT_LE(dist, distance(best) + kPromise * size)
            << "t " << t << " reference " << static_cast<double>(best.ParamDeg) << " degrees";
        const reference::Pt tangent = reference::TangentAt(e, t);
        const Real normal = std::fabs(dx * tangent.X + dy * tangent.Y) / std::max(size, dist);
        EXPECT_LE(normal, normalTolerance) << "t " << t;
        worstNormal = std::max(worstNormal, normal);
    }
    return {params.size(), worstNormal, unique};
}

// The ellipse of semi-axes a along x and b along y about the origin.
reference::Curve AboutOrigin(double a, double b) {
    return {0, 0, a, b / a, 0};
}

struct Case {
    const char* what;
    double a, b, px, py;
    size_t count;
    std::vector<double> expected;  // closed forms where the geometry gives one
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name = param.param.what;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// The parameters of the nearest points of the whole curve (on a circle their
// directions from the centre), ascending in [-pi, pi].
std::vector<double> NearestParams(const curves::Curve& c, Point pick) {
    std::vector<double> params;
    for (const curves::CurvePlace& p : curves::NearestOfPart({c, curves::DrawnPart{}}, pick))
        params.push_back(std::remainder(p.T, 2 * kPi));
    std::sort(params.begin(), params.end());
    return params;
}

// The same for the ellipse of semi-axes a along x and b along y about the origin.
std::vector<double> OwnFrameNearest(double a, double b, double px, double py) {
    return NearestParams({0, 0, a, b / a, 0}, {px, py});
}

class NearestOwnFrame : public ::testing::TestWithParam<Case> {};

TEST_P(NearestOwnFrame, PointsAreTheNearest) {
    const Case& c = GetParam();
    const std::vector<double> params = OwnFrameNearest(c.a, c.b, c.px, c.py);
    ASSERT_EQ(params.size(), c.count);
    if (c.count == 0) return;
    // The count is the table's own: points as near as the nearest at the
    // drawing's precision are drawn too, though farther in exact arithmetic.
    CheckAnswer(AboutOrigin(c.a, c.b), {c.px, c.py}, params, kPromise);
    if (c.expected.empty()) return;
    ASSERT_EQ(params.size(), c.expected.size());
    for (size_t i = 0; i < params.size(); ++i) EXPECT_NEAR(params[i], c.expected[i], 1e-12);
}

const double kA = std::acos(0.6);  // foot of (1, 0) on 3 x 2: cos t = a x / (a^2 - b^2)
const double kCusp = 5.0 / 3;      // the evolute's cusp on the major axis of 3 x 2
const double kHalfPi = kPi / 2;

INSTANTIATE_TEST_SUITE_P(
    Table, NearestOwnFrame,
    ::testing::Values(
        Case{"on the curve", 3, 2, 3 * std::cos(0.7), 2 * std::sin(0.7), 1, {0.7}},
        Case{"on the curve, third quadrant",
             3,
             2,
             3 * std::cos(-2.5),
             2 * std::sin(-2.5),
             1,
             {-2.5}},
        Case{"at a vertex", 3, 2, 3, 0, 1, {0}}, Case{"outside", 3, 2, 4, 3, 1, {}},
        Case{"far outside", 3, 2, 1e6, -2e6, 1, {}}, Case{"inside", 3, 2, 0.5, 0.4, 1, {}},
        Case{"inside, second quadrant", 3, 2, -0.5, 0.4, 1, {}},
        Case{"centre", 3, 2, 0, 0, 2, {-kHalfPi, kHalfPi}},
        Case{"centre, major axis along y", 2, 3, 0, 0, 2, {0, kPi}},
        Case{"near the centre, off the axes", 3, 2, 1e-6, 1e-6, 1, {}},
        Case{"minor axis inside", 3, 2, 0, 1, 1, {kHalfPi}},
        Case{"minor axis inside, below", 3, 2, 0, -1, 1, {-kHalfPi}},
        Case{"minor axis outside", 3, 2, 0, 5, 1, {kHalfPi}},
        Case{"minor axis, major along y", 2, 3, 1, 0, 1, {0}},
        Case{"major axis inside the evolute", 3, 2, 1, 0, 2, {-kA, kA}},
        Case{"major axis inside the evolute, left", 3, 2, -1, 0, 2, {-(kPi - kA), kPi - kA}},
        Case{"major axis along y, inside the evolute",
             2,
             3,
             0,
             1,
             2,
             {std::asin(0.6), kPi - std::asin(0.6)}},
        Case{"major axis along y, below",
             2,
             3,
             0,
             -1,
             2,
             {-(kPi - std::asin(0.6)), -std::asin(0.6)}},
        Case{"major axis between cusp and vertex", 3, 2, 2, 0, 1, {0}},
        Case{"major axis between cusp and vertex, left", 3, 2, -2, 0, 1, {kPi}},
        Case{"major axis outside", 3, 2, 5, 0, 1, {0}},
        Case{"within the axis tolerance of the major axis", 3, 2, 1, 1e-12, 2, {-kA, kA}},
        // The vertex lies farther than the pair by a share of 1e-12, within
        // the precision: all three tie.
        Case{"on the axis just inside the cusp", 3, 2, kCusp - 1e-6, 0, 3, {}},
        Case{"on the axis just outside the cusp", 3, 2, kCusp + 1e-6, 0, 1, {0}},
        Case{"near the cusp, off the axis", 3, 2, kCusp, 1e-4, 1, {}},
        Case{"inside the evolute near the axis, off it", 3, 2, kCusp - 1e-3, 1e-7, 1, {}},
        Case{"circle", 2, 2, 1, 1, 1, {kPi / 4}},
        Case{"flat ellipse, off the axis", 1, 1e-6, 0.5, 1e-7, 1, {}},
        Case{"flat ellipse, on the axis", 1, 1e-6, 0.5, 0, 2, {}}),
    CaseName);

TEST(Nearest, NoFiniteAnswer) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Degenerate {
        double a, b, px, py;
    };
    const Degenerate cases[] = {
        {2, 2, 0, 0},           // circle's centre
        {2, 2, 1e-12, -1e-12},  // within the tolerance of it
        {2, 2 + 1e-12, 0, 0},   // a flatness that rounds to 1
        {0, 2, 1, 1},           // no extent along x
        {2, 0, 1, 1},           // nor along y
        {2, 1, nan, 0},
        {2, 1, 0, inf},
        {inf, 1, 1, 1},
        {2, nan, 1, 1},
        {1e-300, 1e-300, 1e300, 1},  // a pick beyond any coordinate in the ellipse's units
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(OwnFrameNearest(c.a, c.b, c.px, c.py).empty())
            << c.a << " " << c.b << " " << c.px << " " << c.py;
    }
    EXPECT_TRUE(NearestParams({5, 5, 2, 1, 17}, {5, 5}).empty());
}

// Tilted ellipses far from the origin: the turn into the ellipse's frame
// leaves rounding on a pick made on an axis, whose two mirrored points then
// tie at the drawing's precision.
TEST(Nearest, TiltedAndFarAway) {
    struct Tilted {
        double r, flatness, tilt;
        double along1, along2;  // pick in the ellipse's own frame
        size_t count;
    };
    const Point centre{123456.789, -98765.4321};
    const Tilted cases[] = {
        {2, 1.5, 0.6, 0, 0, 2},      // centre: ends of the first (minor) axis
        {2, 1.5, 0.6, 0, 1, 2},      // on the major (second) axis inside the evolute
        {2, 1.5, 0.6, 0.7, 0, 1},    // on the minor axis
        {2, 1.5, 0.6, 0.7, 0.9, 1},  // inside, off the axes
        {2, 1.5, 0.6, 4, -3, 1},     // outside
        {3, 0.5, -2.2, 1, 0, 2},     // first axis major, pick on it inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << " " << c.flatness << " " << c.tilt << " "
                                          << c.along1 << " " << c.along2);
        const Point pick{centre.X + std::cos(c.tilt) * c.along1 - std::sin(c.tilt) * c.along2,
                         centre.Y + std::sin(c.tilt) * c.along1 + std::cos(c.tilt) * c.along2};
        const double tiltDeg = RadToDeg(c.tilt);
        const std::vector<double> params =
            NearestParams({centre.X, centre.Y, c.r, c.flatness, tiltDeg}, pick);
        ASSERT_EQ(params.size(), c.count);
        const reference::Curve e{centre.X, centre.Y, c.r, c.flatness, tiltDeg};
        // Rounding of the far centre moves the pick by some 1e-11: normal to that.
        CheckAnswer(e, pick, params, kPromise);
    }
}

// Random ellipses and picks against the reference. Picks lie around the
// curve, near its centre, near its axes (outside their tolerance) and on it.
TEST(Nearest, SeededSweep) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(rng)); };
    Real worstNormal = 0;
    int uniqueCases = 0;
    for (int i = 0; i < 600; ++i) {
        const double r = logUniform(1e-3, 1e3);
        const double flatness = logUniform(0.05, 20);
        const double tilt = (unit(rng) - 0.5) * 4 * kPi;
        const Point centre{(unit(rng) - 0.5) * 2e3, (unit(rng) - 0.5) * 2e3};
        const double size = std::max(r, r * flatness);
        double u = 0;
        double v = 0;
        switch (i % 4) {
            case 0:  // around the curve
                u = (unit(rng) - 0.5) * 6 * size;
                v = (unit(rng) - 0.5) * 6 * size;
                break;
            case 1:  // near the centre
                u = (unit(rng) - 0.5) * 1e-4 * size;
                v = (unit(rng) - 0.5) * 1e-4 * size;
                break;
            case 2:  // near the first axis, well outside its tolerance
                u = (unit(rng) - 0.5) * 3 * size;
                v = (unit(rng) < 0.5 ? -1 : 1) * logUniform(1e-7, 1e-3) * size;
                break;
            default: {  // on the curve
                const double t = (unit(rng) - 0.5) * 2 * kPi;
                u = r * std::cos(t);
                v = r * flatness * std::sin(t);
            }
        }
        const Point pick{centre.X + std::cos(tilt) * u - std::sin(tilt) * v,
                         centre.Y + std::sin(tilt) * u + std::cos(tilt) * v};
        SCOPED_TRACE(::testing::Message() << "case " << i << ": r " << r << " flatness " << flatness
                                          << " tilt " << tilt << " pick " << u << ", " << v);
        const double tiltDeg = RadToDeg(tilt);
        const std::vector<double> params =
            NearestParams({centre.X, centre.Y, r, flatness, tiltDeg}, pick);
        ASSERT_FALSE(params.empty());
        // Picks off the axes are solved to the last bits; what is left is the
        // rounding of the pick's offset from a centre far from it.
        const Real normalTolerance =
            std::min<Real>(kPromise, 1e-13 * (1 + std::hypot(centre.X, centre.Y) / size));
        const Check check =
            CheckAnswer({centre.X, centre.Y, r, flatness, tiltDeg}, pick, params, normalTolerance);
        worstNormal = std::max(worstNormal, check.worstNormal);
        if (check.unique) {
            ++uniqueCases;
            EXPECT_EQ(check.count, 1u);
        }
    }
    // Most random picks have one nearest point by a wide margin; the count
    // check above must have had cases to bite on.
    EXPECT_GT(uniqueCases, 400);
    std::cout << "worst offset of a pick from the normal, per size: "
              << static_cast<double>(worstNormal) << "\n";
}

// The precision at which the feet of the normals from (px, py) to the
// ellipse of semi-axes a and b about the origin are told apart: that of the
// pick against the curve (curves::PrecisionOfPoint), whose centre at the
// origin adds nothing to it.
double FootPrecision(double a, double b, double px, double py) {
    return Tolerance(std::max(a, b), {a, b, px, py});
}

}  // namespace

// Every foot of a normal from random picks (around the curve, near its
// centre, inside the evolute near an axis, on the curve) is found once, and
// nothing else, against the reference's roots.
TEST(NormalFeet, AreEveryFootAndNoOther) {
    std::mt19937_64 rng(1618);
    std::uniform_real_distribution<double> unit(0, 1);
    int fourFeet = 0, compared = 0;
    for (int i = 0; i < 1000; ++i) {
        const double a = 1, b = std::pow(10.0, -2 * unit(rng));
        const bool exchanged = i % 2 == 1;
        const double ea = exchanged ? b : a, eb = exchanged ? a : b;
        double px = 0, py = 0;
        switch (i % 8 / 2) {
            case 0:
                px = (unit(rng) - 0.5) * 4, py = (unit(rng) - 0.5) * 4;
                break;
            case 1:
                px = (unit(rng) - 0.5) * 0.2, py = (unit(rng) - 0.5) * 0.2;
                break;
            case 2:  // inside the evolute, near the major axis
                px = (unit(rng) - 0.5) * 2 * (ea * ea - eb * eb) / ea;
                py = (unit(rng) - 0.5) * 1e-3;
                if (exchanged) std::swap(px, py);
                break;
            default: {
                const double t = (unit(rng) - 0.5) * 2 * kPi;
                px = ea * std::cos(t), py = eb * std::sin(t);
            }
        }
        const reference::NormalCondition g{{ea, eb, px, py}};
        // A pick on the evolute, or so near an axis that it counts as on it.
        if (reference::DoubleFootGap(g) < 1e-9L || std::fabs(px) < 1e-9 || std::fabs(py) < 1e-9)
            continue;
        const std::vector<Real> ref = reference::PerpendicularParams(g);
        ++compared;
        const std::vector<double> feet =
            NormalFootParams(ea, eb, px, py, FootPrecision(ea, eb, px, py));
        SCOPED_TRACE(::testing::Message()
                     << "a " << ea << " b " << eb << " pick " << px << ", " << py);
        ASSERT_EQ(feet.size(), ref.size());
        if (feet.size() == 4) ++fourFeet;
        for (std::size_t k = 0; k < feet.size(); ++k)
            EXPECT_NEAR(feet[k], static_cast<double>(ref[k]), 1e-9);
    }
    EXPECT_GT(compared, 750);
    EXPECT_GT(fourFeet, 100);
}

// Picks on an axis, at the centre, and degenerate input.
TEST(NormalFeet, OnTheAxesAtTheCentreAndWithoutAnAnswer) {
    struct Case {
        const char* what;
        double a, b, px, py;
        std::vector<double> feet;
    };
    const double c = std::acos(0.6);  // (1, 0) on 3 x 2: cos t = a x / (a^2 - b^2)
    const double s = std::asin(0.4);  // (0, 1) on 3 x 2: sin t = -b y / (a^2 - b^2)
    const Case cases[] = {
        {"major axis inside the evolute", 3, 2, 1, 0, {-c, 0, c, kPi}},
        {"major axis beyond the cusp", 3, 2, 2, 0, {0, kPi}},
        // The evolute reaches (a^2 - b^2) / b = 2.5 up the minor axis.
        {"minor axis inside the evolute", 3, 2, 0, 1, {-kPi + s, -kPi / 2, -s, kPi / 2}},
        {"minor axis beyond the cusp", 3, 2, 0, 3, {-kPi / 2, kPi / 2}},
        {"centre", 3, 2, 0, 0, {-kPi / 2, 0, kPi / 2, kPi}},
        {"circle", 2, 2, 1, 1, {-3 * kPi / 4, kPi / 4}},
        {"circle's centre", 2, 2, 0, 0, {}},
        {"no extent", 0, 2, 1, 1, {}},
        {"no number", 2, 1, std::nan(""), 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<double> feet =
            NormalFootParams(k.a, k.b, k.px, k.py, FootPrecision(k.a, k.b, k.px, k.py));
        ASSERT_EQ(feet.size(), k.feet.size());
        for (std::size_t i = 0; i < feet.size(); ++i) EXPECT_NEAR(feet[i], k.feet[i], 1e-12);
    }
}
