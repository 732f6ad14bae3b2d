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
// the second, the first axis turned by Tilt degrees, in [0, 360)
// (geometry::ReduceDegrees). A circle is an ellipse of flatness 1 and tilt 0.
struct Curve {
    double CenterX, CenterY, Radius, Flatness, Tilt;
};

// True when the curve has extent: without it its tangent and the frame in
// which it is the unit circle are undefined.
bool HasExtent(const Curve& curve);

// True when the curve takes the circle formulas: its flatness lies within
// geometry::kCircleFlatnessTolerance of 1.
bool IsCircular(const Curve& curve);

// The larger semi-axis: the size against which the curve's precision counts.
double SizeOf(const Curve& curve);

Curve CurveOf(const interchange::Circle& circle);
Curve CurveOf(const interchange::Arc& arc);

// The stretch of a curve that an arc draws: from StartDeg through SweepDeg
// degrees of the curve's own parameter (in its own frame, after the tilt),
// counter-clockwise when the sweep is positive.
struct DrawnPart {
    double StartDeg = 0;
    double SweepDeg = 360;
    // A sweep of 0, of a whole turn or more, or a start or sweep that is no
    // number leaves the whole curve drawn.
    bool Whole = true;
};

// The part that an arc draws, its numbers as the host wrote them.
DrawnPart PartOf(const interchange::Arc& arc);

// True when the start and sweep were read as finite numbers.
bool IsFinite(const DrawnPart& part);

// True when the part holds the point of parameter tDeg (degrees).
bool Covers(const DrawnPart& part, double tDeg);

// A curve and the part of it that the selection draws, as modes 11 to 14 take
// it: with extent, and with a positive radius and flatness (negative ones
// describe the same points, which the drawn part keeps).
struct DrawnCurve {
    Curve Shape;
    DrawnPart Part;
};

// The first curve as the host stored it and what of it is drawn, chosen as
// FirstCurve chooses it; the two of FirstTwoCurves.
std::optional<DrawnCurve> FirstStoredCurve(const interchange::Document& doc);
std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoStoredCurves(
    const interchange::Document& doc);

// The curve of modes 11 to 13, chosen as FirstCurve chooses it; none without
// one, or when it has no extent (a radius or flatness of 0).
std::optional<DrawnCurve> FirstDrawnCurve(const interchange::Document& doc);

// The curves of mode 14, chosen as FirstTwoCurves chooses them; none without
// two, or when one of them has no extent.
std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoDrawnCurves(
    const interchange::Document& doc);

// The ends of the drawn part of a curve that is not drawn whole.
std::array<geometry::Point, 2> EndsOf(const DrawnCurve& curve);

// True when a point of the curve lies on its drawn part: its parameter lies
// within the part, or it is the same point as one of the part's ends.
bool OnDrawnPart(const DrawnCurve& curve, geometry::Point p);

// The curve of the modes of one curve (1 to 3, and as drawn 11 to 13): the
// first circle, or else the first arc.
std::optional<Curve> FirstCurve(const interchange::Document& doc);

// The curves of modes 4 and 14: the first circle with the first arc, else the first
// two circles, else the first two arcs.
std::optional<std::pair<Curve, Curve>> FirstTwoCurves(const interchange::Document& doc);

// A place of a curve where a tangent or a normal is drawn: T a direction from
// the centre on a circle (IsCircular), where the flatness and tilt play no
// part, a parameter of the curve (radians) on an ellipse; and the point there.
struct CurvePlace {
    double T;
    geometry::Point At;
};

// True when every value of the curve was read as a finite number.
bool IsFinite(const Curve& curve);

// The curve's parameter (degrees) of a point, in its own frame: the
// parameter of the curve's point on the way from the centre to it.
double ParamDegOf(const Curve& curve, geometry::Point p);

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
std::optional<PointTangents> TangentsFromPoint(const Curve& curve, geometry::Point p);

// The two tangents of mode 3 from a point to a curve: their contact points and
// the direction of each line; index 0 lies on the right of the way from the
// centre to the point. Empty when the point lies on or inside the curve
// within the drawing's precision (a pick snapped to it included) or the curve
// has no extent.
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
