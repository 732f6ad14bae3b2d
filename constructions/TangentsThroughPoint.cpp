// Mode 3: the two tangent lines from pick point 2 to the first curve, each
// centred on its point of contact. A point on or inside the curve draws nothing.

#include <array>
#include <cmath>
#include <optional>

#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawTangentsThroughPoint(const interchange::Document& doc, const Request& request,
                              interchange::CommandList& commands) {
    EchoBz(doc, commands);
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host gets at most the echo.
    if (!curve) return;
    // Without the pick the tangents run from the origin, as they always have.
    const geometry::Point p = doc.PickAt(kThroughPick).value_or(geometry::Point{});
    const auto contacts = ContactsFromPoint(*curve, p);
    // The point lies on or inside the curve: not even the pen is sent.
    if (!contacts) return;
    UseDialogPen(doc, request.Pen, commands);
    for (int k = 0; k < 2; ++k)
        AddCentredSegment(commands, contacts->Points[k], contacts->Directions[k], HalfLength(doc));
}

}  // namespace constructions
