// The expressions below keep one fixed order of operations (see Geometry.h).
// Point routines take their inputs by value, so an output may replace an input.

#include "Geometry.h"

#include <cmath>

namespace geometry {

namespace {

// Both components below this and a vector has no usable direction: that is
// rounding noise of coordinates of drawing size, far below any length drawn.
constexpr double kNullVectorTolerance = 1e-10;

// Centres closer than this in both coordinates count as one centre: the line
// of centres, which the intersection turns its frame to, has no direction then.
constexpr double kSameCentreTolerance = 1e-8;

// Step to which quantities are rounded before their sign is tested, so that
// touching circles, computed with rounding noise, still count as touching.
constexpr double kSnapStep = 1e-8;

// v rounded to the step, truncating toward zero after adding half a step.
double Snap(double v) {
    return std::trunc(v / kSnapStep + 0.5) * kSnapStep;
}

}  // namespace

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
    // A null vector has no direction; 0 keeps callers' arithmetic finite.
    if (std::fabs(dx) < kNullVectorTolerance && std::fabs(dy) < kNullVectorTolerance) return 0;
    double a = std::atan2(dy, dx);
    if (a < 0) a = a + 2 * kPi;
    return a;
}

Point Rotate(Point p, Point centre, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {centre.X + c * (p.X - centre.X) - s * (p.Y - centre.Y),
            centre.Y + s * (p.X - centre.X) + c * (p.Y - centre.Y)};
}

Point RotateDeg(Point p, Point centre, double degrees) {
    return Rotate(p, centre, DegToRad(degrees));
}

Point EllipsePoint(Point centre, double r, double flatness, double tilt, double t) {
    const Point own{r * std::cos(t), std::sin(t) * (r * flatness)};
    const Point turned = Rotate(own, {0, 0}, tilt);
    return {turned.X + centre.X, turned.Y + centre.Y};
}

Point EllipsePointDeg(Point centre, double r, double flatness, double tiltDeg, double tDeg) {
    return EllipsePoint(centre, r, flatness, DegToRad(tiltDeg), DegToRad(tDeg));
}

// Works in a frame turned so that the first centre lies on the horizontal
// through the second, finds the chord there by Heron's formula, turns back.
std::vector<Point> CircleIntersections(Point c1, double r1, Point c2, double r2) {
    const double dx = c1.X - c2.X;
    const double dy = c1.Y - c2.Y;
    // Concentric circles share all points or none: no answer to give.
    if (std::fabs(dx) < kSameCentreTolerance && std::fabs(dy) < kSameCentreTolerance) return {};

    const double theta = Direction(dx, dy);
    const double X = c2.X + std::cos(-theta) * dx - std::sin(-theta) * dy;
    const double Y = c2.Y + std::sin(-theta) * dx + std::cos(-theta) * dy;
    const double d = std::fabs(X - c2.X);

    const double s1 = Snap(r1 + r2 - d);
    const double s2 = Snap(std::fabs(r1 - r2) - d);
    // Apart, or one strictly inside the other: no common point.
    if (s1 < 0 || s2 > 0) return {};
    const bool touching = s1 == 0 || s2 == 0;

    const double s = (r1 + r2 + d) / 2;
    double area = Snap((s - r1) * s * (s - r2) * (s - d));
    if (area < 0) area = 0;
    const double h = 2 * std::sqrt(area) / d;
    const double q = std::sqrt(std::fabs(Snap(r1 * r1 - h * h)));

    // The foot of the chord lies on whichever side of the first centre puts
    // the points on the second circle.
    double m = X - q;
    const double e1 = std::fabs((m - c2.X) * (m - c2.X) + h * h - r2 * r2);
    const double e2 = std::fabs((X + q - c2.X) * (X + q - c2.X) + h * h - r2 * r2);
    if (e1 > e2) m = X + q;

    const double u = m - c2.X;
    const double h1 = Y + h - c2.Y;
    const double h2 = Y - h - c2.Y;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    const Point first{c2.X + c * u - sn * h1, c2.Y + sn * u + c * h1};
    if (touching) return {first};
    return {first, {c2.X + c * u - sn * h2, c2.Y + sn * u + c * h2}};
}

}  // namespace geometry
