/*
 * Decides which points of a curve an arc draws, and where that stretch ends. Covers tests a bare
 * parameter; OnDrawnPart builds on it and falls back to comparing points with EndsOf. EndPlaces
 * gives the same ends as candidates to rank beside the feet of normals.
 */
#include "DrawnPart.h"

#include <cmath>

#include "../primitives/Precision.h"

namespace curves {

using geometry::Point;

bool IsFinite(const DrawnPart& part) {
    return std::isfinite(part.StartDeg) && std::isfinite(part.SweepDeg);
}

bool Covers(const DrawnPart& part, double tDeg) {
    if (part.Whole) return true;
    // Both reduced first: a start of many turns keeps every digit of its direction.
    const double start = geometry::ReduceDegrees(part.StartDeg);
    const double t = geometry::ReduceDegrees(tDeg);
    // Measured from the start along the sweep, so crossing zero needs no special case: start 350,
    // sweep 20, t 5 gives -345, normalized to 15, within 20. A negative sweep swaps the operands.
    if (part.SweepDeg > 0) return geometry::NormalizeDegrees(t - start) <= part.SweepDeg;
    return geometry::NormalizeDegrees(start - t) <= -part.SweepDeg;
}

std::array<Point, 2> EndsOf(const DrawnCurve& curve) {
    const double start = geometry::ReduceDegrees(curve.Part.StartDeg);
    return {PointAtDeg(curve.Shape, start), PointAtDeg(curve.Shape, start + curve.Part.SweepDeg)};
}

std::vector<CurvePlace> EndPlaces(const DrawnCurve& curve) {
    if (curve.Part.Whole) return {};
    const Curve& c = curve.Shape;
    const double start = geometry::ReduceDegrees(curve.Part.StartDeg);
    std::vector<CurvePlace> places;
    // The sum is not reduced again, so an ellipse's T here need not lie in [-pi, pi] as its feet's
    // do.
    for (const double deg : {start, start + curve.Part.SweepDeg}) {
        const Point end = PointAtDeg(c, deg);
        // NormalDirection returns a circle's T unchanged, so it must be the direction from the
        // centre, not the parameter.
        const double t = IsCircular(c) ? geometry::Direction(end.X - c.CenterX, end.Y - c.CenterY)
                                       : geometry::DegToRad(deg);
        places.push_back({t, end});
    }
    return places;
}

// Expects p on the curve already: Covers sees only its parameter, not its distance.
bool OnDrawnPart(const DrawnCurve& curve, Point p) {
    if (curve.Part.Whole || Covers(curve.Part, ParamDegOf(curve.Shape, p))) return true;
    // Beyond an end by less than the drawing can tell apart: at that end.
    const double size = SizeOf(curve.Shape);
    for (const Point& end : EndsOf(curve))
        if (geometry::SamePoint(p, end, size)) return true;
    return false;
}

}  // namespace curves
