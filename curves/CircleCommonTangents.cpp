// The common tangents of two circles in closed form, worked out from the
// larger circle's centre: each pair's contact angles lie either side of the
// direction to the other centre.

#include <cmath>
#include <utility>

#include "CommonTangents.h"

namespace curves {

namespace {

// The point of a circle in the direction of an angle from its centre, or of
// its opposite when `opposite` is set.
geometry::Point CirclePoint(const Curve& c, double angle, bool opposite) {
    const double r = opposite ? -c.Radius : c.Radius;
    return {c.CenterX + r * geometry::Cos(angle), c.CenterY + r * geometry::Sin(angle)};
}

// The tangent pair whose contact angles on the larger circle lie beta either
// side of the direction to the other centre, for circles whose centres lie d
// apart and whose radii give radial (their difference for the outer pair, their
// sum for the inner, whose contact on the smaller circle lies opposite). None
// when d is less than radial; one line, twice, through the touching point,
// when the two agree within the tolerance. The contacts are named for the
// curves as the caller listed them: the larger first unless bigIsSecond; the
// line is drawn whole about its contact with the larger circle.
void AddCirclePair(std::vector<CommonTangentLine>& out, const Curve& big, const Curve& small,
                   bool bigIsSecond, double theta, double d, double radial, double tolerance,
                   bool inner) {
    const bool touching = std::fabs(d - radial) <= tolerance;
    const double d2 = touching ? 0.0 : d * d - radial * radial;
    if (d2 < 0) return;
    const double beta = geometry::Direction(radial, std::sqrt(d2));
    for (const double angle : {theta + beta, theta - beta}) {
        const geometry::Point onBig = CirclePoint(big, angle, false);
        const geometry::Point onSmall = CirclePoint(small, angle, inner);
        const LineAbout drawn = CircleTangentLine(big, angle);
        out.push_back(bigIsSecond ? CommonTangentLine{drawn, onSmall, onBig}
                                  : CommonTangentLine{drawn, onBig, onSmall});
    }
}

}  // namespace

std::vector<CommonTangentLine> CircleCommonTangents(const Curve& first, const Curve& second) {
    Curve a = first;
    Curve b = second;
    const bool swapped = a.Radius <= b.Radius;
    if (swapped) std::swap(a, b);
    const double theta = geometry::Direction(b.CenterX - a.CenterX, b.CenterY - a.CenterY);
    const double d = geometry::Distance({a.CenterX, a.CenterY}, {b.CenterX, b.CenterY});
    const double tolerance = PrecisionOfPair(a, b);
    // One circle twice, a duplicated entity: every tangent of it is common, and
    // none is the answer.
    if (d <= tolerance && std::fabs(a.Radius - b.Radius) <= tolerance) return {};
    std::vector<CommonTangentLine> tangents;
    AddCirclePair(tangents, a, b, swapped, theta, d, a.Radius - b.Radius, tolerance, false);
    AddCirclePair(tangents, a, b, swapped, theta, d, a.Radius + b.Radius, tolerance, true);
    return tangents;
}

}  // namespace curves
