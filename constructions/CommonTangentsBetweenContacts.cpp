// Mode 14: the common tangents of the first two curves, found as mode 4 finds
// them, that touch the drawn parts of both, each drawn from its contact with
// the first curve to its contact with the second. Curves that touch share a
// tangent whose contacts coincide: it is drawn as mode 4 draws it, once,
// where mode 4 draws two touching circles' shared tangent twice.

#include <algorithm>

#include "../curves/CommonTangents.h"
#include "Constructions.h"
#include "Drawing.h"
#include "SelectedCurves.h"

namespace constructions {

void DrawCommonTangentsBetweenContacts(const interchange::Document& doc, const Request& request,
                                       interchange::CommandList& commands) {
    const auto pair = FirstTwoDrawnCurves(doc);
    // Without two curves with extent there is no pair to touch.
    if (!pair) return;
    const auto& [first, second] = *pair;
    const double size = curves::SizeOfPair(first.Shape, second.Shape);
    const double half = HalfLength(doc);
    std::vector<Segment> plan;
    std::vector<curves::CommonTangentLine> drawn;
    for (const curves::CommonTangentLine& t :
         curves::CommonTangentLines(first.Shape, second.Shape)) {
        // A contact in the gap of an arc touches nothing drawn.
        if (!OnDrawnPart(first, t.OnFirst) || !OnDrawnPart(second, t.OnSecond)) continue;
        // One line found twice (mode 4 draws two touching circles' shared tangent twice).
        const bool again = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
            return curves::SameSpan(t.OnFirst, t.OnSecond, d.OnFirst, d.OnSecond, size);
        });
        if (again) continue;
        drawn.push_back(t);
        plan.push_back(
            TrimmedLine(t.OnFirst, t.OnSecond, size).value_or(DrawnWhole(t.Drawn, half)));
    }
    DrawInDialogPen(doc, request.Pen, plan, commands);
}

}  // namespace constructions
