// Mode 11: the tangent of the first curve at the point of its drawn part
// nearest to a pick, drawn as mode 1 draws its line: one long segment centred
// on the contact. A pick on the curve gives the tangent at the pick.
//
// The nearest point of the whole curve is found exactly; when it lies in the
// gap of an arc, the nearest point of the drawn part is one of its ends or,
// on an ellipse, another foot of a normal from the pick that the part holds:
// between two such points the distance only grows or shrinks.

#include <algorithm>
#include <cmath>
#include <vector>

#include "../primitives/EllipseNearest.h"
#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"
#include "Normals.h"
#include "SelectedCurves.h"

namespace constructions {

namespace {

using geometry::Point;

// The places of t as TangentSegmentAt takes it.
std::vector<CurvePlace> ContactsAt(const Curve& c, const std::vector<double>& ts) {
    std::vector<CurvePlace> contacts;
    for (const double t : ts) contacts.push_back({t, TangentContactAt(c, t)});
    return contacts;
}

// The points of the whole curve nearest to the pick. On a circle, as mode 1
// takes it, the flatness and tilt play no part, and its centre has none.
std::vector<CurvePlace> NearestOfCurve(const Curve& c, Point pick) {
    const Point centre{c.CenterX, c.CenterY};
    if (IsCircular(c))
        return ContactsAt(c, geometry::NearestEllipseParams(centre, c.Radius, 1.0, 0.0, pick));
    return ContactsAt(c, geometry::NearestEllipseParams(centre, c.Radius, c.Flatness,
                                                        geometry::DegToRad(c.Tilt), pick));
}

// Where the nearest point of the drawn part lies when the curve's own nearest
// point does not: an end of the part, or a foot of a normal that the part
// holds (a circle has no other foot nearer than the ends).
std::vector<CurvePlace> EndsAndFeet(const DrawnCurve& curve, Point pick) {
    const Curve& c = curve.Shape;
    std::vector<CurvePlace> places;
    const double start = geometry::ReduceDegrees(curve.Part.StartDeg);
    for (const double deg : {start, start + curve.Part.SweepDeg}) {
        const Point end = PointAtDeg(c, deg);
        const double t = IsCircular(c) ? geometry::Direction(end.X - c.CenterX, end.Y - c.CenterY)
                                       : geometry::DegToRad(deg);
        places.push_back({t, end});
    }
    if (IsCircular(c)) return places;
    for (const CurvePlace& foot : FeetOfNormals(c, pick).value_or(std::vector<CurvePlace>{}))
        if (OnDrawnPart(curve, foot.At)) places.push_back(foot);
    return places;
}

// The places nearest to the pick, and any other as near at the drawing's
// precision that is not the same point.
std::vector<CurvePlace> NearestAmong(const std::vector<CurvePlace>& places, Point pick,
                                     double size) {
    if (places.empty()) return {};
    const auto distance = [&](const CurvePlace& p) { return geometry::Distance(p.At, pick); };
    const double least = distance(*std::min_element(
        places.begin(), places.end(),
        [&](const CurvePlace& x, const CurvePlace& y) { return distance(x) < distance(y); }));
    std::vector<CurvePlace> nearest;
    for (const CurvePlace& p : places) {
        const bool asNear = geometry::AsNear(distance(p), least, p.At, pick, size);
        const bool again = std::any_of(nearest.begin(), nearest.end(), [&](const CurvePlace& q) {
            return geometry::SamePoint(p.At, q.At, size);
        });
        if (asNear && !again) nearest.push_back(p);
    }
    return nearest;
}

// The points of the drawn part nearest to the pick; none where every point of
// the curve is as near (the centre of a circle).
std::vector<CurvePlace> NearestOfDrawnPart(const DrawnCurve& curve, Point pick) {
    const std::vector<CurvePlace> ofCurve = NearestOfCurve(curve.Shape, pick);
    std::vector<CurvePlace> drawn;
    for (const CurvePlace& c : ofCurve)
        if (OnDrawnPart(curve, c.At)) drawn.push_back(c);
    if (!drawn.empty() || ofCurve.empty()) return drawn;
    return NearestAmong(EndsAndFeet(curve, pick), pick, SizeOf(curve.Shape));
}

}  // namespace

void DrawTangentAtNearestPoint(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kNearestPick);
    // Without a curve with extent or the pick there is no nearest point: the
    // host reads "hq".
    if (!curve || !pick) return;
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const CurvePlace& c : NearestOfDrawnPart(*curve, *pick))
        plan.push_back(TangentSegmentAt(curve->Shape, c.T, half));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
