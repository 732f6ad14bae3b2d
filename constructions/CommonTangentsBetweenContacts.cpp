// Mode 14: the common tangents of the first two curves, found as mode 4 finds
// them, that touch the drawn parts of both, each drawn from its contact with
// the first curve to its contact with the second. Curves that touch share a
// tangent whose contacts coincide: it is drawn as mode 4 draws it.

#include <algorithm>

#include "CommonTangents.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawCommonTangentsBetweenContacts(const interchange::Document& doc, const Request& request,
                                       interchange::CommandList& commands) {
    const auto curves = FirstTwoDrawnCurves(doc);
    // Without two curves with extent there is no pair to touch.
    if (!curves) return;
    const auto& [first, second] = *curves;
    const double size = std::min(SizeOf(first.Shape), SizeOf(second.Shape));
    std::vector<Segment> plan;
    for (const CommonTangentLine& t :
         CommonTangentLines(first.Shape, second.Shape, HalfLength(doc))) {
        // A contact in the gap of an arc touches nothing drawn.
        if (!OnDrawnPart(first, t.OnFirst) || !OnDrawnPart(second, t.OnSecond)) continue;
        plan.push_back(TrimmedLine(t.OnFirst, t.OnSecond, size).value_or(t.Drawn));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
