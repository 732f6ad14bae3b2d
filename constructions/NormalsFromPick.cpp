// Mode 15: every normal from pick point 2 to the drawn part of the first
// curve, each drawn from the pick to its foot, the nearest first.

#include <algorithm>
#include <vector>

#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"
#include "Normals.h"

namespace constructions {

namespace {

using geometry::Point;

// The feet in drawing order: the nearest to the pick first; feet as near at
// the drawing's precision in the order of their parameter on the curve, so
// that rounding never decides between two feet the drawing cannot tell apart.
std::vector<Foot> NearestFirst(std::vector<Foot> feet, const Curve& curve, Point pick) {
    const auto param = [&](const Foot& f) { return ParamDegOf(curve, f.At); };
    std::sort(feet.begin(), feet.end(),
              [&](const Foot& x, const Foot& y) { return param(x) < param(y); });
    const auto distance = [&](const Foot& f) { return geometry::Distance(f.At, pick); };
    std::vector<Foot> ordered;
    while (!feet.empty()) {
        const auto nearest = std::min_element(
            feet.begin(), feet.end(),
            [&](const Foot& x, const Foot& y) { return distance(x) < distance(y); });
        const double least = distance(*nearest);
        // The first foot in parameter order that is as near at the drawing's precision.
        const auto next = std::find_if(feet.begin(), feet.end(), [&](const Foot& f) {
            return distance(f) - least <=
                   geometry::Tolerance(SizeOf(curve), {f.At.X, f.At.Y, pick.X, pick.Y});
        });
        ordered.push_back(*next);
        feet.erase(next);
    }
    return ordered;
}

}  // namespace

void DrawNormalsFromPick(const interchange::Document& doc, const Request& request,
                         interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kFootPick);
    // Without a curve with extent or the pick there is no normal to draw.
    if (!curve || !pick) return;
    const double size = SizeOf(curve->Shape);
    std::vector<Foot> drawn;
    for (const Foot& foot : FeetOfNormals(curve->Shape, *pick)) {
        // A foot in the gap of an arc is on nothing drawn; a foot at the pick
        // itself has no segment to draw.
        if (!OnDrawnPart(*curve, foot.At) || geometry::SamePoint(foot.At, *pick, size)) continue;
        drawn.push_back(foot);
    }
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const Foot& foot : NearestFirst(drawn, curve->Shape, *pick))
        plan.push_back(
            TrimmedLine(*pick, foot.At, CentredSegment(foot.At, foot.NormalDir, half), size));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
