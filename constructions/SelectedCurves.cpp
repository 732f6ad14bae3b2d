#include "SelectedCurves.h"

#include <cmath>

#include "../primitives/Geometry.h"

namespace constructions {

using curves::Curve;
using curves::DrawnCurve;
using curves::DrawnPart;

using curves::DrawnPart;

Curve CurveOf(const interchange::Circle& circle) {
    return {circle.CenterX, circle.CenterY, circle.Radius, 1.0, 0.0};
}

Curve CurveOf(const interchange::Arc& arc) {
    // Reduced exactly to within a turn, as every angle the host gives is before
    // it turns into radians: the radians of a tilt of many turns would lose
    // its direction, and a half turn added to them would not be one.
    return {arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, geometry::ReduceDegrees(arc.Tilt)};
}

DrawnPart PartOf(const interchange::Arc& arc) {
    const double sweep = arc.ArcSweep;
    const bool whole = !std::isfinite(arc.ArcStart) || !std::isfinite(sweep) || sweep == 0 ||
                       std::fabs(sweep) >= 360;
    return {arc.ArcStart, sweep, whole};
}

namespace {

// A circle or an arc as the host stored it, and what of it is drawn.
DrawnCurve Stored(const interchange::Circle& circle) {
    return {CurveOf(circle), DrawnPart{}};
}
DrawnCurve Stored(const interchange::Arc& arc) {
    return {CurveOf(arc), PartOf(arc)};
}

// The same curve with a positive radius and flatness: EllipsePoint's points
// (r cos t, r f sin t), turned by the tilt, are the same set whatever the
// signs of r and f.
Curve WithPositiveValues(Curve c) {
    c.Radius = std::fabs(c.Radius);
    c.Flatness = std::fabs(c.Flatness);
    return c;
}

// The same points with a positive radius and flatness. EllipsePoint gives
// (r cos t, r f sin t): with r < 0 the point of the positive curve at t + 180
// degrees when r f < 0 as well, at 180 - t when not; with r > 0 and f < 0 the
// point at -t. The drawn part goes along. None for a curve without extent.
std::optional<DrawnCurve> Positive(DrawnCurve c) {
    const double r = c.Shape.Radius, rf = r * c.Shape.Flatness;
    // A radius or flatness of 0 leaves a point or a segment: nothing to touch.
    if (!(r != 0) || !(rf != 0)) return std::nullopt;
    c.Shape = WithPositiveValues(c.Shape);
    DrawnPart& p = c.Part;
    // Reduced first: 180 added to a start of many turns would be lost to rounding.
    p.StartDeg = geometry::ReduceDegrees(p.StartDeg);
    if (r < 0 && rf < 0) {
        p.StartDeg = p.StartDeg + 180;
    } else if (r < 0) {
        p.StartDeg = 180 - p.StartDeg;
        p.SweepDeg = -p.SweepDeg;
    } else if (rf < 0) {
        p.StartDeg = -p.StartDeg;
        p.SweepDeg = -p.SweepDeg;
    }
    return c;
}

}  // namespace

std::optional<DrawnCurve> FirstStoredCurve(const interchange::Document& doc) {
    if (!doc.Circles.Empty()) return Stored(doc.Circles[0]);
    if (!doc.Arcs.Empty()) return Stored(doc.Arcs[0]);
    return std::nullopt;
}

std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoStoredCurves(
    const interchange::Document& doc) {
    // Fewer than two curves make no pair.
    if (doc.CurveCount() < 2) return std::nullopt;
    const bool fromCircles = !doc.Circles.Empty();
    const DrawnCurve a = fromCircles ? Stored(doc.Circles[0]) : Stored(doc.Arcs[0]);
    const DrawnCurve b = !doc.Arcs.Empty() && fromCircles ? Stored(doc.Arcs[0])
                         : fromCircles                    ? Stored(doc.Circles[1])
                                                          : Stored(doc.Arcs[1]);
    return std::pair{a, b};
}

std::optional<Curve> FirstCurve(const interchange::Document& doc) {
    const auto c = FirstStoredCurve(doc);
    if (!c) return std::nullopt;
    return WithPositiveValues(c->Shape);
}

std::optional<std::pair<Curve, Curve>> FirstTwoCurves(const interchange::Document& doc) {
    const auto c = FirstTwoStoredCurves(doc);
    if (!c) return std::nullopt;
    return std::pair{WithPositiveValues(c->first.Shape), WithPositiveValues(c->second.Shape)};
}

std::optional<DrawnCurve> FirstDrawnCurve(const interchange::Document& doc) {
    const auto c = FirstStoredCurve(doc);
    if (!c) return std::nullopt;
    return Positive(*c);
}

std::optional<std::pair<DrawnCurve, DrawnCurve>> FirstTwoDrawnCurves(
    const interchange::Document& doc) {
    const auto c = FirstTwoStoredCurves(doc);
    if (!c) return std::nullopt;
    const auto a = Positive(c->first), b = Positive(c->second);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace constructions
