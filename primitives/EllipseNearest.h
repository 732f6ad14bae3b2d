// Every point of an ellipse whose normal passes through a given point (the
// feet of the normals from it), and the points of the ellipse nearest to it,
// as ellipse parameters.
#pragma once

#include <vector>

#include "Geometry.h"

namespace geometry {

// Parameters t, in [-pi, pi] and ascending, of every point (a cos t, b sin t)
// of the ellipse with semi-axes a along x and b along y about the origin whose
// normal passes through the pick (px, py): where the distance from the pick
// along the curve is least or greatest. Two for a pick outside the evolute,
// three or four inside it. The pick is taken as given; precision is that of a
// point against the curve (Precision.h), by which the answers are decided:
// where the pick lies on the evolute within it, the two feet that meet there
// are one, and any two feet closer together than it are one. Empty when the
// inputs are not finite, a semi-axis is not positive, or the ellipse is a
// circle and the pick its centre, of which every point is a foot.
std::vector<double> NormalFootParams(double a, double b, double px, double py, double precision);

// The same for the ellipse of EllipsePoint(centre, r, flatness, tilt, t): the
// parameters t for which EllipsePoint gives the feet, at the precision of the
// drawing (Precision.h) of a point against the curve. Negative r or flatness
// are taken as EllipsePoint takes them.
std::vector<double> NormalFootParams(Point centre, double r, double flatness, double tilt,
                                     Point pick);

// The parameters of the feet nearest to the pick, and of every other as near
// at the drawing's precision (AsNear), ascending: one in general; two for a
// pick on the major axis between the cusps of the evolute (the centre
// included), the points mirrored about that axis. Empty as NormalFootParams.
std::vector<double> NearestEllipseParams(double a, double b, double px, double py,
                                         double precision);
std::vector<double> NearestEllipseParams(Point centre, double r, double flatness, double tilt,
                                         Point pick);

}  // namespace geometry
