// Mode 14: every common tangent of the first two curves, found as mode 4
// finds them, each drawn from its contact with one curve to its contact with
// the other. Curves that touch share a tangent whose contacts coincide: it
// is drawn as mode 4 draws it.

#include "CommonTangents.h"
#include "Constructions.h"
#include "Drawing.h"

namespace constructions {

void DrawCommonTangentsBetweenContacts(const interchange::Document& doc, const Request& request,
                                       interchange::CommandList& commands) {
    SegmentPlan plan;
    for (const CommonTangentLine& t : CommonTangentLinesOfSelection(doc))
        plan.push_back(TangentFromTo(t.OnOne, t.OnOther, t.Drawn));
    WritePlan(doc, request.Pen, plan, commands);
}

}  // namespace constructions
