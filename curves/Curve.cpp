/*
 * Turns a curve's five numbers into points, parameters, tangent directions and the tolerances at
 * which the constructions compare things. The functions keep no state and need no order of calls.
 * Sizes feed the precisions, and a precision in turn decides in UnitTowards whether a direction
 * exists at all.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>

#include "../primitives/Precision.h"

namespace curves {

using geometry::DegToRad;
using geometry::Point;

bool HasExtent(const Curve& curve) {
    // A NaN compares false, so it counts as no extent, as do zero and negative values.
    return curve.Radius > 0 && curve.Flatness > 0;
}

bool IsCircular(const Curve& curve) {
    return geometry::IsRound(curve.Flatness);
}

double SizeOf(const Curve& curve) {
    // Flatness may exceed 1, which makes the second semi-axis the larger.
    return std::max(std::fabs(curve.Radius), std::fabs(curve.Radius * curve.Flatness));
}

bool IsFinite(const Curve& curve) {
    return std::isfinite(curve.CenterX) && std::isfinite(curve.CenterY) &&
           std::isfinite(curve.Radius) && std::isfinite(curve.Flatness) &&
           std::isfinite(curve.Tilt);
}

double ParamDegOf(const Curve& curve, Point p) {
    const Point own =
        geometry::RotateDeg({p.X - curve.CenterX, p.Y - curve.CenterY}, {0, 0}, -curve.Tilt);
    // Dividing by the semi-axes maps the ellipse to the unit circle, where the angle is the
    // parameter: with radius 2, flatness 0.5 and no tilt, (2, 1) becomes (1, 1), so 45 degrees,
    // not the polar 26.6. Needs HasExtent.
    return geometry::RadToDeg(
        geometry::Direction(own.X / curve.Radius, own.Y / (curve.Radius * curve.Flatness)));
}

Point PointAt(const Curve& curve, double t) {
    return geometry::EllipsePoint({curve.CenterX, curve.CenterY}, curve.Radius, curve.Flatness,
                                  DegToRad(curve.Tilt), t);
}

Point PointAtDeg(const Curve& curve, double tDeg) {
    return geometry::EllipsePointDeg({curve.CenterX, curve.CenterY}, curve.Radius, curve.Flatness,
                                     curve.Tilt, tDeg);
}

double TangentDirection(const Curve& curve, double t) {
    const double r = curve.Radius;
    const double f = curve.Flatness;
    const double c = geometry::Cos(t) * r;
    // At t = 0 this is (0, negative), 270 degrees before the tilt.
    const double s = geometry::Sin(t) * (r * f);
    // (r^2 s, -r^2 f^2 c) is parallel to (sin t, -f cos t), the tangent in the own frame.
    return geometry::Direction(r * r * s, -r * r * f * f * c) + DegToRad(curve.Tilt);
}
double PrecisionOfPoint(const Curve& c, Point p) {
    return geometry::Tolerance(SizeOf(c),
                               {c.CenterX, c.CenterY, c.Radius, c.Radius * c.Flatness, p.X, p.Y});
}

std::optional<Point> UnitTowards(Point from, Point to, double precision) {
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double d = std::hypot(dx, dy);
    // Written negated so that a NaN distance also gives none.
    if (!(d > precision)) return std::nullopt;
    return Point{dx / d, dy / d};
}

bool SameSpan(Point first1, Point second1, Point first2, Point second2, double size) {
    // Ends are compared in order: a reversed segment is a different span.
    return geometry::SamePoint(first1, first2, size) && geometry::SamePoint(second1, second2, size);
}

double SizeOfPair(const Curve& a, const Curve& b) {
    return std::min(SizeOf(a), SizeOf(b));
}

double PrecisionOfPair(const Curve& a, const Curve& b) {
    // CommonTangentsOfCurves passes the curves unmoved, so the size of their original coordinates
    // counts.
    return geometry::Tolerance(SizeOfPair(a, b),
                               {a.CenterX, a.CenterY, a.Radius, a.Radius * a.Flatness, b.CenterX,
                                b.CenterY, b.Radius, b.Radius * b.Flatness});
}

}  // namespace curves
