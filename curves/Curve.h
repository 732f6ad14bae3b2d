// The curves that the constructions touch: circles and ellipses, their points,
// parameters and tangent directions, and what the drawing's numbers tell
// apart about a curve and a point, and about two curves.
#pragma once

#include <optional>

#include "../primitives/Geometry.h"

namespace curves {

// A circle or an ellipse: radius along the first axis, Radius * Flatness along
// the second, the first axis turned by Tilt degrees, in [0, 360)
// (geometry::ReduceDegrees). A circle is an ellipse of flatness 1 and tilt 0.
struct Curve {
    double CenterX, CenterY, Radius, Flatness, Tilt;
};

// True when the curve has extent: without it its tangent and the frame in
// which it is the unit circle are undefined.
bool HasExtent(const Curve& curve);

// True when the curve takes the circle formulas: its flatness is round
// (geometry::IsRound).
bool IsCircular(const Curve& curve);

// The larger semi-axis: the size against which the curve's precision counts.
double SizeOf(const Curve& curve);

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

// What the numbers of a curve and a point tell apart, in the drawing's
// units: a part of the curve's size, plus the written rounding of its centre
// and semi-axes and of the point. A pick within it of a circle's centre is
// at the centre; a pick within it of a curve's normal at a point has its foot
// there.
double PrecisionOfPoint(const Curve& curve, geometry::Point p);

// The unit vector from one point towards another (a centre towards a point
// or another centre); none where the two lie within the given precision of
// each other, where no direction is known.
std::optional<geometry::Point> UnitTowards(geometry::Point from, geometry::Point to,
                                           double precision);

// True when two segments between a pair of curves (or two points of a curve,
// given twice) are one result: each end the same point as the other's at the
// precision of things of the given size (geometry::SamePoint).
bool SameSpan(geometry::Point first1, geometry::Point second1, geometry::Point first2,
              geometry::Point second2, double size);

// The size of a pair of curves: the smaller of the two, against which every
// question about the pair counts (PrecisionOfPair).
double SizeOfPair(const Curve& a, const Curve& b);

// What the numbers of two curves tell apart, in the drawing's units: a part
// of the smaller curve, which a shared tangent must touch as well, plus the
// written rounding of both curves' centres and semi-axes. Curves that miss
// touching by no more touch; curves that differ by no more are one.
double PrecisionOfPair(const Curve& a, const Curve& b);

}  // namespace curves
