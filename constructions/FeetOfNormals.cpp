// The feet of the normals from a point to a curve: on a circle in closed
// form, on an ellipse the parameters of geometry::NormalFootParams.

#include <cmath>

#include "../primitives/EllipseNearest.h"
#include "../primitives/Precision.h"
#include "Normals.h"

namespace constructions {

namespace {

using geometry::kPi;
using geometry::Point;

// Circle: the line from the centre through p meets it at the two feet, r
// towards p and r away from it.
std::optional<std::vector<CurvePlace>> CircleFeet(const Curve& c, Point p) {
    const double vx = p.X - c.CenterX;
    const double vy = p.Y - c.CenterY;
    const double d = std::hypot(vx, vy);
    // At the centre, at the drawing's precision, every point is a foot.
    if (!(d > PrecisionOfPoint(c, p))) return std::nullopt;
    const double ux = vx / d;
    const double uy = vy / d;
    const double toward = geometry::Direction(ux, uy);
    return std::vector<CurvePlace>{
        {toward, {c.CenterX + c.Radius * ux, c.CenterY + c.Radius * uy}},
        {toward + kPi, {c.CenterX - c.Radius * ux, c.CenterY - c.Radius * uy}}};
}

}  // namespace

std::optional<std::vector<CurvePlace>> FeetOfNormals(const Curve& curve, Point p) {
    // A curve without extent has no normal.
    if (!HasExtent(curve)) return std::vector<CurvePlace>{};
    if (IsCircular(curve)) return CircleFeet(curve, p);
    std::vector<CurvePlace> feet;
    for (const double t :
         geometry::NormalFootParams({curve.CenterX, curve.CenterY}, curve.Radius, curve.Flatness,
                                    geometry::DegToRad(curve.Tilt), p))
        feet.push_back({t, PointAt(curve, t)});
    return feet;
}

double NormalDirection(const Curve& curve, const CurvePlace& place) {
    return IsCircular(curve) ? place.T : TangentDirection(curve, place.T) + kPi / 2;
}

}  // namespace constructions
