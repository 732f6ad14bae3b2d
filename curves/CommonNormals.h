// The lines normal to two curves at once.
#pragma once

#include <optional>
#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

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

}  // namespace curves
