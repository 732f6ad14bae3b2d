// Mode 11: the tangent of the first curve at the point of the curve nearest to
// a pick, drawn as mode 1 draws its line: one long segment centred on the
// contact. A pick on the curve gives the tangent at the pick.

#include "../primitives/EllipseNearest.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawTangentAtNearestPoint(const interchange::Document& doc, const Request& request,
                               interchange::CommandList& commands) {
    const auto curve = FirstCurve(doc);
    const auto pick = doc.PickAt(kNearestPick);
    // Without the curve or the pick there is no nearest point: the host reads "hq".
    if (!curve || !pick) return;
    const geometry::Point centre{curve->CenterX, curve->CenterY};
    const double half = HalfLength(doc);
    SegmentPlan plan;
    if (IsCircular(*curve)) {
        // As mode 1 takes a circle: the parameter is the contact's direction
        // from the centre, and the flatness and tilt play no part. A pick at
        // the centre has no nearest point, and no parameter comes back.
        for (double t : geometry::NearestEllipseParams(centre, curve->Radius, 1.0, 0.0, *pick))
            plan.push_back(CircleTangentSegment(*curve, t, half));
    } else {
        const double tilt = geometry::DegToRad(curve->Tilt);
        for (double t :
             geometry::NearestEllipseParams(centre, curve->Radius, curve->Flatness, tilt, *pick))
            plan.push_back(CentredSegment(PointAt(*curve, t), TangentDirection(*curve, t), half));
    }
    WritePlan(doc, request.Pen, plan, commands);
}

}  // namespace constructions
