// The points of an ellipse nearest to a given point, as ellipse parameters.
#pragma once

#include <vector>

#include "Geometry.h"

namespace geometry {

// A pick within this fraction of the ellipse's larger semi-axis from one of
// its axes counts as on that axis, and within it of both as at the centre; a
// flatness within it of 1 makes a circle, whose centre has no nearest point.
// Exposed so that callers and tests know how near "on the axis" is.
inline constexpr double kEllipseAxisTolerance = 1e-9;

// Parameters t, in [-pi, pi] and ascending, of the points (a cos t, b sin t)
// nearest to (px, py), for the ellipse with semi-axes a along x and b along y
// centred at the origin. One parameter in general; two for a pick on the
// major axis between the cusps of the evolute (the centre included): the two
// points mirrored about that axis. Empty when the inputs are not finite, a
// semi-axis is not positive, or the ellipse is a circle and the pick its
// centre.
std::vector<double> NearestEllipseParams(double a, double b, double px, double py);

// The same for the ellipse of EllipsePoint(centre, r, flatness, tilt, t): the
// parameters t for which EllipsePoint gives the points nearest to pick.
// Negative r or flatness are taken as EllipsePoint takes them.
std::vector<double> NearestEllipseParams(Point centre, double r, double flatness, double tilt,
                                         Point pick);

}  // namespace geometry
