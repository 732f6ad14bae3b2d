// Mode 14: every common tangent of the first two curves, found as mode 4
// finds them, each drawn from its contact with one curve to its contact with
// the other. Curves that touch share a tangent whose contacts coincide: it
// is drawn as mode 4 draws it.

#include "CommonTangents.h"
#include "Constructions.h"
#include "Curves.h"
#include "Drawing.h"

namespace constructions {

void DrawCommonTangentsBetweenContacts(const interchange::Document& doc, const Request& request,
                                       interchange::CommandList& commands) {
    const auto curves = FirstTwoCurves(doc);
    // The mode table asks for two curves; without them there is no pair to touch.
    if (!curves) return;
    const auto& [a, b] = *curves;
    const double half = HalfLength(doc);
    SegmentPlan plan;
    if (IsCircular(a) && IsCircular(b)) {
        for (const CircleTangent& t : CircleCommonTangents(a, b))
            plan.push_back(TangentFromTo(t.OnLarger, t.OnSmaller,
                                         CircleTangentSegment(t.Larger, t.Angle, half)));
    } else {
        for (const DrawnTangent& t : CommonTangentsOfCurves(a, b))
            plan.push_back(
                TangentFromTo({t.X, t.Y}, {t.BX, t.BY}, CentredSegment({t.X, t.Y}, t.Dir, half)));
    }
    WritePlan(doc, request.Pen, plan, commands);
}

}  // namespace constructions
