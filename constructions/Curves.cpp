#include "Curves.h"

#include <cmath>

namespace constructions {

using geometry::DegToRad;
using geometry::kPi;
using geometry::Point;

bool HasExtent(const Curve& curve) {
    return curve.Radius > 0 && curve.Flatness > 0;
}

bool IsCircular(const Curve& curve) {
    return std::fabs(curve.Flatness - 1.0) <= kCircleFlatnessTolerance;
}

Curve CurveOf(const interchange::Circle& circle) {
    return {circle.CenterX, circle.CenterY, circle.Radius, 1.0, 0.0};
}

Curve CurveOf(const interchange::Arc& arc) {
    return {arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt};
}

std::optional<Curve> FirstCurve(const interchange::Document& doc) {
    if (!doc.Circles.Empty()) return CurveOf(doc.Circles[0]);
    if (!doc.Arcs.Empty()) return CurveOf(doc.Arcs[0]);
    return std::nullopt;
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
    const double c = std::cos(t) * r;
    const double s = std::sin(t) * (r * f);
    // (r^2 s, -r^2 f^2 c) is parallel to (sin t, -f cos t), the tangent in the own frame.
    return geometry::Direction(r * r * s, -r * r * f * f * c) + DegToRad(curve.Tilt);
}

// The point is mapped into the frame where the curve is the unit circle; the
// first contact parameter is found there, the second mirrored about the
// point's direction.
std::optional<PointTangents> TangentsFromPoint(const Curve& curve, Point p,
                                               double (*wrap)(double)) {
    // A curve without extent has no tangent; the mapping would divide by zero.
    if (!HasExtent(curve)) return std::nullopt;
    const double r = curve.Radius;
    const double f = curve.Flatness;
    const Point own =
        geometry::RotateDeg({p.X - curve.CenterX, p.Y - curve.CenterY}, {0, 0}, -curve.Tilt);
    const double yn = own.Y / (r * f);
    const double xn = own.X / r;
    const double rho = std::sqrt(yn * yn + xn * xn);
    // At the centre, or strictly inside: no tangent from the point.
    if (rho == 0 || 1 / rho > 1) return std::nullopt;
    const double alpha = geometry::ArcSin(1 / rho);
    const double beta = geometry::ArcSin(xn / rho);
    double t1 = wrap(alpha - beta);
    if (own.Y < 0) t1 = 2 * kPi - t1;
    const double gamma = geometry::Direction(own.X, own.Y * r / (r * f));
    const double eps = wrap(t1 - gamma);
    const double t2 = wrap(gamma - eps);
    PointTangents tangents{};
    tangents.Params = {t1, t2};
    tangents.UnitDistance = rho;
    for (int k = 0; k < 2; ++k) {
        const Point contact = PointAt(curve, tangents.Params[k]);
        tangents.Contacts[k] = contact;
        tangents.Directions[k] = geometry::Direction(contact.X - p.X, contact.Y - p.Y);
    }
    return tangents;
}

namespace {

// A direction this close to a multiple of 90 degrees in the ellipse's frame
// takes the exact contact parameter: the arc tangent of f / tan(delta) loses
// its digits there and is undefined at the multiples themselves.
constexpr double kAxisDirectionToleranceDeg = 1e-8;

// True when delta lies within the tolerance of the given angle (degrees).
bool NearDeg(double delta, double degrees) {
    return std::fabs(delta - degrees) <= kAxisDirectionToleranceDeg;
}

// Parameter (radians) of the first contact point of an ellipse whose tangent
// runs at delta degrees in its own frame: tan t = -f / tan(delta).
double ContactParameter(double delta, double flatness) {
    if (NearDeg(delta, 0) || NearDeg(delta, 360)) return -kPi / 2;
    if (NearDeg(delta, 90)) return 0;
    if (NearDeg(delta, 180)) return kPi / 2;
    if (NearDeg(delta, 270)) return 0;
    return std::atan(-flatness / std::tan(DegToRad(delta)));
}

}  // namespace

std::array<Point, 2> ContactsInDirection(const Curve& curve, double directionDeg) {
    if (IsCircular(curve)) {
        const double theta = DegToRad(directionDeg);
        return {{{curve.CenterX + curve.Radius * std::cos(theta - kPi / 2),
                  curve.CenterY + curve.Radius * std::sin(theta - kPi / 2)},
                 {curve.CenterX + curve.Radius * std::cos(theta + kPi / 2),
                  curve.CenterY + curve.Radius * std::sin(theta + kPi / 2)}}};
    }
    const double delta = geometry::NormalizeDegrees(directionDeg - curve.Tilt);
    const double t0 = ContactParameter(delta, curve.Flatness);
    return {PointAt(curve, t0), PointAt(curve, t0 + kPi)};
}

}  // namespace constructions
