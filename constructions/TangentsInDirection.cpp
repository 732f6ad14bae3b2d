// Mode 2: the two tangent lines of the first curve that run in a given
// direction (relative to the drawing's base angle), each centred on its contact.

#include <vector>

#include "../curves/Curve.h"
#include "../curves/Tangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawTangentsInDirection(const interchange::Document& doc, const Request& request,
                             interchange::CommandList& commands) {
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host reads "hq".
    if (!curve) return;
    const double directionDeg =
        geometry::ReduceDegrees(request.AngleDeg) + geometry::ReduceDegrees(doc.BaseAngle);
    const double theta = geometry::DegToRad(directionDeg);
    std::vector<Segment> plan;
    for (const geometry::Point& contact : ContactsInDirection(*curve, directionDeg))
        plan.push_back(CentredSegment(contact, theta, HalfLength(doc)));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
