// Every point of an ellipse whose normal passes through a given point (the
// feet of the normals from it), as ellipse parameters.
#pragma once

#include <vector>

#include "../primitives/Geometry.h"
#include "Curve.h"

namespace curves {

// Parameters t, in [-pi, pi] and ascending, of every point (a cos t, b sin t)
// of the ellipse with semi-axes a along x and b along y about the origin whose
// normal passes through the pick (px, py): where the distance from the pick
// along the curve is least or greatest. Two for a pick outside the evolute,
// three or four inside it. The pick is taken as given; precision is that of a
// point against the curve (PrecisionOfPoint), by which the answers are
// decided: where the pick lies on the evolute within it, the two feet that
// meet there are one, and any two feet closer together than it are one.
// Empty when the inputs are not finite, a semi-axis is not positive, or the
// ellipse is a circle and the pick its centre, of which every point is a foot.
std::vector<double> NormalFootParams(double a, double b, double px, double py, double precision);

// The same for the curve: the parameters t for which PointAt gives the feet,
// at the precision of a point against it. A negative radius or flatness is
// taken as PointAt takes it.
std::vector<double> NormalFootParams(const Curve& curve, geometry::Point pick);

}  // namespace curves
