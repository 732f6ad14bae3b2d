// The tangents of one curve: at a place of it, from a point, and in a
// direction; and a line as the modes draw it whole.
#pragma once

#include <array>
#include <optional>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

// A line as a long segment is drawn about a point: from Through along
// FirstDir and along SecondDir (radians), the opposite direction. Each
// caller names the opposite direction in its own way: dir + pi and
// angle - pi / 2 differ in the last bit, and 15 written digits can show it.
struct LineAbout {
    geometry::Point Through;
    double FirstDir, SecondDir;
};

// The line through p along dir, and back along dir + pi.
LineAbout LineAlong(geometry::Point p, double dir);

// The tangent of a circle at the contact where its radius points along
// angle; its first direction is that radius turned by +90 degrees.
LineAbout CircleTangentLine(const Curve& circle, double angle);

// The tangent of a curve at t, about its contact, as mode 1 draws it: on a
// circle t is the contact's direction from the centre, on an ellipse its
// parameter. And the contact.
LineAbout TangentLineAt(const Curve& curve, double t);
geometry::Point TangentContactAt(const Curve& curve, double t);

// The two tangents from a point to a curve: their contact points and the
// direction (radians) of each line from the point through its contact.
struct PointContacts {
    std::array<geometry::Point, 2> Points;
    std::array<double, 2> Directions;
};

// The two tangents of mode 3 from a point to a curve; index 0 lies on the
// right of the way from the centre to the point. Empty when the point lies on
// or inside the curve within the drawing's precision (a pick snapped to it
// included) or the curve has no extent.
std::optional<PointContacts> ContactsFromPoint(const Curve& curve, geometry::Point p);

// The two tangents from a point to a curve as the frame in which the curve is
// the unit circle gives them, each angle (radians) brought into [0, 2 pi) by
// wrap: the common-tangent scan depends on the order of operations of its own
// wrap (CommonTangentScan.cpp says why). unitDistance is set to the point's
// distance from the centre in that frame. Empty when the point lies strictly
// inside the curve or at its centre, or the curve has no extent; a point on
// the curve gives both contacts on itself.
std::optional<PointContacts> TangentsFromPointWrapped(const Curve& curve, geometry::Point p,
                                                      double (*wrap)(double), double& unitDistance);

// The contact points of the two tangents of a curve that run in the direction
// directionDeg (degrees, in the drawing's frame). On a circle the contact on
// the right-hand side of the direction comes first; on an ellipse the one
// found in its own frame, then the one opposite.
std::array<geometry::Point, 2> ContactsInDirection(const Curve& curve, double directionDeg);

}  // namespace curves
