// The expressions below keep one fixed order of operations (see Geometry.h).
// Point routines take their inputs by value, so an output may replace an input.

#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace geometry {

namespace {

// Radii and distances of two circles that agree to this fraction of the radii
// are equal: the circles touch, or share their centre. It is far above the
// rounding of coordinates read to 15 or more digits, and a gap below it moves
// a common point by less than 1e-5 of the radius (the square root of the gap).
constexpr double kRelativeTouching = 1e-10;

// Units in the last place that a coordinate carries once read and subtracted.
constexpr double kRoundingUlps = 8;

// Quarter turns beyond this many are no angle a drawing holds: the reduced
// angles of the constructions stay within a few turns.
constexpr double kMostQuarterTurns = 1 << 20;

// The angle's count of quarter turns, modulo 4, when it is a whole one.
std::optional<int> QuarterTurnsOf(double radians) {
    const double q = radians / (kPi / 2);
    if (!(std::fabs(q) <= kMostQuarterTurns) || q != std::nearbyint(q)) return std::nullopt;
    return ((static_cast<int>(q) % 4) + 4) % 4;
}

}  // namespace

double Cos(double radians) {
    constexpr double kQuarterCos[] = {1, 0, -1, 0};
    const auto k = QuarterTurnsOf(radians);
    return k ? kQuarterCos[*k] : std::cos(radians);
}

double Sin(double radians) {
    constexpr double kQuarterSin[] = {0, 1, 0, -1};
    const auto k = QuarterTurnsOf(radians);
    return k ? kQuarterSin[*k] : std::sin(radians);
}

double DegToRad(double degrees) {
    return degrees / 180.0 * kPi;
}

double RadToDeg(double radians) {
    return radians * 180.0 / kPi;
}

double NormalizeDegrees(double degrees) {
    double a = std::fabs(degrees);
    if (a >= 360) a = a - std::trunc(a / 360) * 360;
    if (degrees < 0) a = -a;
    if (a < 0) a = a + 360;
    // A tiny negative input rounds to exactly 360 in the sum above.
    if (a >= 360) a = a - 360;
    return a;
}

double NormalizeRadians(double radians) {
    return DegToRad(NormalizeDegrees(RadToDeg(radians)));
}

double ReduceDegrees(double degrees) {
    // fmod is exact, so no digit of the direction is lost however large the angle.
    return std::fabs(degrees) > 360 ? std::fmod(degrees, 360.0) : degrees;
}

double ArcSin(double s) {
    return std::atan2(s, std::sqrt(1.0 - s * s));
}

double Distance(Point a, Point b) {
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
}

double Direction(double dx, double dy) {
    // Only the null vector has no direction; 0 keeps callers' arithmetic
    // finite. Every other vector has one however short it is: the arc tangent
    // does not depend on its length, and only the caller knows the size of
    // what the vector measures.
    if (dx == 0 && dy == 0) return 0;
    double a = std::atan2(dy, dx);
    if (a < 0) a = a + 2 * kPi;
    return a;
}

Point Rotate(Point p, Point centre, double angle) {
    const double c = Cos(angle);
    const double s = Sin(angle);
    return {centre.X + c * (p.X - centre.X) - s * (p.Y - centre.Y),
            centre.Y + s * (p.X - centre.X) + c * (p.Y - centre.Y)};
}

Point RotateDeg(Point p, Point centre, double degrees) {
    return Rotate(p, centre, DegToRad(degrees));
}

Point EllipsePoint(Point centre, double r, double flatness, double tilt, double t) {
    const Point own{r * Cos(t), Sin(t) * (r * flatness)};
    const Point turned = Rotate(own, {0, 0}, tilt);
    return {turned.X + centre.X, turned.Y + centre.Y};
}

Point EllipsePointDeg(Point centre, double r, double flatness, double tiltDeg, double tDeg) {
    return EllipsePoint(centre, r, flatness, DegToRad(tiltDeg), DegToRad(tDeg));
}

double RoundingBetween(Point a, Point b) {
    const double largest =
        std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
    return kRoundingUlps * std::numeric_limits<double>::epsilon() * largest;
}

// Works relative to the first centre, along the line of centres, so that
// circles far from the origin keep every digit of their offset; touching and
// same centres are decided relative to the radii.
std::vector<Point> CircleIntersections(Point c1, double r1, Point c2, double r2) {
    const double dx = c2.X - c1.X;
    const double dy = c2.Y - c1.Y;
    const double d = std::hypot(dx, dy);
    // Relative to the smaller circle, plus the rounding of centres and radii.
    const double tolerance = kRelativeTouching * std::min(std::fabs(r1), std::fabs(r2)) +
                             RoundingBetween(c1, c2) + RoundingBetween({r1, r2}, {0, 0});
    // Concentric circles share all points or none: no answer to give.
    if (d <= tolerance) return {};
    // Apart, or one strictly inside the other: no common point.
    const double outside = d - (r1 + r2);
    const double inside = std::fabs(r1 - r2) - d;
    if (outside > tolerance || inside > tolerance) return {};

    const double ux = dx / d;
    const double uy = dy / d;
    // Touching: the one common point lies on the line of centres, on the far
    // side of the first centre when the first circle holds the second.
    if (std::fabs(outside) <= tolerance || std::fabs(inside) <= tolerance) {
        const double along = r1 >= r2 || std::fabs(outside) <= tolerance ? r1 : -r1;
        return {{c1.X + along * ux, c1.Y + along * uy}};
    }
    // Foot of the chord along the line of centres, and the half chord, each
    // from products of differences, which keep their digits when the circles
    // nearly touch.
    const double a = (d + (r1 - r2) * (r1 + r2) / d) / 2;
    const double h = std::sqrt(std::fmax(0.0, (r1 - a) * (r1 + a)));
    // The first point lies to the right of the way from c1 to c2.
    return {{c1.X + a * ux + h * uy, c1.Y + a * uy - h * ux},
            {c1.X + a * ux - h * uy, c1.Y + a * uy + h * ux}};
}

}  // namespace geometry
