// Mode 3: the two tangent lines from pick point 2 to the first curve, each
// centred on its point of contact. A point on or inside the curve draws nothing.

#include <array>
#include <cmath>
#include <optional>

#include "../curves/Curve.h"
#include "../curves/Tangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawTangentsThroughPoint(const interchange::Document& doc, const Request& request,
                              interchange::CommandList& commands) {
    const auto curve = FirstCurve(doc);
    // Nothing to touch: the host reads "hq".
    if (!curve) return;
    // Without the pick the tangents run from the origin: the host's files
    // leave an unset pick at (0, 0).
    const geometry::Point p = doc.PickAt(kThroughPick).value_or(geometry::Point{});
    const auto contacts = ContactsFromPoint(*curve, p);
    // The point lies on or inside the curve: no tangent, and the host reads "hq".
    if (!contacts) return;
    std::vector<Segment> plan;
    for (std::size_t k = 0; k < 2; ++k)
        plan.push_back(
            CentredSegment(contacts->Points[k], contacts->Directions[k], HalfLength(doc)));
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
