// Mode 15: every normal from pick point 2 to the drawn part of the first
// curve, each drawn from the pick to its foot, the nearest first.

#include <algorithm>
#include <vector>

#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"
#include "Normals.h"
#include "SelectedCurves.h"

namespace constructions {

namespace {

using geometry::Point;

// A foot to draw and its distance from the pick.
struct Ranked {
    CurvePlace Foot;
    double Distance;
};

// The feet put in drawing order: the nearest to the pick first; feet as near
// as the nearest of them at the drawing's precision in the order of their
// parameter on the curve, so that rounding never decides between two feet
// the drawing cannot tell apart.
void SortNearestFirst(std::vector<Ranked>& feet, const Curve& curve, Point pick) {
    std::sort(feet.begin(), feet.end(),
              [](const Ranked& x, const Ranked& y) { return x.Distance < y.Distance; });
    const auto param = [&](const Ranked& f) { return ParamDegOf(curve, f.Foot.At); };
    for (auto tie = feet.begin(); tie != feet.end();) {
        const auto asNear = [&](const Ranked& f) {
            return geometry::AsNear(f.Distance, tie->Distance, f.Foot.At, pick, SizeOf(curve));
        };
        const auto end = std::find_if_not(tie + 1, feet.end(), asNear);
        std::sort(tie, end, [&](const Ranked& x, const Ranked& y) { return param(x) < param(y); });
        tie = end;
    }
}

}  // namespace

void DrawNormalsFromPick(const interchange::Document& doc, const Request& request,
                         interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kFootPick);
    // Without a curve with extent or the pick there is no normal to draw.
    if (!curve || !pick) return;
    const Curve& shape = curve->Shape;
    const double size = SizeOf(shape);
    const auto feet = FeetOfNormals(shape, *pick);
    // From a circle's centre every point is a foot: no one normal to draw.
    if (!feet) return;
    std::vector<Ranked> drawn;
    for (const CurvePlace& foot : *feet) {
        // A foot in the gap of an arc is on nothing drawn; a foot at the pick
        // itself has no segment to draw.
        if (!OnDrawnPart(*curve, foot.At) || geometry::SamePoint(foot.At, *pick, size)) continue;
        drawn.push_back({foot, geometry::Distance(foot.At, *pick)});
    }
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    plan.reserve(drawn.size());
    SortNearestFirst(drawn, shape, *pick);
    for (const Ranked& f : drawn) {
        const auto trimmed = TrimmedLine(*pick, f.Foot.At, size);
        plan.push_back(trimmed ? *trimmed
                               : CentredSegment(f.Foot.At, NormalDirection(shape, f.Foot), half));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
