// The points of an ellipse nearest to a given point, and every point whose
// normal passes through it, as ellipse parameters.
#pragma once

#include <vector>

#include "Geometry.h"

namespace geometry {

// Parameters t, in [-pi, pi] and ascending, of the points (a cos t, b sin t)
// nearest to (px, py), for the ellipse with semi-axes a along x and b along y
// centred at the origin. One parameter in general; two for a pick on the
// major axis between the cusps of the evolute (the centre included): the two
// points mirrored about that axis. A pick within onAxis of an axis counts as
// on it, within it of both as at the centre. Empty when the inputs are not
// finite, a semi-axis is not positive, or the ellipse is a circle and the pick
// its centre.
std::vector<double> NearestEllipseParams(double a, double b, double px, double py, double onAxis);

// The same for the ellipse of EllipsePoint(centre, r, flatness, tilt, t): the
// parameters t for which EllipsePoint gives the points nearest to pick. A
// pick counts as on an axis when it lies there within the precision of the
// drawing (Precision.h). Negative r or flatness are taken as EllipsePoint
// takes them.
std::vector<double> NearestEllipseParams(Point centre, double r, double flatness, double tilt,
                                         Point pick);

// Parameters t, in [-pi, pi] and ascending, of every point of the ellipse
// whose normal passes through the pick: where the distance from the pick
// along the curve is least or greatest. Two for a pick outside the evolute,
// three or four inside it; every point of a circle for its centre, which
// gives none. Axes, the centre and empty answers as NearestEllipseParams.
std::vector<double> NormalFootParams(double a, double b, double px, double py, double onAxis);
std::vector<double> NormalFootParams(Point centre, double r, double flatness, double tilt,
                                     Point pick);

}  // namespace geometry
