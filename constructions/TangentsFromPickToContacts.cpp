// Mode 13: the tangents from pick point 2 to the first curve, found as mode 3
// finds them, that touch its drawn part, each drawn from the pick to its point
// of contact.

#include <vector>

#include "../curves/Curve.h"
#include "../curves/Tangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawTangentsFromPickToContacts(const interchange::Document& doc, const Request& request,
                                    interchange::CommandList& commands) {
    const auto curve = FirstDrawnCurve(doc);
    const auto pick = doc.PickAt(kFromPick);
    // Without a curve with extent or the pick there is nothing to draw from or to.
    if (!curve || !pick) return;
    const auto contacts = ContactsFromPoint(curve->Shape, *pick);
    // The pick lies on or inside the curve: no tangent runs from it.
    if (!contacts) return;
    const double half = HalfLength(doc);
    const double size = SizeOf(curve->Shape);
    std::vector<Segment> plan;
    for (std::size_t k = 0; k < 2; ++k) {
        const geometry::Point contact = contacts->Points[k];
        // A contact in the gap of an arc touches nothing drawn.
        if (!OnDrawnPart(*curve, contact)) continue;
        plan.push_back(TrimmedLine(*pick, contact, size)
                           .value_or(CentredSegment(contact, contacts->Directions[k], half)));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
