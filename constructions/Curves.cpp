#include "Curves.h"

#include <algorithm>
#include <cmath>

#include "../primitives/Precision.h"
#include "PointTangents.h"

namespace constructions {

using geometry::DegToRad;
using geometry::kPi;
using geometry::Point;

bool HasExtent(const Curve& curve) {
    return curve.Radius > 0 && curve.Flatness > 0;
}

bool IsCircular(const Curve& curve) {
    return std::fabs(curve.Flatness - 1.0) <= geometry::kCircleFlatnessTolerance;
}

double SizeOf(const Curve& curve) {
    return std::max(std::fabs(curve.Radius), std::fabs(curve.Radius * curve.Flatness));
}

Curve CurveOf(const interchange::Circle& circle) {
    return {circle.CenterX, circle.CenterY, circle.Radius, 1.0, 0.0};
}

Curve CurveOf(const interchange::Arc& arc) {
    // Reduced exactly to within a turn, as every angle the host gives is before
    // it turns into radians: the radians of a tilt of many turns would lose
    // its direction, and a half turn added to them would not be one.
    return {arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, geometry::ReduceDegrees(arc.Tilt)};
}

DrawnPart PartOf(const interchange::Arc& arc) {
    const double sweep = arc.ArcSweep;
    const bool whole = !std::isfinite(arc.ArcStart) || !std::isfinite(sweep) || sweep == 0 ||
                       std::fabs(sweep) >= 360;
    return {arc.ArcStart, sweep, whole};
}

bool IsFinite(const DrawnPart& part) {
    return std::isfinite(part.StartDeg) && std::isfinite(part.SweepDeg);
}

bool Covers(const DrawnPart& part, double tDeg) {
    if (part.Whole) return true;
    // Both reduced first: a start of many turns keeps every digit of its direction.
    const double start = geometry::NormalizeDegrees(geometry::ReduceDegrees(part.StartDeg));
    const double t = geometry::NormalizeDegrees(geometry::ReduceDegrees(tDeg));
    if (part.SweepDeg > 0) return geometry::NormalizeDegrees(t - start) <= part.SweepDeg;
    return geometry::NormalizeDegrees(start - t) <= -part.SweepDeg;
}

namespace {

// A circle or an arc as the host stored it, and what of it is drawn.
DrawnCurve Stored(const interchange::Circle& circle) {
    return {CurveOf(circle), DrawnPart{}};
}
DrawnCurve Stored(const interchange::Arc& arc) {
    return {CurveOf(arc), PartOf(arc)};
}

// The same points with a positive radius and flatness. EllipsePoint gives
// (r cos t, r f sin t): with r < 0 the point of the positive curve at t + 180
// degrees when r f < 0 as well, at 180 - t when not; with r > 0 and f < 0 the
// point at -t. The drawn part goes along. None for a curve without extent.
std::optional<DrawnCurve> Positive(DrawnCurve c) {
    const double r = c.Shape.Radius, rf = r * c.Shape.Flatness;
    // A radius or flatness of 0 leaves a point or a segment: nothing to touch.
    if (!(r != 0) || !(rf != 0)) return std::nullopt;
    c.Shape.Radius = std::fabs(r);
    c.Shape.Flatness = std::fabs(c.Shape.Flatness);
    DrawnPart& p = c.Part;
    // Reduced first: 180 added to a start of many turns would be lost to rounding.
    p.StartDeg = geometry::ReduceDegrees(p.StartDeg);
    if (r < 0 && rf < 0) {
        p.StartDeg = p.StartDeg + 180;
    } else if (r < 0) {
        p.StartDeg = 180 - p.StartDeg;
        p.SweepDeg = -p.SweepDeg;
    } else if (rf < 0) {
        p.StartDeg = -p.StartDeg;
        p.SweepDeg = -p.SweepDeg;
    }
    return c;
}

}  // namespace

std::optional<DrawnCurve> FirstStoredCurve(const interchange::Document& doc) {
    if (!doc.Circles.Empty()) return Stored(doc.Circles[0]);
    if (!doc.Arcs.Empty()) return Stored(doc.Arcs[0]);
    return std::nullopt;
}

std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoStoredCurves(
    const interchange::Document& doc) {
    // Fewer than two curves make no pair.
    if (doc.CurveCount() < 2) return std::nullopt;
    const bool fromCircles = !doc.Circles.Empty();
    const DrawnCurve a = fromCircles ? Stored(doc.Circles[0]) : Stored(doc.Arcs[0]);
    const DrawnCurve b = !doc.Arcs.Empty() && fromCircles ? Stored(doc.Arcs[0])
                         : fromCircles                    ? Stored(doc.Circles[1])
                                                          : Stored(doc.Arcs[1]);
    return std::pair{a, b};
}

std::optional<Curve> FirstCurve(const interchange::Document& doc) {
    const auto c = FirstStoredCurve(doc);
    if (!c) return std::nullopt;
    return c->Shape;
}

std::optional<std::pair<Curve, Curve>> FirstTwoCurves(const interchange::Document& doc) {
    const auto c = FirstTwoStoredCurves(doc);
    if (!c) return std::nullopt;
    return std::pair{c->first.Shape, c->second.Shape};
}

std::optional<DrawnCurve> FirstDrawnCurve(const interchange::Document& doc) {
    const auto c = FirstStoredCurve(doc);
    if (!c) return std::nullopt;
    return Positive(*c);
}

std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoDrawnCurves(
    const interchange::Document& doc) {
    const auto c = FirstTwoStoredCurves(doc);
    if (!c) return std::nullopt;
    const auto a = Positive(c->first), b = Positive(c->second);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

std::array<Point, 2> EndsOf(const DrawnCurve& curve) {
    const double start = geometry::ReduceDegrees(curve.Part.StartDeg);
    return {PointAtDeg(curve.Shape, start), PointAtDeg(curve.Shape, start + curve.Part.SweepDeg)};
}

bool OnDrawnPart(const DrawnCurve& curve, Point p) {
    if (curve.Part.Whole || Covers(curve.Part, ParamDegOf(curve.Shape, p))) return true;
    // Beyond an end by less than the drawing can tell apart: at that end.
    const double size = SizeOf(curve.Shape);
    for (const Point& end : EndsOf(curve))
        if (geometry::SamePoint(p, end, size)) return true;
    return false;
}

bool IsFinite(const Curve& curve) {
    return std::isfinite(curve.CenterX) && std::isfinite(curve.CenterY) &&
           std::isfinite(curve.Radius) && std::isfinite(curve.Flatness) &&
           std::isfinite(curve.Tilt);
}

double ParamDegOf(const Curve& curve, Point p) {
    const Point own =
        geometry::RotateDeg({p.X - curve.CenterX, p.Y - curve.CenterY}, {0, 0}, -curve.Tilt);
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
    const double s = geometry::Sin(t) * (r * f);
    // (r^2 s, -r^2 f^2 c) is parallel to (sin t, -f cos t), the tangent in the own frame.
    return geometry::Direction(r * r * s, -r * r * f * f * c) + DegToRad(curve.Tilt);
}

namespace {

// The precision at which a point lies on the curve: what the curve's size
// and the written digits of the centre, radius and point can tell apart.
double OnCurveTolerance(const Curve& c, Point p) {
    return geometry::Tolerance(SizeOf(c), {c.CenterX, c.CenterY, c.Radius, p.X, p.Y});
}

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
    if (!(d - r > OnCurveTolerance(c, p))) return std::nullopt;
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
    const auto tangents = TangentsFromPoint(e, p);
    // Inside or at the centre: no tangent from the point.
    if (!tangents) return std::nullopt;
    const double rho = tangents->UnitDistance;
    const double outside = (rho - 1) / rho * geometry::Distance(p, {e.CenterX, e.CenterY});
    // On the ellipse: both contacts fall on the point and the lines' directions are noise.
    if (!(outside > OnCurveTolerance(e, p))) return std::nullopt;
    return PointContacts{tangents->Contacts, tangents->Directions};
}

}  // namespace

std::optional<PointContacts> ContactsFromPoint(const Curve& curve, Point p) {
    return IsCircular(curve) ? CircleContacts(curve, p) : EllipseContacts(curve, p);
}

// The point is mapped into the frame where the curve is the unit circle; the
// first contact parameter is found there, the second mirrored about the
// point's direction.
std::optional<PointTangents> TangentsFromPointWrapped(const Curve& curve, Point p,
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

std::optional<PointTangents> TangentsFromPoint(const Curve& curve, Point p) {
    return TangentsFromPointWrapped(curve, p, geometry::NormalizeRadians);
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
