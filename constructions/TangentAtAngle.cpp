// Mode 1: the tangent line of the first curve at a given angle, drawn as one
// long segment centred on its point of contact.

#include <cmath>

#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawTangentAtAngle(const interchange::Document& doc, const Request& request,
                        interchange::CommandList& commands) {
    EchoBz(doc, commands);
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    UseDialogPen(doc, request.Pen, commands);
    const double degrees = geometry::ReduceDegrees(request.AngleDeg);
    if (IsCircular(*curve)) {
        AddCircleTangent(commands, *curve, geometry::DegToRad(degrees), HalfLength(doc));
        return;
    }
    // On an ellipse the angle is the contact's parameter in the ellipse's own frame.
    const double direction = TangentDirection(*curve, geometry::DegToRad(degrees));
    AddCentredSegment(commands, PointAtDeg(*curve, degrees), direction, HalfLength(doc));
}

}  // namespace constructions
