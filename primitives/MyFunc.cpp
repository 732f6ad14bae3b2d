// Plane geometry on 64-bit reals, the building blocks of every construction.
//
// The expressions keep one fixed order of operations: the constructions print
// coordinates to 15 digits, and a reordered product can move the last digit
// between builds. Point routines take their inputs by value and assign the
// outputs last, so an output may be the same variable as an input.
#include <cmath>
#include <numbers>

#include "MyFunc.h"

namespace MyFunc {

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

constexpr double kPi = std::numbers::pi;

// Degrees to radians, always dividing first: 13 / 180 * pi and 13 * pi / 180
// differ in the last bit, and every routine must see the same angle.
double DegToRad(double angle) {
    return angle / 180 * kPi;
}

// v rounded to the step, truncating toward zero after adding half a step.
double Snap8(double v) {
    return std::trunc(v / kSnapStep + 0.5) * kSnapStep;
}

}  // namespace

void SwapReals(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double VectorAngle(double dx, double dy) {
    // A null vector has no direction; 0 keeps callers' arithmetic finite.
    if (std::fabs(dx) < kNullVectorTolerance && std::fabs(dy) < kNullVectorTolerance) return 0;
    double a = std::atan2(dy, dx);
    if (a < 0) a = a + 2 * kPi;
    return a;
}

double NormalizeDegrees(double x) {
    double a = std::fabs(x);
    if (a >= 360) a = a - std::trunc(a / 360) * 360;
    if (x < 0) a = -a;
    if (a < 0) a = a + 360;
    // A tiny negative input rounds to exactly 360 in the sum above.
    if (a >= 360) a = a - 360;
    return a;
}

double ReduceDegrees(double a) {
    // fmod is exact, so no digit of the direction is lost however large a is.
    return std::fabs(a) > 360 ? std::fmod(a, 360.0) : a;
}

void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rx = cx + c * (px - cx) - s * (py - cy);
    const double ry = cy + s * (px - cx) + c * (py - cy);
    x = rx;
    y = ry;
}

void RotatePointDeg(double px, double py, double cx, double cy, double angle, double& x,
                    double& y) {
    RotatePoint(px, py, cx, cy, DegToRad(angle), x, y);
}

void EllipsePoint(double cx, double cy, double r, double f, double tilt, double t, double& x,
                  double& y) {
    const double u = r * std::cos(t);
    const double v = std::sin(t) * (r * f);
    double tu = 0;
    double tv = 0;
    RotatePoint(u, v, 0, 0, tilt, tu, tv);
    x = tu + cx;
    y = tv + cy;
}

void EllipsePointDeg(double cx, double cy, double r, double f, double tilt, double t, double& x,
                     double& y) {
    EllipsePoint(cx, cy, r, f, DegToRad(tilt), DegToRad(t), x, y);
}

// Works in a frame turned so that the first centre lies on the horizontal
// through the second, finds the chord there by Heron's formula, turns back.
int CircleCircleIntersect(double x1, double y1, double r1, double x2, double y2, double r2,
                          double& px1, double& py1, double& px2, double& py2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    // Concentric circles share all points or none: no answer to give.
    if (std::fabs(dx) < kSameCentreTolerance && std::fabs(dy) < kSameCentreTolerance) return 0;

    const double theta = VectorAngle(dx, dy);
    const double X = x2 + std::cos(-theta) * dx - std::sin(-theta) * dy;
    const double Y = y2 + std::sin(-theta) * dx + std::cos(-theta) * dy;
    const double d = std::fabs(X - x2);

    const double s1 = Snap8(r1 + r2 - d);
    const double s2 = Snap8(std::fabs(r1 - r2) - d);
    // Apart, or one strictly inside the other: no common point.
    if (s1 < 0 || s2 > 0) return 0;
    const int count = (s1 == 0 || s2 == 0) ? 1 : 2;

    const double s = (r1 + r2 + d) / 2;
    double A = Snap8((s - r1) * s * (s - r2) * (s - d));
    if (A < 0) A = 0;
    const double h = 2 * std::sqrt(A) / d;
    const double q = std::sqrt(std::fabs(Snap8(r1 * r1 - h * h)));

    // The foot of the chord lies on whichever side of the first centre puts
    // the points on the second circle.
    double m = X - q;
    const double e1 = std::fabs((m - x2) * (m - x2) + h * h - r2 * r2);
    const double e2 = std::fabs((X + q - x2) * (X + q - x2) + h * h - r2 * r2);
    if (e1 > e2) m = X + q;

    const double u = m - x2;
    const double h1 = Y + h - y2;
    const double h2 = Y - h - y2;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    px1 = x2 + c * u - sn * h1;
    py1 = y2 + sn * u + c * h1;
    px2 = x2 + c * u - sn * h2;
    py2 = y2 + sn * u + c * h2;
    return count;
}

}  // namespace MyFunc
