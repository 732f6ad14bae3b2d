// The normals of the curves, for modes 15 and 16: the feet of the normals
// from a point, the lines normal to two curves at once, and the points where
// two curves cross.
#pragma once

#include <optional>
#include <vector>

#include "../primitives/Geometry.h"
#include "Curves.h"

namespace constructions {

// Every foot of a normal from p to the whole curve: where a line from p meets
// it at a right angle, in no particular order. A circle (IsCircular) has two,
// its points nearest to p and farthest from it, found in closed form from its
// centre and radius alone, as mode 1 takes a circle; an ellipse two to four
// (geometry::NormalFootParams: p as given, feet closer together than the
// drawing's precision one foot, and the double foot of a p on the evolute
// at that precision among them). None where every point of the curve is a
// foot (p at a circle's centre, within PrecisionOfPoint); empty for a curve
// without extent, which has no normal.
std::optional<std::vector<CurvePlace>> FeetOfNormals(const Curve& curve, geometry::Point p);

// The direction (radians) of the curve's normal at a place.
double NormalDirection(const Curve& curve, const CurvePlace& place);

// A segment normal to two curves at its ends: its ends on the first curve and
// on the second, and the direction (radians) of the line through them.
struct CommonNormal {
    geometry::Point OnFirst, OnSecond;
    double Dir;
};

// Every segment normal to both whole curves: for two circles the four along
// the line of their centres, for a circle and an ellipse those along the
// normals of the ellipse through the circle's centre, for two ellipses the
// roots of a trace of their support points. Curves that touch at the
// drawing's precision (PrecisionOfPair) share a normal there, of no length.
// None where every normal of one is normal to the other, or infinitely many
// are: one curve twice, two circles about one centre.
std::optional<std::vector<CommonNormal>> CommonNormals(const Curve& a, const Curve& b);

// The points where the whole curves cross: where the smaller of them passes
// from inside the other to outside it, as points of the smaller, whose
// inside function along the larger would hold the larger's size squared in
// the smaller's units and lose a small curve's crossings to rounding. A
// touch that leaves one on one side of the other is no crossing.
std::vector<geometry::Point> CrossingPoints(const Curve& a, const Curve& b);

}  // namespace constructions
