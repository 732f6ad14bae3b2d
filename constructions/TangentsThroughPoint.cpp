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

// Below this excess of squared distance over squared radius the point counts
// as lying on the circle (or inside it): no two distinct tangents exist.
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

// Circle: the contacts are where the circle about P through them (its radius
// the tangent length) meets the curve; directions turn the radius by +90 degrees.
std::optional<Contacts> CircleContacts(const Curve& c, Point p) {
    const Point centre{c.CenterX, c.CenterY};
    const double d = geometry::Distance(centre, p);
    const double s = d * d - c.Radius * c.Radius;
    // On or inside the circle: no tangent from the point.
    if (s <= kOnCircleTolerance) return std::nullopt;
    const auto meeting = geometry::CircleIntersections(centre, c.Radius, p, std::sqrt(s));
    // Rounding left the two circles touching or apart: no pair of tangents.
    if (meeting.size() != 2) return std::nullopt;
    Contacts t{};
    for (int k = 0; k < 2; ++k) {
        t.Points[k] = meeting[k];
        t.Directions[k] =
            geometry::Direction(meeting[k].X - c.CenterX, meeting[k].Y - c.CenterY) + kPi / 2;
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
