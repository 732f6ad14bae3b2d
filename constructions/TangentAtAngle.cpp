// Mode 1: the tangent line of the first curve at a given angle, drawn as one
// long segment centred on its point of contact.

#include <vector>

#include "../curves/Curve.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawTangentAtAngle(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands) {
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host reads "hq".
    if (!curve) return;
    // On a circle the angle is the contact's direction from the centre; on an
    // ellipse the contact's parameter in the ellipse's own frame.
    const double t = geometry::DegToRad(geometry::ReduceDegrees(request.AngleDeg));
    DrawInDialogPen(doc, request.Pen, {TangentSegmentAt(*curve, t, HalfLength(doc))}, commands);
}

}  // namespace constructions
