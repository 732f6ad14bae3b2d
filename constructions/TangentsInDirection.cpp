// Mode 2: the two tangent lines of the first curve that run in a given
// direction (relative to the drawing's base angle), each centred on its contact.

#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawTangentsInDirection(const interchange::Document& doc, const Request& request,
                             interchange::CommandList& commands) {
    EchoBz(doc, commands);
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    UseDialogPen(doc, request.Pen, commands);
    const double directionDeg =
        geometry::ReduceDegrees(request.AngleDeg) + geometry::ReduceDegrees(doc.BaseAngle);
    const double theta = geometry::DegToRad(directionDeg);
    for (const geometry::Point& contact : ContactsInDirection(*curve, directionDeg))
        AddCentredSegment(commands, contact, theta, HalfLength(doc));
}

}  // namespace constructions
