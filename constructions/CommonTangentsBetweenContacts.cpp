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
    SegmentPlan plan;
    for (const CommonTangentLine& t :
         CommonTangentLines(curves->first, curves->second, HalfLength(doc)))
        plan.push_back(TangentFromTo(t.OnOne, t.OnOther, t.Drawn));
    WritePlan(doc, request.Pen, plan, commands);
}

}  // namespace constructions
