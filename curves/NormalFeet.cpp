// The feet of the normals from a point to a curve: on a circle along the line
// through its centre, on an ellipse the parameters of EllipseFeet.h; and
// their order by distance.

#include "NormalFeet.h"

#include <algorithm>
#include <cmath>

#include "../primitives/Precision.h"
#include "EllipseFeet.h"

namespace curves {

namespace {

using geometry::kPi;
using geometry::Point;

// Circle: the line from the centre through p meets it at the two feet, r
// towards p and r away from it. The points come from the unit vector
// towards p; their directions from the centre from the normal condition of
// the circle as an ellipse of flatness 1, bisected as an ellipse's feet are,
// the contact by which mode 1 draws a circle's tangent.
std::optional<std::vector<CurvePlace>> CircleFeet(const Curve& c, Point p) {
    const auto u = UnitTowards({c.CenterX, c.CenterY}, p, PrecisionOfPoint(c, p));
    // At the centre, at the drawing's precision, every point is a foot.
    if (!u) return std::nullopt;
    const double ux = u->X, uy = u->Y;
    std::vector<CurvePlace> feet;
    for (const double t : NormalFootParams(Curve{c.CenterX, c.CenterY, c.Radius, 1.0, 0.0}, p)) {
        const double side = ux * std::cos(t) + uy * std::sin(t) > 0 ? 1 : -1;
        feet.push_back({t, {c.CenterX + side * c.Radius * ux, c.CenterY + side * c.Radius * uy}});
    }
    return feet;
}

// The first group of ranked places: the nearest and every one as near.
std::vector<CurvePlace> Nearest(const std::vector<RankedPlace>& ranked, const Curve& curve,
                                Point p) {
    std::vector<CurvePlace> nearest;
    for (const RankedPlace& r : ranked) {
        if (!geometry::AsNear(r.Distance, ranked.front().Distance, r.Place.At, p, SizeOf(curve)))
            break;
        const bool again = std::any_of(nearest.begin(), nearest.end(), [&](const CurvePlace& q) {
            return geometry::SamePoint(r.Place.At, q.At, SizeOf(curve));
        });
        if (!again) nearest.push_back(r.Place);
    }
    return nearest;
}

}  // namespace

std::optional<std::vector<CurvePlace>> FeetOfNormals(const Curve& curve, Point p) {
    // A curve without extent has no normal.
    if (!HasExtent(curve)) return std::vector<CurvePlace>{};
    if (IsCircular(curve)) return CircleFeet(curve, p);
    std::vector<CurvePlace> feet;
    for (const double t : NormalFootParams(curve, p)) feet.push_back({t, PointAt(curve, t)});
    return feet;
}

std::optional<std::vector<CurvePlace>> FeetOnPart(const DrawnCurve& curve, Point p) {
    const auto feet = FeetOfNormals(curve.Shape, p);
    if (!feet) return std::nullopt;
    std::vector<CurvePlace> drawn;
    for (const CurvePlace& f : *feet)
        if (OnDrawnPart(curve, f.At)) drawn.push_back(f);
    return drawn;
}

double NormalDirection(const Curve& curve, const CurvePlace& place) {
    return IsCircular(curve) ? place.T : TangentDirection(curve, place.T) + kPi / 2;
}

std::vector<RankedPlace> NearestFirst(const std::vector<CurvePlace>& places, const Curve& curve,
                                      Point p) {
    std::vector<RankedPlace> ranked;
    for (const CurvePlace& place : places)
        ranked.push_back({place, geometry::Distance(place.At, p)});
    std::sort(ranked.begin(), ranked.end(),
              [](const RankedPlace& x, const RankedPlace& y) { return x.Distance < y.Distance; });
    const auto param = [&](const RankedPlace& r) { return ParamDegOf(curve, r.Place.At); };
    for (auto tie = ranked.begin(); tie != ranked.end();) {
        const auto asNear = [&](const RankedPlace& r) {
            return geometry::AsNear(r.Distance, tie->Distance, r.Place.At, p, SizeOf(curve));
        };
        const auto end = std::find_if_not(tie + 1, ranked.end(), asNear);
        std::sort(tie, end,
                  [&](const RankedPlace& x, const RankedPlace& y) { return param(x) < param(y); });
        tie = end;
    }
    return ranked;
}

std::vector<CurvePlace> NearestOfPart(const DrawnCurve& curve, Point p) {
    const Curve& c = curve.Shape;
    const auto feet = FeetOfNormals(c, p);
    // Every point of the curve is a foot: no one point is the nearest.
    if (!feet || feet->empty()) return {};
    const std::vector<RankedPlace> ranked = NearestFirst(*feet, c, p);
    const RankedPlace &nearest = ranked.front(), &farthest = ranked.back();
    // Even the farthest foot is as near at the drawing's precision (a pick so
    // far that its written digits cover the curve): every point is as near.
    if (geometry::AsNear(farthest.Distance, nearest.Distance, farthest.Place.At, p, SizeOf(c)))
        return {};
    std::vector<CurvePlace> drawn;
    for (const CurvePlace& f : Nearest(ranked, c, p))
        if (OnDrawnPart(curve, f.At)) drawn.push_back(f);
    if (!drawn.empty()) return drawn;
    // A circle has no foot nearer than the ends of a part that misses its nearest point.
    std::vector<CurvePlace> candidates = EndPlaces(curve);
    if (!IsCircular(c))
        for (const CurvePlace& f : *feet)
            if (OnDrawnPart(curve, f.At)) candidates.push_back(f);
    return Nearest(NearestFirst(candidates, c, p), c, p);
}

}  // namespace curves
