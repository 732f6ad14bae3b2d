// Mode 15: every normal from pick point 2 to the drawn part of the first
// curve, each drawn from the pick to its foot, the nearest first.

#include <vector>

#include "../curves/NormalFeet.h"
#include "../primitives/Precision.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawNormalsFromPick(const interchange::Document& doc, const Request& request,
                         interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kFootPick);
    // Without a curve with extent or the pick there is no normal to draw.
    if (!curve || !pick) return;
    const curves::Curve& shape = curve->Shape;
    const auto feet = curves::FeetOnPart(*curve, *pick);
    // From a circle's centre every point is a foot: no one normal to draw.
    if (!feet) return;
    const double size = curves::SizeOf(shape);
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const curves::RankedPlace& f : curves::NearestFirst(*feet, shape, *pick)) {
        // A foot at the pick itself has no segment to draw.
        if (geometry::SamePoint(f.Place.At, *pick, size)) continue;
        const auto trimmed = TrimmedLine(*pick, f.Place.At, size);
        plan.push_back(
            trimmed ? *trimmed
                    : CentredSegment(f.Place.At, curves::NormalDirection(shape, f.Place), half));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
