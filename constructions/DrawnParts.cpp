#include "DrawnParts.h"

#include <cmath>

#include "../primitives/Precision.h"

namespace constructions {

using geometry::Point;

DrawnPart PartOf(const interchange::Arc& arc) {
    const double sweep = arc.ArcSweep;
    const bool whole = !std::isfinite(arc.ArcStart) || !std::isfinite(sweep) || sweep == 0 ||
                       std::fabs(sweep) >= 360;
    return {arc.ArcStart, sweep, whole};
}

bool IsFinite(const DrawnPart& part) {
    return std::isfinite(part.StartDeg) && std::isfinite(part.SweepDeg);
}

bool Covers(const DrawnPart& part, double tDeg) {
    if (part.Whole) return true;
    // Both reduced first: a start of many turns keeps every digit of its direction.
    const double start = geometry::NormalizeDegrees(geometry::ReduceDegrees(part.StartDeg));
    const double t = geometry::NormalizeDegrees(geometry::ReduceDegrees(tDeg));
    if (part.SweepDeg > 0) return geometry::NormalizeDegrees(t - start) <= part.SweepDeg;
    return geometry::NormalizeDegrees(start - t) <= -part.SweepDeg;
}

std::array<Point, 2> EndsOf(const DrawnCurve& curve) {
    const double start = geometry::ReduceDegrees(curve.Part.StartDeg);
    return {PointAtDeg(curve.Shape, start), PointAtDeg(curve.Shape, start + curve.Part.SweepDeg)};
}

bool OnDrawnPart(const DrawnCurve& curve, Point p) {
    if (curve.Part.Whole || Covers(curve.Part, ParamDegOf(curve.Shape, p))) return true;
    // Beyond an end by less than the drawing can tell apart: at that end.
    const double size = SizeOf(curve.Shape);
    for (const Point& end : EndsOf(curve))
        if (geometry::SamePoint(p, end, size)) return true;
    return false;
}

}  // namespace constructions
