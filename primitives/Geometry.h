// Plane geometry on 64-bit reals, the building blocks of every construction.
//
// Angles are radians unless a name ends in Deg. The routines keep one fixed
// order of operations: coordinates are printed to 15 digits, and a reordered
// product can move the last digit between builds.
#pragma once

#include <numbers>

namespace geometry {

inline constexpr double kPi = std::numbers::pi;

struct Point {
    double X = 0;
    double Y = 0;
};

// Degrees to radians, dividing first: 13 / 180 * pi and 13 * pi / 180 differ
// in the last bit, and every routine must see the same angle.
double DegToRad(double degrees);
// Radians to degrees.
double RadToDeg(double radians);

// The same direction in degrees, in [0, 360).
double NormalizeDegrees(double degrees);
// The same direction in radians, in [0, 2 pi), wrapped in degrees as
// NormalizeDegrees does it.
double NormalizeRadians(double radians);
// The one rule for every angle that the modes take from the command line and
// the file (the command line's angle, the base angle, an arc's start and
// tilt): reduced by this, once, before any step uses it, to its direction in
// [0, 360) degrees, so that angles of one direction give the same bytes
// whatever their whole turns either way. An angle in [0, 360) stays as it
// is. Whole turns come off exactly (fmod: radians of a huge angle would lose
// its direction to rounding); a negative remainder then takes one turn, a
// sum rounded once, to the double nearest the direction, and so exact when
// the direction is a double: -300, 420 and 60 + 360e6 all give 60 itself.
double ReduceDegrees(double degrees);

// An angle in radians brought into [0, 2 pi), exactly: whole turns come off
// by fmod, and a negative remainder takes one turn. An angle in [0, 2 pi)
// stays as it is. (NormalizeRadians goes through degrees and rounds twice:
// the tangents from a point keep it, as the common tangents' scan keeps its
// own order of operations, because their last digits reach the host.)
double ReduceRadians(double radians);

// Cosine and sine, exact at whole quarter turns: at the double nearest
// k * pi / 2 they give 0 and +-1, not the 1e-16 that the true values at that
// double hold, so that lines at 0, 90, 180 and 270 degrees stay parallel to
// the axes through every step. Near a quarter turn where the value is small
// the angle is reduced exactly first, so that every platform gives the same
// small value to its last digits; every other angle gives std::cos and
// std::sin.
double Cos(double radians);
double Sin(double radians);

// Arc sine as the angle of the vector (sqrt(1 - s^2), s).
double ArcSin(double s);

// Euclidean distance between two points.
double Distance(Point a, Point b);

// Direction of the vector (dx, dy) in [0, 2 pi); 0 for a null vector.
double Direction(double dx, double dy);

// p turned counter-clockwise about centre.
Point Rotate(Point p, Point centre, double angle);
Point RotateDeg(Point p, Point centre, double degrees);

// Point of parameter t of the ellipse about centre with radius r along its
// first axis, r * flatness along the second, the first axis turned by tilt.
Point EllipsePoint(Point centre, double r, double flatness, double tilt, double t);
Point EllipsePointDeg(Point centre, double r, double flatness, double tiltDeg, double tDeg);

}  // namespace geometry
