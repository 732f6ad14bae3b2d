// The feet of the normals from a point to a curve: every point where a line
// from the point meets the curve at a right angle, ranked by their distance
// from the point, and the nearest of them on the part an arc draws.
#pragma once

#include <optional>
#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"
#include "DrawnPart.h"

namespace curves {

// Every foot of a normal from p to the whole curve: where a line from p meets
// it at a right angle, in no particular order. A circle (IsCircular) has two,
// its points nearest to p and farthest from it, each at its direction from
// the centre and found from the centre and radius alone, as mode 1 takes a
// circle; an ellipse two to four (EllipseFeet.h: p as given, feet closer
// together than the drawing's precision one foot, and the double foot of a p
// on the evolute at that precision among them). None where every point of
// the curve is a foot (p at a circle's centre, within PrecisionOfPoint);
// empty for a curve without extent, which has no normal.
std::optional<std::vector<CurvePlace>> FeetOfNormals(const Curve& curve, geometry::Point p);

// The feet of FeetOfNormals that the drawn part holds (OnDrawnPart); none
// where every point of the curve is a foot.
std::optional<std::vector<CurvePlace>> FeetOnPart(const DrawnCurve& curve, geometry::Point p);

// The direction (radians) of the curve's normal at a place.
double NormalDirection(const Curve& curve, const CurvePlace& place);

// A place of the curve and its distance from a point.
struct RankedPlace {
    CurvePlace Place;
    double Distance;
};

// The places in order of their distance from p, the nearest first; places
// as near as each other at the drawing's precision (geometry::AsNear) in the
// order of their parameter on the curve from 0 up to 360 degrees, so that
// rounding never decides between two places the drawing cannot tell apart.
std::vector<RankedPlace> NearestFirst(const std::vector<CurvePlace>& places, const Curve& curve,
                                      geometry::Point p);

// The points of the drawn part nearest to p, in the order of NearestFirst:
// the whole curve's nearest feet and those as near that the part holds;
// where the part holds none of them, the nearest among its ends and the
// other feet it holds, between which the distance only grows or shrinks.
// None where every point of the curve is as near (p at a circle's centre).
std::vector<CurvePlace> NearestOfPart(const DrawnCurve& curve, geometry::Point p);

}  // namespace curves
