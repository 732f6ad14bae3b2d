#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "primitives/Geometry.h"

using namespace geometry;

namespace {

constexpr double kTol = 1e-12;

}  // namespace

TEST(Primitives, Distance) {
    EXPECT_EQ(Distance({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(Distance({1, 1}, {-2, -3}), 5.0);
    EXPECT_EQ(Distance({2, 2}, {2, 2}), 0.0);
}

TEST(Primitives, Direction) {
    struct Case {
        double dx, dy, expected;
    };
    const Case cases[] = {
        {0, 0, 0},           {-0.0, 0, 0},                    // null vector, also with a minus zero
        {0, 1e-10, kPi / 2}, {1e-300, -1e-300, 7 * kPi / 4},  // short vectors have directions
        {-1, 0, kPi},        {0, -1, 3 * kPi / 2},            // never negative
        {1, 1, kPi / 4},     {1, -1e-300, 2 * kPi},  // just below +x: the sum rounds to 2*pi
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Direction(c.dx, c.dy), c.expected, kTol) << c.dx << ", " << c.dy;
    }
}

TEST(Primitives, NormalizeDegrees) {
    struct Case {
        double in, expected;
    };
    const Case cases[] = {
        {-90, 270}, {720, 0},  {-450, 270}, {359.5, 359.5}, {-1e-20, 0},
        {360, 0},   {-360, 0}, {36030, 30}, {0, 0},         {-0.5, 359.5},
    };
    for (const auto& c : cases) {
        const double got = NormalizeDegrees(c.in);
        EXPECT_EQ(got, c.expected) << c.in;
        EXPECT_TRUE(got >= 0 && got < 360) << c.in;
    }
}

TEST(Primitives, ReduceDegrees) {
    struct Case {
        double in, expected;
    };
    // 10^16 = 280 + 360 k exactly; within a turn nothing changes.
    const Case cases[] = {
        {360, 360},  {-360, -360},  {359.5, 359.5}, {-1e-300, -1e-300}, {720.25, 0.25}, {-450, -90},
        {1e16, 280}, {-1e16, -280}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReduceDegrees(c.in), c.expected) << c.in;
}

TEST(Primitives, Rotate) {
    struct Case {
        double px, py, cx, cy, angle;
        bool degrees;
        double x, y;
    };
    const Case cases[] = {
        {1, 0, 0, 0, kPi / 2, false, 0, 1}, {2, 1, 1, 1, kPi, false, 0, 1},
        {1, 0, 0, 0, 90, true, 0, 1},       {3, 5, 1, 1, -90, true, 5, -1},
        {1, 0, 0, 0, 450, true, 0, 1},
    };
    for (const auto& c : cases) {
        const Point p = c.degrees ? RotateDeg({c.px, c.py}, {c.cx, c.cy}, c.angle)
                                  : Rotate({c.px, c.py}, {c.cx, c.cy}, c.angle);
        EXPECT_NEAR(p.X, c.x, kTol) << c.angle;
        EXPECT_NEAR(p.Y, c.y, kTol) << c.angle;
    }
}

// 13 and 77 degrees give a different last bit when multiplied by pi before
// dividing by 180; the degree routines must divide first.
TEST(Primitives, DegreesConvertDivisionFirst) {
    for (double deg : {13.0, 33.0, 77.0}) {
        const double rad = deg / 180 * kPi;
        const Point turned = RotateDeg({1, 0}, {0, 0}, deg);
        EXPECT_EQ(turned.X, std::cos(rad)) << deg;
        EXPECT_EQ(turned.Y, std::sin(rad)) << deg;

        const Point inDegrees = EllipsePointDeg({0, 0}, 1, 1, deg, deg);
        const Point inRadians = EllipsePoint({0, 0}, 1, 1, rad, rad);
        EXPECT_EQ(inDegrees.X, inRadians.X) << deg;
        EXPECT_EQ(inDegrees.Y, inRadians.Y) << deg;
    }
}

TEST(Primitives, EllipsePoint) {
    struct Case {
        double cx, cy, r, f, tilt, t;
        bool degrees;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 10, 0.5, 0, kPi / 2, false, 0, 5}, {0, 0, 10, 0.5, kPi / 2, kPi / 2, false, -5, 0},
        {0, 0, 10, 0.5, 0, 0, false, 10, 0},      {1, 2, 10, 0.5, 90, 90, true, -4, 2},
        {1, 2, 10, 0.5, 90, 0, true, 1, 12},      {1, 2, 4, 1, 0, 180, true, -3, 2},
    };
    for (const auto& c : cases) {
        const Point p = c.degrees ? EllipsePointDeg({c.cx, c.cy}, c.r, c.f, c.tilt, c.t)
                                  : EllipsePoint({c.cx, c.cy}, c.r, c.f, c.tilt, c.t);
        EXPECT_NEAR(p.X, c.x, kTol) << c.tilt << ", " << c.t;
        EXPECT_NEAR(p.Y, c.y, kTol) << c.tilt << ", " << c.t;
    }
}

TEST(Primitives, CircleIntersections) {
    // Foot of the chord and half chord of (0,0,2) and (0,5,4).
    const double a = 1.3;
    const double h = std::sqrt(4 - a * a);
    // The same for (0,0,3) and (2,0,4.5).
    const double h2 = std::sqrt(9 - 1.8125 * 1.8125);
    struct Case {
        double x1, y1, r1, x2, y2, r2;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {0, 0, 5, 8, 0, 5, {{4, -3}, {4, 3}}},
        {0, 0, 2, 0, 5, 4, {{h, a}, {-h, a}}},  // first point to the right of 1st -> 2nd
        {0, 0, 5, 10, 0, 5, {{5, 0}}},          // touching from outside
        {0, 0, 10, 3, 0, 7, {{10, 0}}},         // touching from inside
        {0, 0, 3, 2, 0, 4.5, {{-1.8125, -h2}, {-1.8125, h2}}},  // foot beyond the first centre
        {0, 0, 5, 10, 0, 5 - 2e-10, {{5, 0}}},  // gap within 1e-10 of the radius: touching
        {0, 0, 5, 10, 0, 5 - 1e-9, {}},         // gap beyond it: apart
        {0, 0, 1, 10, 0, 1, {}},                // apart
        {0, 0, 10, 1, 0, 2, {}},                // one inside the other
        {0, 0, 3, 5, 0, 8, {{-3, 0}}},          // the first inside the second, touching
        {1, 1, 5, 1, 1, 3, {}},                 // same centre
        {1, 1, 5, 1 + 2e-10, 1, 5, {}},         // same centre within tolerance
        // Small circles far from the origin: the first case at a thousandth of
        // its size, a million away; and touching there.
        {1e6,
         1e6,
         0.005,
         1e6 + 0.008,
         1e6,
         0.005,
         {{1e6 + 0.004, 1e6 - 0.003}, {1e6 + 0.004, 1e6 + 0.003}}},
        {1e6, 1e6, 0.005, 1e6 + 0.01, 1e6, 0.005, {{1e6 + 0.005, 1e6}}},
        {1e6, 1e6, 0.005, 1e6 + 0.0101, 1e6, 0.005, {}},
        {0, 0, 5e-9, 8e-9, 0, 5e-9, {{4e-9, -3e-9}, {4e-9, 3e-9}}},  // far below drawing size
    };
    for (const auto& c : cases) {
        const std::vector<Point> got = CircleIntersections({c.x1, c.y1}, c.r1, {c.x2, c.y2}, c.r2);
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << "," << c.r1 << ") ("
                                        << c.x2 << "," << c.y2 << "," << c.r2 << ")");
        ASSERT_EQ(got.size(), c.points.size());
        // Rounding of the radii and of the position, nothing absolute.
        const double tol = 1e-12 * (c.r1 + c.r2) +
                           1e-15 * std::max({std::fabs(c.x1), std::fabs(c.y1), std::fabs(c.x2)});
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].X, c.points[i].X, tol) << "point " << i;
            EXPECT_NEAR(got[i].Y, c.points[i].Y, tol) << "point " << i;
        }
    }
}
