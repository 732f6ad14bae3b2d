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

std::optional<std::pair<Curve, Curve>> FirstTwoCurves(const interchange::Document& doc) {
    // Fewer than two curves make no pair.
    if (doc.CurveCount() < 2) return std::nullopt;
    const bool fromCircles = !doc.Circles.Empty();
    const Curve a = fromCircles ? CurveOf(doc.Circles[0]) : CurveOf(doc.Arcs[0]);
    const Curve b = !doc.Arcs.Empty() && fromCircles ? CurveOf(doc.Arcs[0])
                    : fromCircles                    ? CurveOf(doc.Circles[1])
                                                     : CurveOf(doc.Arcs[1]);
    return std::pair{a, b};
}

bool IsFinite(const Curve& curve) {
    return std::isfinite(curve.CenterX) && std::isfinite(curve.CenterY) &&
           std::isfinite(curve.Radius) && std::isfinite(curve.Flatness) &&
           std::isfinite(curve.Tilt);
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
    const double s = geometry::Sin(t) * (r * f);
    // (r^2 s, -r^2 f^2 c) is parallel to (sin t, -f cos t), the tangent in the own frame.
    return geometry::Direction(r * r * s, -r * r * f * f * c) + DegToRad(curve.Tilt);
}

namespace {

// A point whose distance from the centre exceeds the radius by no more than
// this fraction of it lies on the circle (or inside it): no two distinct
// tangents exist. Relative to the radius, as on the ellipse below.
constexpr double kOnCircleTolerance = 1e-10;

// A point whose distance from the centre, in the frame where the ellipse is
// the unit circle, exceeds 1 by no more than this lies on the ellipse: both
// contacts fall on the point itself and the line's direction is noise. A
// point the host snapped to the curve carries the rounding of its written
// coordinates, which far from the origin is well above 1e-15 of the radius.
constexpr double kOnEllipseTolerance = 1e-10;

// Circle: the contacts are found directly, relative to the centre. Seen from
// the centre, the contact lies r^2 / D towards P and r * l / D across, where D
// is P's distance and l the tangent length; so a circle far from the origin or
// far from P loses no digits. Directions turn the radius by +90 degrees.
std::optional<PointContacts> CircleContacts(const Curve& c, Point p) {
    const double r = c.Radius;
    // A circle without extent has no tangent.
    if (!(r > 0)) return std::nullopt;
    const double vx = p.X - c.CenterX;
    const double vy = p.Y - c.CenterY;
    const double d = std::hypot(vx, vy);
    // On or inside the circle: no tangent from the point.
    if (!(d > r * (1 + kOnCircleTolerance))) return std::nullopt;
    const double ux = vx / d;
    const double uy = vy / d;
    const double along = r * (r / d);
    const double across = r * (std::sqrt((d - r) * (d + r)) / d);
    // The first contact lies on the right of the way from the centre to P.
    const std::array<Point, 2> radii{{{along * ux + across * uy, along * uy - across * ux},
                                      {along * ux - across * uy, along * uy + across * ux}}};
    PointContacts t{};
    for (std::size_t k = 0; k < 2; ++k) {
        t.Points[k] = {c.CenterX + radii[k].X, c.CenterY + radii[k].Y};
        t.Directions[k] = geometry::Direction(radii[k].X, radii[k].Y) + kPi / 2;
    }
    return t;
}

// Ellipse: the tangents from the point, unless it lies on the curve.
std::optional<PointContacts> EllipseContacts(const Curve& e, Point p) {
    const auto tangents = TangentsFromPoint(e, p);
    // Inside, at the centre or on the ellipse: no two distinct tangents.
    if (!tangents || tangents->UnitDistance <= 1.0 + kOnEllipseTolerance) return std::nullopt;
    return PointContacts{tangents->Contacts, tangents->Directions};
}

}  // namespace

std::optional<PointContacts> ContactsFromPoint(const Curve& curve, Point p) {
    return IsCircular(curve) ? CircleContacts(curve, p) : EllipseContacts(curve, p);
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
        return {{{curve.CenterX + curve.Radius * geometry::Cos(theta - kPi / 2),
                  curve.CenterY + curve.Radius * geometry::Sin(theta - kPi / 2)},
                 {curve.CenterX + curve.Radius * geometry::Cos(theta + kPi / 2),
                  curve.CenterY + curve.Radius * geometry::Sin(theta + kPi / 2)}}};
    }
    const double delta = geometry::NormalizeDegrees(directionDeg - curve.Tilt);
    const double t0 = ContactParameter(delta, curve.Flatness);
    return {PointAt(curve, t0), PointAt(curve, t0 + kPi)};
}

}  // namespace constructions
