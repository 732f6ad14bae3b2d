// Mode 3: the two tangent lines from pick point 2 to the first curve, each
// centred on its point of contact. A point on or inside the curve draws nothing.

#include <array>
#include <cmath>
#include <optional>

#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

namespace {

using geometry::kPi;
using geometry::Point;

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

// The two contact points and the direction of each tangent line.
struct Contacts {
    std::array<Point, 2> Points;
    std::array<double, 2> Directions;
};

// Circle: the contacts are found directly, relative to the centre. Seen from
// the centre, the contact lies r^2 / D towards P and r * l / D across, where D
// is P's distance and l the tangent length; so a circle far from the origin or
// far from P loses no digits. Directions turn the radius by +90 degrees.
std::optional<Contacts> CircleContacts(const Curve& c, Point p) {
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
    Contacts t{};
    for (std::size_t k = 0; k < 2; ++k) {
        t.Points[k] = {c.CenterX + radii[k].X, c.CenterY + radii[k].Y};
        t.Directions[k] = geometry::Direction(radii[k].X, radii[k].Y) + kPi / 2;
    }
    return t;
}

// Ellipse: the tangents from the point, unless it lies on the curve.
std::optional<Contacts> EllipseContacts(const Curve& e, Point p) {
    const auto tangents = TangentsFromPoint(e, p);
    // Inside, at the centre or on the ellipse: no two distinct tangents.
    if (!tangents || tangents->UnitDistance <= 1.0 + kOnEllipseTolerance) return std::nullopt;
    return Contacts{tangents->Contacts, tangents->Directions};
}

}  // namespace

void DrawTangentsThroughPoint(const interchange::Document& doc, const Request& request,
                              interchange::CommandList& commands) {
    EchoBz(doc, commands);
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    // Without the pick the tangents run from the origin, as they always have.
    const Point p = doc.PickAt(kThroughPick).value_or(Point{});
    const auto contacts =
        IsCircular(*curve) ? CircleContacts(*curve, p) : EllipseContacts(*curve, p);
    // The point lies on or inside the curve: not even the pen is sent.
    if (!contacts) return;
    UseDialogPen(doc, request.Pen, commands);
    for (int k = 0; k < 2; ++k)
        AddCentredSegment(commands, contacts->Points[k], contacts->Directions[k], HalfLength(doc));
}

}  // namespace constructions
