#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "primitives/Geometry.h"
#include "primitives/Precision.h"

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
    // 10^16 = 280 + 360 k exactly; within [0, 360) nothing changes; a
    // direction that is a double comes out as itself.
    const Case cases[] = {
        {0, 0},          {359.5, 359.5}, {360, 0},    {-360, 0},    {-0.0, 0},
        {720.25, 0.25},  {-450, 270},    {-300, 60},  {-660, 60},   {60 + 360e6, 60},
        {-0.25, 359.75}, {1e16, 280},    {-1e16, 80}, {-1e-300, 0}, {-1e300, 0},
    };
    for (const auto& c : cases) {
        const double got = ReduceDegrees(c.in);
        EXPECT_EQ(got, c.expected) << c.in;
        EXPECT_TRUE(got >= 0 && got < 360 && !std::signbit(got)) << c.in;
    }
    EXPECT_TRUE(std::isnan(ReduceDegrees(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(ReduceDegrees(std::numeric_limits<double>::infinity())));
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

// Two points are the same within a share of the size of what is compared
// plus the written rounding of their coordinates: near the origin the size
// decides, far from it the 15 digits of the coordinates.
TEST(Precision, SamePointWithinTheInputsPrecision) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Just within a precision, and just beyond it.
    constexpr double kWithin = 0.9, kBeyond = 1.1;
    // Near the origin the share of the size decides: of a size of 1, and of 1e-3.
    constexpr double share = kRelativePrecision, smallShare = kRelativePrecision * 1e-3;
    // 1e7 written with 15 digits is known to a rounding of each of its four
    // coordinates, far above the share of the size.
    constexpr double far = 1e7, farRounding = 4 * kWrittenRounding * far;
    struct Case {
        const char* what;
        Point a, b;
        double size;
        bool same;
    };
    const Case cases[] = {
        {"identical", {3, 4}, {3, 4}, 1, true},
        {"within the share of the size", {0, 0}, {0, kWithin * share}, 1, true},
        {"beyond it", {0, 0}, {0, kBeyond * share}, 1, false},
        {"small curve: a smaller share", {0, 0}, {0, kWithin * smallShare}, 1e-3, true},
        {"small curve, beyond it", {0, 0}, {0, kBeyond * smallShare}, 1e-3, false},
        {"far out: within the written digits",
         {far, far},
         {far, far + kWithin * farRounding},
         1,
         true},
        {"far out: beyond them", {far, far}, {far, far + kBeyond * farRounding}, 1, false},
        {"far apart", {0, 0}, {1e300, 1e300}, 1, false},
        {"not a number", {0, 0}, {nan, 0}, 1, false},
        // A size and coordinates count by their magnitude, whatever their sign.
        {"negative size: within its share", {0, 0}, {0, kWithin * share}, -1, true},
        {"negative size: beyond it", {0, 0}, {0, kBeyond * share}, -1, false},
        {"far out, negative: within the digits",
         {-far, -far},
         {-far, -far - kWithin * farRounding},
         1,
         true},
        {"far out, negative: beyond them",
         {-far, -far},
         {-far, -far - kBeyond * farRounding},
         1,
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(SamePoint(c.a, c.b, c.size), c.same) << c.what;
}
