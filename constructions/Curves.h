// The curves that the tangent constructions touch, and the geometry of their
// tangents that more than one construction needs.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "../interchange/Document.h"
#include "../primitives/Geometry.h"

namespace constructions {

// A circle or an ellipse: radius along the first axis, Radius * Flatness along
// the second, the first axis turned by Tilt degrees. A circle is an ellipse of
// flatness 1 and tilt 0.
struct Curve {
    double CenterX, CenterY, Radius, Flatness, Tilt;
};

// A curve counts as a circle when its flatness lies this close to 1: arcs the
// host stores as circular carry 1 written with far fewer digits than that.
inline constexpr double kCircleFlatnessTolerance = 1e-10;

// True when the curve has extent: without it its tangent and the frame in
// which it is the unit circle are undefined.
bool HasExtent(const Curve& curve);

// True when the curve takes the circle formulas.
bool IsCircular(const Curve& curve);

Curve CurveOf(const interchange::Circle& circle);
Curve CurveOf(const interchange::Arc& arc);

// The curve of modes 1 to 3: the first circle, or else the first arc.
std::optional<Curve> FirstCurve(const interchange::Document& doc);

// The curves of mode 4: the first circle with the first arc, else the first
// two circles, else the first two arcs.
std::optional<std::pair<Curve, Curve>> FirstTwoCurves(const interchange::Document& doc);

// True when every value of the curve was read as a finite number.
bool IsFinite(const Curve& curve);

// The point of parameter t (radians, and degrees) of the curve.
geometry::Point PointAt(const Curve& curve, double t);
geometry::Point PointAtDeg(const Curve& curve, double tDeg);

// Direction (radians) of the curve's tangent at parameter t, pointing the way
// of decreasing parameter; in [0, 2 pi) plus the tilt.
double TangentDirection(const Curve& curve, double t);

// The two tangents from a point to a curve: their contact points, the
// contacts' parameters (radians, [0, 2 pi)) and the directions of the lines
// from the point through them ([0, 2 pi)); index 0 is the first tangent.
struct PointTangents {
    std::array<geometry::Point, 2> Contacts;
    std::array<double, 2> Params;
    std::array<double, 2> Directions;
    // Distance of the point from the centre where the curve is the unit circle.
    double UnitDistance;
};

// Empty when the point lies strictly inside the curve or at its centre, or
// the curve has no extent. A point on the curve gives both contacts on itself.
// wrap brings an angle in radians into [0, 2 pi); the common-tangent search
// passes its own (CommonTangents.cpp says why).
std::optional<PointTangents> TangentsFromPoint(const Curve& curve, geometry::Point p,
                                               double (*wrap)(double) = geometry::NormalizeRadians);

// The two tangents of mode 3 from a point to a curve: their contact points and
// the direction of each line; index 0 lies on the right of the way from the
// centre to the point. Empty when the point lies on or inside the curve (a
// pick snapped to it included) or the curve has no extent.
struct PointContacts {
    std::array<geometry::Point, 2> Points;
    std::array<double, 2> Directions;
};
std::optional<PointContacts> ContactsFromPoint(const Curve& curve, geometry::Point p);

// The contact points of the two tangents of a curve that run in the direction
// directionDeg (degrees, in the drawing's frame). On a circle the contact on
// the right-hand side of the direction comes first; on an ellipse the one
// found in its own frame, then the one opposite.
std::array<geometry::Point, 2> ContactsInDirection(const Curve& curve, double directionDeg);

}  // namespace constructions
