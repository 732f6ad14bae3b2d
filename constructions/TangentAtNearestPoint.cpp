// Mode 11: the tangent of the first curve at the point of its drawn part
// nearest to a pick (curves::NearestOfPart), drawn as mode 1 draws its line:
// one long segment centred on the contact. A pick on the curve gives the
// tangent at the pick.

#include <vector>

#include "../curves/NormalFeet.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawTangentAtNearestPoint(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kNearestPick);
    // Without a curve with extent or the pick there is no nearest point: the
    // host reads "hq".
    if (!curve || !pick) return;
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    for (const curves::CurvePlace& c : curves::NearestOfPart(*curve, *pick))
        plan.push_back(TangentSegmentAt(curve->Shape, c.T, half));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
