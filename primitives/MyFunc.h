// Number text conversion and plane geometry on 64-bit reals.
//
// Every number the program takes from text goes through StrToIntSafe or
// StrToFloatSafe: malformed text is never an error here, it reads as 0.
// Geometry routines take angles in radians unless their name ends in Deg.
#pragma once

#include <cstdint>
#include <string_view>

namespace MyFunc {

// Integer text: optional leading spaces, sign, decimal or $/x/0x hexadecimal digits; 0 if
// malformed.
std::int32_t StrToIntSafe(std::string_view s);

// Real text: optional leading spaces, sign, digits with an optional fraction and exponent,
// correctly rounded; 0 if malformed or beyond the range of a double.
double StrToFloatSafe(std::string_view s);

// Exchanges two reals.
void SwapReals(double& a, double& b);

// Euclidean distance between two points.
double PointDistance(double x1, double y1, double x2, double y2);

// Direction of (dx, dy) in [0, 2*pi); 0 for a null vector.
double VectorAngle(double dx, double dy);

// The same direction in degrees, in [0, 360).
double NormalizeDegrees(double a);

// An angle in degrees of more than a full turn either way, reduced exactly to
// the same direction within (-360, 360); an angle within a turn is returned
// as it is. Radians of a huge angle would lose the direction to rounding.
double ReduceDegrees(double a);

// (px, py) turned counter-clockwise about (cx, cy); outputs written after all inputs are read.
void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y);
void RotatePointDeg(double px, double py, double cx, double cy, double angle, double& x, double& y);

// Point of parameter t of the ellipse (centre, radius r, flatness f, tilt).
void EllipsePoint(double cx, double cy, double r, double f, double tilt, double t, double& x,
                  double& y);
void EllipsePointDeg(double cx, double cy, double r, double f, double tilt, double t, double& x,
                     double& y);

// Common points of two circles: 0, 1 or 2. Outputs are untouched when the result is 0.
int CircleCircleIntersect(double x1, double y1, double r1, double x2, double y2, double r2,
                          double& px1, double& py1, double& px2, double& py2);

}  // namespace MyFunc
