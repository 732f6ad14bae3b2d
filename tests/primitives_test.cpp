#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "primitives/MyFunc.h"

using namespace MyFunc;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-12;

}  // namespace

TEST(Primitives, SwapAndDistance) {
    double a = 1.5;
    double b = -2.0;
    SwapReals(a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 1.5);

    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(PointDistance(1, 1, -2, -3), 5.0);
    EXPECT_EQ(PointDistance(2, 2, 2, 2), 0.0);
}

TEST(Primitives, VectorAngle) {
    struct Case {
        double dx, dy, expected;
    };
    const Case cases[] = {
        {0, 0, 0},           {1e-11, -1e-11, 0},     // null vector
        {0, 1e-10, kPi / 2},                         // at the tolerance: a direction
        {-1, 0, kPi},        {0, -1, 3 * kPi / 2},   // never negative
        {1, 1, kPi / 4},     {1, -1e-300, 2 * kPi},  // just below +x: the sum rounds to 2*pi
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.expected, kTol) << c.dx << ", " << c.dy;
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

TEST(Primitives, RotatePoint) {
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
        double x = 0;
        double y = 0;
        if (c.degrees) {
            RotatePointDeg(c.px, c.py, c.cx, c.cy, c.angle, x, y);
        } else {
            RotatePoint(c.px, c.py, c.cx, c.cy, c.angle, x, y);
        }
        EXPECT_NEAR(x, c.x, kTol) << c.angle;
        EXPECT_NEAR(y, c.y, kTol) << c.angle;
    }
}

// 13 and 77 degrees give a different last bit when multiplied by pi before
// dividing by 180; the degree routines must divide first.
TEST(Primitives, DegreesConvertDivisionFirst) {
    for (double deg : {13.0, 33.0, 77.0}) {
        const double rad = deg / 180 * kPi;
        double x = 0;
        double y = 0;
        RotatePointDeg(1, 0, 0, 0, deg, x, y);
        EXPECT_EQ(x, std::cos(rad)) << deg;
        EXPECT_EQ(y, std::sin(rad)) << deg;

        double ex = 0;
        double ey = 0;
        EllipsePointDeg(0, 0, 1, 1, deg, deg, x, y);
        EllipsePoint(0, 0, 1, 1, rad, rad, ex, ey);
        EXPECT_EQ(x, ex) << deg;
        EXPECT_EQ(y, ey) << deg;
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
        double x = 0;
        double y = 0;
        if (c.degrees) {
            EllipsePointDeg(c.cx, c.cy, c.r, c.f, c.tilt, c.t, x, y);
        } else {
            EllipsePoint(c.cx, c.cy, c.r, c.f, c.tilt, c.t, x, y);
        }
        EXPECT_NEAR(x, c.x, kTol) << c.tilt << ", " << c.t;
        EXPECT_NEAR(y, c.y, kTol) << c.tilt << ", " << c.t;
    }
}

TEST(Primitives, CircleCircleIntersect) {
    constexpr double kUntouched = 1234.5;
    // Foot of the chord and half chord of (0,0,2) and (0,5,4).
    const double a = 1.3;
    const double h = std::sqrt(4 - a * a);
    // The same for (0,0,3) and (2,0,4.5).
    const double h2 = std::sqrt(9 - 1.8125 * 1.8125);
    struct Case {
        double x1, y1, r1, x2, y2, r2;
        int count;
        double px1, py1, px2, py2;
    };
    const Case cases[] = {
        {0, 0, 5, 8, 0, 5, 2, 4, -3, 4, 3},
        {0, 0, 2, 0, 5, 4, 2, h, a, -h, a},    // first point to the right of 2nd -> 1st
        {0, 0, 5, 10, 0, 5, 1, 5, 0, 5, 0},    // touching from outside
        {0, 0, 10, 3, 0, 7, 1, 10, 0, 10, 0},  // touching from inside
        {0, 0, 3, 2, 0, 4.5, 2, -1.8125, -h2, -1.8125, h2},  // foot beyond the first centre
        {0, 0, 5, 10, 0, 5 - 1e-8, 1, 5, 0, 5, 0},           // gap within the snap: touching
        {0, 0, 5, 10, 0, 5 - 2e-8, 0, 0, 0, 0, 0},           // gap beyond it: apart
        {0, 0, 1, 10, 0, 1, 0, 0, 0, 0, 0},                  // apart
        {0, 0, 10, 1, 0, 2, 0, 0, 0, 0, 0},                  // one inside the other
        {1, 1, 5, 1, 1, 3, 0, 0, 0, 0, 0},                   // same centre
        {1, 1, 5, 1 + 5e-9, 1, 5, 0, 0, 0, 0, 0},            // same centre within tolerance
    };
    for (const auto& c : cases) {
        double px1 = kUntouched;
        double py1 = kUntouched;
        double px2 = kUntouched;
        double py2 = kUntouched;
        const int n = CircleCircleIntersect(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, px1, py1, px2, py2);
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << "," << c.r1 << ") ("
                                        << c.x2 << "," << c.y2 << "," << c.r2 << ")");
        ASSERT_EQ(n, c.count);
        if (n == 0) {
            EXPECT_EQ(px1, kUntouched);
            EXPECT_EQ(py1, kUntouched);
            EXPECT_EQ(px2, kUntouched);
            EXPECT_EQ(py2, kUntouched);
            continue;
        }
        // Touching cases carry the snap's noise of up to 1e-8 in the radii.
        EXPECT_NEAR(px1, c.px1, 1e-7);
        EXPECT_NEAR(py1, c.py1, 1e-7);
        EXPECT_NEAR(px2, c.px2, 1e-7);
        EXPECT_NEAR(py2, c.py2, 1e-7);
    }
}
