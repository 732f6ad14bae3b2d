// Works in units of the larger semi-axis and, by the ellipse's two mirror
// symmetries, with the pick in the closed first quadrant: there the nearest
// point lies in the same quadrant, found exactly by bisection on the sign of
// the normal condition, and mirrored back to the pick's own quadrant.
//
// "Equally near" is decided on the pick, not on compared distances: the
// nearest point's mirror about the major axis is the nearest point of the
// pick's mirror image, so when the pick lies within the axis tolerance of that
// axis the mirror is equally near to within twice that tolerance (the squares
// of the two distances differ by 4 v y, and 2 y is at most their sum). The
// converse does not hold near a cusp of the evolute, where the distance along
// the curve is flat to the fourth order: a mirror can be as near to within
// any tolerance and still be no foot of a normal from the pick. A pick that
// near an axis is solved as on it, so the points of a pick the host wrote on
// an axis do not depend on the rounding of the turn into the ellipse's frame.

#include "EllipseNearest.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

// The parameter of the point mirrored about the y-axis, kept in [-pi, pi].
double MirrorAboutY(double t) {
    return t >= 0 ? kPi - t : -kPi - t;
}

// Parameter in [0, pi/2] of the point nearest to (u, v), u > 0 and v > 0,
// of the ellipse with semi-axes a and b, the larger of them 1.
//
// The derivative in t of the squared distance to (a cos t, b sin t) is -2 g,
//   g(t) = (a^2 - b^2) sin t cos t - a u sin t + b v cos t,
// with g(0) = b v > 0 and g(pi/2) = -a u < 0. The first quadrant holds exactly
// one foot of a normal from a pick inside it, so g changes sign once there,
// from + to -, at the nearest point. Bisection on the computed sign needs no
// starting guess and no derivative, which vanishes as the pick nears a cusp
// of the evolute; it stops when the bracket is two neighbouring doubles.
double FirstQuadrantFoot(double a, double b, double u, double v) {
    const double c2 = (a - b) * (a + b);
    const double au = a * u;
    const double bv = b * v;
    double lo = 0;
    double hi = kPi / 2;
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        const double s = std::sin(mid);
        const double c = std::cos(mid);
        const double g = c2 * s * c - au * s + bv * c;
        if (g > 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// The nearest points for a pick (u, v) with u >= 0 and v >= 0, a zero
// coordinate meaning on that axis; a and b as above.
std::vector<double> FirstQuadrantParams(double a, double b, double u, double v) {
    if (u == 0 && v == 0) {
        // A circle's centre is equally near to every point of it: no finite answer.
        if (std::fabs(a - b) <= kEllipseAxisTolerance) return {};
        // Otherwise both ends of the minor axis, the nearest points of the curve.
        if (a > b) return {kPi / 2, -kPi / 2};
        return {0, kPi};
    }
    if (v == 0) {
        // On the x-axis. If it is the major axis and the pick lies between the
        // cusps of the evolute, at x = +-(a^2 - b^2) / a, the foot of the normal
        // at the vertex is a local farthest point and the nearest points are the two
        // feet mirrored about the axis; otherwise the vertex itself.
        const double c2 = (a - b) * (a + b);
        if (a * u < c2) {
            const double t = std::acos(a * u / c2);
            // So near the cusp the two feet round into the vertex: one point.
            if (t > 0) return {t, -t};
        }
        return {0};
    }
    if (u == 0) {
        // On the y-axis: the same with the roles of the axes exchanged.
        const double c2 = (b - a) * (b + a);
        if (b * v < c2) {
            const double t = std::asin(b * v / c2);
            // So near the cusp the two feet round into the vertex: one point.
            if (t < kPi / 2) return {t, MirrorAboutY(t)};
        }
        return {kPi / 2};
    }
    return {FirstQuadrantFoot(a, b, u, v)};
}

}  // namespace

std::vector<double> NearestEllipseParams(double a, double b, double px, double py) {
    // Nothing sensible follows from an infinite or undefined size or pick.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(px) || !std::isfinite(py)) {
        return {};
    }
    // A semi-axis of zero leaves a segment or a point: no curve to be near.
    if (!(a > 0) || !(b > 0)) return {};

    // In units of the larger semi-axis every term of the normal condition is
    // at most of the pick's size, so no square of a coordinate can overflow.
    const double size = std::max(a, b);
    const double as = a / size;
    const double bs = b / size;
    double u = std::fabs(px) / size;
    double v = std::fabs(py) / size;
    // A pick that far beyond a tiny ellipse has no coordinate in its units.
    if (!std::isfinite(u) || !std::isfinite(v)) return {};
    if (u <= kEllipseAxisTolerance) u = 0;
    if (v <= kEllipseAxisTolerance) v = 0;

    std::vector<double> params = FirstQuadrantParams(as, bs, u, v);
    // Answers for a pick on an axis are already mirrored about it.
    for (double& t : params) {
        if (px < 0 && u > 0) t = MirrorAboutY(t);
        if (py < 0 && v > 0) t = -t;
    }
    std::sort(params.begin(), params.end());
    return params;
}

std::vector<double> NearestEllipseParams(Point centre, double r, double flatness, double tilt,
                                         Point pick) {
    const Point local = Rotate({pick.X - centre.X, pick.Y - centre.Y}, {0, 0}, -tilt);
    // EllipsePoint multiplies cos t by r and sin t by r * flatness; a negative
    // factor mirrors the curve, which mirroring the pick instead undoes with
    // the parameter unchanged.
    const double b = r * flatness;
    const double x = r < 0 ? -local.X : local.X;
    const double y = b < 0 ? -local.Y : local.Y;
    return NearestEllipseParams(std::fabs(r), std::fabs(b), x, y);
}

}  // namespace geometry
