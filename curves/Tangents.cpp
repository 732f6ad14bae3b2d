#include "Tangents.h"

#include <cmath>

#include "../primitives/Precision.h"

namespace curves {

using geometry::DegToRad;
using geometry::kPi;
using geometry::Point;

LineAbout LineAlong(Point p, double dir) {
    return {p, dir, dir + kPi};
}

namespace {

// The point of a circle in the direction angle from its centre.
Point CircleContact(const Curve& circle, double angle) {
    return {circle.CenterX + circle.Radius * geometry::Cos(angle),
            circle.CenterY + circle.Radius * geometry::Sin(angle)};
}

}  // namespace

LineAbout CircleTangentLine(const Curve& circle, double angle) {
    return {CircleContact(circle, angle), angle + kPi / 2, angle - kPi / 2};
}

Point TangentContactAt(const Curve& curve, double t) {
    return IsCircular(curve) ? CircleContact(curve, t) : PointAt(curve, t);
}

LineAbout TangentLineAt(const Curve& curve, double t) {
    if (IsCircular(curve)) return CircleTangentLine(curve, t);
    return LineAlong(PointAt(curve, t), TangentDirection(curve, t));
}

namespace {

// Circle: the contacts are found directly, relative to the centre. Seen from
// the centre, the contact lies r^2 / D towards P and r * l / D across, where D
// is P's distance and l the tangent length; so a circle far from the origin or
// far from P loses no digits. Directions turn the radius by +90 degrees.
std::optional<PointContacts> CircleContacts(const Curve& c, Point p) {
    const double r = c.Radius;
    // A circle without extent has no tangent.
    if (!HasExtent(c)) return std::nullopt;
    const double vx = p.X - c.CenterX;
    const double vy = p.Y - c.CenterY;
    const double d = std::hypot(vx, vy);
    // On or inside the circle: no tangent from the point.
    if (!(d - r > PrecisionOfPoint(c, p))) return std::nullopt;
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

// Ellipse: the tangents from the point, unless it lies on the curve. The
// point lies UnitDistance times as far from the centre as the curve's point
// on the same ray, so its distance from that point is (rho - 1) / rho of its
// own distance from the centre.
std::optional<PointContacts> EllipseContacts(const Curve& e, Point p) {
    double rho = 0;
    const auto tangents = TangentsFromPointWrapped(e, p, geometry::NormalizeRadians, rho);
    // Inside or at the centre: no tangent from the point.
    if (!tangents) return std::nullopt;
    const double outside = (rho - 1) / rho * geometry::Distance(p, {e.CenterX, e.CenterY});
    // On the ellipse: both contacts fall on the point and the lines' directions are noise.
    if (!(outside > PrecisionOfPoint(e, p))) return std::nullopt;
    return tangents;
}

}  // namespace

std::optional<PointContacts> ContactsFromPoint(const Curve& curve, Point p) {
    return IsCircular(curve) ? CircleContacts(curve, p) : EllipseContacts(curve, p);
}

// The point is mapped into the frame where the curve is the unit circle; the
// first contact parameter is found there, the second mirrored about the
// point's direction.
std::optional<PointContacts> TangentsFromPointWrapped(const Curve& curve, Point p,
                                                      double (*wrap)(double),
                                                      double& unitDistance) {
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
    unitDistance = rho;
    PointContacts tangents{};
    const std::array<double, 2> params{t1, t2};
    for (std::size_t k = 0; k < 2; ++k) {
        const Point contact = PointAt(curve, params[k]);
        tangents.Points[k] = contact;
        tangents.Directions[k] = geometry::Direction(contact.X - p.X, contact.Y - p.Y);
    }
    return tangents;
}

namespace {

// True when delta lies within geometry::kAxisDirectionToleranceDeg of the
// given angle (degrees).
bool NearDeg(double delta, double degrees) {
    return std::fabs(delta - degrees) <= geometry::kAxisDirectionToleranceDeg;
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

}  // namespace curves
